// Painting a grey page on a plain ground by writing the pixels of the picture painted on
// straight, where the painter allows it, instead of copying a picture of the page into it.
#pragma once
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QRgb>
#include <optional>

class QPainter;

namespace qf::imaging {

// The 32-bit picture a painter paints on, when its pixels may be written straight: a QImage of
// RGB32 or ARGB32 (premultiplied or not), painted at whole pixels (no scaling or turning) with
// nothing of the painter's own that changes what a pixel receives (clip, opacity, composition).
struct StraightTarget {
    uchar* bits = nullptr; // the picture's first row, as the painter writes it
    qsizetype bytesPerLine = 0;
    QPoint offset;  // the picture's pixel of the painted widget's (0, 0)
    QRegion region; // the picture's pixels the paint may write (the paint's own region)
};

// The painter's picture, or nothing when it must be painted through the painter.
std::optional<StraightTarget> StraightTargetOf(QPainter& painter);

// Writes `count` grey pixels (0 black, 255 white) as opaque 32-bit ones, 0xffgggggg.
void ExpandGreyRow(const uchar* grey, quint32* out, qsizetype count);

// Writes the widget's `area` of the target: the grey page `grey` (Grayscale8), its top-left at the
// widget's `at`, and the opaque colour `ground` wherever the page is not. Only the target's
// region is written.
void WriteGreyOnGround(const StraightTarget& target, const QRect& area, const QImage& grey, QPoint at, QRgb ground);

// The grey page as an RGB32 picture, for painters that cannot be written straight.
QImage GreyAsRgb32(const QImage& grey);

} // namespace qf::imaging
