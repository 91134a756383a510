// The GraphicsMagick reader: PCX, DCX, Sun raster, CALS and JBIG files written by GraphicsMagick's
// own converter, read back page by page; types that are not let through are left alone.
#include "platform/error.h"
#include "platform/imaging/imageerrors.h"
#include "platform/imaging/imaging_support.h"
#include "platform/imaging/magickreader.h"
#include "support/test_env.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace qf::imaging;
using namespace imagingtest;

// A bitonal PBM page, white with its top-left quarter black.
QByteArray Pbm(int width, int height)
{
    QByteArray out = "P4\n" + QByteArray::number(width) + ' ' + QByteArray::number(height) + '\n';
    const int rowBytes = (width + 7) / 8;
    for (int y = 0; y < height; ++y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < width; ++x)
            if (x < width / 2 && y < height / 2) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out += row;
    }
    return out;
}

// A colour PPM page: red top-left quarter on a pale yellow ground.
QByteArray Ppm(int width, int height)
{
    QByteArray out = "P6\n" + QByteArray::number(width) + ' ' + QByteArray::number(height) + "\n255\n";
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out += (x < width / 2 && y < height / 2) ? QByteArray("\xC0\x10\x10", 3) : QByteArray("\xFF\xF0\xA0", 3);
    return out;
}

bool BlackAt(const PageRaster& r, int x, int y)
{
    const bool set = r.row(y)[x / 8] & (0x80 >> (x % 8));
    return set == r.blackIsOne;
}

class MagickReaderTest : public ::testing::Test {
protected:
    qftest::TempHome home;
};

TEST_F(MagickReaderTest, ReadsThePagesOfTheTypesNoOtherReaderKnows)
{
    WriteBytes(home.file("a.pbm"), Pbm(64, 48));
    WriteBytes(home.file("b.pbm"), Pbm(40, 90));
    struct Case {
        const char* target;
        const char* format;
        int pages;
    };
    const Case cases[] = {
        {"page.pcx", "PCX", 1}, {"page.ras", "SUN", 1}, {"page.cal", "CALS", 1}, {"pages.dcx", "DCX", 2}, {"page.jbg", "JBIG", 1},
    };
    for (const Case& c : cases) {
        // Single-page types keep the first source only.
        const QString path = ConvertWithGm({home.file("a.pbm"), home.file("b.pbm")}, home.file(QString::fromLatin1(c.target)),
                                           QString::fromLatin1(c.format));
        auto file = MagickFile::Open(path, HeaderOf(path));
        ASSERT_TRUE(file) << c.target;
        EXPECT_EQ(file->format(), QString::fromLatin1(c.format)) << c.target;
        ASSERT_EQ(file->pageCount(), c.pages) << c.target;
        for (int n = c.pages; n >= 1; --n) {
            const PageRaster page = file->readPage(n);
            const int w = n == 1 ? 64 : 40, h = n == 1 ? 48 : 90;
            EXPECT_EQ(page.width, w) << c.target << " page " << n;
            EXPECT_EQ(page.height, h) << c.target << " page " << n;
            EXPECT_EQ(page.layout, PageRaster::Layout::Bitonal) << c.target << ": black and white stays one bit";
            int wrong = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) wrong += BlackAt(page, x, y) != (x < w / 2 && y < h / 2);
            EXPECT_EQ(wrong, 0) << c.target << " page " << n;
        }
        EXPECT_EQ(ErrorOf([&] { file->readPage(c.pages + 1); }), imgerr::InvalidPicture) << c.target;
    }
}

TEST_F(MagickReaderTest, ColourPagesComeAsRgba)
{
    WriteBytes(home.file("c.ppm"), Ppm(30, 20));
    const QString path = ConvertWithGm({home.file("c.ppm")}, home.file("colour.pcx"), QStringLiteral("PCX"));
    auto file = MagickFile::Open(path, HeaderOf(path));
    ASSERT_TRUE(file);
    const PageRaster page = file->readPage(1);
    ASSERT_EQ(page.layout, PageRaster::Layout::Rgba8888);
    const uchar* red = page.row(2) + 4 * 3;
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(red), 4), QByteArray("\xC0\x10\x10\xFF", 4));
    const uchar* ground = page.row(15) + 4 * 25;
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(ground), 4), QByteArray("\xFF\xF0\xA0\xFF", 4));
}

TEST_F(MagickReaderTest, LeavesAloneWhatItDoesNotLetThrough)
{
    struct Case {
        const char* name;
        QByteArray content;
    };
    const Case cases[] = {
        {"letter.ps", "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 100 100\nshowpage\n"},
        {"drawing.pdf", "%PDF-1.4\n1 0 obj << >> endobj\n"},
        {"vector.svg", "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>"},
        {"draw.mvg", "push graphic-context\nviewbox 0 0 10 10\nimage over 0,0 0,0 '/etc/passwd'\npop graphic-context\n"},
        {"notes.txt", "this is no image\r\n"},
        {"clip.clp", QByteArray("\x50\xC3\x02\x00\x08\x00\x00\x00", 8) + QByteArray(64, '\x01')},
        // A known signature decides even where the extension names a type read by extension.
        {"scan.jbg", "%!PS-Adobe-3.0\n"},
    };
    for (const Case& c : cases) {
        const QString path = home.file(QString::fromLatin1(c.name));
        WriteBytes(path, c.content);
        EXPECT_FALSE(MagickFile::Open(path, HeaderOf(path))) << c.name;
    }
    // A type known by its extension alone, whose content is no such file, is a damaged picture:
    // opening it or reading its page fails.
    const QString fake = home.file("fake.jbg");
    WriteBytes(fake, "no bi-level image at all");
    EXPECT_EQ(ErrorOf([&] {
                  if (auto file = MagickFile::Open(fake, HeaderOf(fake))) file->readPage(1);
              }),
              imgerr::InvalidPicture);
}

} // namespace
