// Drawing each kind of mark: strokes and lines in the fore colour, fills in the back colour,
// highlighters see-through, texts in the mark's font scaled with the page.
#include "platform/annotation/gui/markpainter.h"
#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace qf::annotation {

namespace {

// Paints one mark in page coordinates and leaves the mapping to the device to the painter's
// transform. PaintMark sets up the transform and opacity, then picks the shape by the mark's tool,
// with helpers for pens, arrow heads, fonts and text boxes. Sizes such as line width, arrow length
// and font height are therefore in page pixels and grow with the zoom. ColorOf and RgbOf convert
// between stored colour numbers and QColor, for the dialog as well.
constexpr double SeeThrough = 0.4; // the opacity of highlighters and highlighted marks

QPen LinePen(const Mark& mark, double scale)
{
    QPen pen(ColorOf(mark.style.foreColor));
    // A line thinner than one device pixel is still drawn one pixel wide.
    const double width = std::max(mark.style.lineSize, 1);
    // Size 2 at scale 0.25 would be half a pixel, so the pen turns cosmetic and ignores the
    // transform; size 3 at scale 0.5 gives 1.5 and keeps its page width.
    if (width * scale < 1) {
        pen.setWidth(1);
        pen.setCosmetic(true);
    } else {
        pen.setWidthF(width);
    }
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Both sides start at the tip and run back along the shaft, 25 degrees to either side. For a line
// from (0,0) to a tip at (100,0) and length 20 they end near (82,8.5) and (82,-8.5).
void ArrowHead(QPainter& painter, QPointF from, QPointF tip, double length, bool filled)
{
    const QLineF shaft(tip, from);
    // A line of no length has no direction to point the head in.
    if (shaft.length() <= 0) return;
    QLineF side1 = QLineF::fromPolar(length, shaft.angle() + 25).translated(tip);
    QLineF side2 = QLineF::fromPolar(length, shaft.angle() - 25).translated(tip);
    if (filled) {
        painter.save();
        painter.setBrush(painter.pen().color());
        painter.drawPolygon(QPolygonF({tip, side1.p2(), side2.p2()}));
        painter.restore();
    } else {
        painter.drawLine(side1);
        painter.drawLine(side2);
    }
}

QFont FontOf(const MarkFont& f)
{
    QFont font(f.name);
    // Converts points to page pixels: a size of 72 becomes PageDpi pixels. A pixel size keeps the
    // text in proportion to the page whatever the device's own resolution; the transform does the
    // scaling.
    font.setPixelSize(std::max(1, int(std::lround(f.size * PageDpi / 72.0))));
    font.setWeight(f.bold ? QFont::Bold : QFont::Weight(std::clamp(f.weight, 100, 900)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeThrough);
    return font;
}

void BoxWithText(QPainter& painter, const Mark& mark, double scale, bool border)
{
    const QRectF r = mark.rect.normalized();
    painter.setPen(border ? LinePen(mark, scale) : QPen(Qt::NoPen));
    painter.setBrush(mark.style.transparent ? QBrush(Qt::NoBrush) : QBrush(ColorOf(mark.style.backColor)));
    painter.drawRect(r);
    if (mark.text.isEmpty()) return;
    painter.setPen(ColorOf(mark.style.foreColor));
    painter.setFont(FontOf(mark.style.font));
    // Keeps the text clear of the border: line size 3 gives a margin of 7, while a box without a
    // border uses 2.
    const double margin = border ? std::max(mark.style.lineSize, 1) + 4.0 : 2.0;
    painter.drawText(r.adjusted(margin, margin, -margin, -margin), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, mark.text);
}

} // namespace

// Red is the lowest byte: 0xFF8000 gives red 0, green 128, blue 255. Bits above the third byte are
// ignored, and RgbOf drops alpha.
QColor ColorOf(quint32 rgb) { return QColor(int(rgb & 0xff), int((rgb >> 8) & 0xff), int((rgb >> 16) & 0xff)); }

quint32 RgbOf(const QColor& color) { return quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16; }

void PaintMark(QPainter& painter, const Mark& mark, const QTransform& pageToDevice)
{
    painter.save();
    // Replaces the painter's transform instead of adding to it, so pageToDevice must be the whole
    // mapping.
    painter.setTransform(pageToDevice);
    painter.setRenderHint(QPainter::Antialiasing, false); // marks keep crisp edges on the page
    // The determinant is the area factor, so its root is the length factor, also under a turn; abs
    // covers mirrored mappings. A quarter turn at half size has determinant 0.25 and scale 0.5.
    const double scale = std::sqrt(std::abs(pageToDevice.determinant()));
    if (mark.style.highlight || mark.tool == tool::Highlighter) painter.setOpacity(SeeThrough);
    const QRectF r = mark.rect.normalized();
    switch (mark.tool) {
    case tool::Freehand:
        painter.setPen(LinePen(mark, scale));
        painter.drawPolyline(QPolygonF(mark.points));
        break;
    case tool::ArrowLine: {
        if (mark.points.size() < 2) break;
        painter.setPen(LinePen(mark, scale));
        const QPointF from = mark.points.first(), to = mark.points.last();
        painter.drawLine(from, to);
        const int type = mark.style.arrowType;
        // Type 3 gets a filled head here and a second one at the start; only type 1 is open.
        if (type != 2) ArrowHead(painter, from, to, mark.style.arrowLength, type != 1);
        if (type == 3) ArrowHead(painter, to, from, mark.style.arrowLength, true);
        break;
    }
    case tool::HollowRect:
        painter.setPen(LinePen(mark, scale));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
        break;
    case tool::FilledRect:
        painter.setPen(LinePen(mark, scale));
        painter.setBrush(mark.style.transparent ? QBrush(Qt::NoBrush) : QBrush(ColorOf(mark.style.backColor)));
        painter.drawRect(r);
        break;
    case tool::Highlighter: painter.fillRect(r, ColorOf(mark.style.backColor)); break;
    case tool::Text: BoxWithText(painter, mark, scale, false); break;
    case tool::NoteBox: BoxWithText(painter, mark, scale, true); break;
    default: break;
    }
    // Undoes the pen, brush, opacity and transform for the next mark, so cases leave by break, not
    // return.
    painter.restore();
}

} // namespace qf::annotation
