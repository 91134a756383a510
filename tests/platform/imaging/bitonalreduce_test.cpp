// Area-averaging reduction of one-bit pages: hairlines turn grey instead of vanishing, boxes of
// any width count their black pixels exactly, bands of rows join up, and bit order, polarity and
// origin are honoured.
#include "platform/imaging/bitonalreduce.h"
#include <QThreadPool>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using namespace qf::imaging;

// A one-bit page with a set bit for black, the leftmost pixel in each byte's high bit.
class Page {
public:
    Page(int width, int height)
        : width_(width),
          height_(height),
          stride_((width + 31) / 32 * 4),
          bits_(size_t(stride_) * size_t(height), 0)
    {}
    void black(int x, int y) { bits_[size_t(y) * size_t(stride_) + size_t(x / 8)] |= uchar(0x80 >> (x % 8)); }
    void fill(int left, int top, int right, int bottom) // [left, right) x [top, bottom)
    {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) black(x, y);
    }
    void invert()
    {
        for (uchar& b : bits_) b = uchar(~b);
    }
    void reverseBitOrder()
    {
        for (uchar& b : bits_) {
            uchar r = 0;
            for (int i = 0; i < 8; ++i) r = uchar(r | (((b >> i) & 1) << (7 - i)));
            b = r;
        }
    }
    BitonalRows rows() const { return {bits_.data(), stride_, width_, height_, false, true}; }

private:
    int width_, height_;
    qsizetype stride_;
    std::vector<uchar> bits_;
};

struct Grey {
    int width, height;
    std::vector<uchar> px;
    int at(int x, int y) const { return px[size_t(y) * size_t(width) + size_t(x)]; }
};

Grey Reduce(const BitonalRows& rows, double scale, QPointF origin, int w, int h)
{
    Grey g{w, h, std::vector<uchar>(size_t(w) * size_t(h), 7)};
    ReduceBitonalToGrey(rows, scale, origin, w, h, g.px.data(), w);
    return g;
}

TEST(BitonalReduce, HairlinesReducedFourTimesBecomeGrey)
{
    Page page(64, 64);
    page.fill(0, 13, 64, 14); // a one-pixel line across, in output row 3
    page.fill(41, 0, 42, 64); // a one-pixel line down, in output column 10
    const Grey g = Reduce(page.rows(), 0.25, {0, 0}, 16, 16);
    for (int i = 0; i < 16; ++i) {
        if (i != 10) {
            EXPECT_EQ(g.at(i, 3), 191) << "a quarter of each box is black: column " << i;
            EXPECT_EQ(g.at(i, 0), 255) << "paper stays white: column " << i;
        }
        if (i != 3) {
            EXPECT_EQ(g.at(10, i), 191) << "row " << i;
        }
    }
    EXPECT_EQ(g.at(10, 3), 143) << "7 of 16 pixels where the lines cross";
}

TEST(BitonalReduce, ATallReductionIsWholeAcrossTheBandsItIsSharedIn)
{
    // 512 grey rows are reduced in several bands at once: every row must come out, each once.
    Page page(64, 2048);
    for (int y = 5; y < 2048; y += 16) page.fill(0, y, 64, y + 1);
    const Grey g = Reduce(page.rows(), 0.25, {0, 0}, 16, 512);
    int wrong = 0;
    for (int j = 0; j < 512; ++j)
        for (int i = 0; i < 16; ++i) wrong += g.at(i, j) != (j % 4 == 1 ? 191 : 255);
    EXPECT_EQ(wrong, 0);
}

TEST(BitonalReduce, BoxesOfAnyWidthCountEveryBlackPixel)
{
    // A page 203 pixels wide (no whole number of bytes) black in columns 60..179; boxes 101 wide
    // span far more than one 64-bit window and the last one ends inside the row's last byte.
    Page page(203, 4);
    page.fill(60, 0, 180, 4);
    const Grey g = Reduce(page.rows(), 1.0 / 101, {0, 0}, 3, 1);
    EXPECT_EQ(g.at(0, 0), 255 - (255 * 41 + 50) / 101) << "columns 0..100: 41 black";
    EXPECT_EQ(g.at(1, 0), 255 - (255 * 79 + 50) / 101) << "columns 101..201: 79 black";
    EXPECT_EQ(g.at(2, 0), 255) << "the third box holds only the last column, which is white";

    // Grey pixels whose boxes lie wholly past the page's right or bottom edge are paper.
    Page dark(16, 16);
    dark.fill(0, 0, 16, 16);
    const Grey beyond = Reduce(dark.rows(), 0.25, {0, 0}, 6, 6);
    EXPECT_EQ(beyond.at(3, 3), 0) << "the last box inside the page";
    EXPECT_EQ(beyond.at(4, 0), 255);
    EXPECT_EQ(beyond.at(5, 5), 255);
    EXPECT_EQ(beyond.at(0, 4), 255);

    // Uneven boxes (3.5 pixels a grey pixel) of an all-black page are all black.
    Page black(70, 35);
    black.fill(0, 0, 70, 35);
    const Grey all = Reduce(black.rows(), 1 / 3.5, {0, 0}, 20, 10);
    for (uchar v : all.px) EXPECT_EQ(v, 0);
}

TEST(BitonalReduce, OriginBitOrderAndPolarity)
{
    Page page(96, 96);
    page.fill(48, 48, 56, 56); // an 8x8 black square
    // From origin (40, 40) at half size the square lands at grey pixels 4..7.
    const Grey shifted = Reduce(page.rows(), 0.5, {40, 40}, 8, 8);
    EXPECT_EQ(shifted.at(4, 4), 0);
    EXPECT_EQ(shifted.at(7, 7), 0);
    EXPECT_EQ(shifted.at(3, 4), 255);
    EXPECT_EQ(shifted.at(0, 0), 255);

    const Grey plain = Reduce(page.rows(), 0.5, {40, 40}, 8, 8);
    Page inverted = page;
    inverted.invert();
    BitonalRows whiteIsOne = inverted.rows();
    whiteIsOne.blackIsOne = false;
    EXPECT_EQ(Reduce(whiteIsOne, 0.5, {40, 40}, 8, 8).px, plain.px) << "a set bit for white";
    Page reversed = page;
    reversed.reverseBitOrder();
    BitonalRows lsb = reversed.rows();
    lsb.lsbFirst = true;
    EXPECT_EQ(Reduce(lsb, 0.5, {40, 40}, 8, 8).px, plain.px) << "the leftmost pixel in the low bit";
}

// A page with one pixel in `oneIn` black, scattered by a fixed sequence.
Page Speckled(int width, int height, unsigned seed = 777, unsigned oneIn = 5)
{
    Page page(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            if ((seed >> 16) % oneIn == 0) page.black(x, y);
        }
    return page;
}

// A speckled page reduced at scales whose boxes meet from two to eight of a byte's pixels (each
// counted by its own way through the rows) matches the average worked out pixel by pixel.
TEST(BitonalReduce, EveryBoxWidthMatchesThePixelByPixelAverage)
{
    Page page = Speckled(203, 150, 12345, 3);
    page.fill(0, 0, 203, 10); // a band of solid ink across the top
    const BitonalRows rows = page.rows();
    for (double scale : {0.9, 0.6, 0.45, 0.3, 0.21}) {
        const double step = 1 / scale;
        const int w = int(203 * scale) + 2, h = int(150 * scale) + 2;
        const Grey g = Reduce(rows, scale, {0.5, 0.25}, w, h);
        const auto edge = [step](double origin, int i, int limit) {
            return std::clamp(int(std::floor(origin + i * step)), 0, limit);
        };
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const int x0 = edge(0.5, i, 203), x1 = edge(0.5, i + 1, 203);
                const int y0 = edge(0.25, j, 150), y1 = edge(0.25, j + 1, 150);
                int black = 0;
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) black += (rows.bits[y * rows.bytesPerLine + x / 8] >> (7 - x % 8)) & 1;
                const int area = (x1 - x0) * (y1 - y0);
                const int want = area ? 255 - (255 * black + area / 2) / area : 255;
                ASSERT_EQ(g.at(i, j), want) << "scale " << scale << " at " << i << ", " << j;
            }
    }
}

// A speckled page of many bands, copied row by row into a page that starts out blank, as a reader
// decodes it.
class Decoding {
public:
    explicit Decoding(const Page& source)
        : source_(source.rows()),
          bits_(size_t(source_.bytesPerLine) * size_t(source_.height), 0)
    {}
    BitonalRows rows() const { return {bits_.data(), source_.bytesPerLine, source_.width, source_.height, false, true}; }
    // Copies rows up to `end` in.
    void decodeTo(int end)
    {
        const size_t from = size_t(done_) * size_t(source_.bytesPerLine), to = size_t(end) * size_t(source_.bytesPerLine);
        std::copy(source_.bits + from, source_.bits + to, bits_.begin() + qsizetype(from));
        done_ = end;
    }

private:
    BitonalRows source_;
    std::vector<uchar> bits_;
    int done_ = 0;
};

// Rows reported in small steps, now and then after a pause long enough for the helper to fall
// asleep, give the reduction made at once; rows are read only once they are reported in (the page
// starts blank, so a row read early would come out white). So does a reduction that finds no free
// thread in the pool and is made whole by the caller when the last row is in.
TEST(BitonalReduce, AReductionMadeWhileRowsComeInIsTheReductionOfTheWholePage)
{
    const Page source = Speckled(611, 1400);
    struct Case {
        double scale;
        QPointF origin;
        int w, h;
        int step; // rows a report
        int pauseEvery;
    };
    const Case cases[] = {
        {0.25, {0, 0}, 153, 350, 16, 0},
        {0.3, {3.5, 7.25}, 180, 300, 5, 40},
        {0.61, {0, 100}, 380, 200, 64, 3}, // the rows below the part shown are never needed
    };
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    for (const bool helped : {true, false})
        for (const Case& c : cases) {
            const Grey whole = Reduce(source.rows(), c.scale, c.origin, c.w, c.h);
            pool->setMaxThreadCount(helped ? threads : 1); // a pool of one leaves none for a helper
            Decoding decoding(source);
            Grey g{c.w, c.h, std::vector<uchar>(size_t(c.w) * size_t(c.h), 7)};
            ProgressiveReduction reduction(decoding.rows(), c.scale, c.origin, c.w, c.h, g.px.data(), c.w);
            for (int y = 0, reports = 0; y < 1400;) {
                y = std::min(y + c.step, 1400);
                decoding.decodeTo(y);
                reduction.RowsIn(y);
                if (c.pauseEvery && ++reports % c.pauseEvery == 0) std::this_thread::sleep_for(std::chrono::milliseconds(3));
            }
            reduction.Finish();
            pool->setMaxThreadCount(threads);
            EXPECT_EQ(g.px, whole.px) << "scale " << c.scale << ", " << c.step << " rows a report"
                                      << (helped ? "" : ", no helper");
        }
}

// A page that fails half-way: the reduction stops without waiting for rows that never come, and
// leaves the grey rows that need them unwritten; so does one dropped unfinished.
TEST(BitonalReduce, AnAbandonedReductionStopsAtTheRowsThatCameIn)
{
    const Page source = Speckled(400, 1200);
    for (bool dropped : {false, true}) {
        Decoding decoding(source);
        Grey g{100, 300, std::vector<uchar>(100 * 300, 7)};
        {
            ProgressiveReduction reduction(decoding.rows(), 0.25, {0, 0}, 100, 300, g.px.data(), 100);
            decoding.decodeTo(600);
            reduction.RowsIn(600);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (!dropped) reduction.Abandon();
        }
        for (int j : {150, 299}) EXPECT_EQ(g.at(50, j), 7) << "grey row " << j << " averages rows that never came";
    }
}

} // namespace
