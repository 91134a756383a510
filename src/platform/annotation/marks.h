// The marks of the annotation layer: the tools that draw them, a mark's attributes and its geometry
// in pixels of the unturned page, and the geometry that selecting, moving and resizing need.
#pragma once
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QtGlobal>

namespace qf::annotation {

// The tool numbers the layer draws marks with (0 selects, it draws nothing).
namespace tool {
constexpr int Pointer = 0;
constexpr int Freehand = 3;
constexpr int HollowRect = 4;
constexpr int ArrowLine = 5;
constexpr int Text = 10;
constexpr int FilledRect = 508;
constexpr int Highlighter = 513;
constexpr int NoteBox = 514;
} // namespace tool

// The editing modes of a layer of marks: marks are drawn and changed only in EditMarks.
enum EditModeValue : int { EditMarks = 0, ViewMarks = 2 };

// True for the tools that draw a mark.
bool DrawsMarks(int tool);
// Freehand and line marks keep their points in order; the others keep a rectangle.
bool KeepsPoints(int tool);
// Text and note marks carry a text.
bool HoldsText(int tool);

// The font of a text or note mark. The size is in points of a page scanned at PageDpi.
struct MarkFont {
    QString name = QStringLiteral("Arial");
    double size = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeThrough = false;
    int weight = 400; // 400 normal, 700 bold

    friend bool operator==(const MarkFont&, const MarkFont&) = default;
};
constexpr double PageDpi = 300;

// How a mark is drawn. Colours are 32-bit RGB values with red in the low byte; the line size and
// the arrow length are page pixels. Arrow types: 0 a filled head at the line's end, 1 an open
// head, 2 no head, 3 filled heads at both ends.
struct MarkStyle {
    quint32 foreColor = 65535;
    quint32 backColor = 0;
    bool highlight = false;   // drawn see-through, as a highlighter is
    bool transparent = false; // rectangles, text and note boxes are not filled
    int lineSize = 1;
    int arrowType = 0;
    int arrowLength = 50;
    MarkFont font;

    friend bool operator==(const MarkStyle&, const MarkStyle&) = default;
};

// One mark of a page; its geometry is in pixels of the page as it lies unturned in its file.
struct Mark {
    int tool = tool::HollowRect;
    int page = 1;
    QList<QPointF> points; // freehand and line marks
    QRectF rect;           // the other marks, normalised
    MarkStyle style;
    QString text; // text and note marks

    friend bool operator==(const Mark&, const Mark&) = default;
};

// The page rectangle the mark covers (for points, their bounding box).
QRectF MarkBounds(const Mark& mark);
// Whether a page point lies on the mark: inside a rectangle, on a line or stroke; `slack` page
// pixels around it count as on it.
bool MarkContains(const Mark& mark, QPointF point, double slack);
void MoveMark(Mark& mark, QPointF by);
// Stretches the mark so that its bounds become `bounds` (normalised by the call).
void ResizeMark(Mark& mark, const QRectF& bounds);

} // namespace qf::annotation
