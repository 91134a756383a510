// The document view's modes by the kind of page shown, and the overlay command's name by the
// kind of document.
#include "viewer/viewmodes.h"
#include <gtest/gtest.h>

namespace {

using qf::ViewSurface;

TEST(ViewModes, EachKindOfPageOffersItsCommands)
{
    struct Case {
        int viewType;
        bool image, textMenu, text, overlayTool;
        ViewSurface front;
    };
    const Case cases[] = {
        {qf::viewImage, true, false, false, false, ViewSurface::Image},
        {qf::viewImageWithText, true, true, false, true, ViewSurface::Image},
        {qf::viewText, false, true, true, true, ViewSurface::Text},
        {qf::viewNothing, false, false, false, false, ViewSurface::None},
        {qf::viewExternal, false, false, false, false, ViewSurface::External},
    };
    for (const Case& c : cases) {
        const std::optional<qf::ViewModeStates> mode = qf::ViewModeFor(c.viewType);
        ASSERT_TRUE(mode) << c.viewType;
        EXPECT_EQ(mode->image, c.image) << c.viewType;
        EXPECT_EQ(mode->textMenu, c.textMenu) << c.viewType;
        EXPECT_EQ(mode->text, c.text) << c.viewType;
        EXPECT_EQ(mode->overlayTool, c.overlayTool) << c.viewType;
        EXPECT_EQ(mode->front, c.front) << c.viewType;
    }
    for (int other : {0, -1, 5, 10001}) EXPECT_FALSE(qf::ViewModeFor(other)) << other;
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
