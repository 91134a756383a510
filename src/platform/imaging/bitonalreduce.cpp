// Area-averaging reduction of one-bit pages: black pixels of each box counted a row at a time with
// population counts over 64-bit windows of the row's bits, then turned into grey.
#include "platform/imaging/bitonalreduce.h"
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace qf::imaging {

namespace {

// The edges of the boxes along one side: box i spans [edges[i], edges[i + 1]) when that is not
// empty; an empty box takes the one pixel at its start instead (see BoxOf).
std::vector<int> BoxEdges(double origin, double step, int count, int limit)
{
    std::vector<int> edges(size_t(count) + 1);
    for (int i = 0; i <= count; ++i)
        edges[size_t(i)] = int(std::clamp(std::floor(origin + i * step), 0.0, double(limit)));
    return edges;
}

struct Span { int from; int to; };

Span BoxOf(const std::vector<int>& edges, int i, int limit)
{
    int from = edges[size_t(i)], to = edges[size_t(i) + 1];
    if (to <= from) {
        from = std::min(from, limit - 1);
        to = from + 1;
    }
    return {from, to};
}

// Set bits among pixels [from, to) of a row whose leftmost pixel is in each byte's high bit.
int CountSetBits(const uchar* row, qsizetype rowBytes, int from, int to)
{
    int count = 0;
    while (from < to) {
        const qsizetype byte = from >> 3;
        const int shift = from & 7;
        quint64 window = 0;
        if (rowBytes - byte >= 8) {
            window = qFromBigEndian<quint64>(row + byte);
        } else {
            for (qsizetype k = 0; byte + k < rowBytes; ++k)
                window |= quint64(row[byte + k]) << (56 - 8 * k);
        }
        window <<= shift;
        const int take = std::min(to - from, 56);  // 56 bits always lie inside the window
        count += std::popcount(window >> (64 - take));
        from += take;
    }
    return count;
}

quint8 Reversed(quint8 b)
{
    b = quint8((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = quint8((b & 0xCC) >> 2 | (b & 0x33) << 2);
    return quint8((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

} // namespace

void ReduceBitonalToGrey(const BitonalRows& page, double scale, QPointF origin, int outWidth,
                         int outHeight, uchar* out, qsizetype outBytesPerLine)
{
    if (outWidth <= 0 || outHeight <= 0 || page.width <= 0 || page.height <= 0 || scale <= 0)
        return;
    const double step = 1.0 / std::min(scale, 1.0);
    const std::vector<int> columns = BoxEdges(origin.x(), step, outWidth, page.width);
    const std::vector<int> rows = BoxEdges(origin.y(), step, outHeight, page.height);
    const qsizetype rowBytes = (qsizetype(page.width) + 7) / 8;

    std::vector<Span> across(static_cast<size_t>(outWidth));
    for (int i = 0; i < outWidth; ++i)
        across[size_t(i)] = BoxOf(columns, i, page.width);
    std::vector<int> black(static_cast<size_t>(outWidth));
    std::vector<uchar> flipped(page.lsbFirst ? size_t(rowBytes) : 0);
    for (int j = 0; j < outHeight; ++j) {
        const Span down = BoxOf(rows, j, page.height);
        std::fill(black.begin(), black.end(), 0);
        for (int y = down.from; y < down.to; ++y) {
            const uchar* bits = page.bits + qsizetype(y) * page.bytesPerLine;
            if (page.lsbFirst) {
                for (qsizetype k = 0; k < rowBytes; ++k)
                    flipped[size_t(k)] = Reversed(bits[k]);
                bits = flipped.data();
            }
            for (size_t i = 0; i < across.size(); ++i)
                black[i] += CountSetBits(bits, rowBytes, across[i].from, across[i].to);
        }
        uchar* line = out + qsizetype(j) * outBytesPerLine;
        for (size_t i = 0; i < across.size(); ++i) {
            const qint64 area = qint64(across[i].to - across[i].from) * (down.to - down.from);
            const qint64 dark = page.blackIsOne ? black[i] : area - black[i];
            line[i] = uchar(255 - (255 * dark + area / 2) / area);
        }
    }
}

} // namespace qf::imaging
