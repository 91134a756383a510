// The page writers by save code: each file decoded by an independent reader (ImageMagick) and
// compared pixel for pixel with the page, the TIFF codes adding pages, and the formats' layouts.
#include "platform/error.h"
#include "platform/files/fileio.h"
#include "platform/imaging/gui/pagewriter.h"
#include "platform/imaging/imaging_support.h"
#include "support/test_env.h"
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace qf::imaging;
using imagingtest::ErrorOf;

constexpr int kW = 37, kH = 21; // odd sizes: rows that do not fill whole bytes

// A bitonal page with black blocks in a pattern that no turn or mirror reproduces.
QImage BitonalPage()
{
    QImage page(kW, kH, QImage::Format_Mono);
    page.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    page.fill(0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if ((x / 5 + y / 3) % 3 == 0 || (x < 4 && y < 2)) page.setPixel(x, y, 1);
    return page;
}

QImage GreyPage()
{
    QImage page(kW, kH, QImage::Format_Grayscale8);
    for (int y = 0; y < kH; ++y) {
        uchar* row = page.scanLine(y);
        for (int x = 0; x < kW; ++x) row[x] = uchar((x * 7 + y * 11) % 256);
    }
    return page;
}

// Colour without fine detail, which JPEG keeps closely.
QImage SmoothColourPage()
{
    QImage page(kW, kH, QImage::Format_RGB32);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) page.setPixel(x, y, qRgb(40 + x * 4, 200 - y * 6, 120));
    return page;
}

QImage ColourPage()
{
    QImage page(kW, kH, QImage::Format_RGB32);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) page.setPixel(x, y, qRgb((x * 7) % 256, (y * 12) % 256, (x * y) % 256));
    return page;
}

// The file's page `index` (from 0) decoded by ImageMagick as 8-bit RGB.
QImage Decoded(const QString& path, int index = 0)
{
    const qftest::RunResult r = qftest::runProgram(
        QStringLiteral("/usr/bin/convert"),
        {QStringLiteral("%1[%2]").arg(path).arg(index), QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("ppm:-")});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    return QImage::fromData(r.out, "PPM").convertToFormat(QImage::Format_RGB32);
}

// The largest difference of a channel between the two images; -1 when their sizes differ.
int LargestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return -1;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

QString TiffInfo(const QString& path)
{
    const qftest::RunResult r = qftest::runProgram(QStringLiteral("tiffinfo"), {path});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    return QString::fromLatin1(r.out);
}

struct WriterCase {
    const char* name;
    qint32 code;
    QImage page;
    int tolerance; // JPEG is lossy; every other writer keeps every pixel
};

TEST(PageWriter, EveryCodeWritesThePageAReaderDecodesUnchanged)
{
    qftest::TempHome home;
    const WriterCase cases[] = {
        {"G4 TIFF", savecode::TiffG4, BitonalPage(), 0},          {"LZW TIFF, grey", savecode::TiffLzw, GreyPage(), 0},
        {"LZW TIFF, colour", savecode::TiffLzw, ColourPage(), 0}, {"BMP, bitonal", savecode::Bmp, BitonalPage(), 0},
        {"BMP, colour", savecode::Bmp, ColourPage(), 0},          {"CALS", savecode::Cals, BitonalPage(), 0},
        {"DCX, colour", savecode::Dcx, ColourPage(), 0},          {"PCX, colour", savecode::Pcx, ColourPage(), 0},
        {"JPEG, grey", savecode::Jpeg, GreyPage(), 40},
    };
    int n = 0;
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = home.file(QStringLiteral("PAGE-%1.OUT").arg(++n));
        SavePage(c.page, path, c.code);
        const int difference = LargestDifference(Decoded(path), c.page.convertToFormat(QImage::Format_RGB32));
        EXPECT_GE(difference, 0);
        EXPECT_LE(difference, c.tolerance);
    }
}

TEST(PageWriter, BitDepthIsThePagesOwn)
{
    qftest::TempHome home;
    const struct {
        const char* name;
        qint32 code;
        QImage page;
        const char* expected; // in tiffinfo's words
    } cases[] = {
        {"G4", savecode::TiffG4, BitonalPage(), "Bits/Sample: 1"},
        {"LZW grey", savecode::TiffLzw, GreyPage(), "Samples/Pixel: 1"},
        {"LZW colour", savecode::TiffLzw, ColourPage(), "Samples/Pixel: 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = home.file(QString::fromLatin1(c.name) + ".TIF");
        SavePage(c.page, path, c.code);
        EXPECT_TRUE(TiffInfo(path).contains(QLatin1String(c.expected)));
    }
    EXPECT_EQ(PageBitDepth(BitonalPage()), 1);
    EXPECT_EQ(PageBitDepth(GreyPage()), 8);
    EXPECT_EQ(PageBitDepth(ColourPage()), 24);
}

TEST(PageWriter, TiffSavesAddPagesToAnExistingFile)
{
    qftest::TempHome home;
    const QString bw = home.file("SCAN-BW.TIF");
    const QString colour = home.file("SCAN-COLOR.TIF");
    const QImage second = BitonalPage().mirrored(true, false);
    // Two runs of two pages each, as two multi-page exports with the same base name.
    for (int run = 0; run < 2; ++run) {
        SavePage(BitonalPage(), bw, savecode::TiffG4);
        SavePage(second, bw, savecode::TiffG4);
        SavePage(ColourPage(), colour, savecode::TiffLzw);
    }
    const QString info = TiffInfo(bw);
    EXPECT_EQ(info.count(QLatin1String("TIFF Directory")), 4);
    EXPECT_EQ(info.count(QLatin1String("CCITT Group 4")), 4);
    EXPECT_EQ(TiffInfo(colour).count(QLatin1String("LZW")), 2);
    EXPECT_EQ(LargestDifference(Decoded(bw, 3), second.convertToFormat(QImage::Format_RGB32)), 0);
    EXPECT_EQ(LargestDifference(Decoded(bw, 2), BitonalPage().convertToFormat(QImage::Format_RGB32)), 0);
}

TEST(PageWriter, FilesFollowTheirFormatsLayouts)
{
    qftest::TempHome home;
    SavePage(BitonalPage(), home.file("P.CAL"), savecode::Cals);
    SavePage(BitonalPage(), home.file("P.DCX"), savecode::Dcx);
    SavePage(ColourPage(), home.file("P.PCX"), savecode::Pcx);
    // CALS type 1: sixteen 128-byte header records, the first naming the source document, and
    // the raster type and size among them.
    const QByteArray cals = qf::ReadFileBytes(home.file("P.CAL"));
    ASSERT_GT(cals.size(), 2048);
    EXPECT_TRUE(cals.startsWith("srcdocid:"));
    EXPECT_TRUE(cals.left(2048).contains("rtype: 1"));
    EXPECT_TRUE(cals.left(2048).contains("rpelcnt: 000037,000021"));
    // DCX: the magic number 987654321 (little-endian), then the offset of its one PCX page.
    const QByteArray dcx = qf::ReadFileBytes(home.file("P.DCX"));
    ASSERT_GT(dcx.size(), 12);
    EXPECT_EQ(dcx.left(4), QByteArray::fromHex("b168de3a"));
    const quint32 first = quint8(dcx[4]) | quint8(dcx[5]) << 8 | quint8(dcx[6]) << 16 | quint32(quint8(dcx[7])) << 24;
    ASSERT_LT(first, quint32(dcx.size()));
    EXPECT_EQ(quint8(dcx[int(first)]), 0x0A);
    // PCX: the ZSoft manufacturer byte and run-length encoding.
    const QByteArray pcx = qf::ReadFileBytes(home.file("P.PCX"));
    ASSERT_GT(pcx.size(), 128);
    EXPECT_EQ(quint8(pcx[0]), 0x0A);
    EXPECT_EQ(quint8(pcx[2]), 1);
}

// The rows of a one-bit, one-plane PCX as the ZSoft layout has them: run-length encoded bytes
// after the 128-byte header, a 0 bit black and a 1 bit white (ImageMagick reads such files with
// the two swapped, so it cannot judge them).
QImage DecodeBitonalPcx(const QByteArray& pcx)
{
    if (pcx.size() < 128 || quint8(pcx[3]) != 1 || quint8(pcx[65]) != 1) return {};
    const auto word = [&](int at) { return int(quint8(pcx[at]) | quint8(pcx[at + 1]) << 8); };
    const int width = word(8) - word(4) + 1, height = word(10) - word(6) + 1, rowBytes = word(66);
    QByteArray rows;
    for (int at = 128; at < pcx.size() && rows.size() < rowBytes * height; ++at) {
        const quint8 b = quint8(pcx[at]);
        if ((b & 0xC0) == 0xC0 && at + 1 < pcx.size())
            rows.append(b & 0x3F, pcx[++at]);
        else
            rows.append(char(b));
    }
    if (rows.size() < rowBytes * height) return {};
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool white = (quint8(rows[y * rowBytes + x / 8]) >> (7 - x % 8)) & 1;
            image.setPixel(x, y, white ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        }
    return image;
}

TEST(PageWriter, BitonalPcxAndDcxPagesStayOneBit)
{
    qftest::TempHome home;
    SavePage(BitonalPage(), home.file("P.PCX"), savecode::Pcx);
    SavePage(BitonalPage(), home.file("P.DCX"), savecode::Dcx);
    const QImage expected = BitonalPage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(LargestDifference(DecodeBitonalPcx(qf::ReadFileBytes(home.file("P.PCX"))), expected), 0);
    const QByteArray dcx = qf::ReadFileBytes(home.file("P.DCX"));
    ASSERT_GT(dcx.size(), 8);
    const int first = int(quint8(dcx[4]) | quint8(dcx[5]) << 8 | quint8(dcx[6]) << 16);
    EXPECT_EQ(LargestDifference(DecodeBitonalPcx(dcx.mid(first)), expected), 0);
}

TEST(PageWriter, JpegOptionMakesAColourPageColourAndAGreyOneGrey)
{
    qftest::TempHome home;
    SaveOptions convert;
    convert.jpegConvert = true;
    SavePage(BitonalPage(), home.file("BW.JPG"), savecode::Jpeg, convert);
    SavePage(ColourPage(), home.file("C.JPG"), savecode::Jpeg, convert);
    EXPECT_TRUE(QImage(home.file("BW.JPG")).isGrayscale());
    EXPECT_FALSE(QImage(home.file("C.JPG")).isGrayscale());
    SavePage(SmoothColourPage(), home.file("S.JPG"), savecode::Jpeg, convert);
    EXPECT_LE(LargestDifference(Decoded(home.file("S.JPG")), SmoothColourPage()), 40);
}

TEST(PageWriter, FailuresAreErrors)
{
    qftest::TempHome home;
    EXPECT_EQ(ErrorOf([&] { SavePage(BitonalPage(), home.file("X.TIF"), 5); }), 380);
    EXPECT_EQ(ErrorOf([&] { SavePage(QImage(), home.file("X.TIF"), savecode::TiffG4); }), 380);
    EXPECT_NE(ErrorOf([&] { SavePage(ColourPage(), home.file("NO/SUCH/X.BMP"), savecode::Bmp); }), 0);
    EXPECT_NE(ErrorOf([&] { SavePage(BitonalPage(), home.file("NO/SUCH/X.TIF"), savecode::TiffG4); }), 0);
}

} // namespace
