// Straight painting of a grey page on its ground: the painter's own picture found and checked,
// grey rows widened sixteen pixels at a time, the ground around the page, in bands of rows.
#include "platform/imaging/gui/straightpaint.h"
#include <QPaintEngine>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qf::imaging {

std::optional<StraightTarget> StraightTargetOf(QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return {};
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) return {};
    const QImage& image = *static_cast<const QImage*>(device);
    const QImage::Format format = image.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return {};
    if (image.devicePixelRatio() != 1.0 || painter.hasClipping() || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return {};
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxTranslate) return {};
    const QPoint offset(qRound(t.dx()), qRound(t.dy()));
    if (offset.x() != t.dx() || offset.y() != t.dy()) return {};
    StraightTarget target;
    // The painter writes into the picture's pixels as they were when it began; so does the paint.
    target.bits = const_cast<uchar*>(image.constBits());
    target.bytesPerLine = image.bytesPerLine();
    target.offset = offset;
    const QRegion clip = engine->systemClip(); // empty: the whole picture
    target.region = clip.isEmpty() ? QRegion(image.rect()) : clip.intersected(image.rect());
    return target;
}

void ExpandGreyRow(const uchar* grey, quint32* out, qsizetype count)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    for (; i + 16 <= count; i += 16) {
        const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(grey + i));
        const __m128i lo = _mm_unpacklo_epi8(g, g), hi = _mm_unpackhi_epi8(g, g); // gg a pixel
        auto* to = reinterpret_cast<__m128i*>(out + i);
        _mm_storeu_si128(to, _mm_or_si128(_mm_unpacklo_epi16(lo, lo), opaque));
        _mm_storeu_si128(to + 1, _mm_or_si128(_mm_unpackhi_epi16(lo, lo), opaque));
        _mm_storeu_si128(to + 2, _mm_or_si128(_mm_unpacklo_epi16(hi, hi), opaque));
        _mm_storeu_si128(to + 3, _mm_or_si128(_mm_unpackhi_epi16(hi, hi), opaque));
    }
#endif
    for (; i < count; ++i) out[i] = 0xFF000000u | quint32(grey[i]) * 0x010101u;
}

namespace {

// Sets `count` pixels to `value`, sixteen at a time (the library's fill goes a pixel at a time).
void FillRow(quint32* out, qsizetype count, quint32 value)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(int(value));
    for (; i + 16 <= count; i += 16) {
        auto* to = reinterpret_cast<__m128i*>(out + i);
        _mm_storeu_si128(to, v);
        _mm_storeu_si128(to + 1, v);
        _mm_storeu_si128(to + 2, v);
        _mm_storeu_si128(to + 3, v);
    }
    for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
#endif
    for (; i < count; ++i) out[i] = value;
}

// One paint's pixels in bands of rows, written by the calling thread and the pool's free threads,
// each taking the next band until none is left. A helper that starts late finds none and holds
// nothing but its share of the bands, so the caller waits only for bands taken, never for a
// thread to wake.
struct BandedWrite {
    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    QImage grey;
    QRect page; // where the grey page lies, in the picture's pixels
    quint32 fill = 0;
    std::vector<QRect> bands;
    std::atomic<int> next{0};
    QSemaphore written;

    void writeBands()
    {
        for (int b = next++; b < int(bands.size()); b = next++) {
            write(bands[size_t(b)]);
            written.release();
        }
    }

    void write(const QRect& r) const
    {
        const int left = r.left(), right = r.right() + 1;
        // The page's part of the rows of r, cut to r (empty on rows the page does not reach).
        const int from = std::clamp(page.left(), left, right), to = std::clamp(page.right() + 1, from, right);
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* row = reinterpret_cast<quint32*>(bits + qsizetype(y) * bytesPerLine);
            if (y < page.top() || y > page.bottom() || from == to) {
                FillRow(row + left, right - left, fill);
                continue;
            }
            FillRow(row + left, from - left, fill);
            ExpandGreyRow(grey.constScanLine(y - page.top()) + (from - page.left()), row + from, to - from);
            FillRow(row + to, right - to, fill);
        }
    }
};

// Rows a band, and the least paint shared with helpers: writing a large picture is bound by the
// memory one processor reaches, so a few write it sooner; a small one is done before a
// helper wakes.
constexpr int kBandRows = 32;
constexpr int kMaxHelpers = 4;
constexpr qint64 kSharedFromPixels = 128 * 1024;

} // namespace

void WriteGreyOnGround(const StraightTarget& target, const QRect& area, const QImage& grey, QPoint at, QRgb ground)
{
    auto work = std::make_shared<BandedWrite>();
    work->bits = target.bits;
    work->bytesPerLine = target.bytesPerLine;
    work->grey = grey;
    work->page = QRect(at, grey.size()).translated(target.offset);
    work->fill = ground | 0xFF000000u;
    qint64 pixels = 0;
    for (const QRect& r : target.region.intersected(area.translated(target.offset))) {
        for (int y = r.top(); y <= r.bottom(); y += kBandRows)
            work->bands.emplace_back(r.left(), y, r.width(), std::min(kBandRows, r.bottom() + 1 - y));
        pixels += qint64(r.width()) * r.height();
    }
    const int bands = int(work->bands.size());
    if (pixels >= kSharedFromPixels) {
        QThreadPool* pool = QThreadPool::globalInstance();
        const int helpers = std::clamp(std::min(pool->maxThreadCount() - 1, bands - 1), 0, kMaxHelpers);
        for (int i = 0; i < helpers && pool->tryStart([work] { work->writeBands(); }); ++i) {}
    }
    work->writeBands();
    work->written.acquire(bands);
}

QImage GreyAsRgb32(const QImage& grey)
{
    QImage out(grey.size(), QImage::Format_RGB32);
    for (int y = 0; y < grey.height(); ++y)
        ExpandGreyRow(grey.constScanLine(y), reinterpret_cast<quint32*>(out.scanLine(y)), grey.width());
    return out;
}

} // namespace qf::imaging
