// The product's artwork, drawn rather than stored: a stack of scanned pages with a quill, for the
// picture of the splash and About windows.
#pragma once
#include <QPixmap>
#include <QSize>

namespace qf {

// The artwork at the given size in pixels.
QPixmap ProductArtwork(const QSize& size);

} // namespace qf
