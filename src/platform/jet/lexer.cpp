// Tokens of the engine's dialect: names (also in brackets), keywords, 'text' and "text" literals with
// doubled quotes, numbers, #dates#, TRUE/FALSE, and the operator symbols.
#include "platform/jet/lexer.h"
#include "platform/jet/internal.h"
#include <QSet>

namespace qf::jet::detail {

namespace {

const QSet<QString>& keywords()
{
    static const QSet<QString> k = {
        "SELECT", "ALL", "DISTINCT", "DISTINCTROW", "TOP", "PERCENT", "FROM", "WHERE", "ORDER", "BY", "ASC", "DESC",
        "GROUP", "HAVING", "AS", "AND", "OR", "NOT", "LIKE", "BETWEEN", "IS", "NULL", "IN", "INSERT", "INTO",
        "VALUES", "UPDATE", "SET", "DELETE", "CREATE", "TABLE", "INDEX", "UNIQUE", "ON", "WITH", "PRIMARY",
        "KEY", "DISALLOW", "IGNORE", "ALTER", "ADD", "COLUMN", "DROP", "CONSTRAINT", "BEGIN", "COMMIT",
        "ROLLBACK", "TRANSACTION", "WORK", "MOD", "XOR", "EQV", "IMP",
    };
    return k;
}

bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

[[noreturn]] void syntax(const QString& sql)
{
    raise(err::SyntaxInExpression, message(err::SyntaxInExpression, sql));
}

} // namespace

Lexed lex(const QString& sql)
{
    Lexed out;
    out.shape.reserve(sql.size());
    const int n = sql.size();
    int i = 0;
    auto addLiteral = [&](Literal lit, int pos) {
        Token t;
        t.kind = Token::Literal;
        t.literal = static_cast<int>(out.literals.size());
        t.pos = pos;
        switch (lit.kind) {
        case Literal::Text: {
            // LIKE patterns that start with a literal character translate to an index range.
            const bool prefixed = !lit.text.isEmpty() && !likePrefix(lit.text).isEmpty();
            out.shape += prefixed ? QStringLiteral("'P'") : QStringLiteral("'S'");
            break;
        }
        case Literal::Integer:
        case Literal::Float: out.shape += QStringLiteral("0"); break;
        case Literal::Date: out.shape += QStringLiteral("#"); break;
        case Literal::Boolean: out.shape += QStringLiteral("B"); break;
        }
        out.literals.push_back(std::move(lit));
        out.tokens.push_back(t);
    };

    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace() || c == QChar(0)) {
            if (!out.shape.endsWith(QLatin1Char(' '))) out.shape += QLatin1Char(' ');
            ++i;
            continue;
        }
        const int start = i;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString value;
            ++i;
            bool closed = false;
            while (i < n) {
                if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c) { value += c; i += 2; continue; }
                    ++i;
                    closed = true;
                    break;
                }
                value += sql.at(i++);
            }
            if (!closed) syntax(sql);
            Literal lit;
            lit.kind = Literal::Text;
            lit.text = value;
            addLiteral(std::move(lit), start);
            continue;
        }
        if (c == QLatin1Char('#')) {
            const int close = sql.indexOf(QLatin1Char('#'), i + 1);
            if (close < 0) syntax(sql);
            const QString body = sql.mid(i + 1, close - i - 1);
            const auto serial = parseDateLiteral(body);
            if (!serial) raise(err::SyntaxInExpression, message(err::SyntaxInExpression, sql.mid(i, close - i + 1)));
            Literal lit;
            lit.kind = Literal::Date;
            lit.text = body;
            lit.d = *serial;
            i = close + 1;
            addLiteral(std::move(lit), start);
            continue;
        }
        if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql.at(i + 1).isDigit())) {
            int j = i;
            bool isFloat = false;
            while (j < n && sql.at(j).isDigit()) ++j;
            if (j < n && sql.at(j) == QLatin1Char('.')) {
                isFloat = true;
                ++j;
                while (j < n && sql.at(j).isDigit()) ++j;
            }
            if (j < n && (sql.at(j) == QLatin1Char('e') || sql.at(j) == QLatin1Char('E'))) {
                int k = j + 1;
                if (k < n && (sql.at(k) == QLatin1Char('+') || sql.at(k) == QLatin1Char('-'))) ++k;
                if (k < n && sql.at(k).isDigit()) {
                    isFloat = true;
                    j = k;
                    while (j < n && sql.at(j).isDigit()) ++j;
                }
            }
            const QString digits = sql.mid(i, j - i);
            Literal lit;
            bool ok = false;
            if (!isFloat) {
                lit.i = digits.toLongLong(&ok);
                lit.kind = Literal::Integer;
            }
            if (isFloat || !ok) {
                lit.kind = Literal::Float;
                lit.d = digits.toDouble(&ok);
                if (!ok) syntax(sql);
            }
            i = j;
            addLiteral(std::move(lit), start);
            continue;
        }
        if (c == QLatin1Char('[')) {
            const int close = sql.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0) syntax(sql);
            Token t;
            t.kind = Token::Name;
            t.text = sql.mid(i + 1, close - i - 1);
            t.bracketed = true;
            t.pos = start;
            out.tokens.push_back(t);
            out.shape += QLatin1Char('[') + t.text.toUpper() + QLatin1Char(']');
            i = close + 1;
            continue;
        }
        if (isNameStart(c)) {
            int j = i;
            while (j < n && isNameChar(sql.at(j))) ++j;
            const QString word = sql.mid(i, j - i);
            const QString upper = word.toUpper();
            i = j;
            if (upper == QLatin1String("TRUE") || upper == QLatin1String("FALSE")) {
                Literal lit;
                lit.kind = Literal::Boolean;
                lit.i = upper == QLatin1String("TRUE") ? -1 : 0;
                addLiteral(std::move(lit), start);
                continue;
            }
            Token t;
            t.pos = start;
            if (keywords().contains(upper)) {
                t.kind = Token::Keyword;
                t.text = upper;
            } else {
                t.kind = Token::Name;
                t.text = word;
            }
            out.tokens.push_back(t);
            out.shape += upper;
            continue;
        }
        // Symbols, longest first.
        static const char* const symbols[] = {"<>", "<=", ">=", "=", "<", ">", "(", ")", ",", "*", "+", "-",
                                              "/", "&", ";", ".", "\\", "^"};
        bool matched = false;
        for (const char* s : symbols) {
            const QLatin1String sym(s);
            if (sql.mid(i, sym.size()) == sym) {
                Token t;
                t.kind = Token::Symbol;
                t.text = sym;
                t.pos = start;
                out.tokens.push_back(t);
                out.shape += sym;
                i += sym.size();
                matched = true;
                break;
            }
        }
        if (!matched) syntax(sql);
    }
    // A trailing ";" ends the statement.
    if (!out.tokens.empty() && out.tokens.back().kind == Token::Symbol && out.tokens.back().text == QLatin1String(";"))
        out.tokens.pop_back();
    Token end;
    end.kind = Token::End;
    end.pos = n;
    out.tokens.push_back(end);
    return out;
}

} // namespace qf::jet::detail
