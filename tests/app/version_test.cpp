// The version texts of the splash and About windows: the minor number with two digits, except
// that one ending in zero shows only its first digit.
#include "app/version.h"
#include <gtest/gtest.h>

namespace {

TEST(VersionText, MinorNumbersAsTheWindowsShowThem)
{
    struct Case { int major, minor; const char* text; };
    const Case cases[] = {
        {3, 47, "Version 3.47"}, {3, 5, "Version 3.05"}, {3, 80, "Version 3.8"},
        {3, 0, "Version 3.0"},   {3, 100, "Version 3.1"}, {3, 105, "Version 3.05"},
        {12, 9, "Version 12.09"},
    };
    for (const Case& c : cases) EXPECT_EQ(qf::VersionText(c.major, c.minor), c.text) << c.major << "." << c.minor;
}

TEST(VersionText, TheProgramsOwnTextsComeFromTheBuildNumbers)
{
    EXPECT_EQ(qf::ProgramVersionText(), qf::VersionText(QF_VERSION_MAJOR, QF_VERSION_MINOR));
    EXPECT_EQ(qf::ProgramRevisionText(), "Revision: " + QString::number(QF_VERSION_PATCH));
    EXPECT_EQ(qf::RevisionText(17), "Revision: 17");
    EXPECT_TRUE(QStringLiteral(QF_VERSION).startsWith(QString::number(QF_VERSION_MAJOR) + '.'));
}

} // namespace
