// How the grid orders its rows: the six sort modes, the hidden sort key a cell may carry, the
// comparison of two cells in each mode, a stable row order over several key columns, and the header layout text.
#pragma once
#include <QAnyStringView>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace qf::grid {

enum class SortMode {
    GenericAscending,
    GenericDescending, // figures as numbers (before other text), other text as text
    NumericAscending,
    NumericDescending, // every cell as its value; a cell that is no figure counts as 0
    TextNoCaseAscending,
    TextNoCaseDescending,
};

// The value of a cell that is a figure: blanks around it, a leading "$", thousands separators ","
// and parentheses for a negative amount are allowed ("1,234.50", "$12", "(3)"); nullopt otherwise.
std::optional<double> FigureValue(QAnyStringView text);

// What sorting compares in place of a cell's shown text, when the cell has one: a number (a
// date's day number, an amount's value) or a text. The empty key leaves the shown text to be
// compared; a number that is no number (NaN) gives the empty key.
class SortKey {
public:
    SortKey() = default;
    // Not explicit: a number or a text stands for its key where a key is asked for.
    SortKey(double number);
    SortKey(QString text);
    bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsNumber() const { return std::holds_alternative<double>(value_); }
    bool IsText() const { return std::holds_alternative<QString>(value_); }
    double Number() const;       // 0 unless IsNumber
    const QString& Text() const; // "" unless IsText
    friend bool operator==(const SortKey&, const SortKey&) = default;

private:
    std::variant<std::monostate, double, QString> value_;
};

// A cell as sorting reads it: its shown text and its key (null for none); a number key may be
// given by its value instead, which is then compared as that key would be.
struct SortCell {
    QAnyStringView text;
    const SortKey* key = nullptr;
    std::optional<double> number = std::nullopt;
};

// Below 0, 0 or above 0 as `a` sorts before, with or after `b` in the ascending form of the mode
// (the descending modes compare alike; SortedRowOrder reverses them). A cell with a key is
// compared as its key: a number key is a figure of that value in every mode (in the text modes
// numbers come before text, smaller first), a text key is compared as a shown text would be.
int CompareCells(const SortCell& a, const SortCell& b, SortMode mode);
int CompareCells(const QString& a, const QString& b, SortMode mode);

// The order of the rows 0..rows-1 when sorted by the key columns first..last, each compared by
// the mode in turn; `cell(row, col)` gives a cell, and what it points to stays valid through the
// call. Rows equal in every key keep their order. Each cell is read at most once.
std::vector<int> SortedRowOrder(int rows, int firstKey, int lastKey, SortMode mode,
                                const std::function<SortCell(int row, int col)>& cell);
// The same for rows of texts (each row holds one text per column; a missing cell is empty).
std::vector<int> SortedRowOrder(const std::vector<QStringList>& rows, int firstKey, int lastKey, SortMode mode);

// One column of a header layout text such as "< |<Name|<Data Group": titles separated by "|",
// a leading "<" aligning the column's contents to the left.
struct ColumnLayout {
    QString title;
    bool alignLeft = false;
};
std::vector<ColumnLayout> ParseHeaderLayout(const QString& layout);

} // namespace qf::grid
