// One row of the grid as it is kept: every cell's text in one buffer of one byte a character while
// the row's text fits Latin-1 (two bytes a character once it does not), and the sort keys of the
// cells that have one; with the edits the grid makes (a cell's text or key, a column moved, columns
// cut) and the building of a row cell by cell.
#pragma once
#include "platform/grid/cellorder.h"
#include <QAnyStringView>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qf::grid {

// The place that cell `col` takes when cell `from` moves to place `to` and the cells between
// shift one place towards `from`'s old place.
int MovedPlace(int col, int from, int to);

// Whether UTF-8 text is all ASCII, and so already the one-byte text a row keeps.
bool IsAscii(QUtf8StringView text);

// Writes the texts of the cells that rows keep as values (RowCells::AppendValueCell), when a text
// of such a row is first read: a page of many rows formats only the rows that are shown or read.
class CellFormatter {
public:
    virtual ~CellFormatter() = default;
    // The text of cell `col` that was kept as `value` of kind `kind` (the formatter's own codes).
    virtual QString Text(int col, int kind, double value) const = 0;
};

// Cells count from 0; a cell beyond the last one held reads as "" without a key.
class RowCells {
public:
    RowCells() = default;
    // The first `columns` texts, and keys[c] for cell c where it is not empty.
    RowCells(const QStringList& texts, const std::vector<SortKey>& keys, int columns);

    int Size() const { return int(ends().size()); }
    // A view of the cell's text in the row's own buffer (Latin-1 or UTF-16); valid while the row
    // is not changed.
    QAnyStringView Text(int col) const;
    // Writing a cell's text drops its key, which was the key of the old text.
    void SetText(int col, QAnyStringView text);
    // The empty key where the cell has none.
    SortKey Key(int col) const;
    // The empty key removes the cell's key.
    void SetKey(int col, const SortKey& key);
    // The cell as sorting reads it; valid while the row is not changed.
    SortCell SortView(int col) const;

    // Building a row: the cells appended one after another, with a number key or without one.
    void AppendCell(QAnyStringView text);
    void AppendCell(QAnyStringView text, double number);
    // A cell written in parts: text appended to the cell being written, which EndCell closes
    // (with a number key unless it is NaN).
    void AppendText(QAnyStringView text);
    void EndCell(double number);
    // A cell kept as a value until its text is first read, when `formatter` (set for the row
    // before its first value cell) writes it; its key is `number` (none for NaN), or the value
    // itself with keyIsValue. Editing the row writes every such cell out first.
    void SetFormatter(std::shared_ptr<const CellFormatter> formatter);
    void AppendValueCell(int kind, double value, double number, bool keyIsValue = false);
    // No cells and no keys, the room already taken kept for the next row.
    void Clear();
    // The same cells in no more room than they take.
    RowCells Compact() const;

    // Cell `from` to place `to`, the cells between one place towards `from`; keys go with their cells.
    void MoveCell(int from, int to);
    // Drops the cells from `columns` on, with their keys.
    void Truncate(int columns);

private:
    // A cell kept as a value: its text stays empty in the text buffer until the formatter writes it.
    struct ValueCell {
        quint32 col;
        quint8 kind;
        bool keyIsValue;
        double value;
    };
    using NumberKey = std::pair<int, double>;
    struct PackedHeader;
    const PackedHeader& header() const;

    // What is read, from the vectors of a row being built or edited, or from the one block of a
    // compacted row.
    std::span<const quint32> ends() const;
    std::span<const NumberKey> numbers() const;
    std::span<const ValueCell> values() const;
    std::string_view bytes() const;
    bool wide() const;
    // A compacted row taken back into its vectors before a change.
    void unpack();

    int start(int col) const { return col == 0 ? 0 : int(ends()[size_t(col - 1)]); }
    int length() const { return int(bytes().size() >> (wide() ? 1 : 0)); } // in characters
    const double* number(int col) const;
    const SortKey* textKey(int col) const;
    // The buffer rewritten two bytes a character, for a text beyond Latin-1.
    void widen();
    // The index in values() of the value cell at `col`, -1 when the cell is none.
    int valueAt(int col) const;
    // Every value cell written out as an ordinary cell with its key, before an edit.
    void writeValues();

    std::string text_; // the cells' texts one after another: Latin-1, or UTF-16 when wide_
    bool wide_ = false;
    std::vector<quint32> ends_;                  // where each cell's text ends in text_, in characters
    std::vector<NumberKey> numbers_;             // number keys by column, ascending
    std::vector<std::pair<int, SortKey>> texts_; // text keys by column, ascending
    std::vector<ValueCell> values_;              // by column, ascending
    // A compacted row: its ends, number keys, value cells and text in one block (see Compact),
    // the four members above then empty. Shared by copies, which never change it.
    std::shared_ptr<const double[]> packed_;
    std::shared_ptr<const CellFormatter> formatter_;
    // The value cells' texts in the order of values(), written at the first read of one of them.
    struct WrittenCells;
    mutable std::shared_ptr<const WrittenCells> written_;
};

} // namespace qf::grid
