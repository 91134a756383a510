// The result list taken out of the program: the lines Save List appends to a file, the text and
// pages Print List prints, and the index-information text of the current row.
#pragma once
#include "core/session.h"
#include "platform/ui/prompts.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace qf {

// One data row of the result grid: its cells in the grid's shown column order ([0] the INDEXID,
// then the field columns, last the data-group text), as the grid shows them.
struct ResultListRow {
    QStringList cells;
    bool selected = false;
};

// What the list commands read of the result grid.
struct ResultList {
    std::vector<ResultListRow> rows; // grid row r is rows[r - 1]
    std::vector<qint16> gridIndx;    // gGridIndx: [c] the index field shown in column c ([0] unused)
    int currentRow = 0;              // the grid's current row; below 1 none
};

// True when the grid holds a data row and has a current data row; the commands do nothing else.
bool ResultListReady(const ResultList& list);

// Save List's bytes: a line for each selected row, top to bottom, its field columns in shown order
// and then its data-group text, joined by "|" and ended by CR LF, in code page 1252. Nothing is
// quoted: a "|" inside a value is written as it is.
QByteArray SaveListBytes(const ResultList& list);

// Save List after its check of the grid: "Please select at least one item to save." without a
// selected row; the save dialog; for a file that exists the question whether to append to it;
// the rows appended; "List saving is complete.". A cancelled dialog or the answer No end quietly;
// a failing write goes to ReportError.
enum class ListOutcome { NothingToDo, NoneSelected, Cancelled, Declined, Failed, Done };
ListOutcome SaveResultList(const ResultList& list);

// The printed list: an empty line, then per selected row "Document ID: " and its id, each field
// column's field name (of `project`, through the column map), ": " and its text, "Data Group: "
// and its data-group text, and an empty line.
QStringList PrintListLines(const ResultList& list, const ProjectRecord& project);

// The lines laid on pages of `linesPerPage` lines each; no page break of their own, so a row's
// block may go on over the next page.
std::vector<QStringList> PrintListPages(const QStringList& lines, int linesPerPage);

// The printed list's font: Courier New at 8 points, plain, on an opaque background.
inline constexpr char kPrintListFontName[] = "Courier New";
inline constexpr int kPrintListFontPoints = 8;

// What Print List prints and where, once the user has chosen a printer.
struct PrintListJob {
    QStringList lines;
    ui::PrintAnswer printer;
};

// Print List after its check of the grid: "Please select at least one document to print." without
// a selected row; otherwise the print dialog (no page range, no selection, no printing into a
// file) and the lines to print; nothing when the dialog is cancelled.
std::optional<PrintListJob> PreparePrintList(const ResultList& list, const ProjectRecord& project);

// Show Index Fields' text for one row's cells (in the grid's shown column order, as a ResultListRow
// holds them) and the column map `gridIndx` (gGridIndx): "Document ID: " and the id, then each
// defined field of `project` in field-number order with the value of the column that shows it,
// then "Data Group:" and the data-group text, each value on a line of its own and followed by a
// blank line.
QString IndexInfoText(const QStringList& cells, const std::vector<qint16>& gridIndx, const ProjectRecord& project);

// One paragraph of the index-information window: the name, ":", the value on a line of its own,
// and a blank line (lines end in CR LF).
QString IndexParagraph(const QString& name, const QString& value);

} // namespace qf
