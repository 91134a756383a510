// One-bit pages written as single-page TIFF files in memory, CCITT Group 4 compressed through
// libtiff, so that an ordinary form page fits the block a merge carries it in.
#pragma once
#include <QByteArray>

namespace qf::imaging {

// A one-bit page in memory: rows of `bytesPerLine` bytes, the leftmost pixel in a byte's highest
// bit; `oneIsBlack` tells what a set bit shows.
struct BitonalPage {
    const uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    int width = 0;
    int height = 0;
    bool oneIsBlack = true;
    double xDpi = 0, yDpi = 0; // 0: none written
};

// The TIFF file's bytes; empty when the page has no pixels or libtiff refuses it.
QByteArray EncodeGroup4Tiff(const BitonalPage& page);

} // namespace qf::imaging
