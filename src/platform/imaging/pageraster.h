// A page's pixels as the file readers decode them, in one of three layouts, before the window
// side wraps them into an image without copying: one bit a pixel, 8-bit grey, or RGBA bytes.
#pragma once
#include <QByteArray>
#include <QtGlobal>

namespace qf::imaging {

struct PageRaster {
    enum class Layout {
        Bitonal,  // one bit a pixel, the leftmost pixel in a byte's high bit
        Grey8,    // one byte a pixel, 0 black
        Rgba8888, // four bytes a pixel in the order red, green, blue, alpha
    };
    int width = 0;
    int height = 0;
    Layout layout = Layout::Bitonal;
    bool blackIsOne = true; // Bitonal: a set bit is black (else white)
    bool hasAlpha = false;  // Rgba8888: the alpha bytes mean something (else all opaque)
    double xDpi = 0;        // 0 when the file does not say
    double yDpi = 0;
    qsizetype bytesPerLine = 0; // a multiple of 4
    QByteArray bits;            // height rows of bytesPerLine bytes

    // A raster of the size and layout with room for its rows (their bytes not yet set); throws
    // InvalidPicture when the page would be larger than the readers accept.
    static PageRaster Allocate(int width, int height, Layout layout);
    uchar* row(int y) { return reinterpret_cast<uchar*>(bits.data()) + y * bytesPerLine; }
    const uchar* row(int y) const { return reinterpret_cast<const uchar*>(bits.constData()) + y * bytesPerLine; }
};

// Told of a page's rows while a reader decodes them, so that work on the first rows can start
// before the last ones are in. Readers that decode a page at once never call it.
class RowProgress {
public:
    virtual ~RowProgress() = default;
    // The raster is allocated and its size, layout and polarity are set; no row is in yet.
    virtual void Started(const PageRaster& raster) = 0;
    // Rows 0 to `rows` - 1 are final.
    virtual void RowsDone(int rows) = 0;
    // Called before the raster leaves the reader, whether every row came in (`complete`) or the
    // page failed; the rows must not be read after it returns.
    virtual void Ended(bool complete) = 0;
};

} // namespace qf::imaging
