// The text order and pattern matching of the database layer: letter case is ignored (also for accented
// letters), accents order right after their base letter, and LIKE follows the engine's pattern rules.
#include "platform/jet/internal.h"
#include <array>
#include <string>
#include <vector>

namespace qf::jet::detail {

namespace {

// Orders and matches text for SQLite through two foldings of a character: to its small letter, and
// to that letter's base without the accent. collate compares two UTF-8 texts by base letter and
// falls back on the first accent difference, while pattern matching uses the small-letter folding
// alone, so an accent counts there. likeFunction compiles a pattern into tokens once, leaves it
// with SQLite between rows and runs it against each folded value. registerFunctions has to run on
// a connection before a statement there can use the collation or qf_like. likePrefix and
// likeUpperBound give the range by which an index can narrow a pattern search.
constexpr char32_t kTableSize = 0x250;

// Both tables are indexed by code point and cover U+0000 to U+024F; secondaryOf and primaryOf ask
// Qt about characters beyond that.
struct FoldTables {
    std::array<char32_t, kTableSize> primary{};   // the base letter, small
    std::array<char32_t, kTableSize> secondary{}; // the letter itself, small
    FoldTables()
    {
        for (char32_t c = 0; c < kTableSize; ++c) {
            const QChar qc(static_cast<char16_t>(c));
            const char32_t small = qc.toLower().unicode();
            secondary[c] = small;
            char32_t base = small;
            // U+00C9 (capital E acute) gets U+00E9 as secondary and plain e as primary.
            // Compatibility decompositions are left out, so superscript two does not order as 2,
            // and a letter without a decomposition, such as U+00F8, is its own base.
            if (qc.decompositionTag() == QChar::Canonical) {
                const QString d = qc.decomposition();
                if (!d.isEmpty()) base = d.at(0).toLower().unicode();
            }
            primary[c] = base;
        }
    }
};

const FoldTables& folds()
{
    // Built on first use; the language runs this initialisation once even when several threads
    // arrive together, and nothing writes to the tables afterwards.
    static const FoldTables t;
    return t;
}

// Pattern and value must both pass through this folding before they are compared, or a capital on
// one side would not match its small letter on the other.
inline char32_t secondaryOf(char32_t c)
{
    if (c < kTableSize) return folds().secondary[c];
    return QChar::toLower(c);
}

inline char32_t primaryOf(char32_t c)
{
    if (c < kTableSize) return folds().primary[c];
    // A letter beyond the table whose small form is in it (the Angstrom sign is small a-ring) orders
    // with that form, so that text order and LIKE agree on it.
    const char32_t small = QChar::toLower(c);
    // For U+212B the small form is U+00E5, whose primary is a. An accented letter whose small form
    // also lies beyond the table, such as U+1EBF, keeps its accent here and orders by its code
    // point.
    return small < kTableSize ? folds().primary[small] : small;
}

// Decodes one UTF-8 sequence; malformed bytes are taken one at a time as themselves.
inline char32_t decode(const unsigned char*& p, const unsigned char* end)
{
    // Needs p < end. One byte is consumed before any check, so each call moves forward and the
    // callers' loops end even on malformed text.
    const unsigned char b = *p++;
    if (b < 0x80) return b;
    // The lead byte gives the number of bytes to follow. For C3 A9, extra is 1 and c starts as 3;
    // the second byte then makes it (3 << 6) | 0x29 = 0xE9.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = extra == 3 ? (b & 0x07) : extra == 2 ? (b & 0x0F) : (b & 0x1F);
    // A stray continuation byte, or a sequence cut off by the end of the text, stands for its own
    // byte value.
    if (extra == 0 || end - p < extra) return b;
    for (int i = 0; i < extra; ++i) {
        // p has not moved past the following bytes yet, so after a broken sequence they are
        // decoded again on their own.
        if ((p[i] & 0xC0) != 0x80) return b;
        c = (c << 6) | (p[i] & 0x3F);
    }
    p += extra;
    return c;
}

// The lengths are in bytes and are passed on, since collate relies on them and not on a
// terminating zero.
int collateCallback(void*, int na, const void* a, int nb, const void* b)
{
    return collate(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

// ---- LIKE --------------------------------------------------------------------------------------

struct PatternToken {
    // AnyOne, Digit and Set take exactly one code point each; Star takes any number, including
    // none.
    enum Kind { Literal, AnyOne, Digit, Star, Set } kind;
    char32_t ch = 0;                                        // Literal: folded
    bool negated = false;                                   // Set
    // Both bounds are inclusive, and a single character is a range with equal bounds. Without
    // ranges a set matches nothing, or any one character when negated.
    std::vector<std::pair<char32_t, char32_t>> ranges = {}; // Set: folded bounds
};

struct Pattern {
    // False after an opening bracket without a closing one. The tokens are then incomplete, so
    // callers test this before matching.
    bool valid = true;
    std::vector<PatternToken> tokens;
    // "*WORD*" with a word of ASCII characters only: searched in the stored bytes directly.
    std::string asciiWord;
};

// Sets asciiWord when the pattern is a star, ASCII literals and a star.
void findAsciiWord(Pattern& p)
{
    const auto& t = p.tokens;
    // compilePattern merges neighbouring stars, so with three tokens at least one stands between
    // the outer two and the word cannot be empty. An empty asciiWord means that there is no
    // shortcut, and searchAsciiWord reads word[0] unchecked.
    if (t.size() < 3 || t.front().kind != PatternToken::Star || t.back().kind != PatternToken::Star) return;
    std::string word;
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        if (t[i].kind != PatternToken::Literal || t[i].ch >= 0x80) return;
        word.push_back(static_cast<char>(t[i].ch));
    }
    p.asciiWord = word;
}

// Whether UTF-8 text holds the (folded, ASCII) word, letter case ignored. Text in which a code point
// from U+0100 on stands (lead byte 0xC4 or above) might fold into ASCII, so it is left undecided.
enum class WordSearch { Found, Absent, Undecided };
WordSearch searchAsciiWord(const unsigned char* b, size_t n, const std::string& word)
{
    // Matters only when the word is not found: a hit among ASCII bytes stands whatever else the
    // text holds, because those bytes never occur inside a longer UTF-8 sequence.
    bool high = false;
    const size_t m = word.size();
    const auto first = static_cast<unsigned char>(word[0]);
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = b[i];
        if (c >= 0xC4) high = true;
        if (c >= 'A' && c <= 'Z') c += 32;
        // When the word no longer fits, the loop still goes on to the end, so that a high lead
        // byte in the tail is noticed. The same test keeps b[i + k] below inside the text.
        if (c != first || n - i < m) continue;
        size_t k = 1;
        for (; k < m; ++k) {
            unsigned char d = b[i + k];
            if (d >= 'A' && d <= 'Z') d += 32;
            if (d != static_cast<unsigned char>(word[k])) break;
        }
        if (k == m) return WordSearch::Found;
    }
    // The Kelvin sign U+212A (bytes E2 84 AA) folds to k, so a text that spells "kelvin" with it
    // must not be reported as Absent; the full token match decides.
    return high ? WordSearch::Undecided : WordSearch::Absent;
}

// There is no escape character: a special character is matched literally by a set of its own, as
// in [*]. A closing bracket outside a set is an ordinary literal.
Pattern compilePattern(const std::u32string& p)
{
    Pattern out;
    for (size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        if (c == U'*') {
            if (out.tokens.empty() || out.tokens.back().kind != PatternToken::Star) out.tokens.push_back({PatternToken::Star});
        } else if (c == U'?') {
            out.tokens.push_back({PatternToken::AnyOne});
        } else if (c == U'#') {
            out.tokens.push_back({PatternToken::Digit});
        } else if (c == U'[') {
            // The first closing bracket ends the set, so a set cannot contain one: []a] is an
            // empty set followed by the literals a and ].
            const size_t close = p.find(U']', i + 1);
            if (close == std::u32string::npos) {
                out.valid = false;
                return out;
            }
            PatternToken t{PatternToken::Set};
            size_t j = i + 1;
            if (j < close && p[j] == U'!') {
                t.negated = true;
                ++j;
            }
            for (; j < close; ++j) {
                // Bounds are folded like the value, so [A-C] becomes a to c.
                const char32_t lo = secondaryOf(p[j]);
                // A hyphen makes a range only with a character after it inside the brackets. In
                // [a-c], j jumps from a to c; in [a-], j + 2 equals close, so a and the hyphen are
                // two single characters.
                if (j + 2 < close && p[j + 1] == U'-') {
                    const char32_t hi = secondaryOf(p[j + 2]);
                    t.ranges.push_back({lo, hi});
                    j += 2;
                } else {
                    t.ranges.push_back({lo, lo});
                }
            }
            out.tokens.push_back(std::move(t));
            i = close;
        } else {
            out.tokens.push_back({PatternToken::Literal, secondaryOf(c)});
        }
    }
    return out;
}

inline bool tokenMatches(const PatternToken& t, char32_t c)
{
    switch (t.kind) {
    case PatternToken::Literal: return t.ch == c;
    case PatternToken::AnyOne: return true;
    case PatternToken::Digit: return c >= U'0' && c <= U'9';
    case PatternToken::Set: {
        bool in = false;
        for (const auto& r : t.ranges)
            if (c >= r.first && c <= r.second) {
                in = true;
                break;
            }
        return in != t.negated;
    }
    // matchTokens handles a star itself before it asks here.
    case PatternToken::Star: return true;
    }
    return false;
}

// Whole-value match with backtracking to the last star: linear for the patterns the program writes.
bool matchTokens(const std::vector<PatternToken>& toks, const char32_t* v, size_t n)
{
    size_t ti = 0, vi = 0;
    // SIZE_MAX means that no star has been passed, so a mismatch is final.
    size_t starTok = SIZE_MAX, starVal = 0;
    while (vi < n) {
        if (ti < toks.size() && toks[ti].kind == PatternToken::Star) {
            // The star takes nothing at first; its place in the pattern and in the value is kept
            // for a retry.
            starTok = ti++;
            starVal = vi;
        } else if (ti < toks.size() && tokenMatches(toks[ti], v[vi])) {
            ++ti;
            ++vi;
        } else if (starTok != SIZE_MAX) {
            // The last star takes one more character and the tokens after it start again. For *ab
            // against aab, b fails on the second a, starVal becomes 1, and the rest then matches.
            ti = starTok + 1;
            vi = ++starVal;
        } else {
            return false;
        }
    }
    while (ti < toks.size() && toks[ti].kind == PatternToken::Star) ++ti;
    // The value is used up, so what remains of the pattern had to be stars: a* matches a, but a?
    // does not.
    return ti == toks.size();
}

// The SQLite callback passes a thread_local buffer, so its memory can be reused from row to row.
void foldInto(std::u32string& out, const unsigned char* p, const unsigned char* end)
{
    out.clear();
    while (p < end) out.push_back(secondaryOf(decode(p, end)));
}

// Leaves letter case alone, because compilePattern folds for itself and likeMatch folds the value
// afterwards.
std::u32string toU32(const QString& s)
{
    std::u32string out;
    const QByteArray u = s.toUtf8();
    const auto* p = reinterpret_cast<const unsigned char*>(u.constData());
    const auto* end = p + u.size();
    while (p < end) out.push_back(decode(p, end));
    return out;
}

// SQLite calls this when it drops the cached pattern; it pairs with the new in likeFunction.
void destroyPattern(void* p) { delete static_cast<Pattern*>(p); }

// qf_like(value, pattern [, type code]): 1 or 0; Null for a Null value. A column that is not text
// is matched by its text form, which the type code selects.
void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Null stays Null under a NOT as well, so such a row is selected by neither LIKE nor NOT LIKE.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The data hangs on argument 1, the pattern, and SQLite keeps it only while that argument is
    // constant in the statement. A pattern read from a column is compiled again as it changes.
    auto* pat = static_cast<Pattern*>(sqlite3_get_auxdata(ctx, 1));
    if (!pat) {
        // The text is asked for before the byte count, so that the count is that of the UTF-8
        // form.
        const auto* pt = sqlite3_value_text(argv[1]);
        const int pn = sqlite3_value_bytes(argv[1]);
        std::u32string raw;
        const auto* p = pt;
        while (p < pt + pn) raw.push_back(decode(p, pt + pn));
        pat = new Pattern(compilePattern(raw));
        findAsciiWord(*pat);
        sqlite3_set_auxdata(ctx, 1, pat, destroyPattern);
        // sqlite3_set_auxdata takes ownership and may destroy the pattern before it returns, so
        // the old pointer must not be used any more.
        pat = static_cast<Pattern*>(sqlite3_get_auxdata(ctx, 1));
        if (!pat) { // SQLite could not keep it: compile again for this row only
            Pattern local = compilePattern(raw);
            if (!local.valid) {
                sqlite3_result_error(ctx, "invalid pattern", -1);
                return;
            }
            thread_local std::u32string folded;
            foldInto(folded, sqlite3_value_text(argv[0]), sqlite3_value_text(argv[0]) + sqlite3_value_bytes(argv[0]));
            sqlite3_result_int(ctx, matchTokens(local.tokens, folded.data(), folded.size()));
            return;
        }
    }
    if (!pat->valid) {
        sqlite3_result_error(ctx, "invalid pattern", -1);
        return;
    }
    thread_local std::u32string folded;
    const int vt = sqlite3_value_type(argv[0]);
    if (argc > 2 && (vt == SQLITE_INTEGER || vt == SQLITE_FLOAT)) {
        const auto type = static_cast<FieldType>(sqlite3_value_int(argv[2]));
        Value v;
        // The storage class alone cannot tell a Boolean from a count or a date from a number, so
        // the type code picks the Value whose toString is matched.
        switch (type) {
        case FieldType::Boolean: v = Value::boolean(sqlite3_value_int64(argv[0]) != 0); break;
        case FieldType::Currency: v = Value::currency(sqlite3_value_double(argv[0])); break;
        case FieldType::DateTime: v = Value::date(sqlite3_value_double(argv[0])); break;
        case FieldType::Single: v = Value::text(singleText(sqlite3_value_double(argv[0]))); break;
        case FieldType::Double: v = Value::number(sqlite3_value_double(argv[0])); break;
        default:
            v = vt == SQLITE_INTEGER ? Value::integer(sqlite3_value_int64(argv[0]))
                                     : Value::number(sqlite3_value_double(argv[0]));
        }
        const QByteArray u = v.toString().toUtf8();
        const auto* b = reinterpret_cast<const unsigned char*>(u.constData());
        foldInto(folded, b, b + u.size());
    } else {
        const auto* b = sqlite3_value_text(argv[0]);
        const int n = sqlite3_value_bytes(argv[0]);
        // Found and Absent are final; Undecided goes on to the folded match below.
        if (!pat->asciiWord.empty()) {
            const WordSearch found = searchAsciiWord(b, static_cast<size_t>(n), pat->asciiWord);
            if (found != WordSearch::Undecided) {
                sqlite3_result_int(ctx, found == WordSearch::Found);
                return;
            }
        }
        foldInto(folded, b, b + n);
    }
    sqlite3_result_int(ctx, matchTokens(pat->tokens, folded.data(), folded.size()));
}

} // namespace

// Returns -1, 0 or 1. Zero means equal to SQLite, in unique indexes too: ABC and abc are equal,
// while e and U+00E9 are not.
int collate(const char* a, int na, const char* b, int nb)
{
    const auto* pa = reinterpret_cast<const unsigned char*>(a);
    const auto* pb = reinterpret_cast<const unsigned char*>(b);
    const auto* ea = pa + na;
    const auto* eb = pb + nb;
    // The first accent difference, used only when base letters and lengths tie. "coté" comes after
    // "cote" but before "coter", since the missing letter decides first.
    int secondary = 0;
    while (pa < ea && pb < eb) {
        char32_t ca, cb;
        char32_t fa, fb;
        // Two ASCII bytes need no table. A mere difference of case leaves secondary alone, just as
        // equal secondary forms do in the general path.
        if (*pa < 0x80 && *pb < 0x80) {
            ca = *pa++;
            cb = *pb++;
            if (ca == cb) continue;
            fa = (ca >= 'A' && ca <= 'Z') ? ca + 32 : ca;
            fb = (cb >= 'A' && cb <= 'Z') ? cb + 32 : cb;
            if (fa != fb) return fa < fb ? -1 : 1;
            continue;
        }
        // As soon as one side is not ASCII both are decoded, since the two characters may differ
        // in length.
        ca = decode(pa, ea);
        cb = decode(pb, eb);
        fa = primaryOf(ca);
        fb = primaryOf(cb);
        if (fa != fb) return fa < fb ? -1 : 1;
        if (secondary == 0) {
            const char32_t sa = secondaryOf(ca), sb = secondaryOf(cb);
            if (sa != sb) secondary = sa < sb ? -1 : 1;
        }
    }
    if (pa < ea) return 1;
    if (pb < eb) return -1;
    return secondary;
}

void registerFunctions(sqlite3* db)
{
    sqlite3_create_collation(db, kCollation, SQLITE_UTF8, nullptr, collateCallback);
    // The result depends on the arguments alone, which is what the deterministic flag promises
    // SQLite.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // SQLite picks a function by its number of arguments, so each form is registered; likeFunction
    // tells them apart by argc.
    sqlite3_create_function(db, "qf_like", 2, flags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "qf_like", 3, flags, nullptr, likeFunction, nullptr, nullptr);
}

QString likePrefix(const QString& pattern, bool* whole)
{
    int i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('[')) break;
        ++i;
    }
    // True when there is no wildcard at all, as for an empty pattern. For "abc*d" the prefix is
    // "abc" and whole is false.
    if (whole) *whole = i == pattern.size();
    return pattern.left(i);
}

// No code point is higher, so in collate's order "ab" with it appended comes after "abz" and other
// ordinary texts that start with "ab".
QString likeUpperBound(const QString& prefix) { return prefix + QString::fromUcs4(U"\U0010FFFF", 1); }

bool likePatternValid(const QString& pattern) { return compilePattern(toU32(pattern)).valid; }

// Matches as qf_like does for text, but compiles the pattern on every call and answers false for
// an invalid one, where qf_like raises an error.
bool likeMatch(const QString& value, const QString& pattern)
{
    const Pattern p = compilePattern(toU32(pattern));
    if (!p.valid) return false;
    std::u32string v = toU32(value);
    for (auto& c : v) c = secondaryOf(c);
    return matchTokens(p.tokens, v.data(), v.size());
}

} // namespace qf::jet::detail
