// How the grid orders its rows: figures read from cell texts, the comparison of each sort mode,
// the stable order over the key columns, and the header layout text.
#include "platform/grid/cellorder.h"
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace qf::grid {

namespace {

bool Descending(SortMode mode)
{
    return mode == SortMode::GenericDescending || mode == SortMode::NumericDescending
           || mode == SortMode::TextNoCaseDescending;
}

int Sign(double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

QString CellOf(const QStringList& row, int col) { return col < row.size() ? row.at(col) : QString(); }

} // namespace

std::optional<double> FigureValue(const QString& text)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.size() >= 2 && t.startsWith(u'(') && t.endsWith(u')')) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    if (t.startsWith(u'-') && t.mid(1).trimmed().startsWith(u'$'))  // "-$5"
        t = u'-' + t.mid(1).trimmed().mid(1);
    else if (t.startsWith(u'$'))
        t = t.mid(1);
    t.remove(u',');
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value))  // "inf" and "nan" are words here, not figures
        return std::nullopt;
    return negative ? -value : value;
}

int CompareCells(const QString& a, const QString& b, SortMode mode)
{
    switch (mode) {
    case SortMode::NumericAscending:
    case SortMode::NumericDescending:
        return Sign(FigureValue(a).value_or(0) - FigureValue(b).value_or(0));
    case SortMode::TextNoCaseAscending:
    case SortMode::TextNoCaseDescending:
        return a.compare(b, Qt::CaseInsensitive);
    case SortMode::GenericAscending:
    case SortMode::GenericDescending:
        break;
    }
    const auto fa = FigureValue(a), fb = FigureValue(b);
    if (fa && fb)
        return Sign(*fa - *fb);
    if (fa != fb)  // exactly one is a figure: figures come first
        return fa ? -1 : 1;
    return a.compare(b, Qt::CaseSensitive);
}

std::vector<int> SortedRowOrder(const std::vector<QStringList>& rows, int firstKey, int lastKey, SortMode mode)
{
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    if (firstKey > lastKey)
        std::swap(firstKey, lastKey);
    const int direction = Descending(mode) ? -1 : 1;
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        for (int col = firstKey; col <= lastKey; ++col) {
            const int c = CompareCells(CellOf(rows[x], col), CellOf(rows[y], col), mode);
            if (c != 0)
                return c * direction < 0;
        }
        return false;
    });
    return order;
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
