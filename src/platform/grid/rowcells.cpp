// One row of the grid as it is kept: the texts in one buffer with the end of each cell, the number
// and text keys by column, the edits that rewrite the buffer (a text set, a cell moved, cells cut)
// and the building of a row cell by cell.
#include "platform/grid/rowcells.h"
#include <algorithm>
#include <cmath>

namespace qf::grid {

namespace {

template <typename Keys>
auto FindKey(Keys& keys, int col)
{
    return std::lower_bound(keys.begin(), keys.end(), col, [](const auto& k, int c) { return k.first < c; });
}

template <typename Keys>
void MoveKeys(Keys& keys, int from, int to)
{
    for (auto& [c, key] : keys) c = MovedPlace(c, from, to);
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

} // namespace

int MovedPlace(int col, int from, int to)
{
    if (col == from) return to;
    if (from < to && col > from && col <= to) return col - 1;
    if (from > to && col >= to && col < from) return col + 1;
    return col;
}

RowCells::RowCells(const QStringList& texts, const std::vector<SortKey>& keys, int columns)
{
    const int cells = std::clamp(int(texts.size()), 0, std::max(columns, 0));
    qsizetype length = 0;
    for (int c = 0; c < cells; ++c) length += texts.at(c).size();
    text_.reserve(length);
    ends_.reserve(size_t(cells));
    for (int c = 0; c < cells; ++c) AppendCell(texts.at(c));
    for (int c = 0; c < std::min(int(keys.size()), columns); ++c) SetKey(c, keys[size_t(c)]);
}

QStringView RowCells::Text(int col) const
{
    if (col < 0 || col >= Size()) return {};
    return QStringView(text_).sliced(start(col), ends_[size_t(col)] - start(col));
}

void RowCells::SetText(int col, QStringView text)
{
    if (col < 0) return;
    SetKey(col, SortKey());
    const QString value = text.toString(); // the text may be one of this row's own cells
    if (col >= Size()) {
        if (value.isEmpty()) return; // a cell not held already reads as ""
        ends_.resize(size_t(col), int(text_.size()));
        AppendCell(value);
        return;
    }
    const int from = start(col), length = ends_[size_t(col)] - from;
    text_.replace(from, length, value);
    const int grown = int(value.size()) - length;
    for (size_t c = size_t(col); c < ends_.size(); ++c) ends_[c] += grown;
}

const double* RowCells::number(int col) const
{
    const auto at = FindKey(numbers_, col);
    return at != numbers_.end() && at->first == col ? &at->second : nullptr;
}

const SortKey* RowCells::textKey(int col) const
{
    const auto at = FindKey(texts_, col);
    return at != texts_.end() && at->first == col ? &at->second : nullptr;
}

SortKey RowCells::Key(int col) const
{
    if (const double* n = number(col)) return *n;
    if (const SortKey* t = textKey(col)) return *t;
    return {};
}

void RowCells::SetKey(int col, const SortKey& key)
{
    if (col < 0) return;
    if (auto at = FindKey(numbers_, col); at != numbers_.end() && at->first == col) numbers_.erase(at);
    if (auto at = FindKey(texts_, col); at != texts_.end() && at->first == col) texts_.erase(at);
    if (key.IsNumber())
        numbers_.insert(FindKey(numbers_, col), {col, key.Number()});
    else if (key.IsText())
        texts_.insert(FindKey(texts_, col), {col, key});
}

SortCell RowCells::SortView(int col) const
{
    SortCell cell{Text(col), textKey(col)};
    if (const double* n = number(col)) cell.number = *n;
    return cell;
}

void RowCells::AppendCell(QStringView text)
{
    text_ += text;
    ends_.push_back(int(text_.size()));
}

void RowCells::AppendCell(QStringView text, double number)
{
    AppendCell(text);
    if (!std::isnan(number)) numbers_.emplace_back(Size() - 1, number);
}

void RowCells::Clear()
{
    text_.resize(0);
    ends_.clear();
    numbers_.clear();
    texts_.clear();
}

RowCells RowCells::Compact() const
{
    RowCells copy;
    copy.text_ = QString(text_.constData(), text_.size()); // a buffer of its own, of the text's size
    copy.ends_ = ends_;
    copy.numbers_ = numbers_;
    copy.texts_ = texts_;
    return copy;
}

void RowCells::MoveCell(int from, int to)
{
    if (from < 0 || to < 0 || from == to) return;
    const int cells = std::max(Size(), std::max(from, to) + 1);
    std::vector<int> cellAt(static_cast<size_t>(cells)); // the old cell at each new place
    for (int c = 0; c < cells; ++c) cellAt[size_t(MovedPlace(c, from, to))] = c;
    QString text;
    text.reserve(text_.size());
    std::vector<int> ends;
    ends.reserve(size_t(cells));
    for (int place = 0; place < cells; ++place) {
        text += Text(cellAt[size_t(place)]);
        ends.push_back(int(text.size()));
    }
    text_ = std::move(text);
    ends_ = std::move(ends);
    MoveKeys(numbers_, from, to);
    MoveKeys(texts_, from, to);
}

void RowCells::Truncate(int columns)
{
    columns = std::max(columns, 0);
    if (columns < Size()) {
        text_.truncate(start(columns));
        ends_.resize(size_t(columns));
    }
    std::erase_if(numbers_, [&](const auto& k) { return k.first >= columns; });
    std::erase_if(texts_, [&](const auto& k) { return k.first >= columns; });
}

} // namespace qf::grid
