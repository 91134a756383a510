// How the grid orders its rows: figures read from cell texts, sort keys, the comparison of each
// sort mode, the stable order over the key columns, and the header layout text.
#include "platform/grid/cellorder.h"
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <string_view>

namespace qf::grid {

namespace {

bool Descending(SortMode mode)
{
    return mode == SortMode::GenericDescending || mode == SortMode::NumericDescending || mode == SortMode::TextNoCaseDescending;
}

int Order(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

// A cell reduced to what its mode compares: a number, or (after every number) a text.
struct Prepared {
    bool isText = false;
    double number = 0;
    QAnyStringView text;
    // Where the sort of a column keeps an ASCII text in lower case (FoldAscii), -1 when it does not,
    // and its first eight bytes as one number, most significant first and padded with zeros.
    qsizetype foldedAt = -1, foldedSize = 0;
    quint64 head = 0;
};

Prepared Prepare(const SortCell& cell, SortMode mode)
{
    if (cell.number) return {false, *cell.number, {}};
    if (cell.key && cell.key->IsNumber()) return {false, cell.key->Number(), {}};
    const QAnyStringView text = cell.key && cell.key->IsText() ? QAnyStringView(cell.key->Text()) : cell.text;
    switch (mode) {
    case SortMode::NumericAscending:
    case SortMode::NumericDescending: return {false, FigureValue(text).value_or(0), {}};
    case SortMode::TextNoCaseAscending:
    case SortMode::TextNoCaseDescending: return {true, 0, text};
    case SortMode::GenericAscending:
    case SortMode::GenericDescending: break;
    }
    if (const auto figure = FigureValue(text)) return {false, *figure, {}};
    return {true, 0, text};
}

// One character of a view: Latin-1 bytes and UTF-16 units as they are; a UTF-8 byte beyond ASCII
// reads as 0x80 or more, which sends the comparison to QAnyStringView::compare.
char16_t Unit(QLatin1Char c) { return c.unicode(); }
char16_t Unit(QChar c) { return c.unicode(); }
char16_t Unit(char c) { return static_cast<unsigned char>(c); }

// QAnyStringView::compare without regard to case, the leading ASCII characters compared at once:
// their case folding maps A to Z onto a to z and nothing else, and what follows them compares as
// it would after them.
template <typename A, typename B>
int CompareNoCase(A a, B b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        char16_t x = Unit(a[i]), y = Unit(b[i]);
        if (x >= 0x80 || y >= 0x80) return QAnyStringView::compare(a.sliced(i), b.sliced(i), Qt::CaseInsensitive);
        if (x >= u'A' && x <= u'Z') x += u'a' - u'A';
        if (y >= u'A' && y <= u'Z') y += u'a' - u'A';
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CompareNoCase(QAnyStringView a, QAnyStringView b)
{
    return a.visit([&](auto x) { return b.visit([&](auto y) { return CompareNoCase(x, y); }); });
}

bool NoCase(SortMode mode) { return mode == SortMode::TextNoCaseAscending || mode == SortMode::TextNoCaseDescending; }

// A text cell of a sort without regard to case whose text is ASCII, written once in lower case
// into `folded`: two such cells then compare as their bytes, as CompareNoCase compares them.
void FoldAscii(Prepared& p, std::string& folded)
{
    p.text.visit([&](auto view) {
        const qsizetype at = qsizetype(folded.size());
        for (qsizetype i = 0; i < view.size(); ++i) {
            const char16_t c = Unit(view[i]);
            if (c >= 0x80) {
                folded.resize(size_t(at));
                return;
            }
            folded += char(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
        }
        p.foldedAt = at;
        p.foldedSize = view.size();
        for (qsizetype i = 0; i < 8; ++i)
            p.head = (p.head << 8) | (i < view.size() ? static_cast<unsigned char>(folded[size_t(at + i)]) : 0u);
    });
}

// Two folded texts compared as their bytes: their heads first, which decide unless they are equal
// (a shorter text's padding is never above the bytes it stands for in a longer one).
int CompareFolded(const Prepared& a, const Prepared& b, std::string_view folded)
{
    if (a.head != b.head) return a.head < b.head ? -1 : 1;
    if (a.foldedSize <= 8 && b.foldedSize <= 8) return a.foldedSize == b.foldedSize ? 0 : (a.foldedSize < b.foldedSize ? -1 : 1);
    return folded.substr(size_t(a.foldedAt), size_t(a.foldedSize))
        .compare(folded.substr(size_t(b.foldedAt), size_t(b.foldedSize)));
}

int Compare(const Prepared& a, const Prepared& b, SortMode mode)
{
    if (a.isText != b.isText) return a.isText ? 1 : -1;
    if (!a.isText) return Order(a.number, b.number);
    const int c = NoCase(mode) ? CompareNoCase(a.text, b.text) : QAnyStringView::compare(a.text, b.text, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The figure of a text (FigureValue).
std::optional<double> FigureOfText(QStringView text)
{
    QStringView t = text.trimmed();
    bool negative = false;
    if (t.size() >= 2 && t.startsWith(u'(') && t.endsWith(u')')) {
        negative = true;
        t = t.sliced(1, t.size() - 2).trimmed();
    }
    QString rewritten;                                                  // only when the figure must be rewritten to be read
    if (t.startsWith(u'-') && t.sliced(1).trimmed().startsWith(u'$')) { // "-$5"
        rewritten = u'-' + t.sliced(1).trimmed().sliced(1).toString();
        t = rewritten;
    } else if (t.startsWith(u'$')) {
        t = t.sliced(1);
    }
    if (t.contains(u',')) {
        rewritten = t.toString().remove(u',');
        t = rewritten;
    }
    // A letter first makes no figure ("inf" and "nan" would read as numbers): most texts end here.
    if (t.isEmpty() || t.front().isLetter()) return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value)) // "-inf" is a word here too
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace

std::optional<double> FigureValue(QAnyStringView text)
{
    return text.visit([](auto view) -> std::optional<double> {
        if constexpr (std::is_same_v<decltype(view), QStringView>) {
            return FigureOfText(view);
        } else {
            // A text whose first character other than a blank is a letter is no figure: most
            // one-byte texts end here without being written out as UTF-16.
            for (qsizetype i = 0; i < view.size(); ++i) {
                const char16_t c = Unit(view[i]);
                if (c >= 0x80 && std::is_same_v<decltype(view), QUtf8StringView>) break;
                if (QChar(c).isSpace()) continue;
                if (QChar(c).isLetter()) return std::nullopt;
                break;
            }
            return FigureOfText(QAnyStringView(view).toString());
        }
    });
}

SortKey::SortKey(double number)
{
    if (!std::isnan(number)) value_ = number;
}

SortKey::SortKey(QString text)
    : value_(std::move(text))
{}

double SortKey::Number() const
{
    const double* number = std::get_if<double>(&value_);
    return number ? *number : 0;
}

const QString& SortKey::Text() const
{
    static const QString none;
    const QString* text = std::get_if<QString>(&value_);
    return text ? *text : none;
}

int CompareCells(const SortCell& a, const SortCell& b, SortMode mode)
{
    return Compare(Prepare(a, mode), Prepare(b, mode), mode);
}

int CompareCells(const QString& a, const QString& b, SortMode mode) { return CompareCells(SortCell{a}, SortCell{b}, mode); }

std::vector<int> SortedRowOrder(int rows, int firstKey, int lastKey, SortMode mode,
                                const std::function<SortCell(int row, int col)>& cell)
{
    std::vector<int> order(size_t(std::max(rows, 0)));
    std::iota(order.begin(), order.end(), 0);
    if (firstKey > lastKey) std::swap(firstKey, lastKey);
    // Each key column is read once, when a comparison first needs it: most rows differ in the
    // first key, so the columns after it are seldom read at all.
    struct Column {
        std::vector<Prepared> cells;
        std::string folded; // the ASCII texts in lower case, for a sort without regard to case
    };
    std::vector<Column> columns(size_t(lastKey - firstKey + 1));
    const bool noCase = NoCase(mode);
    auto column = [&](size_t k) -> const Column& {
        Column& c = columns[k];
        if (c.cells.empty() && !order.empty()) {
            c.cells.reserve(order.size());
            for (int r = 0; r < rows; ++r) {
                Prepared p = Prepare(cell(r, firstKey + int(k)), mode);
                if (noCase && p.isText) FoldAscii(p, c.folded);
                c.cells.push_back(p);
            }
        }
        return c;
    };
    const int direction = Descending(mode) ? -1 : 1;
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        for (size_t k = 0; k < columns.size(); ++k) {
            const Column& col = column(k);
            const Prepared &a = col.cells[size_t(x)], &b = col.cells[size_t(y)];
            int c;
            if (a.foldedAt >= 0 && b.foldedAt >= 0)
                c = CompareFolded(a, b, col.folded);
            else
                c = Compare(a, b, mode);
            if (c != 0) return c * direction < 0;
        }
        return false;
    });
    return order;
}

std::vector<int> SortedRowOrder(const std::vector<QStringList>& rows, int firstKey, int lastKey, SortMode mode)
{
    return SortedRowOrder(int(rows.size()), firstKey, lastKey, mode, [&](int row, int col) {
        const QStringList& cells = rows[size_t(row)];
        return SortCell{col >= 0 && col < cells.size() ? QStringView(cells.at(col)) : QStringView()};
    });
}

std::vector<ColumnLayout> ParseHeaderLayout(const QString& layout)
{
    std::vector<ColumnLayout> columns;
    for (const QString& part : layout.split(u'|')) {
        ColumnLayout c;
        c.alignLeft = part.startsWith(u'<');
        c.title = c.alignLeft ? part.mid(1) : part;
        columns.push_back(c);
    }
    return columns;
}

} // namespace qf::grid
