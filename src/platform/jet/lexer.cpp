// Tokens of the engine's dialect. A first pass takes the literals ('text' and "text" with doubled
// quotes, numbers, #dates#, TRUE/FALSE) out of the statement and leaves its shape, the cache key; the
// tokens are made from the shape only when a statement of that shape is translated for the first time.
#include "platform/jet/lexer.h"
#include "platform/jet/internal.h"
#include <charconv>
#include <vector>

namespace qf::jet::detail {

namespace {

// Marks a literal in the shape: the marker, then one letter for its kind.
constexpr char16_t kMark = 0x01;

// Words are listed in upper case because keywordOf compares the upper-cased first letter with them
// exactly. A word missing here becomes a Name token. TRUE and FALSE are absent because scan has
// already taken them out as Boolean literals.
const char* const kKeywords[] = {
    "SELECT", "ALL",    "DISTINCT", "DISTINCTROW", "TOP",      "PERCENT", "FROM",   "WHERE",  "ORDER",   "BY",    "ASC",
    "DESC",   "GROUP",  "HAVING",   "AS",          "AND",      "OR",      "NOT",    "LIKE",   "BETWEEN", "IS",    "NULL",
    "IN",     "INSERT", "INTO",     "VALUES",      "UPDATE",   "SET",     "DELETE", "CREATE", "TABLE",   "INDEX", "UNIQUE",
    "ON",     "WITH",   "PRIMARY",  "KEY",         "DISALLOW", "IGNORE",  "ALTER",  "ADD",    "COLUMN",  "DROP",  "CONSTRAINT",
    "BEGIN",  "COMMIT", "ROLLBACK", "TRANSACTION", "WORK",     "MOD",     "XOR",    "EQV",    "IMP",
};

// The keyword's own upper-case text (shared, so tokens copy it without allocating), or nullptr.
const QString* keywordOf(QStringView word)
{
    // Built on the first call and never changed afterwards, so the pointers handed out into it
    // stay valid.
    static const std::vector<QString> table = [] {
        std::vector<QString> t;
        for (const char* k : kKeywords) t.push_back(QString::fromLatin1(k));
        return t;
    }();
    // Clearing bit 0x20 upper-cases an ASCII letter ('s' 0x73 becomes 'S' 0x53), so most entries
    // drop out on length or first letter before the full comparison. The word must not be empty;
    // tokenize passes at least its start character.
    const char16_t first = static_cast<char16_t>(word.front().unicode() & ~0x20);
    for (const QString& e : table) {
        if (e.size() != word.size() || e.at(0).unicode() != first) continue;
        if (word.compare(e, Qt::CaseInsensitive) == 0) return &e;
    }
    return nullptr;
}

// Matches the whole view against one operator or punctuation mark, nullptr when there is none.
// Table order does not matter: tokenize gets the longest match by asking with two characters
// before one.
const QString* symbolOf(QStringView sym)
{
    static const std::vector<QString> table = [] {
        std::vector<QString> t;
        for (const char* k : {"<>", "<=", ">=", "=", "<", ">", "(", ")", ",", "*", "+", "-", "/", "&", ";", ".", "\\", "^"})
            t.push_back(QString::fromLatin1(k));
        return t;
    }();
    for (const QString& e : table)
        if (e == sym) return &e;
    return nullptr;
}

inline bool isNameStart(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128) return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
    return c.isLetter();
}
// Digits and "$" may continue a name but not start one. scan and tokenize share this test, so both
// end a word at the same place.
inline bool isNameChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128) return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '$';
    return c.isLetterOrNumber();
}
inline bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
// A NUL character counts as a blank too, so it separates words instead of raising a syntax error.
inline bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\r' || u == '\n' || u == 0 || (u > 127 && c.isSpace());
}

[[noreturn]] void syntax(const QString& sql) { raise(err::SyntaxInExpression, message(err::SyntaxInExpression, sql)); }

// First pass: literals out, shape left.
void scan(const QString& sql, Lexed& out)
{
    const QChar* s = sql.constData();
    const qsizetype n = sql.size();
    // Room for the worst case: a one-character literal such as "?" or "7" becomes a two-character
    // mark, and everything else writes at most one character for each one read. "a=1" takes four
    // places. The writes below go unchecked through w and rely on this size.
    out.shape = QString(n * 2 + 8, Qt::Uninitialized);
    QChar* w = out.shape.data();
    QChar* const w0 = w;
    auto mark = [&](char16_t kind) {
        *w++ = QChar(kMark);
        *w++ = QChar(kind);
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (isBlank(c)) {
            // A run of blanks shrinks to one space and leading blanks vanish, so statements that
            // differ only in the length of such runs share a shape.
            if (w != w0 && w[-1] != u' ') *w++ = QChar(u' ');
            ++i;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            // Text in quotes; a doubled quote stands for one. A text without doubled quotes points into
            // the statement instead of being copied: literals live no longer than the statement.
            Literal lit;
            lit.kind = Literal::Text;
            // From here i stays on the first character of the body while j looks for the closing
            // quote.
            qsizetype j = ++i;
            bool doubled = false;
            for (;;) {
                while (j < n && s[j] != c) ++j;
                if (j >= n) syntax(sql);
                // Two quotes in a row belong to the text, so the search goes on behind them. In
                // 'it''s' the pair is stepped over and the last quote closes. The other kind of
                // quote is an ordinary character here.
                if (j + 1 < n && s[j + 1] == c) {
                    doubled = true;
                    j += 2;
                    continue;
                }
                break;
            }
            if (doubled) {
                lit.text = QString(s + i, j - i);
                lit.text.replace(QString(2, c), QString(c));
            } else {
                lit.text = QString::fromRawData(s + i, j - i);
            }
            i = j + 1;
            // Empty text has no first character to build a range from, so it is classed with the
            // patterns that start with a wildcard.
            const char16_t first = lit.text.isEmpty() ? u'*' : lit.text.at(0).unicode();
            // A LIKE pattern that starts with a literal character translates to an index range.
            const bool prefixed = first != u'*' && first != u'?' && first != u'#' && first != u'[';
            out.literals.push_back(std::move(lit));
            // The kind letter is part of the cache key: 'ab*' gives P and '*ab' gives S, so the
            // two never share a translation. Every text is classed this way, as scan does not look
            // at whether LIKE stands before it.
            mark(prefixed ? u'P' : u'S');
            continue;
        }
        if (c == u'#') {
            const qsizetype close = sql.indexOf(u'#', i + 1);
            if (close < 0) syntax(sql);
            Literal lit;
            lit.kind = Literal::Date;
            lit.text = sql.mid(i + 1, close - i - 1);
            const auto serial = parseDateLiteral(lit.text);
            // The error quotes only the date with its # signs, not the whole statement.
            if (!serial) raise(err::SyntaxInExpression, message(err::SyntaxInExpression, sql.mid(i, close - i + 1)));
            lit.d = *serial;
            i = close + 1;
            out.literals.push_back(std::move(lit));
            mark(u'D');
            continue;
        }
        // A sign is not part of the number: "-5" leaves "-" in the shape, followed by the mark for
        // 5.
        if (isDigit(c) || (c == u'.' && i + 1 < n && isDigit(s[i + 1]))) {
            qsizetype j = i;
            bool isFloat = false;
            while (j < n && isDigit(s[j])) ++j;
            if (j < n && s[j] == u'.') {
                isFloat = true;
                ++j;
                while (j < n && isDigit(s[j])) ++j;
            }
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                qsizetype k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-')) ++k;
                // An "e" counts as an exponent only when a digit follows it or its sign. In "12e"
                // the number ends at 12 and "e" is read next as a name.
                if (k < n && isDigit(s[k])) {
                    isFloat = true;
                    j = k;
                    while (j < n && isDigit(s[j])) ++j;
                }
            }
            Literal lit;
            bool ok = false;
            if (!isFloat) {
                int64_t v = 0;
                // Eighteen digits always fit in int64_t, so the sum below cannot overflow. A
                // longer run of digits, leading zeros included, is read as a Float instead.
                ok = j - i <= 18;
                for (qsizetype k = i; ok && k < j; ++k) v = v * 10 + (s[k].unicode() - '0');
                lit.kind = Literal::Integer;
                lit.i = v;
            }
            if (isFloat || !ok) {
                // The digits are plain ASCII: read them without the locale machinery.
                char buf[64];
                const qsizetype len = j - i;
                if (len >= static_cast<qsizetype>(sizeof buf)) syntax(sql);
                for (qsizetype k = 0; k < len; ++k) buf[k] = static_cast<char>(s[i + k].unicode());
                const auto res = std::from_chars(buf, buf + len, lit.d);
                // Also refuses a number outside the range of a double, such as 1e999.
                if (res.ec != std::errc() || res.ptr != buf + len) syntax(sql);
                lit.kind = Literal::Float;
            }
            i = j;
            const char16_t kind = lit.kind == Literal::Integer ? u'I' : u'F';
            out.literals.push_back(std::move(lit));
            mark(kind);
            continue;
        }
        if (isNameStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(s[j])) ++j;
            const QStringView word(s + i, j - i);
            if ((word.size() == 4 && word.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) ||
                (word.size() == 5 && word.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)) {
                Literal lit;
                lit.kind = Literal::Boolean;
                // True is -1, the form in which Boolean columns store it.
                lit.i = word.size() == 4 ? -1 : 0;
                out.literals.push_back(std::move(lit));
                mark(u'B');
            } else {
                // Letter case is kept, so "select" and "SELECT" give different shapes though they
                // become the same keyword later.
                for (qsizetype k = i; k < j; ++k) *w++ = s[k];
            }
            i = j;
            continue;
        }
        if (c == u'[') {
            const qsizetype close = sql.indexOf(u']', i + 1);
            if (close < 0) syntax(sql);
            // Copied with its brackets and inner blanks unchanged, so a quote, digit or "?" within
            // a bracketed name is never taken for a literal.
            for (qsizetype k = i; k <= close; ++k) *w++ = s[k];
            i = close + 1;
            continue;
        }
        if (c == u'?') {
            Literal lit;
            lit.kind = Literal::Parameter;
            // Parameters are numbered among themselves, while their entry in literals keeps its
            // place among all the literals, which is what the marks are counted by.
            lit.i = out.parameters++;
            out.literals.push_back(std::move(lit));
            mark(u'Q');
            ++i;
            continue;
        }
        // In the shape this character would pass for a mark with no literal behind it, and
        // tokenize would number the later literals wrongly.
        if (c.unicode() == kMark) syntax(sql);
        *w++ = c;
        // Other characters pass unchecked; tokenize refuses those that form no known symbol.
        ++i;
    }
    out.shape.truncate(w - w0);
}

} // namespace

Lexed lex(const QString& sql)
{
    Lexed out;
    scan(sql, out);
    return out;
}

// For callers that have no values to bind: raises TooFewParameters with the number of "?" marks
// found.
void requireNoParameters(const Lexed& lexed)
{
    if (lexed.parameters > 0) raise(err::TooFewParameters, message(err::TooFewParameters, QString::number(lexed.parameters)));
}

// Works on the shape alone; sql serves only as the text of a syntax error. Tokens already present
// are kept.
void tokenize(Lexed& lx, const QString& sql)
{
    if (!lx.tokens.empty()) return;
    const QString& sh = lx.shape;
    const QChar* s = sh.constData();
    const qsizetype n = sh.size();
    qsizetype i = 0;
    int literal = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c == u' ') {
            ++i;
            continue;
        }
        Token t;
        // Positions count in the shape, not in the original statement, where literals and blanks
        // have other lengths.
        t.pos = static_cast<int>(i);
        if (c.unicode() == kMark) {
            t.kind = Token::Literal;
            // scan stored the literals in the order of their marks, so the running count is the
            // index into lx.literals. The step of two passes the marker and its kind letter.
            t.literal = literal++;
            i += 2;
        } else if (c == u'[') {
            // The closing bracket is there, since scan refused a statement without it. No keyword
            // lookup takes place, so [Order] is a plain name.
            const qsizetype close = sh.indexOf(u']', i + 1);
            t.kind = Token::Name;
            t.text = sh.mid(i + 1, close - i - 1);
            t.bracketed = true;
            i = close + 1;
        } else if (isNameStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(s[j])) ++j;
            const QStringView word(s + i, j - i);
            if (const QString* kw = keywordOf(word)) {
                t.kind = Token::Keyword;
                t.text = *kw;
            } else {
                t.kind = Token::Name;
                t.text = word.toString();
            }
            i = j;
        } else {
            // Two characters are tried first, so "<=" becomes one token rather than "<" and "=".
            const QString* sym = i + 1 < n ? symbolOf(QStringView(s + i, 2)) : nullptr;
            if (sym) {
                i += 2;
            } else {
                sym = symbolOf(QStringView(s + i, 1));
                if (!sym) syntax(sql);
                ++i;
            }
            t.kind = Token::Symbol;
            t.text = *sym;
        }
        lx.tokens.push_back(std::move(t));
    }
    // A trailing ";" ends the statement.
    if (!lx.tokens.empty() && lx.tokens.back().kind == Token::Symbol && lx.tokens.back().text == QLatin1String(";"))
        lx.tokens.pop_back();
    // Added even when nothing else was found, so the end can be recognised by its kind without
    // checking the list's size.
    Token end;
    end.kind = Token::End;
    end.pos = static_cast<int>(n);
    lx.tokens.push_back(end);
}

} // namespace qf::jet::detail
