// One row of the grid as it is kept: the texts in one buffer with the end of each cell, the keys
// by column, and the edits that rewrite the buffer (a text set, a cell moved, cells cut).
#include "platform/grid/rowcells.h"
#include <algorithm>

namespace qf::grid {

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
    for (int c = 0; c < cells; ++c) {
        text_ += texts.at(c);
        ends_.push_back(int(text_.size()));
    }
    for (int c = 0; c < std::min(int(keys.size()), columns); ++c)
        if (!keys[size_t(c)].IsEmpty()) keys_.emplace_back(c, keys[size_t(c)]);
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
        text_ += value;
        ends_.push_back(int(text_.size()));
        return;
    }
    const int from = start(col), length = ends_[size_t(col)] - from;
    text_.replace(from, length, value);
    const int grown = int(value.size()) - length;
    for (size_t c = size_t(col); c < ends_.size(); ++c) ends_[c] += grown;
}

const SortKey* RowCells::Key(int col) const
{
    for (const auto& [c, key] : keys_)
        if (c == col) return &key;
    return nullptr;
}

void RowCells::SetKey(int col, const SortKey& key)
{
    auto at = std::lower_bound(keys_.begin(), keys_.end(), col, [](const auto& k, int c) { return k.first < c; });
    const bool held = at != keys_.end() && at->first == col;
    if (key.IsEmpty()) {
        if (held) keys_.erase(at);
    } else if (held) {
        at->second = key;
    } else if (col >= 0) {
        keys_.insert(at, {col, key});
    }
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
    for (auto& [c, key] : keys_) c = MovedPlace(c, from, to);
    std::sort(keys_.begin(), keys_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

void RowCells::Truncate(int columns)
{
    columns = std::max(columns, 0);
    if (columns < Size()) {
        text_.truncate(start(columns));
        ends_.resize(size_t(columns));
    }
    std::erase_if(keys_, [&](const auto& k) { return k.first >= columns; });
}

} // namespace qf::grid
