// The document view's modes by the kind of page shown, and the overlay command's name by the
// kind of document.
#include "viewer/viewmodes.h"
#include <gtest/gtest.h>

namespace {

// What each kind of page offers (menus, tools and the surface in front) is checked through the
// real window in the main window's panel tests; here, which codes are kinds of page at all.
TEST(ViewModes, OnlyTheFiveKindsOfPageHaveAMode)
{
    for (int known : {1, -2, 2, 3, 4}) EXPECT_TRUE(qf::ViewModeFor(known)) << known;
    for (int other : {0, -1, 5, -3, 10001}) EXPECT_FALSE(qf::ViewModeFor(other)) << other;
}

TEST(ViewModes, OnlyAColdReportHasAFormsOverlay)
{
    struct Case {
        qint32 docType;
        const char* caption;
        const char* tip;
    };
    const Case cases[] = {
        {10001, "Forms &Overlay\tO", "Forms Overlay - O"},   {10025, "Forms &Overlay\tO", "Forms Overlay - O"},
        {10000, "Full &Text Data\tT", "Full Text Data - T"}, {-3, "Full &Text Data\tT", "Full Text Data - T"},
        {3, "Full &Text Data\tT", "Full Text Data - T"},     {4, "Full &Text Data\tT", "Full Text Data - T"},
    };
    for (const Case& c : cases) {
        const qf::OverlayNaming n = qf::OverlayNamingFor(c.docType);
        EXPECT_EQ(n.caption, QString::fromLatin1(c.caption)) << c.docType;
        EXPECT_EQ(n.tip, QString::fromLatin1(c.tip)) << c.docType;
    }
}

} // namespace
