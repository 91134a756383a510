// The TIFF reader: every page of a file holding one page of each compression, decoded pixel for
// pixel; bitonal pages kept one bit a pixel; the letter-size Group 4 page; damaged and foreign files.
#include "fixtures/tiffpages.h"
#include "platform/error.h"
#include "platform/imaging/imageerrors.h"
#include "platform/imaging/imaging_support.h"
#include "platform/imaging/tiffreader.h"
#include "support/test_env.h"
#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

using namespace qf::imaging;

constexpr quint16 kStripOffsetsTag = 273; // the tag that places a strip in the file
using imagingtest::ErrorOf;
using qffixture::TiffCompression;
using qffixture::TiffPage;

// The page's pixel as grey (0 black) and, for colour pages, its three channels.
struct Pixel {
    int r, g, b;
};

Pixel PixelOf(const PageRaster& raster, int x, int y)
{
    const uchar* row = raster.row(y);
    switch (raster.layout) {
    case PageRaster::Layout::Bitonal: {
        const bool set = row[x / 8] & (0x80 >> (x % 8));
        const int v = set == raster.blackIsOne ? 0 : 255;
        return {v, v, v};
    }
    case PageRaster::Layout::Grey8: return {row[x], row[x], row[x]};
    case PageRaster::Layout::Rgba8888: return {row[4 * x], row[4 * x + 1], row[4 * x + 2]};
    }
    return {};
}

// Pixels differing from the page as drawn by more than `tolerance` in any channel; JPEG pages are
// compared away from the edges of the ink, where its blocks blur.
int Mismatches(const PageRaster& raster, const TiffPage& page, int tolerance, int border)
{
    const qffixture::Rgb ink = page.colour ? qffixture::kColourInk : qffixture::Rgb{0, 0, 0};
    int wrong = 0;
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) {
            const bool isInk = qffixture::InkAt(page, x, y);
            if (border > 0 &&
                (isInk != qffixture::InkAt(page, std::max(0, x - border), std::max(0, y - border)) ||
                 isInk != qffixture::InkAt(page, std::min(page.width - 1, x + border), std::min(page.height - 1, y + border))))
                continue;
            const Pixel want = isInk ? Pixel{ink.r, ink.g, ink.b} : Pixel{255, 255, 255};
            const Pixel got = PixelOf(raster, x, y);
            wrong += std::abs(got.r - want.r) > tolerance || std::abs(got.g - want.g) > tolerance ||
                std::abs(got.b - want.b) > tolerance;
        }
    }
    return wrong;
}

TEST(TiffReader, ReadsEveryPageOfEachCompression)
{
    struct Case {
        const char* what;
        TiffPage page;
        PageRaster::Layout layout;
        int tolerance;
        int border;
    };
    const auto page = [](int w, int h, bool bitonal, bool colour, TiffCompression c) {
        TiffPage p;
        p.width = w;
        p.height = h;
        p.bitonal = bitonal;
        p.colour = colour;
        p.compression = c;
        return p;
    };
    using L = PageRaster::Layout;
    const Case cases[] = {
        {"bitonal, uncompressed", page(101, 67, true, false, TiffCompression::None), L::Bitonal, 0, 0},
        {"Group 4", page(203, 150, true, false, TiffCompression::Group4), L::Bitonal, 0, 0},
        {"Group 3, 2-D", page(97, 211, true, false, TiffCompression::Group3), L::Bitonal, 0, 0},
        {"PackBits, bitonal", page(66, 40, true, false, TiffCompression::PackBits), L::Bitonal, 0, 0},
        {"LZW, bitonal", page(130, 90, true, false, TiffCompression::Lzw), L::Bitonal, 0, 0},
        {"LZW, grey", page(120, 200, false, false, TiffCompression::Lzw), L::Grey8, 0, 0},
        {"PackBits, grey", page(77, 31, false, false, TiffCompression::PackBits), L::Grey8, 0, 0},
        {"JPEG, grey", page(160, 96, false, false, TiffCompression::Jpeg), L::Grey8, 24, 8},
        {"JPEG, colour", page(144, 112, false, true, TiffCompression::Jpeg), L::Rgba8888, 40, 16},
        {"LZW, colour", page(50, 70, false, true, TiffCompression::Lzw), L::Rgba8888, 0, 0},
    };
    std::vector<TiffPage> pages;
    for (const Case& c : cases) pages.push_back(c.page);
    qftest::TempHome home;
    const QString path = home.file("mixed.tif");
    qffixture::WriteMultiPageTiff(path, pages);

    TiffFile file(path);
    ASSERT_EQ(file.pageCount(), int(std::size(cases)));
    for (int n = int(std::size(cases)); n >= 1; --n) { // backwards: each directory is found on its own
        const Case& c = cases[n - 1];
        const PageRaster raster = file.readPage(n);
        EXPECT_EQ(raster.width, c.page.width) << c.what;
        EXPECT_EQ(raster.height, c.page.height) << c.what;
        EXPECT_EQ(raster.layout, c.layout) << c.what;
        EXPECT_EQ(raster.bytesPerLine % 4, 0) << c.what;
        EXPECT_DOUBLE_EQ(raster.xDpi, 200) << c.what;
        EXPECT_EQ(Mismatches(raster, c.page, c.tolerance, c.border), 0) << c.what;
    }
    EXPECT_EQ(ErrorOf([&] { file.readPage(int(std::size(cases)) + 1); }), imgerr::InvalidPicture);
}

TEST(TiffReader, TheLetterPageStaysOneBitAPixel)
{
    qftest::TempHome home;
    const TiffPage letter = qffixture::LetterTextPage();
    const QString path = home.file("letter.tif");
    qffixture::WriteMultiPageTiff(path, {letter, letter});
    TiffFile file(path);
    EXPECT_EQ(file.pageCount(), 2);
    const PageRaster raster = file.readPage(2);
    EXPECT_EQ(raster.layout, PageRaster::Layout::Bitonal);
    EXPECT_EQ(raster.width, 2550);
    EXPECT_EQ(raster.height, 3300);
    EXPECT_EQ(raster.bytesPerLine, 320) << "2550 bits, rounded up to whole 32-bit words";
    EXPECT_EQ(raster.bits.size(), 320 * 3300) << "one bit a pixel, no wider copy";
    EXPECT_DOUBLE_EQ(raster.yDpi, 300);
    EXPECT_EQ(Mismatches(raster, letter, 0, 0), 0);
}

// The file with the value of one tag of its first directory replaced (a little-endian file, the
// tag's value held in the entry itself).
QByteArray WithTagValue(QByteArray tiff, quint16 tag, quint32 value)
{
    auto u16 = [&](qsizetype at) { return quint16(uchar(tiff[at]) | uchar(tiff[at + 1]) << 8); };
    const qsizetype ifd = qsizetype(u16(4) | quint32(u16(6)) << 16);
    for (int i = 0; i < u16(ifd); ++i) {
        const qsizetype entry = ifd + 2 + 12 * i;
        if (u16(entry) == tag)
            for (int b = 0; b < 4; ++b) tiff[entry + 8 + b] = char(value >> (8 * b));
    }
    return tiff;
}

TEST(TiffReader, DamagedAndForeignFilesAreInvalidPictures)
{
    qftest::TempHome home;
    const TiffPage letter = qffixture::LetterTextPage();
    const QString whole = home.file("whole.tif");
    qffixture::WriteMultiPageTiff(whole, {letter});
    QFile in(whole);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    ASSERT_TRUE(bytes.startsWith("II*"));

    // libtiff writes the strip first and the directory after it: cutting the file loses the
    // directory; a strip placed beyond the end of the file cannot be read.
    struct Case {
        const char* what;
        QByteArray content;
        bool opens;
    };
    const Case cases[] = {
        {"cut short", bytes.left(bytes.size() / 2), false},
        {"strip beyond the end", WithTagValue(bytes, kStripOffsetsTag, 0x7FFFFFF0u), true},
        {"a PNG", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(100, '\0'), false},
        {"empty", QByteArray(), false},
    };
    for (const Case& c : cases) {
        const QString path = home.file("damaged.tif");
        imagingtest::WriteBytes(path, c.content);
        if (!c.opens) {
            EXPECT_EQ(ErrorOf([&] { TiffFile file(path); }), imgerr::InvalidPicture) << c.what;
            continue;
        }
        TiffFile file(path);
        EXPECT_EQ(ErrorOf([&] { file.readPage(1); }), imgerr::InvalidPicture) << c.what;
    }

    // A Group 4 strip garbled in the middle is decoded as far as it goes, as scanners' files
    // with a bad line are: the page comes, whole in size.
    QByteArray garbled = bytes;
    for (qsizetype i = 1000; i < 3000; ++i) garbled[i] = char(0xFF);
    const QString path = home.file("garbled.tif");
    imagingtest::WriteBytes(path, garbled);
    TiffFile file(path);
    const PageRaster page = file.readPage(1);
    EXPECT_EQ(page.width, 2550);
    EXPECT_EQ(page.height, 3300);
}

// Keeps what the reader tells of the rows: each report with the last row it says is in, as it
// stood at that moment.
class RowRecorder : public RowProgress {
public:
    void Started(const PageRaster& raster) override
    {
        raster_ = &raster;
        events.push_back("started " + std::to_string(raster.width) + "x" + std::to_string(raster.height));
    }
    void RowsDone(int rows) override
    {
        reports.push_back(rows);
        lastRows.emplace_back(reinterpret_cast<const char*>(raster_->row(rows - 1)), raster_->bytesPerLine);
    }
    void Ended(bool complete) override { events.push_back(complete ? "ended" : "failed"); }

    std::vector<std::string> events;
    std::vector<int> reports;
    std::vector<QByteArray> lastRows;

private:
    const PageRaster* raster_ = nullptr;
};

TEST(TiffReader, BitonalRowsAreToldAsTheyComeIn)
{
    qftest::TempHome home;
    const TiffPage letter = qffixture::LetterTextPage();
    TiffPage grey;
    grey.width = 40;
    grey.height = 30;
    const QString path = home.file("letter.tif");
    qffixture::WriteMultiPageTiff(path, {letter, grey});
    TiffFile file(path);

    RowRecorder recorder;
    const PageRaster raster = file.readPage(1, &recorder);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"started 2550x3300", "ended"}));
    ASSERT_GT(recorder.reports.size(), 100u) << "rows are told in small steps";
    EXPECT_TRUE(std::is_sorted(recorder.reports.begin(), recorder.reports.end()));
    EXPECT_LE(recorder.reports.back(), 3300);
    for (size_t i = 0; i < recorder.reports.size(); ++i) {
        const int y = recorder.reports[i] - 1;
        ASSERT_EQ(recorder.lastRows[i], QByteArray(reinterpret_cast<const char*>(raster.row(y)), raster.bytesPerLine))
            << "row " << y << " was final when it was told";
    }

    RowRecorder greyRecorder;
    file.readPage(2, &greyRecorder);
    EXPECT_TRUE(greyRecorder.events.empty()) << "a grey page is decoded at once";

    // A page whose strip cannot be read is told to have failed before the error comes.
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QString damaged = home.file("damaged.tif");
    imagingtest::WriteBytes(damaged, WithTagValue(in.readAll(), kStripOffsetsTag, 0x7FFFFFF0u));
    TiffFile bad(damaged);
    RowRecorder failed;
    EXPECT_EQ(ErrorOf([&] { bad.readPage(1, &failed); }), imgerr::InvalidPicture);
    EXPECT_EQ(failed.events, (std::vector<std::string>{"started 2550x3300", "failed"}));
}

TEST(TiffReader, KnowsTiffByItsFirstBytes)
{
    struct Case {
        QByteArray header;
        bool tiff;
    };
    const Case cases[] = {
        {QByteArray("II*\0\x08\0\0\0", 8), true},
        {QByteArray("MM\0*\0\0\0\x08", 8), true},
        {QByteArray("II+\0\x08\0\0\0", 8), true},
        {QByteArray("MM\0+", 4), true},
        {QByteArray("II*", 3), false},
        {QByteArray("BM\x36\0", 4), false},
        {QByteArray("\n\x05\x01\x01", 4), false},
        {QByteArray(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(LooksLikeTiff(c.header), c.tiff) << c.header.toHex().constData();
}

} // namespace
