// TIFF pages through libtiff: directories counted as pages, one-bit rows and 8-bit grey strips
// decoded straight into rows, every other kind of page through libtiff's RGBA reader; messages swallowed.
#include "platform/imaging/tiffreader.h"
#include "platform/imaging/imageerrors.h"
#include <QFile>
#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstring>
#include <tiffio.h>

namespace qf::imaging {

namespace {

// libtiff's errors and warnings name tags and strips; the caller reports "Invalid picture".
int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

constexpr double kCmPerInch = 2.54;

void ReadResolution(TIFF* tif, PageRaster& raster)
{
    float x = 0, y = 0;
    uint16_t unit = RESUNIT_INCH;
    TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    if (unit == RESUNIT_NONE) return;
    const double perInch = unit == RESUNIT_CENTIMETER ? kCmPerInch : 1.0;
    if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &x) && x > 0) raster.xDpi = x * perInch;
    if (TIFFGetField(tif, TIFFTAG_YRESOLUTION, &y) && y > 0) raster.yDpi = y * perInch;
}

// Decodes the strips of a page whose rows are `scanline` bytes into the raster's rows. Each strip
// is decoded packed into the place its rows take and then spread to the raster's row length,
// the last row first, so that no second buffer is needed; the bytes that round a row up are 0.
void ReadStrips(TIFF* tif, PageRaster& raster, tmsize_t scanline)
{
    uint32_t rowsPerStrip = 0;
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    rowsPerStrip = std::clamp<uint32_t>(rowsPerStrip, 1, uint32_t(raster.height));
    if (scanline > raster.bytesPerLine) ThrowInvalidPicture();
    const uint32_t strips = TIFFNumberOfStrips(tif);
    for (uint32_t s = 0; s < strips; ++s) {
        const int first = int(s * rowsPerStrip);
        if (first >= raster.height) break;
        const int rows = std::min(int(rowsPerStrip), raster.height - first);
        const tmsize_t want = scanline * rows;
        uchar* into = raster.row(first);
        if (TIFFReadEncodedStrip(tif, s, into, want) != want) ThrowInvalidPicture();
        if (scanline == raster.bytesPerLine) continue;
        for (int r = rows - 1; r >= 0; --r) {
            if (r > 0) std::memmove(raster.row(first + r), into + r * scanline, size_t(scanline));
            std::memset(raster.row(first + r) + scanline, 0, size_t(raster.bytesPerLine - scanline));
        }
    }
}

// Tells the progress of a page that fails, on its way out, before the raster it reads from goes.
class EndsOnFailure {
public:
    explicit EndsOnFailure(RowProgress* progress)
        : progress_(progress)
    {}
    ~EndsOnFailure()
    {
        if (progress_) progress_->Ended(false);
    }
    void Completed()
    {
        if (progress_) progress_->Ended(true);
        progress_ = nullptr;
    }

private:
    RowProgress* progress_;
};

// One-bit rows are decoded one at a time straight into their place (libtiff keeps the decoder's
// state between rows of a strip), which costs no more than whole strips and lets the rows be used
// as they come in.
PageRaster ReadBitonal(TIFF* tif, int width, int height, uint16_t photometric, RowProgress* progress)
{
    PageRaster raster = PageRaster::Allocate(width, height, PageRaster::Layout::Bitonal);
    raster.blackIsOne = photometric == PHOTOMETRIC_MINISWHITE;
    const tmsize_t scanline = TIFFScanlineSize(tif);
    if (scanline <= 0 || scanline > raster.bytesPerLine) ThrowInvalidPicture();
    EndsOnFailure ends(progress);
    if (progress) progress->Started(raster);
    // Rows between reports: often enough for whoever waits on them, seldom enough to cost nothing.
    constexpr int kReportEvery = 16;
    for (int y = 0; y < height; ++y) {
        uchar* row = raster.row(y);
        if (TIFFReadScanline(tif, row, uint32_t(y), 0) < 0) ThrowInvalidPicture();
        std::memset(row + scanline, 0, size_t(raster.bytesPerLine - scanline));
        if (progress && (y + 1) % kReportEvery == 0) progress->RowsDone(y + 1);
    }
    ends.Completed();
    return raster;
}

PageRaster ReadGrey(TIFF* tif, int width, int height, uint16_t photometric)
{
    PageRaster raster = PageRaster::Allocate(width, height, PageRaster::Layout::Grey8);
    ReadStrips(tif, raster, TIFFScanlineSize(tif));
    if (photometric == PHOTOMETRIC_MINISWHITE)
        for (int y = 0; y < height; ++y)
            for (uchar *p = raster.row(y), *end = p + width; p < end; ++p) *p = uchar(255 - *p);
    return raster;
}

PageRaster ReadRgba(TIFF* tif, int width, int height)
{
    PageRaster raster = PageRaster::Allocate(width, height, PageRaster::Layout::Rgba8888);
    // The packed values hold red in the low byte, so in memory they read red, green, blue, alpha.
    if (!TIFFReadRGBAImageOriented(tif, uint32_t(width), uint32_t(height), reinterpret_cast<uint32_t*>(raster.bits.data()),
                                   ORIENTATION_TOPLEFT, 0))
        ThrowInvalidPicture();
    uint16_t extra = 0;
    uint16_t* kinds = nullptr;
    raster.hasAlpha = TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extra, &kinds) && extra > 0;
    return raster;
}

} // namespace

bool LooksLikeTiff(const QByteArray& header)
{
    return header.startsWith(QByteArrayLiteral("II*\0")) || header.startsWith(QByteArrayLiteral("MM\0*")) ||
        header.startsWith(QByteArrayLiteral("II+\0")) || header.startsWith(QByteArrayLiteral("MM\0+"));
}

TiffFile::TiffFile(const QString& hostPath)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
    // "m": no memory mapping, so that a file cut short on a network share fails instead of faulting.
    tif_ = TIFFOpenExt(QFile::encodeName(hostPath).constData(), "rm", options);
    TIFFOpenOptionsFree(options);
    if (!tif_) ThrowInvalidPicture();
    pageCount_ = int(TIFFNumberOfDirectories(tif_));
    if (pageCount_ < 1) {
        TIFFClose(tif_);
        ThrowInvalidPicture();
    }
}

TiffFile::~TiffFile() { TIFFClose(tif_); }

PageRaster TiffFile::readPage(int page, RowProgress* progress)
{
    if (page < 1 || page > pageCount_) ThrowInvalidPicture();
    if (TIFFCurrentDirectory(tif_) != tdir_t(page - 1) && !TIFFSetDirectory(tif_, tdir_t(page - 1))) ThrowInvalidPicture();
    uint32_t width = 0, height = 0;
    uint16_t bits = 1, samples = 1, photometric = PHOTOMETRIC_MINISWHITE, planar = PLANARCONFIG_CONTIG;
    if (!TIFFGetField(tif_, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tif_, TIFFTAG_IMAGELENGTH, &height))
        ThrowInvalidPicture();
    if (width == 0 || height == 0 || width > uint32_t(INT_MAX) || height > uint32_t(INT_MAX)) ThrowInvalidPicture();
    TIFFGetFieldDefaulted(tif_, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif_, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif_, TIFFTAG_PLANARCONFIG, &planar);
    if (!TIFFGetField(tif_, TIFFTAG_PHOTOMETRIC, &photometric))
        photometric = bits == 1 ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_MINISBLACK;

    const bool grey = photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK;
    const bool rows = samples == 1 && grey && !TIFFIsTiled(tif_) && planar == PLANARCONFIG_CONTIG;
    PageRaster raster;
    if (rows && bits == 1)
        raster = ReadBitonal(tif_, int(width), int(height), photometric, progress);
    else if (rows && bits == 8)
        raster = ReadGrey(tif_, int(width), int(height), photometric);
    else
        raster = ReadRgba(tif_, int(width), int(height));
    ReadResolution(tif_, raster);
    return raster;
}

} // namespace qf::imaging
