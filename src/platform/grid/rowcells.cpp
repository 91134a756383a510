// One row of the grid as it is kept: the texts in one buffer (Latin-1 until a character needs
// more) with the end of each cell, the number and text keys by column, the edits that rewrite the
// buffer (a text set, a cell moved, cells cut) and the building of a row cell by cell.
#include "platform/grid/rowcells.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace qf::grid {

namespace {

template <typename Keys>
auto FindKey(Keys&& keys, int col)
{
    return std::lower_bound(keys.begin(), keys.end(), col, [](const auto& k, int c) { return k.first < c; });
}

template <typename Keys>
void MoveKeys(Keys& keys, int from, int to)
{
    for (auto& [c, key] : keys) c = MovedPlace(c, from, to);
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

bool FitsLatin1(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
}

// Latin-1 characters appended to a buffer of two bytes a character.
void AppendWidened(std::string& out, QLatin1StringView text)
{
    const size_t at = out.size();
    out.resize(at + size_t(text.size()) * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = static_cast<unsigned char>(text[i].toLatin1());
        std::memcpy(out.data() + at + size_t(i) * 2, &unit, 2);
    }
}

} // namespace

// The texts of a row's value cells once written: where each ends, in characters, and the texts one
// after another, one byte a character while they fit Latin-1, else two.
struct RowCells::WrittenCells {
    std::vector<quint32> ends;
    std::string text;
    bool wide = false;
};

bool IsAscii(QUtf8StringView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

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
    text_.reserve(size_t(length));
    ends_.reserve(size_t(cells));
    for (int c = 0; c < cells; ++c) AppendCell(texts.at(c));
    for (int c = 0; c < std::min(int(keys.size()), columns); ++c) SetKey(c, keys[size_t(c)]);
}

// A compacted row's block: this header, its number keys, its value cells, the ends of its cells
// and its text bytes, one after another.
constexpr size_t kPackedHeader = 24; // the header's room, keeping the keys after it on 8 bytes

struct RowCells::PackedHeader {
    quint32 cells, numbers, values, textBytes;
    bool wide;
};

const RowCells::PackedHeader& RowCells::header() const
{
    static_assert(sizeof(PackedHeader) <= kPackedHeader);
    return *reinterpret_cast<const PackedHeader*>(packed_.get());
}

std::span<const quint32> RowCells::ends() const
{
    if (!packed_) return ends_;
    const PackedHeader& h = header();
    const char* at = reinterpret_cast<const char*>(packed_.get()) + kPackedHeader + h.numbers * sizeof(NumberKey) +
        h.values * sizeof(ValueCell);
    return {reinterpret_cast<const quint32*>(at), h.cells};
}

std::span<const RowCells::NumberKey> RowCells::numbers() const
{
    if (!packed_) return numbers_;
    return {reinterpret_cast<const NumberKey*>(reinterpret_cast<const char*>(packed_.get()) + kPackedHeader), header().numbers};
}

std::span<const RowCells::ValueCell> RowCells::values() const
{
    if (!packed_) return values_;
    const char* at = reinterpret_cast<const char*>(packed_.get()) + kPackedHeader + header().numbers * sizeof(NumberKey);
    return {reinterpret_cast<const ValueCell*>(at), header().values};
}

std::string_view RowCells::bytes() const
{
    if (!packed_) return text_;
    const PackedHeader& h = header();
    const char* at = reinterpret_cast<const char*>(packed_.get()) + kPackedHeader + h.numbers * sizeof(NumberKey) +
        h.values * sizeof(ValueCell) + h.cells * sizeof(quint32);
    return {at, h.textBytes};
}

bool RowCells::wide() const { return packed_ ? header().wide : wide_; }

void RowCells::unpack()
{
    if (!packed_) return;
    const std::span<const quint32> e = ends();
    const std::span<const NumberKey> n = numbers();
    const std::span<const ValueCell> v = values();
    text_.assign(bytes());
    wide_ = wide();
    ends_.assign(e.begin(), e.end());
    numbers_.assign(n.begin(), n.end());
    values_.assign(v.begin(), v.end());
    packed_.reset();
}

QAnyStringView RowCells::Text(int col) const
{
    if (col < 0 || col >= Size()) return {};
    if (const int v = valueAt(col); v >= 0) {
        if (!written_) {
            QString all;
            std::vector<quint32> ends;
            ends.reserve(values().size());
            for (const ValueCell& c : values()) {
                if (formatter_) all += formatter_->Text(int(c.col), c.kind, c.value);
                ends.push_back(quint32(all.size()));
            }
            auto written = std::make_shared<WrittenCells>();
            written->ends = std::move(ends);
            written->wide = !FitsLatin1(all);
            if (written->wide)
                written->text.assign(reinterpret_cast<const char*>(all.utf16()), size_t(all.size()) * 2);
            else
                written->text = all.toLatin1().toStdString();
            written_ = std::move(written);
        }
        const WrittenCells& w = *written_;
        const int from = v == 0 ? 0 : int(w.ends[size_t(v - 1)]), size = int(w.ends[size_t(v)]) - from;
        if (w.wide) return QStringView(reinterpret_cast<const char16_t*>(w.text.data()) + from, size);
        return QLatin1StringView(w.text.data() + from, size);
    }
    const int from = start(col), size = int(ends()[size_t(col)]) - from;
    if (wide()) return QStringView(reinterpret_cast<const char16_t*>(bytes().data()) + from, size);
    return QLatin1StringView(bytes().data() + from, size);
}

void RowCells::widen()
{
    if (wide_) return;
    std::string wide;
    wide.reserve(text_.size() * 2);
    AppendWidened(wide, QLatin1StringView(text_.data(), qsizetype(text_.size())));
    text_ = std::move(wide);
    wide_ = true;
}

void RowCells::AppendText(QAnyStringView text)
{
    unpack();
    text.visit([this](auto view) {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QLatin1StringView>) {
            if (wide_)
                AppendWidened(text_, view);
            else
                text_.append(view.data(), size_t(view.size()));
        } else if constexpr (std::is_same_v<View, QStringView>) {
            if (!wide_ && FitsLatin1(view)) {
                const size_t at = text_.size();
                text_.resize(at + size_t(view.size()));
                for (qsizetype i = 0; i < view.size(); ++i) text_[at + size_t(i)] = char(view[i].unicode());
                return;
            }
            widen();
            text_.append(reinterpret_cast<const char*>(view.utf16()), size_t(view.size()) * 2);
        } else if (IsAscii(view)) { // UTF-8: its ASCII texts are Latin-1 already
            AppendText(QLatin1StringView(reinterpret_cast<const char*>(view.data()), view.size()));
        } else {
            AppendText(view.toString());
        }
    });
}

void RowCells::EndCell(double number)
{
    unpack();
    ends_.push_back(quint32(length()));
    if (!std::isnan(number)) numbers_.emplace_back(Size() - 1, number);
}

int RowCells::valueAt(int col) const
{
    const std::span<const ValueCell> cells = values();
    const auto at = std::lower_bound(cells.begin(), cells.end(), col, [](const ValueCell& v, int c) { return int(v.col) < c; });
    return at != cells.end() && int(at->col) == col ? int(at - cells.begin()) : -1;
}

void RowCells::SetFormatter(std::shared_ptr<const CellFormatter> formatter)
{
    formatter_ = std::move(formatter);
    written_.reset();
}

void RowCells::AppendValueCell(int kind, double value, double number, bool keyIsValue)
{
    unpack();
    values_.push_back({quint32(Size()), quint8(kind), keyIsValue, value});
    ends_.push_back(quint32(length()));
    if (!keyIsValue && !std::isnan(number)) numbers_.emplace_back(Size() - 1, number);
    written_.reset();
}

void RowCells::writeValues()
{
    if (values().empty()) return;
    RowCells plain;
    plain.text_.reserve(bytes().size() + values().size() * 16);
    plain.ends_.reserve(ends().size());
    for (int c = 0; c < Size(); ++c) plain.AppendCell(Text(c));
    for (int c = 0; c < Size(); ++c)
        if (const double* n = number(c)) plain.numbers_.emplace_back(c, *n);
    plain.texts_ = texts_;
    *this = std::move(plain);
}

void RowCells::AppendCell(QAnyStringView text)
{
    AppendText(text);
    ends_.push_back(quint32(length()));
}

void RowCells::AppendCell(QAnyStringView text, double number)
{
    AppendText(text);
    EndCell(number);
}

void RowCells::SetText(int col, QAnyStringView text)
{
    if (col < 0) return;
    // The text may be one of this row's own cells: it is written into a buffer of its own first.
    RowCells piece;
    piece.AppendText(text);
    writeValues();
    unpack();
    SetKey(col, SortKey());
    if (piece.wide_) widen();
    if (wide_) piece.widen();
    const int size = piece.length();
    if (col >= Size()) {
        if (size == 0) return; // a cell not held already reads as ""
        ends_.resize(size_t(col), quint32(length()));
        text_ += piece.text_;
        ends_.push_back(quint32(length()));
        return;
    }
    const size_t unit = wide_ ? 2 : 1;
    const int from = start(col), old = int(ends_[size_t(col)]) - from;
    text_.replace(size_t(from) * unit, size_t(old) * unit, piece.text_);
    const int grown = size - old;
    for (size_t c = size_t(col); c < ends_.size(); ++c) ends_[c] = quint32(int(ends_[c]) + grown);
}

const double* RowCells::number(int col) const
{
    const std::span<const NumberKey> keys = numbers();
    const auto at = FindKey(keys, col);
    if (at != keys.end() && at->first == col) return &at->second;
    const int v = valueAt(col);
    return v >= 0 && values()[size_t(v)].keyIsValue ? &values()[size_t(v)].value : nullptr;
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
    writeValues();
    unpack();
    if (auto at = FindKey(numbers_, col); at != numbers_.end() && at->first == col) numbers_.erase(at);
    if (auto at = FindKey(texts_, col); at != texts_.end() && at->first == col) texts_.erase(at);
    if (key.IsNumber())
        numbers_.insert(FindKey(numbers_, col), {col, key.Number()});
    else if (key.IsText())
        texts_.insert(FindKey(texts_, col), {col, key});
}

SortCell RowCells::SortView(int col) const
{
    // A cell with a number key is compared as that number, so its text is not needed (nor
    // written, for a value cell).
    if (const double* n = number(col)) return SortCell{{}, textKey(col), *n};
    return SortCell{Text(col), textKey(col)};
}

void RowCells::Clear()
{
    text_.clear();
    wide_ = false;
    ends_.clear();
    numbers_.clear();
    texts_.clear();
    values_.clear();
    packed_.reset();
    formatter_.reset();
    written_.reset();
}

RowCells RowCells::Compact() const
{
    const std::span<const NumberKey> keys = numbers();
    const std::span<const ValueCell> cells = values();
    const std::span<const quint32> ends = this->ends();
    const std::string_view text = bytes();
    const size_t endsAt = kPackedHeader + keys.size_bytes() + cells.size_bytes();
    const size_t total = endsAt + ends.size_bytes() + text.size();
    auto block = std::make_shared_for_overwrite<double[]>((total + sizeof(double) - 1) / sizeof(double));
    char* base = reinterpret_cast<char*>(block.get());
    new (base) PackedHeader{quint32(ends.size()), quint32(keys.size()), quint32(cells.size()), quint32(text.size()), wide()};
    std::uninitialized_copy(keys.begin(), keys.end(), reinterpret_cast<NumberKey*>(base + kPackedHeader));
    std::uninitialized_copy(cells.begin(), cells.end(), reinterpret_cast<ValueCell*>(base + kPackedHeader + keys.size_bytes()));
    std::uninitialized_copy(ends.begin(), ends.end(), reinterpret_cast<quint32*>(base + endsAt));
    std::copy(text.begin(), text.end(), base + endsAt + ends.size_bytes());
    RowCells copy;
    copy.packed_ = std::move(block);
    copy.texts_ = texts_;
    copy.formatter_ = formatter_;
    copy.written_ = written_;
    return copy;
}

void RowCells::MoveCell(int from, int to)
{
    if (from < 0 || to < 0 || from == to) return;
    writeValues();
    unpack();
    const int cells = std::max(Size(), std::max(from, to) + 1);
    std::vector<int> cellAt(static_cast<size_t>(cells)); // the old cell at each new place
    for (int c = 0; c < cells; ++c) cellAt[size_t(MovedPlace(c, from, to))] = c;
    const size_t unit = wide_ ? 2 : 1;
    std::string text;
    text.reserve(text_.size());
    std::vector<quint32> ends;
    ends.reserve(size_t(cells));
    for (int place = 0; place < cells; ++place) {
        const int c = cellAt[size_t(place)];
        if (c < Size()) text.append(text_, size_t(start(c)) * unit, size_t(int(ends_[size_t(c)]) - start(c)) * unit);
        ends.push_back(quint32(text.size() / unit));
    }
    text_ = std::move(text);
    ends_ = std::move(ends);
    MoveKeys(numbers_, from, to);
    MoveKeys(texts_, from, to);
}

void RowCells::Truncate(int columns)
{
    columns = std::max(columns, 0);
    writeValues();
    unpack();
    if (columns < Size()) {
        text_.resize(size_t(start(columns)) * (wide_ ? 2 : 1));
        ends_.resize(size_t(columns));
    }
    std::erase_if(numbers_, [&](const auto& k) { return k.first >= columns; });
    std::erase_if(texts_, [&](const auto& k) { return k.first >= columns; });
}

} // namespace qf::grid
