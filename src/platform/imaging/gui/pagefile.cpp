// Reading page images from files: the reader chosen by the file's content (libtiff, Qt's readers,
// GraphicsMagick, in that order), archive paths resolved first, failures as the layer's numbers.
#include "platform/imaging/gui/pagefile.h"
#include "platform/error.h"
#include "platform/files/fileio.h"
#include "platform/imaging/magickreader.h"
#include "platform/imaging/tiffreader.h"
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <memory>

namespace qf::imaging {

namespace {

// Enough of the file for every signature the readers look for.
constexpr qint64 kHeaderBytes = 4096;
constexpr double kInchesPerMetre = 1 / 0.0254;

class TiffSource : public PageSource {
public:
    explicit TiffSource(const QString& host)
        : file_(host)
    {}
    int count() override { return file_.pageCount(); }
    QImage read(int page, RowProgress* progress) override { return ImageOfRaster(file_.readPage(page, progress)); }

private:
    TiffFile file_;
};

class QtSource : public PageSource {
public:
    // The reader reads the file, which is open.
    QtSource(std::unique_ptr<QFile> file, std::unique_ptr<QImageReader> reader)
        : file_(std::move(file)),
          reader_(std::move(reader))
    {}
    // Types without several images report 0; a readable file holds at least its one page.
    int count() override { return std::max(reader_->imageCount(), 1); }
    QImage read(int page, RowProgress*) override
    {
        // A reader goes on from the image it read last: after one page it starts again from the
        // beginning of the file, as a reader that has read nothing yet.
        if (used_) {
            file_->seek(0);
            reader_->setDevice(file_.get());
        }
        used_ = true;
        if (page > 1 && !reader_->jumpToImage(page - 1)) ThrowInvalidPicture();
        QImage image = reader_->read();
        if (image.isNull()) ThrowInvalidPicture();
        return image;
    }

private:
    std::unique_ptr<QFile> file_;
    std::unique_ptr<QImageReader> reader_;
    bool used_ = false;
};

class MagickSource : public PageSource {
public:
    explicit MagickSource(std::unique_ptr<MagickFile> file)
        : file_(std::move(file))
    {}
    int count() override { return file_->pageCount(); }
    QImage read(int page, RowProgress*) override { return ImageOfRaster(file_->readPage(page)); }

private:
    std::unique_ptr<MagickFile> file_;
};

// The reader of the file at the archive path, which must name an existing file.
std::unique_ptr<PageSource> OpenSource(const QString& path)
{
    const QString host = HostPathOf(path);
    if (!QFileInfo(host).isFile()) throw QfError(imgerr::FileNotFound, QStringLiteral("File not found"));
    auto file = std::make_unique<QFile>(host);
    if (!file->open(QIODevice::ReadOnly)) ThrowInvalidPicture();
    const QByteArray header = file->read(kHeaderBytes);
    if (LooksLikeTiff(header)) return std::make_unique<TiffSource>(host);
    file->seek(0);
    auto reader = std::make_unique<QImageReader>(file.get());
    reader->setDecideFormatFromContent(true);
    if (reader->canRead()) return std::make_unique<QtSource>(std::move(file), std::move(reader));
    if (auto magick = MagickFile::Open(host, header)) return std::make_unique<MagickSource>(std::move(magick));
    ThrowInvalidPicture();
}

} // namespace

PageRead ReadPageAndCount(const QString& path, int page, RowProgress* progress)
{
    PageRead result;
    result.source = OpenSource(path);
    result.image = ReadPage(*result.source, page, progress);
    result.pageCount = result.source->count();
    return result;
}

int PageCountOf(const QString& path) { return OpenSource(path)->count(); }

QImage ReadPage(const QString& path, int page) { return ReadPage(*OpenSource(path), page); }

QImage ReadPage(PageSource& source, int page, RowProgress* progress)
{
    if (page < 1 || page > source.count()) throw QfError(imgerr::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    return source.read(page, progress);
}

QImage ImageOfRaster(PageRaster raster)
{
    QImage::Format format = QImage::Format_Mono;
    switch (raster.layout) {
    case PageRaster::Layout::Bitonal: format = QImage::Format_Mono; break;
    case PageRaster::Layout::Grey8: format = QImage::Format_Grayscale8; break;
    case PageRaster::Layout::Rgba8888: format = raster.hasAlpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888; break;
    }
    auto* held = new QByteArray(std::move(raster.bits));
    QImage image(
        reinterpret_cast<uchar*>(held->data()), raster.width, raster.height, raster.bytesPerLine, format,
        [](void* bytes) { delete static_cast<QByteArray*>(bytes); }, held);
    if (image.isNull()) {
        delete held; // a null image took nothing over
        ThrowInvalidPicture();
    }
    if (raster.layout == PageRaster::Layout::Bitonal) {
        const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
        image.setColorTable(raster.blackIsOne ? QList<QRgb>{white, black} : QList<QRgb>{black, white});
    }
    if (raster.xDpi > 0) image.setDotsPerMeterX(int(std::lround(raster.xDpi * kInchesPerMetre)));
    if (raster.yDpi > 0) image.setDotsPerMeterY(int(std::lround(raster.yDpi * kInchesPerMetre)));
    return image;
}

} // namespace qf::imaging
