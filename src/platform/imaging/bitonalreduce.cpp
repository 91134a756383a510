// Area-averaging reduction of one-bit pages: each byte of a row counted into the grey pixels it
// overlaps (masks worked out once a byte position), words of paper skipped whole, so the white of
// a document page costs next to nothing; bands of grey rows shared among the thread pool, at once
// or while the page's rows are still being decoded.
#include "platform/imaging/bitonalreduce.h"
#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace qf::imaging {

namespace {

// The boxes along one side: box i spans [floor(origin + i * step), floor(origin + (i + 1) * step))
// cut to [0, limit); a box wholly outside the page is empty.
struct Span {
    int from;
    int to;
};

std::vector<Span> Boxes(double origin, double step, int count, int limit)
{
    auto edge = [&](int i) { return int(std::clamp(std::floor(origin + i * step), 0.0, double(limit))); };
    std::vector<Span> boxes(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) boxes[size_t(i)] = {edge(i), edge(i + 1)};
    return boxes;
}

constexpr std::array<uchar, 256> kBitsSet = [] {
    std::array<uchar, 256> table{};
    for (int b = 0; b < 256; ++b)
        for (int v = b; v; v >>= 1) table[size_t(b)] = uchar(table[size_t(b)] + (v & 1));
    return table;
}();

constexpr std::array<uchar, 256> kReversed = [] {
    std::array<uchar, 256> table{};
    for (int b = 0; b < 256; ++b)
        for (int i = 0; i < 8; ++i)
            if (b & (1 << i)) table[size_t(b)] = uchar(table[size_t(b)] | (0x80 >> i));
    return table;
}();

// The boxes one byte of a row shares its pixels with: boxes `column`, `column` + 1, ... (boxes
// inside the page are at least one pixel wide and do not overlap, so a byte of 8 pixels meets at
// most 8 of them), with the byte's bits inside each box.
struct ByteBoxes {
    int column = 0;
    int count = 0;
    std::array<uchar, 8> masks{}; // the leftmost pixel in the high bit
};

// For each byte of a row, the boxes it meets; bytes before `first` and from `end` meet none.
struct RowBoxes {
    std::vector<ByteBoxes> bytes;
    qsizetype first = 0;
    qsizetype end = 0;
};

RowBoxes BoxesOfBytes(const std::vector<Span>& boxes, qsizetype rowBytes)
{
    RowBoxes out;
    out.bytes.resize(size_t(rowBytes));
    out.first = rowBytes;
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].to <= boxes[i].from) continue; // outside the page: paper
        for (qsizetype k = boxes[i].from >> 3; k <= (boxes[i].to - 1) >> 3; ++k) {
            const int from = std::max(boxes[i].from, int(k * 8)) - int(k * 8);
            const int to = std::min(boxes[i].to, int(k * 8 + 8)) - int(k * 8);
            ByteBoxes& b = out.bytes[size_t(k)];
            if (b.count == 0) b.column = int(i);
            b.masks[size_t(b.count++)] = uchar((0xFF >> from) & (0xFF << (8 - to)));
            out.first = std::min(out.first, k);
            out.end = std::max(out.end, k + 1);
        }
    }
    return out;
}

// Turns the black pixels counted in each box of one grey row into the share of white, rounded:
// 255 - (255 * black + area / 2) / area. The division goes through reciprocals worked out once
// for each height of row (the rows of a reduction have one or two heights), exact while the
// dividend stays below 2^32 / area, which boxes of up to 4095 pixels guarantee.
class GreyRow {
public:
    explicit GreyRow(const std::vector<Span>& across)
        : across_(across)
    {}

    // Boxes from `first` to `end` may hold ink; the others are paper.
    template <typename Pixel, typename Make>
    void write(Pixel* line, const std::vector<int>& black, size_t first, size_t end, int height, Make make)
    {
        std::fill(line, line + across_.size(), make(255));
        if (first >= end) return;
        const std::vector<quint64>& reciprocal = reciprocalsFor(height);
        for (size_t i = first; i < end; ++i) {
            if (black[i] == 0) continue;
            const quint64 area = quint64(across_[i].to - across_[i].from) * quint64(height);
            const quint64 dividend = 255 * quint64(black[i]) + area / 2;
            const quint64 share = reciprocal[i] ? (dividend * reciprocal[i]) >> 32 : dividend / area;
            line[i] = make(255 - int(share));
        }
    }

private:
    static constexpr quint64 kExactBelow = 4096;
    struct ForHeight {
        int height = 0;
        std::vector<quint64> reciprocal;
    };

    const std::vector<quint64>& reciprocalsFor(int height)
    {
        for (const ForHeight& f : cache_)
            if (f.height == height) return f.reciprocal;
        ForHeight& f = cache_[next_];
        next_ = (next_ + 1) % cache_.size();
        f.height = height;
        f.reciprocal.resize(across_.size());
        for (size_t i = 0; i < across_.size(); ++i) {
            const quint64 area = quint64(across_[i].to - across_[i].from) * quint64(height);
            f.reciprocal[i] = area > 0 && area < kExactBelow ? ((quint64(1) << 32) + area - 1) / area : 0;
        }
        return f.reciprocal;
    }

    const std::vector<Span>& across_;
    std::array<ForHeight, 2> cache_;
    size_t next_ = 0;
};

// For bytes that meet at most four boxes, the counts of one byte's ink in each of its boxes at
// once: 16 bits a box, the first box in the low bits, one table of 256 a pattern of masks (the
// byte positions of a row share a few patterns), so that the rows of a grey row are summed a
// byte position before they are spread to the boxes.
constexpr int kPackedBoxes = 4;
constexpr int kPackedRowsAtMost = 0xFFFF / 8; // rows a grey row whose counts fit in 16 bits

struct PackedCounts {
    std::vector<quint64> tables;
    std::vector<qsizetype> tableAt; // for each byte position, where its table starts

    static PackedCounts For(const RowBoxes& boxes)
    {
        PackedCounts p;
        p.tableAt.assign(boxes.bytes.size(), 0);
        std::vector<quint64> patterns;
        for (qsizetype k = boxes.first; k < boxes.end; ++k) {
            const ByteBoxes& b = boxes.bytes[size_t(k)];
            if (b.count > kPackedBoxes) return {};
            quint64 pattern;
            std::memcpy(&pattern, b.masks.data(), sizeof pattern);
            size_t index = std::find(patterns.begin(), patterns.end(), pattern) - patterns.begin();
            if (index == patterns.size()) {
                patterns.push_back(pattern);
                for (int v = 0; v < 256; ++v) {
                    quint64 counts = 0;
                    for (int t = 0; t < kPackedBoxes; ++t)
                        counts |= quint64(kBitsSet[size_t(v & b.masks[size_t(t)])]) << (16 * t);
                    p.tables.push_back(counts);
                }
            }
            p.tableAt[size_t(k)] = qsizetype(index) * 256;
        }
        return p;
    }
    bool usable() const { return !tableAt.empty(); }
};

// Everything the bands of one reduction share; each band keeps its own counts.
struct Reduction {
    const BitonalRows& page;
    std::vector<Span> across;
    std::vector<Span> down;
    RowBoxes boxes;
    PackedCounts packed;
    uchar* out = nullptr;
    qsizetype outBytesPerLine = 0;
    GreyLayout layout = GreyLayout::Grey8;

    // What one thread works with: its counts, reciprocals and row buffers.
    struct Scratch {
        explicit Scratch(const Reduction& r)
            : black(r.across.size() + 3), // room for the three boxes a byte is always counted into
              grey(r.across),
              flipped(r.page.lsbFirst ? size_t(r.rowBytes()) : 0),
              sums(r.packed.usable() ? size_t(r.rowBytes()) : 0)
        {}
        std::vector<int> black;
        GreyRow grey;
        std::vector<uchar> flipped;
        std::vector<quint64> sums;
    };

    qsizetype rowBytes() const { return (qsizetype(page.width) + 7) / 8; }
    int rowCount() const { return int(down.size()); }

    // Reduces bands of `bandRows` grey rows, taking the next band from `next` until none is left
    // or `ready(band)` says no (it may wait until the band can be reduced).
    template <typename Ready>
    void run(std::atomic<int>& next, int bandRows, Ready ready) const
    {
        Scratch scratch(*this);
        for (int b = next++; qint64(b) * bandRows < rowCount() && ready(b); b = next++) runBand(b, bandRows, scratch);
    }
    void run(std::atomic<int>& next, int bandRows) const
    {
        run(next, bandRows, [](int) { return true; });
    }

    // The rows of `bits` from `rows`, lsb-first rows flipped into `flipped`.
    const uchar* rowBits(int y, std::vector<uchar>& flipped) const
    {
        const uchar* bits = page.bits + qsizetype(y) * page.bytesPerLine;
        if (!page.lsbFirst) return bits;
        for (qsizetype k = 0; k < rowBytes(); ++k) flipped[size_t(k)] = kReversed[bits[k]];
        return flipped.data();
    }

    // Calls `ink(at, byte)` for each byte from boxes.first to boxes.end holding ink, with the
    // ink's bits set; words of paper are passed over whole.
    template <typename Ink>
    void forInk(const uchar* bits, Ink ink) const
    {
        const uchar paper = page.blackIsOne ? 0x00 : 0xFF;
        const quint64 paperWord = page.blackIsOne ? 0 : ~quint64(0);
        for (qsizetype k = boxes.first; k < boxes.end; k += 8) {
            const qsizetype n = std::min<qsizetype>(8, boxes.end - k);
            if (n == 8) {
                quint64 word;
                std::memcpy(&word, bits + k, sizeof word);
                if (word == paperWord) continue;
            }
            for (qsizetype at = k; at < k + n; ++at) {
                const uchar b = uchar(bits[at] ^ paper);
                if (b) ink(at, b);
            }
        }
    }

    // Counts one grey row's boxes through the packed tables: the page rows summed a byte
    // position, then each sum spread to its boxes.
    void countPacked(Span rows, Scratch& scratch, size_t& first, size_t& end) const
    {
        qsizetype from = boxes.end, to = 0; // the byte positions summed into
        const quint64* tables = packed.tables.data();
        const qsizetype* tableAt = packed.tableAt.data();
        quint64* sum = scratch.sums.data();
        for (int y = rows.from; y < rows.to; ++y) {
            forInk(rowBits(y, scratch.flipped), [&](qsizetype at, uchar ink) {
                sum[at] += tables[tableAt[at] + ink];
                from = std::min(from, at);
                to = std::max(to, at + 1);
            });
        }
        for (qsizetype at = from; at < to; ++at) {
            const quint64 s = sum[at];
            if (!s) continue;
            sum[at] = 0;
            const ByteBoxes& b = boxes.bytes[size_t(at)];
            int* counts = scratch.black.data() + b.column;
            counts[0] += int(s & 0xFFFF);
            counts[1] += int((s >> 16) & 0xFFFF);
            counts[2] += int((s >> 32) & 0xFFFF);
            counts[3] += int(s >> 48);
            first = std::min(first, size_t(b.column));
            end = std::max(end, size_t(b.column + b.count));
        }
    }

    // Reduces the grey rows of band `band`.
    void runBand(int band, int bandRows, Scratch& scratch) const
    {
        std::vector<int>& black = scratch.black;
        for (int j = band * bandRows, endRow = std::min(band * bandRows + bandRows, rowCount()); j < endRow; ++j) {
            const Span rows = down[size_t(j)];
            size_t first = across.size(), end = 0; // the boxes counted into
            if (packed.usable() && rows.to - rows.from <= kPackedRowsAtMost) {
                countPacked(rows, scratch, first, end);
            } else {
                for (int y = rows.from; y < rows.to; ++y) {
                    forInk(rowBits(y, scratch.flipped), [&](qsizetype at, uchar ink) {
                        const ByteBoxes& b = boxes.bytes[size_t(at)];
                        int* counts = black.data() + b.column;
                        for (int t = 0; t < b.count; ++t) counts[t] += kBitsSet[ink & b.masks[size_t(t)]];
                        first = std::min(first, size_t(b.column));
                        end = std::max(end, size_t(b.column + b.count));
                    });
                }
            }
            uchar* line = out + qsizetype(j) * outBytesPerLine;
            const int height = rows.to - rows.from; // 0 outside the page, where nothing was counted
            if (layout == GreyLayout::Grey8)
                scratch.grey.write(line, black, first, end, height, [](int g) { return uchar(g); });
            else
                scratch.grey.write(reinterpret_cast<quint32*>(line), black, first, end, height,
                                   [](int g) { return 0xFF000000u | quint32(g) * 0x010101u; });
            if (first < end) std::fill(black.begin() + qsizetype(first), black.begin() + qsizetype(end), 0);
        }
    }
};

// Grey rows a band: the threads take bands in turn until none is left, so that a pool thread
// that starts late takes fewer and the caller never waits long for one that is still at work.
constexpr int kBandRows = 32;
constexpr int kMaxHelpers = 4;

// The boxes of a reduction to `scale` from `origin`.
void SetUpBoxes(Reduction& r, double scale, QPointF origin, int outWidth, int outHeight)
{
    const double step = 1.0 / std::min(scale, 1.0);
    r.across = Boxes(origin.x(), step, outWidth, r.page.width);
    r.down = Boxes(origin.y(), step, outHeight, r.page.height);
    r.boxes = BoxesOfBytes(r.across, r.rowBytes());
    r.packed = PackedCounts::For(r.boxes);
}

bool Reducible(const BitonalRows& page, double scale, int outWidth, int outHeight)
{
    return outWidth > 0 && outHeight > 0 && page.width > 0 && page.height > 0 && scale > 0;
}

// Starts `task` on up to `wanted` (at most `most`) free threads of the pool, leaving one for the
// calling thread's share; returns how many started.
template <typename Task>
int StartHelpers(int wanted, int most, const Task& task)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const int count = std::clamp(std::min(pool->maxThreadCount() - 1, wanted), 0, most);
    int started = 0;
    while (started < count && pool->tryStart(task)) ++started;
    return started;
}

} // namespace

void ReduceBitonalToGrey(const BitonalRows& page, double scale, QPointF origin, int outWidth, int outHeight, uchar* out,
                         qsizetype outBytesPerLine, GreyLayout layout)
{
    if (!Reducible(page, scale, outWidth, outHeight)) return;
    Reduction r{page, {}, {}, {}, {}, out, outBytesPerLine, layout};
    std::atomic<int> next{0};
    std::atomic<bool> ready{false};
    const auto work = [&r, &next] { r.run(next, kBandRows); };
    // The bands write rows of their own. The pool's free threads help; the calling thread works
    // too and then waits for the helpers that took a band. The helpers are started before the
    // boxes are worked out, so that the time a sleeping thread takes to wake is not added on.
    const int bands = (outHeight + kBandRows - 1) / kBandRows;
    QSemaphore done;
    const int started = StartHelpers(bands - 1, kMaxHelpers, [&work, &done, &ready] {
        while (!ready.load(std::memory_order_acquire)) std::this_thread::yield();
        work();
        done.release();
    });
    SetUpBoxes(r, scale, origin, outWidth, outHeight);
    ready.store(true, std::memory_order_release);
    work();
    done.acquire(started);
}

// The helper takes bands in order and waits until the page rows of its band are in: first busy,
// yielding its processor, for a short while, and then asleep, woken by the decoding thread only
// once the rows of a few bands more are in. A long busy wait burns a second processor on a busy
// machine without a faster page, and waking a sleeping thread for every band would cost the
// decoding thread more than the reduction it saves.
struct ProgressiveReduction::State {
    State(const BitonalRows& rows, uchar* out, qsizetype outBytesPerLine, GreyLayout layout)
        : page(rows),
          r{page, {}, {}, {}, {}, out, outBytesPerLine, layout}
    {}

    // The page rows the grey rows of `band` read.
    int rowsOf(int band) const
    {
        const int end = std::min(band * kBandRows + kBandRows, r.rowCount());
        return r.down[size_t(end - 1)].to;
    }

    // False when the reduction was abandoned meanwhile.
    bool waitFor(int band)
    {
        const int rows = rowsOf(band);
        const auto until = std::chrono::steady_clock::now() + kBusyWait;
        do {
            if (stopped.load()) return false;
            if (rowsIn.load() >= rows) return true;
            std::this_thread::yield();
        } while (std::chrono::steady_clock::now() < until);
        const int lastBand = (r.rowCount() - 1) / kBandRows;
        const int wakeAt = rowsOf(std::min(band + kBandsPerWake - 1, lastBand));
        std::unique_lock lock(mutex);
        awaited.store(wakeAt);
        wake.wait(lock, [&] { return stopped.load() || rowsIn.load() >= wakeAt; });
        awaited.store(kNobodyWaits);
        return !stopped.load();
    }

    int bandCount() const { return (r.rowCount() + kBandRows - 1) / kBandRows; }

    // Reduces bands as they come, each counted once written.
    void reduceBands(bool waiting)
    {
        Reduction::Scratch scratch(r);
        for (int b = next++; b < bandCount() && (!waiting || waitFor(b)); b = next++) {
            r.runBand(b, kBandRows, scratch);
            bandsDone.release();
        }
    }
    // The boxes are worked out by the helper, while the first rows are decoded, or by the caller
    // when it finishes without one; whoever comes second waits until they are.
    void setUp()
    {
        std::call_once(boxesSetUp, [this] { SetUpBoxes(r, scale, origin, outWidth, outHeight); });
    }

    void help()
    {
        setUp();
        reduceBands(true);
        done.release();
    }

    // Each store comes before the read of what the sleeping helper awaits, and the helper says
    // what it awaits before it checks under the mutex: either it sees the store or it is woken.
    void announce(int rows)
    {
        rowsIn.store(rows);
        if (rows >= awaited.load()) wakeSleeper();
    }
    void stop()
    {
        stopped.store(true);
        if (awaited.load() != kNobodyWaits) wakeSleeper();
    }
    void wakeSleeper()
    {
        std::lock_guard lock(mutex); // held by the helper between its check and its sleep
        wake.notify_all();
    }

    // A band is short, so that little is left when the last row comes in. One helper keeps up with
    // the decoder, which delivers rows more slowly than a thread reduces them; the decoding thread
    // reduces what is left.
    static constexpr int kBandRows = 16;
    static constexpr int kHelpers = 1; // `awaited` holds what the one helper waits for
    static constexpr std::chrono::microseconds kBusyWait{50};
    static constexpr int kBandsPerWake = 4; // what a woken helper finds in to reduce
    static constexpr int kNobodyWaits = INT_MAX;

    BitonalRows page;
    Reduction r;
    std::atomic<int> next{0};
    std::atomic<int> rowsIn{0};
    std::atomic<bool> stopped{false};
    std::atomic<int> awaited{kNobodyWaits}; // the page rows the sleeping helper waits for
    std::mutex mutex;
    std::condition_variable wake;
    double scale = 1;
    QPointF origin;
    int outWidth = 0;
    int outHeight = 0;
    std::once_flag boxesSetUp;
    QSemaphore done;      // a helper has left
    QSemaphore bandsDone; // a band is written
    int started = 0;
    bool ended = false;
};

ProgressiveReduction::ProgressiveReduction(const BitonalRows& page, double scale, QPointF origin, int outWidth, int outHeight,
                                           uchar* out, qsizetype outBytesPerLine, GreyLayout layout)
    : state_(std::make_shared<State>(page, out, outBytesPerLine, layout))
{
    State& s = *state_;
    if (!Reducible(page, scale, outWidth, outHeight)) {
        s.ended = true;
        return;
    }
    s.scale = scale;
    s.origin = origin;
    s.outWidth = outWidth;
    s.outHeight = outHeight;
    const int bands = (outHeight + State::kBandRows - 1) / State::kBandRows;
    // The helper holds the state too: once every band is written, a helper still asleep wakes,
    // finds none left and leaves without the caller waiting for it.
    s.started = StartHelpers(bands, State::kHelpers, [state = state_] { state->help(); });
}

ProgressiveReduction::~ProgressiveReduction() { Abandon(); }

void ProgressiveReduction::RowsIn(int rows)
{
    State& s = *state_;
    if (!s.ended && s.started > 0) s.announce(rows);
}

void ProgressiveReduction::Finish()
{
    State& s = *state_;
    if (s.ended) return;
    s.ended = true;
    s.announce(s.page.height);
    s.setUp();
    s.reduceBands(false);
    s.bandsDone.acquire(s.bandCount()); // the bands a helper took are written; it may still be waking
}

void ProgressiveReduction::Abandon()
{
    State& s = *state_;
    if (s.ended) return;
    s.ended = true;
    s.stop();
    s.done.acquire(s.started);
}

} // namespace qf::imaging
