// One-bit pages written as single-page TIFF files in memory, CCITT Group 4 compressed through
// libtiff, so that an ordinary form page fits the block a merge carries it in.
#pragma once
#include "platform/imaging/bitonalreduce.h"
#include <QByteArray>

namespace qf::imaging {

// The TIFF file's bytes, with the resolution when both are above 0; empty when the page has no
// pixels or libtiff refuses it.
QByteArray EncodeGroup4Tiff(const BitonalRows& page, double xDpi = 0, double yDpi = 0);

} // namespace qf::imaging
