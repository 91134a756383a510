// What the editing commands read and change of the result grid and of the main window around it,
// so that their walks over the selected rows run without widgets.
#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>

namespace qf {

// The result grid: row 0 the headings, rows 1 to Rows() − 1 one document each, column 0 its INDEXID.
class ResultRows {
public:
    virtual ~ResultRows() = default;
    virtual int Rows() const = 0;
    virtual int Cols() const = 0;
    virtual int CurrentRow() const = 0; // below 1: no row is current
    virtual bool IsSelected(int row) const = 0;
    virtual QString Cell(int row, int col) const = 0;
    virtual void RemoveRow(int row) = 0;
    // The text colour of the row's cells from column 0 to the last, RGB with red in the high byte.
    virtual void SetRowColour(int row, quint32 rgb) = 0;
};

// The text colours a document's row takes: red for a secured document, as the search shows it to
// an administrator, else black.
inline constexpr quint32 kSecuredRowColour = 0xFF0000;
inline constexpr quint32 kPlainRowColour = 0x000000;

// The selected data rows, counted.
int SelectedRowCount(const ResultRows& rows);
// Column 0 of a row read as a number and rounded to a whole number (0 when it is none).
qint32 RowIndexId(const ResultRows& rows, int row);

// What the commands do to the main window: each is optional, an empty one does nothing.
struct EditWindow {
    std::function<void()> clearDocument;             // the document view emptied, then CurrentDocument
    std::function<void()> showResults;               // the results panel in front
    std::function<void(bool)> busy;                  // the hourglass (true) or the default pointer
    std::function<QString()> infoLine;               // lblInfo's caption
    std::function<void(const QString&)> setInfoLine; // lblInfo's caption set and repainted at once
};

} // namespace qf
