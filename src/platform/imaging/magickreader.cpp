// GraphicsMagick behind the image layer: the file's type told from its signature (or extension)
// and checked against the raster types let through, pages counted and decoded from memory.
#include "platform/imaging/magickreader.h"
#include "platform/imaging/imageerrors.h"
#include <Magick++.h>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace qf::imaging {

namespace {

// Raster types that GraphicsMagick tells by their signature and decodes itself. PostScript,
// PDF, SVG, drawing commands (MVG, MSL) and the like are left out: they hand the file to other
// programs or can make the reader open further files.
const char* const kByContent[] = {
    "BMP", "CALS", "CIN", "DCX", "DPX", "FITS", "GIF", "JNG", "JPEG", "MIFF", "MNG", "PAM", "PBM", "PCD", "PCX",
    "PGM", "PICT", "PNG", "PNM", "PPM", "RLE",  "SGI", "SUN", "VIFF", "WEBP", "WMF", "XBM", "XCF", "XPM", "XWD",
};

// Raster types without a signature, known by the extension only.
struct ByExtension {
    const char* extension;
    const char* format;
};
const ByExtension kByExtension[] = {
    {"jbg", "JBIG"}, {"jbig", "JBIG"}, {"bie", "JBIG"}, {"tga", "TGA"}, {"vda", "TGA"},   {"icb", "TGA"},
    {"vst", "TGA"},  {"ico", "ICO"},   {"g3", "FAX"},   {"fax", "FAX"}, {"wbmp", "WBMP"},
};

// As many pixels as the largest raster the layer accepts holds in RGBA (see PageRaster::Allocate).
constexpr MagickLib::magick_int64_t kMaxPixels = MagickLib::magick_int64_t(1) << 28;

void InitializeOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // No signal handlers of its own: the program's (and the sanitizers') stay in place.
        MagickLib::ExceptionInfo exception;
        MagickLib::GetExceptionInfo(&exception);
        MagickLib::InitializeMagickEx(nullptr, MAGICK_OPT_NO_SIGNAL_HANDER, &exception);
        MagickLib::DestroyExceptionInfo(&exception);
        // A page larger than the layer's own rasters fails before GraphicsMagick decodes it.
        MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, kMaxPixels);
    });
}

QString FormatOf(const QString& hostPath, const QByteArray& header)
{
    char detected[MaxTextExtent] = {};
    MagickLib::ExceptionInfo exception;
    MagickLib::GetExceptionInfo(&exception);
    MagickLib::GetMagickFileFormat(reinterpret_cast<const unsigned char*>(header.constData()), size_t(header.size()), detected,
                                   sizeof detected, &exception);
    MagickLib::DestroyExceptionInfo(&exception);
    if (detected[0]) {
        // A signature decides; a known type that is not let through is not read by its extension either.
        const bool allowed = std::any_of(std::begin(kByContent), std::end(kByContent),
                                         [&](const char* f) { return std::strcmp(f, detected) == 0; });
        return allowed ? QString::fromLatin1(detected) : QString();
    }
    const QString extension = QFileInfo(hostPath).suffix().toLower();
    for (const ByExtension& e : kByExtension)
        if (extension == QLatin1String(e.extension)) return QString::fromLatin1(e.format);
    return {};
}

// The name under which the bytes are read: the type given first, so that it is never guessed
// again from the bytes, and the page chosen by the subimage suffix (from 0).
std::string NameFor(const QString& format, int page = -1)
{
    std::string name = format.toStdString() + ":page";
    if (page >= 0) name += '[' + std::to_string(page) + ']';
    return name;
}

int CountPages(const QString& format, const QByteArray& bytes)
{
    MagickLib::ImageInfo* info = MagickLib::CloneImageInfo(nullptr);
    const std::string name = NameFor(format);
    std::strncpy(info->filename, name.c_str(), MaxTextExtent - 1);
    MagickLib::ExceptionInfo exception;
    MagickLib::GetExceptionInfo(&exception);
    MagickLib::Image* images = MagickLib::PingBlob(info, bytes.constData(), size_t(bytes.size()), &exception);
    const int count = images ? int(MagickLib::GetImageListLength(images)) : 0;
    if (images) MagickLib::DestroyImageList(images);
    MagickLib::DestroyExceptionInfo(&exception);
    MagickLib::DestroyImageInfo(info);
    return count;
}

PageRaster BitonalFrom(Magick::Image& image, int width, int height)
{
    PageRaster raster = PageRaster::Allocate(width, height, PageRaster::Layout::Bitonal);
    std::vector<unsigned char> grey(size_t(width) * size_t(height));
    image.write(0, 0, unsigned(width), unsigned(height), "I", Magick::CharPixel, grey.data());
    raster.blackIsOne = true;
    for (int y = 0; y < height; ++y) {
        uchar* row = raster.row(y);
        std::memset(row, 0, size_t(raster.bytesPerLine));
        const unsigned char* from = grey.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x)
            if (from[x] < 128) row[x >> 3] = uchar(row[x >> 3] | (0x80 >> (x & 7)));
    }
    return raster;
}

PageRaster RgbaFrom(Magick::Image& image, int width, int height)
{
    PageRaster raster = PageRaster::Allocate(width, height, PageRaster::Layout::Rgba8888);
    image.write(0, 0, unsigned(width), unsigned(height), "RGBA", Magick::CharPixel, raster.bits.data());
    raster.hasAlpha = image.matte();
    return raster;
}

} // namespace

MagickFile::MagickFile(QString format, QByteArray bytes)
    : format_(std::move(format)),
      bytes_(std::move(bytes))
{}

std::unique_ptr<MagickFile> MagickFile::Open(const QString& hostPath, const QByteArray& header)
{
    InitializeOnce();
    QString format = FormatOf(hostPath, header);
    if (format.isEmpty()) return nullptr;
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly)) ThrowInvalidPicture();
    std::unique_ptr<MagickFile> opened(new MagickFile(std::move(format), file.readAll()));
    opened->pageCount_ = CountPages(opened->format_, opened->bytes_);
    if (opened->pageCount_ < 1) ThrowInvalidPicture();
    return opened;
}

PageRaster MagickFile::readPage(int page) const
{
    if (page < 1 || page > pageCount_) ThrowInvalidPicture();
    try {
        Magick::Image image;
        image.quiet(true); // warnings about a file's oddities do not fail the page
        image.fileName(NameFor(format_, page - 1));
        image.read(Magick::Blob(bytes_.constData(), size_t(bytes_.size())));
        const int width = int(image.columns());
        const int height = int(image.rows());
        PageRaster raster =
            image.type() == Magick::BilevelType ? BitonalFrom(image, width, height) : RgbaFrom(image, width, height);
        const double perInch = image.resolutionUnits() == Magick::PixelsPerCentimeterResolution ? 2.54
            : image.resolutionUnits() == Magick::PixelsPerInchResolution                        ? 1.0
                                                                                                : 0.0;
        raster.xDpi = image.xResolution() * perInch;
        raster.yDpi = image.yResolution() * perInch;
        return raster;
    } catch (const Magick::Exception&) {
        ThrowInvalidPicture();
    }
}

} // namespace qf::imaging
