// The grid's cell painter: a plain cell's text laid out once and drawn as the standard item painter
// draws it; every other cell (the focused one, one with an icon, a check or other roles) drawn by it.
#pragma once
#include <QStyledItemDelegate>

namespace qf::grid {

// A page of results shows a few hundred cells at a time and is drawn afresh for every page. The
// standard painter lays a cell's text out four or five times (its size, its place, its eliding and
// its drawing); this one lays out a plain cell's text once, or three times when it must be elided,
// and gives the same picture. Plain means: the view's Fusion style, a cell (selected or not) neither
// focused, hovered nor edited, with no font, icon, check or background of its own, and a text of printable
// Latin-1 characters on one line; any other cell goes to the standard painter.
class CellPainter : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // Draws a plain cell and returns true, or returns false, having drawn nothing, for any other.
    bool paintPlain(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

} // namespace qf::grid
