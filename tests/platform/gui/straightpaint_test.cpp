// Painting a reduced bitonal page by writing the picture painted on straight: pixel for pixel the
// page reduced to grey on the black ground, for 32-bit pictures written straight and for others
// drawn through the painter, over fits, zooms, scrolls and turns, at offsets and inside regions.
#include "fixtures/tiffpages.h"
#include "platform/imaging/bitonalreduce.h"
#include "platform/imaging/gui/imageview.h"
#include "platform/imaging/gui/straightpaint.h"
#include "support/test_env.h"
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using namespace qf::imaging;

// What the view shows without its scroll bars, made from the reduction alone: black, and over it
// the page's pixels inside the view, each averaging the page pixels it covers.
QImage Expected(const ImageView& view)
{
    QImage out(view.size(), QImage::Format_RGB32);
    out.fill(qRgb(0, 0, 0));
    const QImage& page = view.PageImage();
    const QRect visible = QRectF(view.PageToView(QPointF(0, 0)), view.PageToView(QPointF(page.width(), page.height())))
                              .toAlignedRect()
                              .intersected(out.rect());
    if (visible.isEmpty()) return out;
    QImage grey(visible.size(), QImage::Format_RGB32);
    BitonalRows rows{
        page.constBits(), page.bytesPerLine(), page.width(), page.height(), false, qGray(page.color(1)) < qGray(page.color(0))};
    ReduceBitonalToGrey(rows, view.DisplayScale(), view.ViewToPage(QPointF(visible.topLeft())), visible.width(), visible.height(),
                        grey.bits(), grey.bytesPerLine(), GreyLayout::Xrgb32);
    QPainter(&out).drawImage(visible.topLeft(), grey);
    return out;
}

// The view painted without its children into a picture of `format` first filled with red, the
// view's top-left at `offset`, only `region` of it (all of it when empty); read back as RGB32.
QImage Painted(ImageView& view, QImage::Format format, QSize size, QPoint offset = {}, const QRegion& region = {})
{
    QImage picture(size, format);
    picture.fill(qRgb(255, 0, 0));
    view.render(&picture, offset, region, QWidget::RenderFlags());
    return picture.convertToFormat(QImage::Format_RGB32);
}

struct Case {
    const char* what;
    QSize page;
    QSize view;
    int fit;
    int turn;     // quarter turns after the load (the page is then reduced when drawn)
    QRect region; // a region set after the load (zoom or scroll), page pixels; empty: as fitted
};

class ImagePaintTest : public ::testing::Test {
protected:
    qftest::TempHome home;
};

TEST_F(ImagePaintTest, APageWrittenStraightEqualsTheReductionOnBlack)
{
    const Case cases[] = {
        {"letter fitted to height while read", {2550, 3300}, {1000, 800}, FitHeight, 0, {}},
        {"letter fitted to width while read", {2550, 3300}, {1000, 800}, FitWidth, 0, {}},
        {"odd sizes fitted to height", {1701, 2203}, {333, 517}, FitHeight, 0, {}},
        {"odd sizes fitted to width", {1701, 2203}, {333, 517}, FitWidth, 0, {}},
        {"turned a quarter", {2550, 3300}, {640, 480}, FitHeight, 1, {}},
        {"zoomed inside the page", {2550, 3300}, {500, 300}, FitHeight, 0, {300, 500, 1201, 777}},
        {"scrolled past the left and top edges", {2550, 3300}, {400, 400}, FitWidth, 0, {-350, -420, 1900, 1900}},
        {"scrolled past the right and bottom edges", {1701, 2203}, {400, 400}, FitWidth, 0, {900, 1300, 1303, 1301}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qffixture::TiffPage page = qffixture::LetterTextPage();
        page.width = c.page.width();
        page.height = c.page.height();
        const QString file = home.file(QStringLiteral("page.tif"));
        qffixture::WriteMultiPageTiff(file, {page}, qffixture::TiffCompression::Group4);
        ImageView view;
        view.resize(c.view);
        view.SetFitMode(c.fit);
        view.LoadImageFile(file);
        for (int t = 0; t < c.turn; ++t) view.RotateBy(90);
        if (!c.region.isEmpty()) {
            view.SetViewLeft(c.region.left());
            view.SetViewTop(c.region.top());
            view.SetViewRight(c.region.left() + c.region.width());
            view.SetViewBottom(c.region.top() + c.region.height());
        }
        ASSERT_LT(view.DisplayScale(), 1.0);
        const QImage expected = Expected(view);
        EXPECT_EQ(Painted(view, QImage::Format_RGB32, c.view), expected) << "written straight";
        EXPECT_EQ(Painted(view, QImage::Format_ARGB32_Premultiplied, c.view), expected) << "written straight, with alpha";
        EXPECT_EQ(Painted(view, QImage::Format_RGB888, c.view), expected) << "drawn by the painter";
    }
}

// Written straight, only the part of the picture the paint covers changes: the view at an offset
// in a larger picture, and a region of the view only (its bounding rectangle's corner at the offset).
TEST_F(ImagePaintTest, OnlyThePaintsRegionOfThePictureIsWritten)
{
    const QString file = home.file(QStringLiteral("letter.tif"));
    qffixture::WriteMultiPageTiff(file, {qffixture::LetterTextPage()});
    ImageView view;
    view.resize(300, 200);
    view.SetFitMode(FitHeight);
    view.LoadImageFile(file);
    const QImage shown = Expected(view);
    const QPoint offset(37, 11);
    const QSize picture(420, 260);
    const QRegion all, parts = QRegion(5, 7, 120, 90) + QRegion(140, 100, 150, 99);
    for (const QRegion& region : {all, parts}) {
        const QRegion covered = region.isEmpty() ? QRegion(view.rect()) : region;
        QImage expected(picture, QImage::Format_RGB32);
        expected.fill(qRgb(255, 0, 0));
        for (int y = 0; y < view.height(); ++y)
            for (int x = 0; x < view.width(); ++x)
                if (covered.contains(QPoint(x, y)))
                    expected.setPixel(QPoint(x, y) - covered.boundingRect().topLeft() + offset, shown.pixel(x, y));
        for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888})
            EXPECT_EQ(Painted(view, format, picture, offset, region), expected)
                << "format " << format << (region.isEmpty() ? ", whole view" : ", two rectangles");
    }
    // Through a painter of the caller's own that clips: only the clip is written.
    const QRect clip(60, 40, 150, 120);
    QImage expected(picture, QImage::Format_RGB32);
    expected.fill(qRgb(255, 0, 0));
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x)
            if (clip.contains(QPoint(x, y) + offset)) expected.setPixel(QPoint(x, y) + offset, shown.pixel(x, y));
    QImage clipped(picture, QImage::Format_RGB32);
    clipped.fill(qRgb(255, 0, 0));
    {
        QPainter painter(&clipped);
        painter.setClipRect(clip);
        view.render(&painter, offset, QRegion(), QWidget::RenderFlags());
    }
    EXPECT_EQ(clipped, expected) << "a clipping painter";
}

TEST(ImagePaintGrey, WidensEveryLengthOfGreyRowToOpaquePixels)
{
    std::vector<uchar> grey(70);
    for (size_t i = 0; i < grey.size(); ++i) grey[i] = uchar(i * 37 + 5);
    for (qsizetype count : {0, 1, 15, 16, 17, 33, 70}) {
        std::vector<quint32> out(72, 0x12345678u);
        ExpandGreyRow(grey.data(), out.data() + 1, count);
        EXPECT_EQ(out[0], 0x12345678u);
        for (qsizetype i = 0; i < count; ++i)
            ASSERT_EQ(out[size_t(i) + 1], qRgb(grey[size_t(i)], grey[size_t(i)], grey[size_t(i)])) << i;
        EXPECT_EQ(out[size_t(count) + 1], 0x12345678u) << "nothing written past " << count;
    }
}

} // namespace
