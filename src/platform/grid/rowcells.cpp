// One row of the grid as it is kept: the texts in one buffer (Latin-1 until a character needs
// more) with the end of each cell, the number and text keys by column, the edits that rewrite the
// buffer (a text set, a cell moved, cells cut) and the building of a row cell by cell.
#include "platform/grid/rowcells.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

namespace qf::grid {

namespace {

// Gives the first entry whose column is not below `col`, which may be the end or a later column,
// so a caller looking for a key must also compare `first`. The same position is where an insert
// keeps the keys ascending.
template <typename Keys>
auto FindKey(Keys&& keys, int col)
{
    return std::lower_bound(keys.begin(), keys.end(), col, [](const auto& k, int c) { return k.first < c; });
}

// The keys are renumbered and then sorted again, since the moved key can jump past others: with
// keys at 1 and 3, moving cell 3 to place 0 gives 2 and 0. No two keys end up on one column,
// because MovedPlace gives each old place a new place of its own.
template <typename Keys>
void MoveKeys(Keys& keys, int from, int to)
{
    for (auto& k : keys) k.first = MovedPlace(k.first, from, to);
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
        // The cast goes through unsigned char because a plain char may be signed: 0xE9 would then
        // widen to 0xFFE9 instead of 0x00E9.
        const char16_t unit = static_cast<unsigned char>(text[i].toLatin1());
        std::memcpy(out.data() + at + size_t(i) * 2, &unit, 2);
    }
}

// The flags beside the count in the first word of a row's written value texts: texts of two
// bytes a character, and ends of four bytes.
constexpr quint32 kWideFlag = 0x80000000u, kLongEndsFlag = 0x40000000u;

// End `i` of the written value texts, in ends of two or four bytes from `at`.
template <typename End>
End ReadEnd(const char* at, size_t i)
{
    End e;
    std::memcpy(&e, at + i * sizeof(End), sizeof(End));
    return e;
}
template <typename End>
void WriteEnd(char* at, size_t i, quint32 end)
{
    const End e = End(end);
    std::memcpy(at + i * sizeof(End), &e, sizeof(End));
}

// Value cells are kept from their column and kind while they fit the room they have.
constexpr int kValueColumns = 1 << 23, kValueKinds = 1 << 8;

} // namespace

bool IsAscii(QUtf8StringView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Moving 1 to 3 sends 1 to 3, 2 to 1 and 3 to 2, while 0 and 4 stay where they are. MoveCell and
// MoveKeys both go through this mapping, so texts and keys stay on the same columns.
int MovedPlace(int col, int from, int to)
{
    if (col == from) return to;
    if (from < to && col > from && col <= to) return col - 1;
    if (from > to && col >= to && col < from) return col + 1;
    return col;
}

RowCells::RowCells(const QStringList& texts, const std::vector<SortKey>& keys, int columns)
{
    // Fewer texts than `columns` give a row of fewer cells, and a negative `columns` gives none.
    const int cells = std::clamp(int(texts.size()), 0, std::max(columns, 0));
    qsizetype length = 0;
    for (int c = 0; c < cells; ++c) length += texts.at(c).size();
    Building& b = edit();
    b.text.reserve(size_t(length));
    b.ends.reserve(size_t(cells));
    for (int c = 0; c < cells; ++c) AppendCell(texts.at(c));
    // Bounded by `columns` and not by the cells held, so a key can stand on a column past the last
    // text.
    for (int c = 0; c < std::min(int(keys.size()), columns); ++c) SetKey(c, keys[size_t(c)]);
}

std::unique_ptr<RowCells::TextKeys> RowCells::copyKeys() const
{
    return texts_ ? std::make_unique<TextKeys>(*texts_) : nullptr;
}

// A Building and the text keys are copied in full, since each row changes its own; the two blocks
// only gain a holder.
RowCells::RowCells(const RowCells& other)
    : build_(other.build_ ? std::make_unique<Building>(*other.build_) : nullptr), texts_(other.copyKeys()),
      packed_(other.packed_), formatter_(other.formatter_), written_(other.written_)
{
}

RowCells& RowCells::operator=(const RowCells& other)
{
    // The copy is complete before this row gives up anything, so an allocation that throws leaves
    // the row as it was.
    if (this != &other) *this = RowCells(other);
    return *this;
}

// Head and bytes come from one raw allocation, with the head constructed in place and the count
// starting at 1 for this object. The destructor must therefore end the head and free the memory by
// hand.
SharedBlock::SharedBlock(size_t bytes, quint32 word)
    : head_(new (::operator new(sizeof(Head) + bytes)) Head{{1}, word})
{
}

SharedBlock::SharedBlock(const SharedBlock& other) noexcept : head_(other.head_)
{
    // Relaxed order is enough here: the block cannot go away meanwhile, because `other` holds it.
    if (head_) head_->holders.fetch_add(1, std::memory_order_relaxed);
}

SharedBlock::~SharedBlock()
{
    // fetch_sub returns the count before the subtraction, so 1 means this was the last holder. The
    // acquire and release order makes what other holders did with the block happen before it is
    // freed.
    if (head_ && head_->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        head_->~Head();
        ::operator delete(head_);
    }
}

// A compacted row's block: its word the count of its cells; its bytes this header, its number
// keys, its value cells, the ends of its cells and its text bytes, one after another.
struct RowCells::PackedHeader {
    quint32 numbers, values, textBytes;
    bool wide;
};
// Three words and a bool, padded to 16 bytes; the static_assert in header() ties this number to
// the struct. The offsets in ends(), numbers(), values() and bytes() and the writing in Compact
// all count from it and must change together.
constexpr size_t kPackedHeader = 16;

const RowCells::PackedHeader& RowCells::header() const
{
    static_assert(sizeof(PackedHeader) == kPackedHeader);
    return *reinterpret_cast<const PackedHeader*>(packed_.Bytes());
}

std::span<const quint32> RowCells::ends() const
{
    // The block is asked first, and a row with neither block nor Building reads as having no
    // cells. The other readers below choose in the same way.
    if (!packed_) return build_ ? std::span<const quint32>(build_->ends) : std::span<const quint32>();
    const PackedHeader& h = header();
    const char* at = packed_.Bytes() + kPackedHeader + h.numbers * sizeof(NumberKey) + h.values * sizeof(ValueCell);
    return {reinterpret_cast<const quint32*>(at), packed_.Word()};
}

std::span<const RowCells::NumberKey> RowCells::numbers() const
{
    if (!packed_) return build_ ? std::span<const NumberKey>(build_->numbers) : std::span<const NumberKey>();
    return {reinterpret_cast<const NumberKey*>(packed_.Bytes() + kPackedHeader), header().numbers};
}

std::span<const RowCells::ValueCell> RowCells::values() const
{
    if (!packed_) return build_ ? std::span<const ValueCell>(build_->values) : std::span<const ValueCell>();
    const char* at = packed_.Bytes() + kPackedHeader + header().numbers * sizeof(NumberKey);
    return {reinterpret_cast<const ValueCell*>(at), header().values};
}

std::string_view RowCells::bytes() const
{
    if (!packed_) return build_ ? std::string_view(build_->text) : std::string_view();
    const PackedHeader& h = header();
    // With 2 number keys, 1 value cell and 5 cells, the ends start at 16 + 24 + 12 = 52 and the
    // text at 52 + 20 = 72. What comes before the text is a multiple of four bytes, so two-byte
    // characters are aligned.
    const char* at = packed_.Bytes() + kPackedHeader + h.numbers * sizeof(NumberKey) + h.values * sizeof(ValueCell) +
        packed_.Word() * sizeof(quint32);
    return {at, h.textBytes};
}

bool RowCells::wide() const
{
    if (packed_) return header().wide;
    return build_ && build_->wide;
}

RowCells::Building& RowCells::edit()
{
    if (build_) return *build_;
    auto b = std::make_unique<Building>();
    if (packed_) {
        // These spans point into the block, so everything is copied out before packed_ lets go of
        // it. Other rows holding the same block are not affected, because the edits go to the
        // copy.
        const std::span<const quint32> e = ends();
        const std::span<const NumberKey> n = numbers();
        const std::span<const ValueCell> v = values();
        b->text.assign(bytes());
        b->wide = wide();
        b->ends.assign(e.begin(), e.end());
        b->numbers.assign(n.begin(), n.end());
        b->values.assign(v.begin(), v.end());
        packed_ = SharedBlock();
    }
    build_ = std::move(b);
    return *build_;
}

QAnyStringView RowCells::Text(int col) const
{
    if (col < 0 || col >= Size()) return {};
    // A value cell has an empty stretch in the row's own buffer, so its text has to come from
    // written_, indexed by its place among the value cells and not by its column.
    if (const int v = valueAt(col); v >= 0) {
        if (!written_) writeValueTexts();
        const quint32 word = written_.Word();
        const bool longEnds = word & kLongEndsFlag;
        // Without the flags the word is the count: 0x80000003 means three texts of two bytes a
        // character, with short ends, so the characters begin 6 bytes in.
        const size_t count = word & ~(kWideFlag | kLongEndsFlag);
        // written_ is mutable and so not const even here; as_const picks the read-only Bytes().
        const char* at = std::as_const(written_).Bytes();
        const auto end = [&](size_t i) {
            if (longEnds) return int(ReadEnd<quint32>(at, i));
            return int(ReadEnd<quint16>(at, i));
        };
        // Ends count characters: with ends 3 and 7, the value cell of index 1 starts at 3 and is 4
        // long.
        const int from = v == 0 ? 0 : end(size_t(v - 1)), size = end(size_t(v)) - from;
        const char* text = at + count * (longEnds ? 4 : 2);
        if (word & kWideFlag) return QStringView(reinterpret_cast<const char16_t*>(text) + from, size);
        return QLatin1StringView(text + from, size);
    }
    const int from = start(col), size = int(ends()[size_t(col)]) - from;
    if (wide()) return QStringView(reinterpret_cast<const char16_t*>(bytes().data()) + from, size);
    return QLatin1StringView(bytes().data() + from, size);
}

void RowCells::writeValueTexts() const
{
    QString all;
    const std::span<const ValueCell> cells = values();
    const size_t count = cells.size();
    std::vector<quint32> ends;
    ends.reserve(count);
    for (const ValueCell& c : cells) {
        // Without a formatter the text is empty, but its end is still recorded, so the ends stay
        // in step with values().
        if (formatter_) all += formatter_->Text(int(c.col), int(c.kind), c.value);
        ends.push_back(quint32(all.size()));
    }
    // One character beyond Latin-1 makes all of these texts wide, whatever the width of the row's
    // own buffer. The last end is the total length, so a total of up to 65535 characters lets
    // every end fit in two bytes.
    const bool wide = !FitsLatin1(all), longEnds = all.size() > 0xffff;
    const size_t endBytes = count * (longEnds ? 4 : 2), textBytes = size_t(all.size()) * (wide ? 2 : 1);
    SharedBlock block(endBytes + textBytes, quint32(count) | (wide ? kWideFlag : 0) | (longEnds ? kLongEndsFlag : 0));
    char* at = block.Bytes();
    for (size_t i = 0; i < count; ++i) {
        if (longEnds)
            WriteEnd<quint32>(at, i, ends[i]);
        else
            WriteEnd<quint16>(at, i, ends[i]);
    }
    char* text = at + endBytes;
    if (wide)
        std::memcpy(text, all.utf16(), textBytes);
    else
        for (qsizetype i = 0; i < all.size(); ++i) text[i] = char(all[i].unicode());
    // Stored only once it is completely written, as copies of the row may share the block from
    // then on.
    written_ = std::move(block);
}

// The ends need no change, because they count characters and not bytes.
void RowCells::widen(Building& b)
{
    if (b.wide) return;
    std::string wide;
    wide.reserve(b.text.size() * 2);
    AppendWidened(wide, QLatin1StringView(b.text.data(), qsizetype(b.text.size())));
    b.text = std::move(wide);
    b.wide = true;
}

void RowCells::AppendText(QAnyStringView text)
{
    // Called even for an empty text, so a Building exists afterwards; SetText relies on that for
    // its `piece`.
    Building& b = edit();
    text.visit([this, &b](auto view) {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QLatin1StringView>) {
            if (b.wide)
                AppendWidened(b.text, view);
            else
                b.text.append(view.data(), size_t(view.size()));
        } else if constexpr (std::is_same_v<View, QStringView>) {
            if (!b.wide && FitsLatin1(view)) {
                const size_t at = b.text.size();
                b.text.resize(at + size_t(view.size()));
                for (qsizetype i = 0; i < view.size(); ++i) b.text[at + size_t(i)] = char(view[i].unicode());
                return;
            }
            // Reached when the row is already wide, where this does nothing, or when the text has
            // a character beyond Latin-1. From here on every text is stored in two bytes a
            // character.
            widen(b);
            b.text.append(reinterpret_cast<const char*>(view.utf16()), size_t(view.size()) * 2);
        } else if (IsAscii(view)) { // UTF-8: its ASCII texts are Latin-1 already
            AppendText(QLatin1StringView(reinterpret_cast<const char*>(view.data()), view.size()));
        } else {
            AppendText(view.toString());
        }
    });
}

void RowCells::EndCell(double number)
{
    Building& b = edit();
    b.ends.push_back(quint32(length()));
    // The end was pushed first, so Size() - 1 is the cell just closed. Cells are closed in column
    // order, which lets the key go at the back without a search.
    if (!std::isnan(number)) b.numbers.push_back({Size() - 1, number});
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
    // Texts already written came from the previous formatter, so they are dropped and written anew
    // at the next read.
    written_ = SharedBlock();
}

void RowCells::AppendValueCell(int kind, double value, double number, bool keyIsValue)
{
    // Column and kind must fit bit fields of 23 and 8 bits: a kind of 256 would be kept as 0. Such
    // a cell is formatted at once and appended as ordinary text.
    if (Size() >= kValueColumns || kind < 0 || kind >= kValueKinds) {
        AppendCell(formatter_ ? formatter_->Text(Size(), kind, value) : QString(), keyIsValue ? value : number);
        return;
    }
    Building& b = edit();
    ValueCell cell;
    cell.value = value;
    // Taken before the end is pushed, while Size() is still the column of the new cell.
    cell.col = quint32(Size());
    cell.kind = quint32(kind);
    cell.keyIsValue = keyIsValue;
    b.values.push_back(cell);
    b.ends.push_back(quint32(length()));
    // With keyIsValue the key is not stored a second time; number() reads it from the value cell.
    if (!keyIsValue && !std::isnan(number)) b.numbers.push_back({Size() - 1, number});
    // The block holds texts for the earlier value cells only, so it would be one short.
    written_ = SharedBlock();
}

// Builds an ordinary row beside this one and then replaces it, since Text() and number() must read
// the old cells until the last is copied. The new row has no formatter, so one must be set again
// before value cells are appended. References into the old Building do not outlive this call,
// which is why the edits take theirs afterwards.
void RowCells::writeValues()
{
    if (values().empty()) return;
    RowCells plain;
    Building& p = plain.edit();
    p.text.reserve(bytes().size() + values().size() * 16);
    p.ends.reserve(ends().size());
    for (int c = 0; c < Size(); ++c) plain.AppendCell(Text(c));
    for (int c = 0; c < Size(); ++c)
        if (const std::optional<double> n = number(c)) p.numbers.push_back({c, *n});
    plain.texts_ = std::move(texts_);
    *this = std::move(plain);
}

void RowCells::AppendCell(QAnyStringView text)
{
    AppendText(text);
    edit().ends.push_back(quint32(length()));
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
    Building& added = *piece.build_;
    writeValues();
    SetKey(col, SortKey());
    Building& b = edit();
    // Both buffers must have the same width before their bytes are joined, so whichever is narrow
    // is widened. The row stays wide even if its only wide text is the one replaced.
    if (added.wide) widen(b);
    if (b.wide) widen(added);
    const int size = piece.length();
    if (col >= Size()) {
        if (size == 0) return; // a cell not held already reads as ""
        // The cells between the last one held and `col` get the current length as their end, which
        // makes them empty.
        b.ends.resize(size_t(col), quint32(length()));
        b.text += added.text;
        b.ends.push_back(quint32(length()));
        return;
    }
    const size_t unit = b.wide ? 2 : 1;
    const int from = start(col), old = int(b.ends[size_t(col)]) - from;
    b.text.replace(size_t(from) * unit, size_t(old) * unit, added.text);
    // With ends 3, 7, 9 and a text of 6 put in cell 1, the old 4 characters grow by 2 and the ends
    // become 3, 9, 11. The difference is signed, as a shorter text moves the ends back.
    const int grown = size - old;
    for (size_t c = size_t(col); c < b.ends.size(); ++c) b.ends[c] = quint32(int(b.ends[c]) + grown);
}

std::optional<double> RowCells::number(int col) const
{
    const std::span<const NumberKey> keys = numbers();
    const auto at = FindKey(keys, col);
    // The keys are read as values: a reference to a double of a packed key may not stand on 8 bytes.
    if (at != keys.end() && at->first == col) return double(at->second);
    const int v = valueAt(col);
    if (v >= 0 && values()[size_t(v)].keyIsValue) return double(values()[size_t(v)].value);
    return std::nullopt;
}

const SortKey* RowCells::textKey(int col) const
{
    if (!texts_) return nullptr;
    const auto at = FindKey(*texts_, col);
    return at != texts_->end() && at->first == col ? &at->second : nullptr;
}

SortKey RowCells::Key(int col) const
{
    if (const std::optional<double> n = number(col)) return *n;
    if (const SortKey* t = textKey(col)) return *t;
    return {};
}

void RowCells::SetKey(int col, const SortKey& key)
{
    if (col < 0) return;
    // A key kept inside a value cell could not be erased from `numbers`, so such cells are written
    // out first. Both lists are then cleared of the column before the new key goes in, which keeps
    // a number and a text key from standing there together.
    writeValues();
    std::vector<NumberKey>& numbers = edit().numbers;
    if (auto at = FindKey(numbers, col); at != numbers.end() && at->first == col) numbers.erase(at);
    if (texts_)
        if (auto at = FindKey(*texts_, col); at != texts_->end() && at->first == col) texts_->erase(at);
    if (key.IsNumber()) {
        numbers.insert(FindKey(numbers, col), {col, key.Number()});
    } else if (key.IsText()) {
        if (!texts_) texts_ = std::make_unique<TextKeys>();
        texts_->insert(FindKey(*texts_, col), {col, key});
    }
}

SortCell RowCells::SortView(int col) const
{
    // A cell with a number key is compared as that number, so its text is not needed (nor
    // written, for a value cell).
    if (const std::optional<double> n = number(col)) return SortCell{{}, textKey(col), n};
    return SortCell{Text(col), textKey(col)};
}

void RowCells::Clear()
{
    if (build_) {
        build_->text.clear();
        build_->wide = false;
        build_->ends.clear();
        build_->numbers.clear();
        build_->values.clear();
    }
    texts_.reset();
    packed_ = SharedBlock();
    // A row reused after this needs its formatter set again before its next value cells.
    formatter_.reset();
    written_ = SharedBlock();
}

RowCells RowCells::Compact() const
{
    const std::span<const NumberKey> keys = numbers();
    const std::span<const ValueCell> cells = values();
    const std::span<const quint32> ends = this->ends();
    const std::string_view text = bytes();
    const size_t endsAt = kPackedHeader + keys.size_bytes() + cells.size_bytes();
    // The sizes are known before anything is written, so one allocation holds the row; the order
    // of the writes below must match the offsets the readers work out.
    SharedBlock block(endsAt + ends.size_bytes() + text.size(), quint32(ends.size()));
    char* base = block.Bytes();
    new (base) PackedHeader{quint32(keys.size()), quint32(cells.size()), quint32(text.size()), wide()};
    std::uninitialized_copy(keys.begin(), keys.end(), reinterpret_cast<NumberKey*>(base + kPackedHeader));
    std::uninitialized_copy(cells.begin(), cells.end(), reinterpret_cast<ValueCell*>(base + kPackedHeader + keys.size_bytes()));
    std::uninitialized_copy(ends.begin(), ends.end(), reinterpret_cast<quint32*>(base + endsAt));
    std::copy(text.begin(), text.end(), base + endsAt + ends.size_bytes());
    RowCells copy;
    copy.packed_ = std::move(block);
    copy.texts_ = copyKeys();
    copy.formatter_ = formatter_;
    // Value texts already formatted are shared with the compacted row and need not be written
    // again.
    copy.written_ = written_;
    return copy;
}

void RowCells::MoveCell(int from, int to)
{
    if (from < 0 || to < 0 || from == to) return;
    writeValues();
    Building& b = edit();
    // Either place may lie past the last cell held; the row then grows to include both, with empty
    // cells in the gap.
    const int cells = std::max(Size(), std::max(from, to) + 1);
    std::vector<int> cellAt(static_cast<size_t>(cells)); // the old cell at each new place
    // MovedPlace maps old to new, and this turns it round so the text can be rebuilt from left to
    // right: moving 0 to 2 among three cells gives 1, 2, 0.
    for (int c = 0; c < cells; ++c) cellAt[size_t(MovedPlace(c, from, to))] = c;
    const size_t unit = b.wide ? 2 : 1;
    std::string text;
    text.reserve(b.text.size());
    std::vector<quint32> ends;
    ends.reserve(size_t(cells));
    for (int place = 0; place < cells; ++place) {
        const int c = cellAt[size_t(place)];
        // Size(), start() and b.ends still describe the old row here, which is why the new ends
        // are collected apart and put in only after the loop.
        if (c < Size()) text.append(b.text, size_t(start(c)) * unit, size_t(int(b.ends[size_t(c)]) - start(c)) * unit);
        ends.push_back(quint32(text.size() / unit));
    }
    b.text = std::move(text);
    b.ends = std::move(ends);
    MoveKeys(b.numbers, from, to);
    if (texts_) MoveKeys(*texts_, from, to);
}

void RowCells::Truncate(int columns)
{
    columns = std::max(columns, 0);
    writeValues();
    Building& b = edit();
    if (columns < Size()) {
        // start(columns) is where the last kept cell ends, in characters, so it is doubled for a
        // wide buffer; with no columns left it is 0.
        b.text.resize(size_t(start(columns)) * (b.wide ? 2 : 1));
        b.ends.resize(size_t(columns));
    }
    // Done even when no cell was cut, because keys can stand on columns past the last cell.
    std::erase_if(b.numbers, [&](const auto& k) { return k.first >= columns; });
    if (texts_) std::erase_if(*texts_, [&](const auto& k) { return k.first >= columns; });
}

} // namespace qf::grid
