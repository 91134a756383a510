// The page writers: TIFF pages through libtiff (appended as a new directory), BMP and JPEG through
// Qt's writers, CALS, DCX and PCX through GraphicsMagick.
#include "platform/imaging/gui/pagewriter.h"
#include "platform/files/fileio.h"
#include "platform/imaging/imageerrors.h"
#include <Magick++.h>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <mutex>
#include <tiffio.h>
#include <vector>

namespace qf::imaging {
namespace {

// Writes one page image to a file in the format a save code picks. SavePage resolves the path and
// hands the page to one of three writers: libtiff, which adds a page to the file, Qt's encoders,
// or GraphicsMagick, which encodes in memory before the file is written. Bitonal and IsGrey settle
// the pixel form for them, and PageBitDepth chooses between one-bit and fuller output for DCX and
// PCX. A writer's own failures end in WriteFailed as a DeviceIO error. No state is kept between
// calls, apart from the library settings of libtiff and GraphicsMagick.
[[noreturn]] void WriteFailed(const QString& what)
{
    throw QfError(fileerr::DeviceIO, QStringLiteral("Device I/O error (%1)").arg(what));
}

// Black pixels as 1 bits, rows padded to whole bytes: the layout of a min-is-white bitonal page.
QImage Bitonal(const QImage& page)
{
    // ThresholdDither cuts each pixel to black or white at a fixed level instead of scattering
    // dots, which keeps text edges clean.
    QImage mono = page.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
    // Qt picks the colour table; make index 1 the black one.
    if (qGray(mono.color(1)) > qGray(mono.color(0))) {
        // Bits and table are flipped together, so the picture looks the same: a white pixel stored
        // as 1 under {black, white} becomes 0 under {white, black}. QImage's shared data detaches
        // here, so the caller's page keeps its own bits.
        mono.invertPixels();
        mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    }
    return mono;
}

// Goes by the pixel format, and only an Indexed8 page has its colours looked at: an RGB32 page
// whose pixels all happen to be grey counts as colour here.
bool IsGrey(const QImage& page)
{
    return page.format() == QImage::Format_Grayscale8 || page.format() == QImage::Format_Grayscale16 ||
        (page.format() == QImage::Format_Indexed8 && page.allGray());
}

// QImage keeps dots per metre and the tags are per inch: 7874 * 0.0254 gives about 200. A page
// that carries no resolution is written as 200 dpi, for each axis on its own.
void ResolutionTags(TIFF* tiff, const QImage& page)
{
    const float x = page.dotsPerMeterX() > 0 ? float(page.dotsPerMeterX() * 0.0254) : 200.f;
    const float y = page.dotsPerMeterY() > 0 ? float(page.dotsPerMeterY() * 0.0254) : 200.f;
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, x);
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, y);
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
}

// One page added to the TIFF file at `host` (created when missing): a new directory at its end.
void AppendTiff(const QImage& page, const QString& host, bool group4)
{
    // These handlers hold for the whole process. With them off libtiff prints nothing, so failures
    // show only in the return values checked below.
    TIFFSetWarningHandler(nullptr);
    TIFFSetErrorHandler(nullptr);
    const QByteArray name = QFile::encodeName(host);
    // Mode "a" keeps the directories already in the file and puts the new one after them; "w"
    // starts a new file.
    TIFF* tiff = TIFFOpen(name.constData(), QFileInfo::exists(host) ? "a" : "w");
    if (!tiff) WriteFailed(host);
    QImage rows;
    if (group4) {
        rows = Bitonal(page);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
        // Min-is-white means 0 is white and 1 is black, which is exactly what Bitonal delivers;
        // changing one without the other would write a negative.
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
        TIFFSetField(tiff, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
    } else {
        const bool grey = IsGrey(page);
        rows = page.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, grey ? 1 : 3);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, grey ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        // The predictor tag belongs to the LZW codec, so libtiff accepts it only once the
        // compression has been set.
        TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    }
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(rows.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(rows.height()));
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // A group 4 page goes into a single strip. For LZW the default strip size is worked out from
    // the row size, so width, sample and planar tags have to be set before this line.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, group4 ? uint32_t(rows.height()) : TIFFDefaultStripSize(tiff, 0));
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    ResolutionTags(tiff, page);
    // Bytes of pixels without QImage's padding to four bytes: a bitonal row 1700 pixels wide takes
    // 213 bytes, while its scan line occupies 216.
    const qsizetype rowBytes = group4 ? (rows.width() + 7) / 8 : qsizetype(rows.width()) * (rows.depth() / 8);
    std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
    bool ok = true;
    for (int y = 0; ok && y < rows.height(); ++y) {
        // Each row goes through a buffer of its own because libtiff wants writable memory and
        // horizontal prediction may change the row in place.
        std::memcpy(row.data(), rows.constScanLine(y), size_t(rowBytes));
        ok = TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0) >= 0;
    }
    ok = ok && TIFFWriteDirectory(tiff);
    // Closed before the result is acted on, so the handle is released on a failed write too.
    TIFFClose(tiff);
    if (!ok) WriteFailed(host);
}

// GraphicsMagick must be initialised before its images are used; call_once keeps this to one run
// even when several threads save at once.
void InitializeMagickOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { Magick::InitializeMagick(nullptr); });
}

// The page handed to GraphicsMagick as RGB pixels, made bilevel where the format or the page is.
void WriteWithMagick(const QImage& page, const QString& host, const char* format, bool bitonal)
{
    InitializeMagickOnce();
    const QImage rgb = (bitonal ? Bitonal(page) : page).convertToFormat(QImage::Format_RGB888);
    // GraphicsMagick reads the pixels as one tight block, while QImage pads rows to four bytes: at
    // 5 pixels wide a row has 15 bytes of colour in a 16-byte line. Hence the copy row by row.
    std::vector<uint8_t> pixels(size_t(rgb.width()) * size_t(rgb.height()) * 3);
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(pixels.data() + size_t(y) * size_t(rgb.width()) * 3, rgb.constScanLine(y), size_t(rgb.width()) * 3);
    try {
        Magick::Image image(unsigned(rgb.width()), unsigned(rgb.height()), "RGB", Magick::CharPixel, pixels.data());
        if (bitonal) {
            image.type(Magick::BilevelType);
            image.monochrome(true);
        } else if (IsGrey(page)) {
            // Asked of the original page, since the RGB copy no longer tells grey from colour.
            image.type(Magick::GrayscaleType);
        }
        const double dpiX = page.dotsPerMeterX() > 0 ? page.dotsPerMeterX() * 0.0254 : 200;
        const double dpiY = page.dotsPerMeterY() > 0 ? page.dotsPerMeterY() * 0.0254 : 200;
        image.resolutionUnits(Magick::PixelsPerInchResolution);
        image.density(Magick::Geometry(unsigned(dpiX + 0.5), unsigned(dpiY + 0.5)));
        image.magick(format);
        Magick::Blob blob;
        // Encoding into memory first means an encoder error leaves an existing file as it was.
        image.write(&blob);
        WriteFileBytes(host, QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length())));
    } catch (const Magick::Exception& e) {
        WriteFailed(QString::fromLocal8Bit(e.what()));
    }
}

// The format is named outright, so the file's extension plays no part. An existing file is emptied
// on opening, before the page is encoded.
void WriteWithQt(const QImage& page, const QString& host, const char* format)
{
    QFile file(host);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !page.save(&file, format)) WriteFailed(host);
}

} // namespace

// Whatever is neither one-bit nor grey by IsGrey reports 24, 32-bit formats included.
int PageBitDepth(const QImage& page)
{
    if (page.format() == QImage::Format_Mono || page.format() == QImage::Format_MonoLSB) return 1;
    if (IsGrey(page)) return 8;
    return 24;
}

void SavePage(const QImage& page, const QString& path, qint32 saveCode, const SaveOptions& options)
{
    // Checked before the path is resolved, so a null page never creates or empties a file.
    if (page.isNull()) throw QfError(imgerr::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    const QString host = HostPathOf(path);
    switch (saveCode) {
    case savecode::TiffG4: AppendTiff(page, host, true); return;
    case savecode::TiffLzw: AppendTiff(page, host, false); return;
    case savecode::Bmp: WriteWithQt(page, host, "BMP"); return;
    case savecode::Jpeg: {
        QImage source = page;
        // allGray looks at the colours themselves, so a black and white page, or an RGB page with
        // only greys, becomes 8-bit grey here.
        if (options.jpegConvert)
            source = page.convertToFormat(page.allGray() ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        WriteWithQt(source, host, "JPEG");
        return;
    }
    case savecode::Cals: WriteWithMagick(page, host, "CALS", true); return;
    case savecode::Dcx: WriteWithMagick(page, host, "DCX", PageBitDepth(page) == 1); return;
    case savecode::Pcx: WriteWithMagick(page, host, "PCX", PageBitDepth(page) == 1); return;
    default: break;
    }
    throw QfError(imgerr::InvalidPropertyValue, QStringLiteral("Invalid property value"));
}

} // namespace qf::imaging
