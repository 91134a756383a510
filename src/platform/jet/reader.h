// The token reader the statement parsers share: looking at and taking the tokens of one lexed
// statement, names, the syntax error it raises, and the translation that the parsers fill.
#pragma once
#include "platform/jet/translate.h"
#include <algorithm>

namespace qf::jet::detail {

class StatementReader {
public:
    StatementReader(const Lexed& lx, std::shared_ptr<Translation> t)
        : lx_(lx),
          t_(std::move(t))
    {}

protected:
    const Lexed& lx_;
    std::shared_ptr<Translation> t_;
    size_t p_ = 0;
    long syntaxError_ = err::SyntaxInExpression; // what fail() raises

    const Token& peek(size_t ahead = 0) const { return lx_.tokens[std::min(p_ + ahead, lx_.tokens.size() - 1)]; }
    const Token& next()
    {
        const Token& t = peek();
        if (p_ < lx_.tokens.size() - 1) ++p_;
        return t;
    }
    bool isKw(const char* kw, size_t ahead = 0) const
    {
        const Token& t = peek(ahead);
        return t.kind == Token::Keyword && t.text == QLatin1String(kw);
    }
    bool isSym(const char* s, size_t ahead = 0) const
    {
        const Token& t = peek(ahead);
        return t.kind == Token::Symbol && t.text == QLatin1String(s);
    }
    bool acceptKw(const char* kw)
    {
        if (isKw(kw)) {
            next();
            return true;
        }
        return false;
    }
    bool acceptSym(const char* s)
    {
        if (isSym(s)) {
            next();
            return true;
        }
        return false;
    }
    [[noreturn]] void fail() const
    {
        if (syntaxError_ == err::SyntaxInExpression) raise(syntaxError_, message(syntaxError_, statementText()));
        raise(syntaxError_, message(syntaxError_));
    }
    void expectKw(const char* kw)
    {
        if (!acceptKw(kw)) fail();
    }
    void expectSym(const char* s)
    {
        if (!acceptSym(s)) fail();
    }
    // The statement as the user wrote it, near enough for a message.
    QString statementText() const
    {
        QStringList parts;
        for (const auto& t : lx_.tokens) {
            if (t.kind == Token::End) break;
            if (t.kind == Token::Literal) {
                const Literal& l = lx_.literals[static_cast<size_t>(t.literal)];
                parts << (l.kind == Literal::Parameter  ? QStringLiteral("?")
                              : l.kind == Literal::Text ? QLatin1Char('\'') + l.text + QLatin1Char('\'')
                              : l.kind == Literal::Date ? QLatin1Char('#') + l.text + QLatin1Char('#')
                                                        : literalValue(l).toString());
            } else {
                parts << (t.bracketed ? QLatin1Char('[') + t.text + QLatin1Char(']') : t.text);
            }
        }
        return parts.join(QLatin1Char(' '));
    }
    QString name()
    {
        const Token& t = peek();
        if (t.kind == Token::Name || (t.kind == Token::Keyword && t.bracketed)) {
            next();
            return t.text;
        }
        // Keywords may name columns where the engine allows it (e.g. a column called KEY).
        if (t.kind == Token::Keyword && !t.bracketed &&
            (t.text == QLatin1String("KEY") || t.text == QLatin1String("COLUMN") || t.text == QLatin1String("WORK"))) {
            next();
            return t.text;
        }
        fail();
    }

    // Reads a CREATE, ALTER or DROP statement from the reader's place on (ddl.cpp).
    static void translateDdl(StatementReader& reader);
};

} // namespace qf::jet::detail
