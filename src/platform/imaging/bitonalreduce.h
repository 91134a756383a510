// Reducing a one-bit page for display by area averaging: each grey pixel is the share of white
// among the page pixels it covers, so thin strokes turn grey instead of vanishing between samples.
#pragma once
#include <QPointF>
#include <QtGlobal>
#include <memory>

namespace qf::imaging {

// A one-bit page as rows of bits, as a reader or an image holds it.
struct BitonalRows {
    const uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    int width = 0;
    int height = 0;
    bool lsbFirst = false;  // the leftmost pixel in a byte's low bit (else in its high bit)
    bool blackIsOne = true; // a set bit is black (else white)
};

// How the grey pixels are written: a byte each (0 black, 255 white), or 32 bits each holding
// 0xffgggggg in the machine's byte order, the layout a screen is drawn from (Qt's RGB32).
enum class GreyLayout { Grey8, Xrgb32 };

// Fills `outWidth` x `outHeight` grey pixels (rows `outBytesPerLine` apart) with the page
// reduced to `scale` (view pixels per page pixel, at most 1): grey pixel (i, j) averages the
// page pixels from origin + (i, j) / scale up to origin + (i + 1, j + 1) / scale, the box's
// edges rounded down to whole pixels and cut to the page; a box wholly outside it is white.
// Bands of rows are shared with the free threads of Qt's global thread pool.
void ReduceBitonalToGrey(const BitonalRows& page, double scale, QPointF origin, int outWidth, int outHeight, uchar* out,
                         qsizetype outBytesPerLine, GreyLayout layout = GreyLayout::Grey8);

// The same reduction made while the page is still being decoded: the pool's free threads reduce
// each band of grey rows as soon as the page rows it covers are in, and Finish() reduces what is
// left on the calling thread. The page's bits must stay in place until Finish() or Abandon()
// returns; the page rows are read only once they are reported in.
class ProgressiveReduction {
public:
    ProgressiveReduction(const BitonalRows& page, double scale, QPointF origin, int outWidth, int outHeight, uchar* out,
                         qsizetype outBytesPerLine, GreyLayout layout = GreyLayout::Grey8);
    ~ProgressiveReduction(); // abandons a reduction not finished
    ProgressiveReduction(const ProgressiveReduction&) = delete;
    ProgressiveReduction& operator=(const ProgressiveReduction&) = delete;

    // Page rows 0 to `rows` - 1 are in (called by the one thread that decodes them).
    void RowsIn(int rows);
    // Every page row is in; the grey rows are all written when it returns.
    void Finish();
    // The page failed: the helpers stop, and the grey rows are left as they are.
    void Abandon();

private:
    struct State;
    std::shared_ptr<State> state_; // shared with the helper, which may leave after Finish() returns
};

} // namespace qf::imaging
