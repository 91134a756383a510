// Text pages for the forms overlay: a text drawn as a bitonal page, its one-bit TIFF through
// memory, and the merge that keeps the darker pixel of form and text.
#include "platform/imaging/gui/textpage.h"
#include <gtest/gtest.h>

namespace {

using namespace qf::imaging;

// Checks text pages from drawing to overlay: RenderTextPage makes the page, EncodeBitonalTiff
// packs it under a byte limit, and MergeDarker lays it on a form. The tests are independent and
// mostly build their own small images. DarkPixels is their common measure: it counts the pixels
// with a grey value under 128 in an area that must lie inside the image.
int DarkPixels(const QImage& image, const QRect& area)
{
    int dark = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <=.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

TEST(TextPage, DrawsTheTextBlackOnWhiteAtThePageSize)
{
    // Mils are thousandths of an inch: 8500 at 200 dpi gives 1700 columns and 11000 at 100 dpi
    // gives 1100 rows. The unequal resolutions would expose swapped axes.
    TextPageOptions o;
    o.xDpi = 200;
    o.yDpi = 100;
    o.pageWidthMils = 8500;
    o.pageHeightMils = 11000;
    const QImage page = RenderTextPage(QStringLiteral("HELLO\r\nWORLD"), o);
    EXPECT_EQ(page.size(), QSize(1700, 1100));
    EXPECT_EQ(page.depth(), 1);
    // QImage keeps whole dots per metre, so 200 dpi comes back as 7874 x 0.0254 = 199.9996.
    EXPECT_NEAR(page.dotsPerMeterX() * 0.0254, 200, 0.5);
    EXPECT_NEAR(page.dotsPerMeterY() * 0.0254, 100, 0.5);
    EXPECT_GT(DarkPixels(page, QRect(0, 0, 300, 60)), 0) << "text from the top-left corner";
    EXPECT_EQ(DarkPixels(page, QRect(0, 200, 1700, 900)), 0) << "nothing below two lines";
    EXPECT_EQ(DarkPixels(RenderTextPage(QString(), o), page.rect()), 0) << "an empty text, a blank page";
}

TEST(TextPage, SizesToTheTextWhenNoPageSizeIsGivenAndCutsAtAGivenOne)
{
    TextPageOptions o; // 200 x 200 dpi, no page size
    const QImage one = RenderTextPage(QStringLiteral("ABCD"), o);
    const QImage longer = RenderTextPage(QStringLiteral("ABCDABCD"), o);
    const QImage taller = RenderTextPage(QStringLiteral("ABCD\nABCD\nABCD"), o);
    // Sizes are compared with each other, not with fixed numbers, because they depend on the font.
    // The widest line sets the width, so repeating a line adds height only.
    EXPECT_GT(longer.width(), one.width());
    EXPECT_EQ(taller.width(), one.width());
    EXPECT_GT(taller.height(), 2 * one.height());
    EXPECT_EQ(RenderTextPage(QStringLiteral("\tX"), o).width(), RenderTextPage(QStringLiteral("        X"), o).width())
        << "a TAB reaches the next eighth column";
    // 1000 mils at 200 dpi are 200 rows, far too few for 500 lines; the width still follows the
    // text.
    o.pageHeightMils = 1000;
    QString many;
    for (int i = 0; i < 500; ++i) many += QStringLiteral("LINE %1\r\n").arg(i);
    EXPECT_EQ(RenderTextPage(many, o).height(), 200) << "a fixed page cuts what does not fit";
}

TEST(TextPage, TravelsAsABitonalTiffThatFitsItsBlock)
{
    QImage page(300, 120, QImage::Format_RGB32);
    page.fill(Qt::white);
    for (int x = 10; x < 200; ++x) page.setPixel(x, 60, qRgb(0, 0, 0));
    const QByteArray tiff = EncodeBitonalTiff(page, 500000);
    ASSERT_FALSE(tiff.isEmpty());
    // The two byte-order marks a TIFF can start with, little-endian and big-endian.
    EXPECT_TRUE(tiff.startsWith("II*") || tiff.startsWith("MM")) << "a TIFF";
    QImage back;
    ASSERT_TRUE(back.loadFromData(tiff));
    EXPECT_EQ(back.size(), page.size());
    EXPECT_EQ(back.depth(), 1);
    // Columns 10 to 199 of the one drawn row.
    EXPECT_EQ(DarkPixels(back, back.rect()), 190);
    // Over the limit the result is empty, not a truncated file.
    EXPECT_TRUE(EncodeBitonalTiff(page, tiff.size() - 1).isEmpty()) << "one byte too few";
    EXPECT_TRUE(EncodeBitonalTiff(QImage(), 500000).isEmpty());
}

TEST(TextPage, AWholeFormPageFitsItsBlockPixelForPixel)
{
    // A 1700 x 2800 page at 200 dpi, as a report page on a form is: uncompressed it needs 596,586
    // bytes, more than the 500,000 of the block.
    QImage page(1700, 2800, QImage::Format_Mono);
    // Index 0 is white and 1 black, so fill(0) blanks the page and setPixel(x, y, 1) marks it.
    page.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    page.fill(0);
    // The start shifts with the row, 61 for y = 40 and 72 for y = 77, so the dotted rows do not
    // simply repeat.
    for (int y = 40; y < 2760; y += 37)
        for (int x = 60 + y % 13; x < 1640; x += 3) page.setPixel(x, y, 1);
    page.setDotsPerMeterX(7874);
    page.setDotsPerMeterY(7874);
    const QByteArray tiff = EncodeBitonalTiff(page, 500000);
    ASSERT_FALSE(tiff.isEmpty());
    QImage back;
    ASSERT_TRUE(back.loadFromData(tiff));
    ASSERT_EQ(back.size(), page.size());
    EXPECT_NEAR(back.dotsPerMeterX(), 7874, 2);
    // Compared as colours, since the decoded page may number its two colours the other way round.
    const QImage a = page.convertToFormat(QImage::Format_RGB32), b = back.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST(TextPage, MergingKeepsTheDarkerPixelOfEach)
{
    QImage form(100, 100, QImage::Format_Mono);
    form.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    form.fill(0);
    form.setPixel(90, 90, 1);
    QImage text(20, 20, QImage::Format_RGB32);
    text.fill(Qt::white);
    text.setPixel(0, 0, qRgb(0, 0, 0));
    // With the text placed at (10, 10), this far corner lands on (29, 29).
    text.setPixel(19, 19, qRgb(0, 0, 0));

    const QImage merged = MergeDarker(form, text, QPoint(10, 10));
    EXPECT_EQ(merged.size(), form.size());
    EXPECT_LT(qGray(merged.pixel(10, 10)), 128) << "the text's mark";
    EXPECT_LT(qGray(merged.pixel(29, 29)), 128);
    EXPECT_LT(qGray(merged.pixel(90, 90)), 128) << "the form's mark";
    EXPECT_EQ(DarkPixels(merged, merged.rect()), 3) << "the text's white does not cover the form";

    // Only the text's first 5 x 5 pixels fall on the form here; its far corner would be at (114,
    // 114).
    const QImage cut = MergeDarker(form, text, QPoint(95, 95));
    EXPECT_EQ(cut.size(), form.size()) << "what lies outside is cut off";
    EXPECT_LT(qGray(cut.pixel(95, 95)), 128);
}

} // namespace
