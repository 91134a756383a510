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
#include <atomic>
#include <memory>
#include <optional>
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

// Bytes that the copies of a row share and never change: one allocation, with the count of its
// holders and one word of its user's in front of the bytes.
class SharedBlock {
public:
    SharedBlock() = default;
    // Room for `bytes` after the head, not yet written, held once.
    SharedBlock(size_t bytes, quint32 word);
    SharedBlock(const SharedBlock& other) noexcept;
    SharedBlock(SharedBlock&& other) noexcept : head_(std::exchange(other.head_, nullptr)) {}
    SharedBlock& operator=(SharedBlock other) noexcept
    {
        std::swap(head_, other.head_);
        return *this;
    }
    ~SharedBlock();

    explicit operator bool() const { return head_ != nullptr; }
    quint32 Word() const { return head_->word; }
    const char* Bytes() const { return reinterpret_cast<const char*>(head_ + 1); }
    // Written only while the block is held once, before it is shared.
    char* Bytes() { return reinterpret_cast<char*>(head_ + 1); }

private:
    struct Head {
        std::atomic<quint32> holders;
        quint32 word;
    };
    Head* head_ = nullptr;
};

// Cells count from 0; a cell beyond the last one held reads as "" without a key.
class RowCells {
public:
    RowCells() = default;
    RowCells(const RowCells& other);
    RowCells(RowCells&&) noexcept = default;
    RowCells& operator=(const RowCells& other);
    RowCells& operator=(RowCells&&) noexcept = default;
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
    // Twelve bytes, as a number key: a page holds many. Columns from 2^23 on and kinds from 256 on
    // are written at once instead.
#pragma pack(push, 4)
    struct ValueCell {
        double value;
        quint32 col : 23;
        quint32 kind : 8;
        quint32 keyIsValue : 1;
    };
    struct NumberKey {
        int first;     // the column
        double second; // its key
    };
#pragma pack(pop)
    using TextKeys = std::vector<std::pair<int, SortKey>>;
    // A row being built or edited: its cells' texts one after another (Latin-1, or UTF-16 when
    // wide), where each cell's text ends in characters, and its number keys and value cells by
    // column, ascending. A compacted row holds none of it.
    struct Building {
        std::string text;
        bool wide = false;
        std::vector<quint32> ends;
        std::vector<NumberKey> numbers;
        std::vector<ValueCell> values;
    };
    // The row's Building, the row taken back from its block first and the Building made when it has none.
    Building& edit();
    struct PackedHeader;
    const PackedHeader& header() const;

    // What is read, from the Building of a row being built or edited, or from the one block of a
    // compacted row.
    std::span<const quint32> ends() const;
    std::span<const NumberKey> numbers() const;
    std::span<const ValueCell> values() const;
    std::string_view bytes() const;
    bool wide() const;

    int start(int col) const { return col == 0 ? 0 : int(ends()[size_t(col - 1)]); }
    int length() const { return int(bytes().size() >> (wide() ? 1 : 0)); } // in characters
    std::optional<double> number(int col) const;
    const SortKey* textKey(int col) const;
    // The Building's buffer rewritten two bytes a character, for a text beyond Latin-1.
    static void widen(Building& b);
    // The index in values() of the value cell at `col`, -1 when the cell is none.
    int valueAt(int col) const;
    // Every value cell written out as an ordinary cell with its key, before an edit.
    void writeValues();
    // The value cells' texts written by the formatter into written_.
    void writeValueTexts() const;
    std::unique_ptr<TextKeys> copyKeys() const;

    std::unique_ptr<Building> build_;
    std::unique_ptr<TextKeys> texts_; // text keys by column, ascending; null for none
    // A compacted row: its ends, number keys, value cells and text in one block (see Compact),
    // build_ then null. Shared by copies, which never change it.
    SharedBlock packed_;
    std::shared_ptr<const CellFormatter> formatter_;
    // The value cells' texts in the order of values(), written in one block at the first read of
    // one of them: its word their count with two flags (texts two bytes a character, ends of four
    // bytes), its bytes where each ends (two bytes each unless flagged), then their texts.
    mutable SharedBlock written_;
};

} // namespace qf::grid
