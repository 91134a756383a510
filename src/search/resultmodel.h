// The result grid's contents as the search fills them, without widgets: the columns and the field
// each shows, every row's cell texts with the keys a sort compares, red rows, the hit caption.
#pragma once
#include "core/session.h"
#include "platform/grid/cellorder.h"
#include "platform/grid/rowcells.h"
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace qf {

// How the cells of a column compare when the rows are sorted by it.
enum class ColumnOrder {
    Generic, // the Data Group column: figures as numbers, other text as text
    Numeric, // Number, Currency and Double Number fields (and the document id)
    Date,    // Date and Doc. Creation Date fields: by the stored calendar day
    Text,    // Boolean, Text and Memo fields: as text, letter case ignored
};

struct ResultColumn {
    QString title;    // a blank over the id column, the field's name, "Data Group" over the last
    qint16 field = 0; // the index field the column shows; 0 for the id and Data Group columns
    ColumnOrder order = ColumnOrder::Text;
};

struct ResultRow {
    // Column 0 the INDEXID, then the fields in column order, last the document-kind text; kept as
    // the grid keeps its rows, in one text buffer, with the grid's sort key of each cell of a
    // column compared as numbers or dates (see GridSortKey), so that the grid takes the row as it is.
    grid::RowCells cells;
    bool red = false; // a secured document shown to an administrator: every cell drawn in red

    // Every cell's text, column 0 first.
    QStringList Texts() const;
};

// One page of results, ready for the grid: rows 1 onward of the grid are `rows` in order.
struct ResultModel {
    std::vector<ResultColumn> columns;
    std::vector<ResultRow> rows;
    QString caption = QStringLiteral("No Documents Found"); // lblHitCount
    bool moreRemaining = false;                             // the page ended with more visible hits: More Docs is enabled
    int currentRow = 0;                                     // the grid row made current: 1 with hits, 0 without
};

// The column map of a project just opened: element c, from 1, is the c-th defined field in field
// number order, so a project whose fields leave an empty slot maps every column to a field and
// no column to slot 0. Element 0 holds 0. A project without fields gives the map {0}.
std::vector<qint16> DefaultGridIndx(const ProjectRecord& project);

// The result grid's columns for a project shown in the order of `gridIndx`: the id column, one
// column per map element from 1, the Data Group column.
std::vector<ResultColumn> ResultColumns(const ProjectRecord& project, const std::vector<qint16>& gridIndx);

// The grid's header layout text for the columns, every column left-aligned: "< |<NAME|<Data Group".
QString ResultHeaderLayout(const std::vector<ResultColumn>& columns);

// The grid's sort mode for a column's order. Dates compare their keys as numbers.
grid::SortMode SortModeFor(ColumnOrder order, bool descending);

// What the page sort compares for cell `col` of a row: a date's stored day as "yyyymmdd" (empty
// without a date), a number's stored value in plain decimal (empty without one), otherwise the
// cell's text. The date key does not depend on the display format, so "dddd" or "mmm yyyy" cells
// still sort by day.
QString PageSortKey(const std::vector<ResultColumn>& columns, const ResultRow& row, int col);

// Orders the rows by the page sort keys of `column` and then of each column to its right, all
// compared as `column` orders; rows equal in every key keep their order.
void SortResultRows(ResultModel& model, int column, bool descending);

// The grid's sort key of a cell whose page sort key is `key`: its value in a column compared as
// numbers or dates (the id, Number, Currency and Double Number fields, a date's stored day
// "yyyymmdd"), none in the other columns, whose shown text is compared, and none for a cell without
// a value, which reads as no figure and so sorts before every value ascending.
grid::SortKey GridSortKey(ColumnOrder order, const QString& key);

// The header sort's markers: a title sorted by a header click ends with " <A>" (ascending) or
// " <D>" (descending). Without the marker a title loses the three characters and its blanks at
// both ends; a title without one stays as it is.
QString WithoutSortMarker(const QString& title);
QString WithSortMarker(const QString& title, bool descending);
// The next header click on the column sorts it descending only after an ascending sort.
bool MarkedAscending(const QString& title);

// The column map after field column `from` was dropped on column `to` of a grid of `columnCount`
// columns: the columns between shift one place towards `from`'s old place, and so do their map
// elements. Nothing moves (nullopt) for a drop on the id column, the Data Group column, no column
// or the dragged column itself, or for a `from` that is no field column.
std::optional<std::vector<qint16>> DroppedColumnMap(const std::vector<qint16>& map, int from, int to, int columnCount);

} // namespace qf
