// A result grid in memory for the editing commands' walks: rows of cells, the selection, the
// current row and each row's colour, as the grid layer keeps them.
#pragma once
#include "output/resultrows.h"
#include <QStringList>
#include <set>
#include <vector>

namespace qftest {

class ListedRows : public qf::ResultRows {
public:
    // Data rows 1.. hold the INDEXIDs given in column 0 and "DOC <id>" in column 1; `selected`
    // are row numbers.
    ListedRows(const std::vector<qint32>& ids, const std::set<int>& selected, int current = 1)
        : current_(current)
    {
        rows_.push_back({QStringLiteral("ID"), QStringLiteral("NAME")});
        for (qint32 id : ids) {
            rows_.push_back({QString::number(id), QStringLiteral("DOC %1").arg(id)});
            colours_.push_back(qf::kPlainRowColour);
            selected_.push_back(false);
        }
        for (int r : selected) selected_[size_t(r - 1)] = true;
    }

    int Rows() const override { return int(rows_.size()); }
    int Cols() const override { return 2; }
    int CurrentRow() const override { return current_; }
    bool IsSelected(int row) const override { return row >= 1 && row < Rows() && selected_[size_t(row - 1)]; }
    QString Cell(int row, int col) const override { return rows_.at(size_t(row)).value(col); }
    void RemoveRow(int row) override
    {
        rows_.erase(rows_.begin() + row);
        selected_.erase(selected_.begin() + row - 1);
        colours_.erase(colours_.begin() + row - 1);
    }
    void SetRowColour(int row, quint32 rgb) override { colours_[size_t(row - 1)] = rgb; }

    // Column 0 of the data rows, in order.
    QStringList Ids() const
    {
        QStringList ids;
        for (size_t r = 1; r < rows_.size(); ++r) ids << rows_[r][0];
        return ids;
    }
    quint32 Colour(int row) const { return colours_[size_t(row - 1)]; }

private:
    std::vector<QStringList> rows_;
    std::vector<bool> selected_;
    std::vector<quint32> colours_;
    int current_;
};

} // namespace qftest
