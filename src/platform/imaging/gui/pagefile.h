// Reading page images from files: TIFF through libtiff, the other types Qt's readers know through
// them, the remaining raster types through the GraphicsMagick reader; error numbers for the view.
#pragma once
#include "platform/imaging/imageerrors.h"
#include "platform/imaging/pageraster.h"
#include <QImage>
#include <QString>
#include <memory>

namespace qf::imaging {

// Paths may be written as the archive writes them (backslashes, drive letters, any letter case).
// The type is told from the content (page files carry any extension or none); only the types
// that carry no signature of their own (JBIG, Targa, icons, raw fax, WBMP) are known by their
// extension, and only where neither libtiff nor Qt reads the file.
// Failures throw QfError: FileNotFound, InvalidPicture (a type none of the readers reads, or a
// damaged file), InvalidPropertyValue for a page outside 1..the page count, or the path layer's
// errors for a drive that cannot be reached.

// One open page file, whichever reader holds it; its pages are read from that one opening.
class PageSource {
public:
    virtual ~PageSource() = default;
    virtual int count() = 0;
    // `progress` hears of the rows of a page that is decoded row by row (TIFF bitonal pages).
    virtual QImage read(int page, RowProgress* progress) = 0;
};

// A page and the number of pages of its file, read with one opening of the file, and the file
// still open for its other pages.
struct PageRead {
    QImage image;
    int pageCount = 0;
    std::unique_ptr<PageSource> source;
};
PageRead ReadPageAndCount(const QString& path, int page, RowProgress* progress = nullptr);

// The number of pages of the image file.
int PageCountOf(const QString& path);
// Page `page` (from 1) of the image file. Bitonal pages come as one-bit images (Format_Mono).
QImage ReadPage(const QString& path, int page);
// The same from a file already open.
QImage ReadPage(PageSource& source, int page, RowProgress* progress = nullptr);

// The image over the raster's bytes (they are handed over, not copied): Format_Mono with a colour
// table for bitonal rasters, Format_Grayscale8, or RGBA8888 (RGBX8888 when opaque); the
// resolution carried over.
QImage ImageOfRaster(PageRaster raster);

} // namespace qf::imaging
