// One row of the grid as it is kept: every cell's text in one buffer, and the sort keys of the
// few cells that have one; with the edits the grid makes (a cell's text or key, a column moved, columns cut).
#pragma once
#include "platform/grid/cellorder.h"
#include <QString>
#include <QStringList>
#include <QStringView>
#include <utility>
#include <vector>

namespace qf::grid {

// The place that cell `col` takes when cell `from` moves to place `to` and the cells between
// shift one place towards `from`'s old place.
int MovedPlace(int col, int from, int to);

// Cells count from 0; a cell beyond the last one held reads as "" without a key.
class RowCells {
public:
    RowCells() = default;
    // The first `columns` texts, and keys[c] for cell c where it is not empty.
    RowCells(const QStringList& texts, const std::vector<SortKey>& keys, int columns);

    int Size() const { return int(ends_.size()); }
    QStringView Text(int col) const;
    // Writing a cell's text drops its key, which was the key of the old text.
    void SetText(int col, QStringView text);
    // Null where the cell has no key.
    const SortKey* Key(int col) const;
    // The empty key removes the cell's key.
    void SetKey(int col, const SortKey& key);

    // Cell `from` to place `to`, the cells between one place towards `from`; keys go with their cells.
    void MoveCell(int from, int to);
    // Drops the cells from `columns` on, with their keys.
    void Truncate(int columns);

private:
    int start(int col) const { return col == 0 ? 0 : ends_[size_t(col - 1)]; }

    QString text_;                              // the cells' texts one after another
    std::vector<int> ends_;                     // where each cell's text ends in text_
    std::vector<std::pair<int, SortKey>> keys_; // by column, ascending
};

} // namespace qf::grid
