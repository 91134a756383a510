// The version texts of the splash and About windows: the minor number with two digits, except
// that one ending in zero shows only its first digit.
#include "core/version.h"
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(VersionText, MinorNumbersAsTheWindowsShowThem)
{
    struct Case {
        int major, minor;
        const char* text;
    };
    const Case cases[] = {
        {3, 47, "Version 3.47"}, {3, 5, "Version 3.05"},   {3, 80, "Version 3.8"},   {3, 0, "Version 3.0"},
        {3, 100, "Version 3.1"}, {3, 105, "Version 3.05"}, {12, 9, "Version 12.09"},
    };
    for (const Case& c : cases) EXPECT_EQ(qf::VersionText(c.major, c.minor), c.text) << c.major << "." << c.minor;
}

// The build's numbers are the project's version as the build description states it.
TEST(VersionText, TheProgramsOwnTextsComeFromTheProjectVersion)
{
    QFile cmake(QStringLiteral(QF_SOURCE_DIR "/CMakeLists.txt"));
    ASSERT_TRUE(cmake.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(R"(project\(\w+ VERSION (\d+)\.(\d+)\.(\d+))"))
                                          .match(QString::fromUtf8(cmake.readAll()));
    ASSERT_TRUE(m.hasMatch());
    const int major = m.captured(1).toInt(), minor = m.captured(2).toInt(), patch = m.captured(3).toInt();
    EXPECT_EQ(qf::ProgramVersionText(), qf::VersionText(major, minor));
    EXPECT_EQ(qf::ProgramRevisionText(), "Revision: " + QString::number(patch));
    EXPECT_EQ(QString::fromLatin1(qf::ProgramBuildVersion().text), QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch));
    EXPECT_EQ(qf::RevisionText(17), "Revision: 17");
}

} // namespace
