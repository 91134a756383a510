// How the grid orders its rows: the six sort modes, the comparison of two cell texts in each, a
// stable row order over several key columns, and the header layout text that titles and aligns columns.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace qf::grid {

enum class SortMode {
    GenericAscending, GenericDescending,   // figures as numbers (before other text), other text as text
    NumericAscending, NumericDescending,   // every cell as its value; a cell that is no figure counts as 0
    TextNoCaseAscending, TextNoCaseDescending,
};

// The value of a cell that is a figure: blanks around it, a leading "$", thousands separators ","
// and parentheses for a negative amount are allowed ("1,234.50", "$12", "(3)"); nullopt otherwise.
std::optional<double> FigureValue(const QString& text);

// Below 0, 0 or above 0 as `a` sorts before, with or after `b` in the ascending form of the mode
// (the descending modes compare alike; SortedRowOrder reverses them).
int CompareCells(const QString& a, const QString& b, SortMode mode);

// The order of the rows (indexes into `rows`) when sorted by the key columns first..last (each
// row holds one text per column; a missing cell is empty), each compared by the mode in turn.
// Rows equal in every key keep their order.
std::vector<int> SortedRowOrder(const std::vector<QStringList>& rows, int firstKey, int lastKey, SortMode mode);

// One column of a header layout text such as "< |<Name|<Data Group": titles separated by "|",
// a leading "<" aligning the column's contents to the left.
struct ColumnLayout {
    QString title;
    bool alignLeft = false;
};
std::vector<ColumnLayout> ParseHeaderLayout(const QString& layout);

} // namespace qf::grid
