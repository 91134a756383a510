// TIFF page files read through libtiff: the pages are the file's directories; bitonal pages (G3,
// G4, PackBits, LZW or none) stay one bit a pixel, grey ones one byte, all others become RGBA.
#pragma once
#include "platform/imaging/pageraster.h"
#include <QByteArray>
#include <QString>

struct tiff;

namespace qf::imaging {

// True when the bytes begin as a TIFF or BigTIFF file does, in either byte order.
bool LooksLikeTiff(const QByteArray& header);

// One open TIFF file. Every failure throws QfError(InvalidPicture); libtiff's own messages are
// kept from the terminal.
class TiffFile {
public:
    explicit TiffFile(const QString& hostPath);
    ~TiffFile();
    TiffFile(const TiffFile&) = delete;
    TiffFile& operator=(const TiffFile&) = delete;

    int pageCount() const { return pageCount_; }
    // Page `page`, from 1 to pageCount(). A bitonal page is decoded row by row, and `progress`
    // (when given) is told of its rows as they come in.
    PageRaster readPage(int page, RowProgress* progress = nullptr);

private:
    struct tiff* tif_ = nullptr;
    int pageCount_ = 0;
};

} // namespace qf::imaging
