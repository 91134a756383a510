// Allocation of a page raster: rows aligned to 4 bytes, as images expect them, and a limit on the
// size of one decoded page so that a file announcing absurd dimensions fails instead of exhausting memory.
#include "platform/imaging/pageraster.h"
#include "platform/imaging/imageerrors.h"

namespace qf::imaging {

namespace {

// The largest page decoded: a colour A0 scan at 400 dpi fits, a forged header does not.
constexpr qint64 kMaxRasterBytes = qint64(1) << 30;

int BitsPerPixel(PageRaster::Layout layout)
{
    switch (layout) {
    case PageRaster::Layout::Bitonal: return 1;
    case PageRaster::Layout::Grey8: return 8;
    case PageRaster::Layout::Rgba8888: return 32;
    }
    return 32;
}

} // namespace

PageRaster PageRaster::Allocate(int width, int height, Layout layout)
{
    if (width <= 0 || height <= 0) ThrowInvalidPicture();
    const qint64 rowBits = qint64(width) * BitsPerPixel(layout);
    const qint64 stride = (rowBits + 31) / 32 * 4;
    if (stride * height > kMaxRasterBytes) ThrowInvalidPicture();
    PageRaster r;
    r.width = width;
    r.height = height;
    r.layout = layout;
    r.bytesPerLine = qsizetype(stride);
    r.bits = QByteArray(qsizetype(stride * height), Qt::Uninitialized);
    return r;
}

} // namespace qf::imaging
