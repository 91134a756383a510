// Reading page images from files through Qt's image readers: page counts and single pages, the
// archive's paths resolved first, failures turned into the image layer's error numbers.
#include "platform/imaging/gui/pagefile.h"
#include "platform/error.h"
#include "platform/files/fileio.h"
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <memory>

namespace qf::imaging {

namespace {

// A reader of the file at the archive path, which must name an existing file. The format is
// decided from the content: page files carry any letter case or no extension at all.
std::unique_ptr<QImageReader> OpenReader(const QString& path)
{
    const QString host = HostPathOf(path);
    if (!QFileInfo(host).isFile())
        throw QfError(imgerr::FileNotFound, QStringLiteral("File not found"));
    auto reader = std::make_unique<QImageReader>(host);
    reader->setDecideFormatFromContent(true);
    if (!reader->canRead())
        throw QfError(imgerr::InvalidPicture, QStringLiteral("Invalid picture"));
    return reader;
}

int CountOf(QImageReader& reader)
{
    // Formats without several images report 0; a readable file holds at least its one page.
    return std::max(reader.imageCount(), 1);
}

} // namespace

int PageCountOf(const QString& path)
{
    auto reader = OpenReader(path);
    return CountOf(*reader);
}

QImage ReadPage(const QString& path, int page)
{
    auto reader = OpenReader(path);
    if (page < 1 || page > CountOf(*reader))
        throw QfError(imgerr::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    if (page > 1 && !reader->jumpToImage(page - 1))
        throw QfError(imgerr::InvalidPicture, QStringLiteral("Invalid picture"));
    QImage image = reader->read();
    if (image.isNull())
        throw QfError(imgerr::InvalidPicture, QStringLiteral("Invalid picture"));
    return image;
}

} // namespace qf::imaging
