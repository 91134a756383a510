// Which reader reads a page file: TIFF of each compression through libtiff, Qt's types through
// Qt, the rest through GraphicsMagick, the type told by content; unreadable types give 481.
#include "fixtures/tiffpages.h"
#include "platform/error.h"
#include "platform/imaging/gui/imageview.h"
#include "platform/imaging/gui/pagefile.h"
#include "platform/imaging/imaging_support.h"
#include "support/test_env.h"
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using namespace qf::imaging;
using namespace imagingtest;

// Pixels that differ from a white page with its top-left quarter black.
int QuarterMismatches(const QImage& image)
{
    // Halves are whole-number divisions: a 40 by 90 page has its black quarter in columns 0 to 19
    // and rows 0 to 44. A null image has no pixels and gives 0, so callers check the size as well.
    const int w = image.width(), h = image.height();
    int wrong = 0;
    // Each comparison yields 0 or 1: a pixel darker than 128 must lie inside the quarter and a
    // lighter one outside it, or it adds one to the count.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) wrong += (qGray(image.pixel(x, y)) < 128) != (x < w / 2 && y < h / 2);
    return wrong;
}

QImage QuarterImage(QSize size, QImage::Format format)
{
    // Drawn as RGB32 because setPixel takes a colour there, while a one-bit image would want a
    // colour table index. The conversion at the end uses threshold dithering, so black and white
    // stay solid instead of becoming a dot pattern.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < size.height() / 2; ++y)
        for (int x = 0; x < size.width() / 2; ++x) image.setPixel(x, y, qRgb(0, 0, 0));
    return image.convertToFormat(format, Qt::ThresholdDither);
}

class PageReadersTest : public ::testing::Test {
protected:
    // A file of another type made from the saved images (names in the test's folder).
    QString Converted(const QStringList& sources, const QString& name, const QString& type)
    {
        // Source names become full paths in the order given, which is the page order a file of
        // several pages is expected to have.
        QStringList paths;
        for (const QString& s : sources) paths << home.file(s);
        return ConvertWithGm(paths, home.file(name), type);
    }
    // GoogleTest builds a new fixture for every test, so each has its own folder object and its
    // file names.
    qftest::TempHome home;
};

TEST_F(PageReadersTest, EachTypeReachesAReaderThatKnowsIt)
{
    using qffixture::TiffCompression;
    // The two pages differ in size, so a reader that returns the wrong page is caught by the size
    // check even though both show the same quarter pattern.
    qffixture::WriteMultiPageTiff(home.file("g4.tif"), {{64, 48, true}, {40, 90, true}}, TiffCompression::Group4);
    qffixture::WriteMultiPageTiff(home.file("grey.tif"), {{64, 48, false}, {40, 90, false}}, TiffCompression::Lzw);
    ASSERT_TRUE(QuarterImage({64, 48}, QImage::Format_Mono).save(home.file("a.pbm"), "PBM"));
    ASSERT_TRUE(QuarterImage({40, 90}, QImage::Format_Mono).save(home.file("b.pbm"), "PBM"));
    ASSERT_TRUE(QuarterImage({64, 48}, QImage::Format_RGB32).save(home.file("a.ppm"), "PPM"));
    ASSERT_TRUE(QuarterImage({64, 48}, QImage::Format_RGB32).save(home.file("page.png"), "PNG"));
    ASSERT_TRUE(QuarterImage({64, 48}, QImage::Format_Mono).save(home.file("page.bmp"), "BMP"));

    struct Case {
        const char* what;
        QString path;
        int pages;
        bool oneBit;
    };
    // Converted runs while this array is being built, so the PBM and PPM sources must already be
    // saved above. The DCX takes a.pbm, then b.pbm, to match the page order in sizes.
    const Case cases[] = {
        {"TIFF, Group 4", home.file("g4.tif"), 2, true},
        {"TIFF, grey LZW", home.file("grey.tif"), 2, false},
        {"PNG", home.file("page.png"), 1, false},
        {"BMP", home.file("page.bmp"), 1, true},
        {"PCX", Converted({"a.pbm"}, "page.pcx", "PCX"), 1, true},
        {"Sun raster in colour", Converted({"a.ppm"}, "page.ras", "SUN"), 1, false},
        {"CALS", Converted({"a.pbm"}, "page.cal", "CALS"), 1, true},
        {"DCX", Converted({"a.pbm", "b.pbm"}, "pages.dcx", "DCX"), 2, true},
        {"JBIG", Converted({"a.pbm"}, "page.jbg", "JBIG"), 1, true},
        // Page files are named as the archive names them: the content decides.
        {"PCX named as a TIFF page", Converted({"a.pbm"}, "00000001.TIF", "PCX"), 1, true},
    };
    // Indexed by page number less one; a file of one page uses only the first entry.
    const QSize sizes[] = {{64, 48}, {40, 90}};
    for (const Case& c : cases) {
        // Kept for the whole round, because its source is read again below after the reads by
        // path.
        const PageRead first = ReadPageAndCount(c.path, 1);
        EXPECT_EQ(first.pageCount, c.pages) << c.what;
        EXPECT_EQ(PageCountOf(c.path), c.pages) << c.what;
        for (int page = 1; page <= c.pages; ++page) {
            const QImage image = ReadPage(c.path, page);
            EXPECT_EQ(image.size(), sizes[page - 1]) << c.what << " page " << page;
            EXPECT_EQ(QuarterMismatches(image), 0) << c.what << " page " << page;
            if (c.oneBit) {
                EXPECT_EQ(image.depth(), 1) << c.what << ": a bitonal page stays one bit";
            }
        }
        // One page past the end, such as page 3 of the two-page TIFF, is a wrong argument and not
        // a bad picture, so the error differs from that of an unreadable file.
        EXPECT_EQ(ErrorOf([&] { ReadPage(c.path, c.pages + 1); }), imgerr::InvalidPropertyValue) << c.what;
        // The file opened for the first page gives every page from that opening, in any order.
        for (int page = c.pages; page >= 1; --page) {
            // Counting down asks for page 2 before page 1, so a source that could only move
            // forward would fail here.
            const QImage image = ReadPage(*first.source, page);
            EXPECT_EQ(image.size(), sizes[page - 1]) << c.what << " page " << page << " of the opened file";
            EXPECT_EQ(QuarterMismatches(image), 0) << c.what << " page " << page << " of the opened file";
        }
        // The loop ended on page 1, so this reads the same page twice running from one opening.
        EXPECT_EQ(ReadPage(*first.source, 1).size(), sizes[0]) << c.what << ": page 1 once more";
        EXPECT_EQ(ErrorOf([&] { ReadPage(*first.source, c.pages + 1); }), imgerr::InvalidPropertyValue) << c.what;
    }
}

TEST_F(PageReadersTest, TypesNoReaderKnowsAreInvalidPictures)
{
    struct Case {
        const char* name;
        QByteArray content;
    };
    // Contents with zero bytes are given an explicit length, as the text would otherwise end at
    // the first zero. The cut PNG has 16 bytes: 8 of signature, 4 of chunk length and 4 of chunk
    // name, with no header data after them.
    const Case cases[] = {
        {"clip.clp", QByteArray("\x50\xC3\x02\x00\x08\x00\x00\x00\x01\x00", 10) + QByteArray(200, '\x11')},
        {"garbage.tif", "this is no image\r\n"},
        {"letter.ps", "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 100 100\nshowpage\n"},
        {"empty.pcx", ""},
        {"cut.png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16)},
        {"forged.jbg", "no bi-level image at all"},
    };
    // One view takes all the files in turn, and each failed load must leave it without an image.
    ImageView view;
    for (const Case& c : cases) {
        const QString path = home.file(QString::fromLatin1(c.name));
        WriteBytes(path, c.content);
        EXPECT_EQ(ErrorOf([&] { ReadPage(path, 1); }), imgerr::InvalidPicture) << c.name;
        EXPECT_EQ(ErrorOf([&] { view.LoadImageFile(path); }), imgerr::InvalidPicture) << c.name;
        EXPECT_EQ(view.LastErrorCode(), imgerr::InvalidPicture) << c.name;
        EXPECT_FALSE(view.HasImage()) << c.name;
    }
}

TEST_F(PageReadersTest, RastersBecomeImagesWithoutACopy)
{
    // 70 pixels are not a multiple of 8, so the last byte of each row is only partly used.
    PageRaster raster = PageRaster::Allocate(70, 3, PageRaster::Layout::Bitonal);
    raster.bits.fill('\0');
    // The highest bit is the leftmost pixel, so 0x80 sets pixel 0 and leaves pixel 1 clear; with
    // blackIsOne they must come out black and white.
    raster.row(1)[0] = uchar(0x80); // the first pixel of the second row
    raster.blackIsOne = true;
    raster.xDpi = raster.yDpi = 300;
    // The address is taken before the raster is moved from, and through constData, which does not
    // make QByteArray detach. Below, constBits is used for the same reason: bits could copy the
    // pixels and change the address.
    const uchar* bytes = reinterpret_cast<const uchar*>(raster.bits.constData());
    const QImage image = ImageOfRaster(std::move(raster));
    EXPECT_EQ(image.constBits(), bytes) << "the image holds the raster's own bytes";
    EXPECT_EQ(image.format(), QImage::Format_Mono);
    EXPECT_EQ(image.pixel(0, 1), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255));
    // Qt stores dots per metre: 300 / 0.0254 is 11811.02, kept as 11811.
    EXPECT_EQ(image.dotsPerMeterX(), 11811) << "300 dpi";

    PageRaster grey = PageRaster::Allocate(5, 2, PageRaster::Layout::Grey8);
    // The cast only fits the value into a char; the stored byte still reads as 200 when unsigned.
    grey.bits.fill(char(200));
    EXPECT_EQ(ImageOfRaster(std::move(grey)).pixel(4, 1), qRgb(200, 200, 200));
    PageRaster rgba = PageRaster::Allocate(2, 2, PageRaster::Layout::Rgba8888);
    // Four pixels of four bytes replace the allocated buffer, which fits because a row of two
    // pixels is exactly 8 bytes. Three different colour values make swapped channels visible.
    rgba.bits = QByteArray("\x10\x20\x30\xFF\x10\x20\x30\xFF\x10\x20\x30\xFF\x10\x20\x30\xFF", 16);
    EXPECT_EQ(ImageOfRaster(std::move(rgba)).pixel(1, 1), qRgb(0x10, 0x20, 0x30)) << "red first in memory";
    // At four bytes a pixel this would need 160,000,000,000 bytes, far beyond a 32-bit size, so
    // Allocate itself must refuse it.
    EXPECT_EQ(ErrorOf([] { PageRaster::Allocate(200000, 200000, PageRaster::Layout::Rgba8888); }), imgerr::InvalidPicture)
        << "a forged size fails instead of exhausting memory";
}

} // namespace
