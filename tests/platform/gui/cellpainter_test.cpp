// The grid's cell painter: a grid drawn with it shows, pixel for pixel, what the same grid drawn by
// the standard item painter shows, over plain, aligned, elided, coloured, selected, current, empty,
// non-Latin-1, two-line and right-to-left cells, other fonts, row heights and a disabled grid; and
// the plain cells are drawn without the standard painter.
#include "platform/grid/gui/cellpainter.h"
#include "platform/grid/gui/grid.h"
#include <QApplication>
#include <QHeaderView>
#include <QStyleFactory>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string_view>

namespace {

using qf::grid::CellPainter;
using qf::grid::Grid;

// The cell painter, counting the cells it hands to the standard painter (which prepares each
// cell's options once; the plain path never does).
class CountingPainter : public CellPainter {
public:
    using CellPainter::CellPainter;
    mutable int standard = 0;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        ++standard;
        CellPainter::initStyleOption(option, index);
    }
};

QImage Picture(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

// The grid holds: an id, a name, an amount (figures right-aligned), a long text
// that its column cannot hold, and a data group.
void Fill(Grid& g, QStyle* style)
{
    g.setStyle(style);
    g.resize(520, 260);
    g.SetFormatString(QStringLiteral("< |<Name|Amount|<Remarks|<Data Group"));
    g.AddItem(QStringLiteral("1\tSMITH JOHN\t10.50\tA remark far too long for its column to hold\tDG1"));
    g.AddItem(QStringLiteral("2\tJones\t(9.00)\tshort\tDG2"));
    g.AddItem(QStringLiteral("3\t\t100\t \tDG1"));
    g.AddItem(QStringLiteral("4\tMÜLLER Zoë ½\t-7\tÅngström café\tDG3"));
    g.AddItem(QStringLiteral("5\tΩμέγα Ελλάδα\t42\tשלום עולם\tDG4"));
    g.AddItem(QStringLiteral("6\tline one\nline two\t1,000\t€ 12\tDG5"));
    g.SetColWidth(3, 1600);
    g.SetCellForeColor(2, 0, 2, g.Cols() - 1, Qt::red);
    g.SetCellForeColor(4, 1, 4, 1, Qt::blue);
}

struct Change {
    const char* what;
    std::function<void(Grid&)> apply;
};

TEST(CellPainter, DrawsWhatTheStandardPainterDraws)
{
    // One grid drawn by turns by each painter, so that both see the same state, focus included.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion"))); // the grid does not own it
    Grid grid;
    auto* painter = new CountingPainter(&grid);
    auto* standard = new QStyledItemDelegate(&grid);
    Fill(grid, fusion.get());
    grid.setFocusPolicy(Qt::NoFocus); // no cell is current until a change makes one so
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const auto drawnBy = [&](QAbstractItemDelegate* p) {
        grid.setItemDelegate(p);
        QApplication::processEvents(); // the scroll bars and layout settled first
        painter->standard = 0;
        return Picture(grid);
    };

    const Change changes[] = {
        {"as filled", [](Grid&) {}},
        {"a current row", [](Grid& g) { g.SetRow(2); }},
        {"focus on the current row",
         [](Grid& g) {
             g.SetRow(3);
             g.setFocusPolicy(Qt::StrongFocus);
             g.setFocus();
         }},
        {"no row current", [](Grid& g) { g.SetRow(0); }},
        {"rows selected", [](Grid& g) { g.selectRow(1); }},
        {"a see-through highlight", // the row's ground and the cell's are both laid
         [](Grid& g) {
             QPalette p = g.palette();
             p.setColor(QPalette::Highlight, QColor(0, 0, 255, 80));
             g.setPalette(p);
         }},
        {"none selected", [](Grid& g) { g.clearSelection(); }},
        {"a larger font",
         [](Grid& g) {
             QFont f = g.font();
             f.setPointSize(f.pointSize() + 5);
             g.setFont(f);
         }},
        {"a bold font",
         [](Grid& g) {
             QFont f = g.font();
             f.setBold(true);
             g.setFont(f);
         }},
        {"tall rows", [](Grid& g) { g.verticalHeader()->setDefaultSectionSize(60); }},
        {"rows lower than their text", [](Grid& g) { g.verticalHeader()->setDefaultSectionSize(9); }},
        {"narrow columns",
         [](Grid& g) {
             g.verticalHeader()->setDefaultSectionSize(30);
             for (int c = 0; c < g.Cols(); ++c) g.SetColWidth(c, 300);
         }},
        {"another text colour",
         [](Grid& g) {
             QPalette p = g.palette();
             p.setColor(QPalette::Text, Qt::darkGreen);
             g.setPalette(p);
         }},
        {"right to left", [](Grid& g) { g.setLayoutDirection(Qt::RightToLeft); }},
        {"disabled", [](Grid& g) { g.setEnabled(false); }},
    };
    for (const Change& c : changes) {
        c.apply(grid);
        QApplication::processEvents();
        const QImage plain = drawnBy(standard);
        const QImage picture = drawnBy(painter);
        EXPECT_EQ(picture, plain) << c.what;
        if (picture != plain) {
            plain.save(QString("/tmp/cp_std_%1.png").arg(&c - changes));
            picture.save(QString("/tmp/cp_new_%1.png").arg(&c - changes));
        }
        // As filled, with no row selected or current, only the Greek, Hebrew, two-line and euro
        // cells are not plain: the other 26 never reach the standard painter. With the second row
        // selected, its focused first cell is added; its four other cells are plain.
        if (&c == &changes[0]) {
            EXPECT_EQ(painter->standard, 4) << "cells drawn by the standard painter";
        } else if (std::string_view(c.what) == "rows selected") {
            EXPECT_EQ(painter->standard, 5) << "cells drawn by the standard painter, a row selected";
        }
    }
}

} // namespace
