// The grid's cell painter: a plain cell's text laid out once and drawn where and as the standard
// item painter of the Fusion style draws it (its margins, alignment, eliding, pen and clip).
#include "platform/grid/gui/cellpainter.h"
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <cstring>

namespace qf::grid {

namespace {

// Printable Latin-1 only: no line breaks or other control characters, no bidirectional text and no
// glyphs from a fallback font, which would give the line another height.
bool PlainText(const QString& text)
{
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c > 0xFF) return false;
    }
    return true;
}

// The palette's group a cell is drawn in: disabled, or active or not as its window is. The text
// goes by the cell's state, the highlight under it by the grid's being enabled.
QPalette::ColorGroup ColourGroup(bool enabled, QStyle::State state)
{
    if (!enabled) return QPalette::Disabled;
    return (state & QStyle::State_Active) ? QPalette::Normal : QPalette::Inactive;
}

// The text on one line of the given width from x = 0, as the standard painter lays it out; false
// when it takes more than one line.
bool LayOutOneLine(QTextLayout& layout, const QTextOption& textOption, int width)
{
    layout.setTextOption(textOption);
    layout.setCacheEnabled(true); // the glyphs found for the layout drawn as they are, not shaped again
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
    }
    const bool more = layout.createLine().isValid();
    layout.endLayout();
    return line.isValid() && !more;
}

} // namespace

void CellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!paintPlain(painter, option, index)) QStyledItemDelegate::paint(painter, option, index);
}

bool CellPainter::paintPlain(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    constexpr QStyle::State kDrawnApart = QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Editing;
    if ((option.state & kDrawnApart) || (option.features & QStyleOptionViewItem::WrapText)) return false;
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    if (std::strcmp(style->metaObject()->className(), "QFusionStyle") != 0) return false;
    for (const int role : {Qt::FontRole, Qt::DecorationRole, Qt::CheckStateRole, Qt::BackgroundRole})
        if (index.data(role).isValid()) return false;

    const bool selected = option.state & QStyle::State_Selected;
    // A selected cell's ground: the highlight of the grid's state, under its text.
    const auto ground = [&] {
        if (!selected) return;
        const bool enabled = widget ? widget->isEnabled() : bool(option.state & QStyle::State_Enabled);
        painter->fillRect(option.rect, option.palette.brush(ColourGroup(enabled, option.state), QPalette::Highlight));
    };
    const QVariant value = index.data(Qt::DisplayRole);
    if (value.isValid() && !value.isNull() && value.userType() != QMetaType::QString) return false;
    const QString text = value.toString();
    if (text.isEmpty()) { // no text: only the ground
        if (!selected) return true;
        painter->save();
        painter->setClipRect(option.rect);
        ground();
        painter->restore();
        return true;
    }
    if (!PlainText(text)) return false;

    Qt::Alignment alignment = option.displayAlignment;
    const QVariant aligned = index.data(Qt::TextAlignmentRole);
    if (aligned.isValid() && !aligned.isNull()) {
        if (aligned.userType() != QMetaType::Int) return false;
        alignment = Qt::Alignment(aligned.toInt());
    }
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (foreground.isValid() && !foreground.canConvert<QBrush>()) return false;

    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(QStyle::visualAlignment(option.direction, alignment));
    QTextLayout layout(text, option.font);
    if (!LayOutOneLine(layout, textOption, textRect.width())) return false;
    const QTextLine line = layout.lineAt(0);
    // The line placed in the cell by the vertical alignment; a row too low to show any of it is
    // left to the standard painter.
    const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, alignment, layout.boundingRect().size().toSize(), textRect);
    if (line.height() + placed.top() <= textRect.top()) return false;

    const QPalette::ColorGroup group = ColourGroup(option.state & QStyle::State_Enabled, option.state);
    const QColor pen = selected ? option.palette.color(group, QPalette::HighlightedText)
        : foreground.isValid()  ? qvariant_cast<QBrush>(foreground).color()
                                : option.palette.color(group, QPalette::Text);

    const QPointF at(textRect.x(), placed.top());
    painter->save();
    painter->setClipRect(option.rect);
    ground();
    painter->setPen(pen);
    if (line.naturalTextWidth() > textRect.width()) {
        // Too wide: elided as the font's metrics elide it, then laid out again.
        QTextLayout elided(QFontMetrics(option.font).elidedText(text, option.textElideMode, textRect.width()), option.font);
        LayOutOneLine(elided, textOption, textRect.width());
        elided.draw(painter, at);
    } else {
        layout.draw(painter, at);
    }
    painter->restore();
    return true;
}

} // namespace qf::grid
