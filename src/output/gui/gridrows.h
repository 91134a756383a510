// The result grid as the commands on selected rows see it (ResultRows), and the main window's
// parts those commands change (EditWindow), shared by every command of the results panel.
#pragma once
#include "output/resultrows.h"
#include "platform/grid/gui/grid.h"
#include <QColor>

namespace qf {

class CommandHost;
struct EditParts;

class GridRows : public ResultRows {
public:
    explicit GridRows(grid::Grid& grid)
        : grid_(grid)
    {}
    int Rows() const override { return grid_.Rows(); }
    int Cols() const override { return grid_.Cols(); }
    int CurrentRow() const override { return grid_.Row(); }
    bool IsSelected(int row) const override { return grid_.IsSelected(row); }
    QString Cell(int row, int col) const override { return grid_.TextMatrix(row, col); }
    void RemoveRow(int row) override { grid_.RemoveItem(row); }
    void SetRowColour(int row, quint32 rgb) override
    {
        grid_.SetCellForeColor(row, 0, row, grid_.Cols() - 1,
                               QColor(int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF));
    }

private:
    grid::Grid& grid_;
};

// The document view emptied with CurrentDocument, the results panel, the pointer and lblInfo.
EditWindow EditWindowOf(CommandHost& host, const EditParts& parts);

} // namespace qf
