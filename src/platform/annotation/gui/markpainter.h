// Drawing marks with a painter: the same drawing for the screen and for printing, in pixels of the
// unturned page mapped to the device by the caller's transform.
#pragma once
#include "platform/annotation/marks.h"
#include <QColor>

class QPainter;
class QTransform;

namespace qf::annotation {

// A mark's 32-bit colour (red in the low byte) as a colour, and back.
QColor ColorOf(quint32 rgb);
quint32 RgbOf(const QColor& color);

// Draws the mark; the painter's own transform is replaced for the call and restored after it.
void PaintMark(QPainter& painter, const Mark& mark, const QTransform& pageToDevice);

} // namespace qf::annotation
