// The image view's geometry: quarter turns, fitting a page to the view's width or height, where a
// region lands in the view, zoom drags turned into page rectangles, regions kept on resize, and
// pages beyond 32767 pixels.
#include "platform/imaging/viewgeometry.h"
#include <QImage>
#include <QTransform>
#include <gtest/gtest.h>

namespace {

using namespace qf::imaging;

// Compares position and size within 1e-9 instead of exactly, since the regions come out of
// divisions by a scale. The right and bottom edges follow from these four values, and `what` names
// the table row that failed.
void ExpectRect(const QRectF& actual, const QRectF& expected, const char* what)
{
    EXPECT_NEAR(actual.left(), expected.left(), 1e-9) << what;
    EXPECT_NEAR(actual.top(), expected.top(), 1e-9) << what;
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9) << what;
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9) << what;
}

TEST(ViewGeometry, QuarterTurns)
{
    struct Case {
        int degrees;
        bool quarter;
        // The angle brought into 0..359: 450 gives 90 and -90 gives 270. An angle that is no
        // quarter turn keeps its value, as 45 does.
        int normalized;
        QSize turned;
    };
    const Case cases[] = {
        {0, true, 0, {300, 200}},   {90, true, 90, {200, 300}},  {180, true, 180, {300, 200}}, {270, true, 270, {200, 300}},
        {360, true, 0, {300, 200}}, {450, true, 90, {200, 300}}, {-90, true, 270, {200, 300}}, {45, false, 45, {300, 200}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsQuarterTurn(c.degrees), c.quarter) << c.degrees;
        EXPECT_EQ(NormalizedRotation(c.degrees), c.normalized) << c.degrees;
        // The turned size is compared for quarter turns only, so the size in the 45 degree row is
        // a filler that no check reads.
        if (c.quarter) {
            EXPECT_EQ(RotatedSize(QSize(300, 200), c.degrees), c.turned) << c.degrees;
        }
    }
}

// A point of the unturned page lands where the image view's own turn of the page puts its pixel,
// for each angle, and comes back unturned.
TEST(ViewGeometry, PointsTurnWithThePage)
{
    // Unequal sides make a mix-up of width and height show at 90 and 270 degrees.
    const QSize size(7, 4);
    const QPoint pixel(1, 3); // off every axis of symmetry
    for (int degrees : {0, 90, 180, 270}) {
        QImage page(size, QImage::Format_RGB32);
        page.fill(Qt::white);
        page.setPixel(pixel, qRgb(0, 0, 0));
        // Qt's own turn is the reference. At 90 degrees the 7x4 page becomes 4x7, and pixel (1, 3)
        // lands at (4 - 1 - 3, 1) = (0, 1).
        const QImage turned = page.transformed(QTransform().rotate(degrees));
        QPoint found(-1, -1);
        for (int y = 0; y < turned.height(); ++y)
            for (int x = 0; x < turned.width(); ++x)
                if (qGray(turned.pixel(x, y)) < 128) found = {x, y};
        ASSERT_NE(found, QPoint(-1, -1)) << degrees;
        // The centre is turned, not the pixel's corner, because a turn moves the top-left corner
        // to another corner of the pixel. At 90 degrees the centre (1.5, 3.5) goes to (0.5, 1.5),
        // the centre of pixel (0, 1), while the corner (1, 3) would go to (1, 1).
        const QPointF centre = QPointF(pixel) + QPointF(0.5, 0.5);
        const QPointF at = TurnedPoint(centre, size, degrees);
        EXPECT_NEAR(at.x(), found.x() + 0.5, 1e-9) << degrees;
        EXPECT_NEAR(at.y(), found.y() + 0.5, 1e-9) << degrees;
        // The way back takes the size of the unturned page too, not the swapped one.
        const QPointF back = UnturnedPoint(at, size, degrees);
        EXPECT_NEAR(back.x(), centre.x(), 1e-9) << degrees;
        EXPECT_NEAR(back.y(), centre.y(), 1e-9) << degrees;
    }
}

TEST(ViewGeometry, FittingFillsOneSideAndCentresTheOther)
{
    struct Case {
        const char* what;
        QSizeF page;
        QSizeF view;
        FitMode mode;
        // The region is in page coordinates and covers the whole view, bars included, so it may
        // start below zero and reach past the page. Portrait to width: scale 500 / 1000 = 0.5, so
        // the view shows 1000 page units of height, starting at (2000 - 1000) / 2 = 500. To
        // height: scale 0.25, 2000 units of width, starting at (1000 - 2000) / 2 = -500.
        QRectF region;
    };
    const Case cases[] = {
        // Portrait page 1000x2000 in a 500x500 view.
        {"portrait to width: the middle of the page shows", {1000, 2000}, {500, 500}, FitWidth, {0, 500, 1000, 1000}},
        {"portrait to height: bars left and right", {1000, 2000}, {500, 500}, FitHeight, {-500, 0, 2000, 2000}},
        // Landscape page 2000x1000 in a 500x500 view.
        {"landscape to width: bars above and below", {2000, 1000}, {500, 500}, FitWidth, {0, -500, 2000, 2000}},
        {"landscape to height: the middle shows", {2000, 1000}, {500, 500}, FitHeight, {500, 0, 1000, 1000}},
        {"a view not laid out stands for the page", {800, 600}, {0, 0}, FitWidth, {0, 0, 800, 600}},
    };
    for (const Case& c : cases) ExpectRect(FitRegion(c.page, c.view, c.mode), c.region, c.what);
    EXPECT_TRUE(FitRegion(QSizeF(), QSizeF(500, 500), FitWidth).isEmpty()) << "no page, no region";
}

TEST(ViewGeometry, TheFittedRegionFillsTheViewExactly)
{
    // A view that is not square gives the two modes different scales even for the square page.
    const QSizeF view(640, 480);
    for (FitMode mode : {FitWidth, FitHeight}) {
        for (QSizeF page : {QSizeF(1700, 2200), QSizeF(2200, 1700), QSizeF(100, 100)}) {
            const QRectF region = FitRegion(page, view, mode);
            const ViewMapping m = MapRegion(region, view);
            // The fitted side alone sets the scale. For the 1700x2200 page fitted to width it is
            // 640 / 1700, and the region is then 480 * 1700 / 640 = 1275 high.
            const double expectedScale = mode == FitWidth ? view.width() / page.width() : view.height() / page.height();
            EXPECT_NEAR(m.scale, expectedScale, 1e-9);
            // Corner must meet corner: the fitted region has the view's proportions, so the
            // mapping may add no bars of its own.
            EXPECT_NEAR(m.toView(region.topLeft()).x(), 0, 1e-9);
            EXPECT_NEAR(m.toView(region.topLeft()).y(), 0, 1e-9);
            EXPECT_NEAR(m.toView(region.bottomRight()).x(), view.width(), 1e-9);
            EXPECT_NEAR(m.toView(region.bottomRight()).y(), view.height(), 1e-9);
        }
    }
}

TEST(ViewGeometry, AZoomedRegionIsShownWholeAndCentred)
{
    // A 200x400 region in a 500x500 view: the height limits the scale to 1.25, and the region
    // sits between bars of (500 - 250) / 2 on either side.
    const ViewMapping m = MapRegion(QRectF(200, 700, 200, 400), QSizeF(500, 500));
    EXPECT_DOUBLE_EQ(m.scale, 1.25);
    EXPECT_NEAR(m.toView(QPointF(200, 700)).x(), 125, 1e-9);
    EXPECT_NEAR(m.toView(QPointF(200, 700)).y(), 0, 1e-9);
    // The far corner lies 200 * 1.25 = 250 to the right of the left bar's end at 125.
    EXPECT_NEAR(m.toView(QPointF(400, 1100)).x(), 375, 1e-9);
    EXPECT_NEAR(m.toView(QPointF(400, 1100)).y(), 500, 1e-9);
    const QPointF back = m.toPage(m.toView(QPointF(321, 987)));
    EXPECT_NEAR(back.x(), 321, 1e-9);
    EXPECT_NEAR(back.y(), 987, 1e-9);
    // Only a scale above zero is asked for here, which keeps the division back to page coordinates
    // defined; its exact value is left open.
    EXPECT_GT(MapRegion(QRectF(10, 10, 0, 0), QSizeF(500, 500)).scale, 0) << "a degenerate region divides by nothing";
}

TEST(ViewGeometry, ZoomDragsBecomePageRectangles)
{
    // Portrait page 1000x2000 fitted to the width of a 500x500 view: scale 0.5, page top at -250.
    const QSize page(1000, 2000);
    const ViewMapping m = MapRegion(FitRegion(page, QSizeF(500, 500), FitWidth), QSizeF(500, 500));
    struct Case {
        const char* what;
        QPointF from, to;
        QRect expected;
    };
    // A view point maps to the page as x / 0.5 and (y + 250) / 0.5, so (100, 100) gives (200,
    // 700). In the last row the edges 200.6, 700.6, 400.2 and 1100.2 widen to 200, 700, 401 and
    // 1101. The click row shows that a drag 2 wide is refused even though it is 50 high.
    const Case cases[] = {
        {"drag down and right", {100, 100}, {200, 300}, QRect(200, 700, 200, 400)},
        {"drag up and left", {200, 300}, {100, 100}, QRect(200, 700, 200, 400)},
        {"a click is no zoom", {100, 100}, {102, 150}, QRect()},
        {"fractions round outwards", {100.3, 100.3}, {200.1, 300.1}, QRect(200, 700, 201, 401)},
    };
    for (const Case& c : cases) EXPECT_EQ(ZoomRectFromDrag(c.from, c.to, m, page), c.expected) << c.what;

    // Landscape 2000x1000 fitted to width: the page spans view y 125..375.
    const QSize wide(2000, 1000);
    const ViewMapping w = MapRegion(FitRegion(wide, QSizeF(500, 500), FitWidth), QSizeF(500, 500));
    // At scale 0.25 the drag covers page y from (20 - 125) / 0.25 = -420 to 400, and the part
    // above 0 is dropped.
    EXPECT_EQ(ZoomRectFromDrag({50, 20}, {150, 225}, w, wide), QRect(200, 0, 400, 400)) << "cut at the page's top";
    // The result must equal a default QRect, the same answer as for a click; an empty rectangle at
    // some other place would not compare equal.
    EXPECT_EQ(ZoomRectFromDrag({50, 10}, {150, 100}, w, wide), QRect()) << "entirely on the bar above";
}

TEST(ViewGeometry, RegionsAfterTheViewChangesSize)
{
    const QSizeF portrait(1000, 2000), landscape(2000, 1000);
    // The old view size is not passed on, so whether a region counts as fitted has to be told from
    // the region, the page and the mode.
    struct Case {
        const char* what;
        QRectF region;
        QSizeF page;
        FitMode mode;
        QSizeF view;
        QRectF expected;
    };
    // In the first row the new scale is 800 / 1000 = 0.8, so 400 / 0.8 = 500 page units of height
    // show. In the scrolled row 1000 units show, and a top of 1500 would end at 2500, past the
    // page's 2000, so it moves up to 1000.
    const Case cases[] = {
        {"fitted to width and aligned to the top stays at the top",
         {0, 0, 1000, 1000},
         portrait,
         FitWidth,
         {800, 400},
         {0, 0, 1000, 500}},
        {"fitted to width in the middle keeps its place",
         {0, 500, 1000, 1000},
         portrait,
         FitWidth,
         {800, 400},
         {0, 500, 1000, 500}},
        {"a landscape page fitted to width is centred anew",
         {0, -500, 2000, 2000},
         landscape,
         FitWidth,
         {800, 400},
         {0, 0, 2000, 1000}},
        {"fitted to height keeps its left edge", {200, 0, 1000, 1000}, landscape, FitHeight, {400, 400}, {200, 0, 1000, 1000}},
        {"the scrolled part is kept inside the page",
         {0, 1500, 1000, 500},
         portrait,
         FitWidth,
         {500, 500},
         {0, 1000, 1000, 1000}},
        {"a zoomed region is kept", {200, 700, 200, 400}, portrait, FitWidth, {800, 400}, {200, 700, 200, 400}},
        {"a zoom as wide as the page but not fitted by height is kept",
         {0, 300, 2000, 200},
         landscape,
         FitHeight,
         {800, 400},
         {0, 300, 2000, 200}},
    };
    for (const Case& c : cases) ExpectRect(RegionAfterResize(c.region, c.page, c.view, c.mode), c.expected, c.what);
}

TEST(ViewGeometry, PagesBeyond32767PixelsKeepTheirEdges)
{
    // A strip of paper 1000 x 40000, as a long scanned roll, in a 500x500 view.
    const QSizeF page(1000, 40000);
    const QSizeF view(500, 500);
    ExpectRect(FitRegion(page, view, FitWidth), {0, 19500, 1000, 1000}, "fitted to width, centred far down");
    // The scale is 500 / 40000 = 0.0125, so the view spans 40000 units each way and the left edge
    // is (1000 - 40000) / 2 = -19500.
    ExpectRect(FitRegion(page, view, FitHeight), {-19500, 0, 40000, 40000}, "fitted to height: bars either side");
    ExpectRect(RegionAfterResize({0, 0, 1000, 1000}, page, {250, 500}, FitWidth), {0, 0, 1000, 2000},
               "aligned to the top stays there");
    ExpectRect(RegionAfterResize({0, 39000, 1000, 1000}, page, {500, 250}, FitWidth), {0, 39000, 1000, 500},
               "the end of the page keeps its place");
    // The taller view shows 1000 units; from 39500 they would end at 40500, so the top moves back
    // to 39000.
    ExpectRect(RegionAfterResize({0, 39500, 1000, 500}, page, {500, 500}, FitWidth), {0, 39000, 1000, 1000},
               "and stays inside the page");

    const ViewMapping m = MapRegion({0, 39000, 1000, 1000}, view);
    EXPECT_NEAR(m.toView(QPointF(0, 40000)).y(), 500, 1e-9);
    // At scale 0.5 the drag starts at page y 39000 + 400 / 0.5 = 39800 and ends exactly on the
    // last edge, 40000, so nothing is cut.
    EXPECT_EQ(ZoomRectFromDrag({100, 400}, {300, 500}, m, page.toSize()), QRect(200, 39800, 400, 200))
        << "a drag at the end of the page";
}

} // namespace
