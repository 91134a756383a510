// Splits a statement of the engine's dialect into tokens. Literals are taken out of the text and
// collected in order, so that statements which differ only in their values share one translation.
#pragma once
#include "platform/jet/jet.h"
#include <vector>

namespace qf::jet::detail {

struct Literal {
    enum Kind { Text, Integer, Float, Date, Boolean } kind = Text;
    QString text;       // Text: the value; Date: the body between the # signs
    int64_t i = 0;      // Integer, Boolean (-1 / 0)
    double d = 0;       // Float, Date (day number)
};

struct Token {
    enum Kind { Name, Keyword, Literal, Symbol, End } kind = End;
    QString text;       // Name: as written (brackets removed); Keyword: upper-cased; Symbol: the symbol
    int literal = -1;   // Literal: index into the literal list
    bool bracketed = false;
    int pos = 0;        // offset in the statement, for messages
};

struct Lexed {
    std::vector<Token> tokens;      // made by tokenize() when the statement needs translating
    std::vector<Literal> literals;  // texts may point into the statement: use them while it lives
    QString shape;                  // the statement with literals replaced by marks: the translation cache key
};

// Takes the literals out of a statement. Throws the engine's syntax error for an unterminated
// literal or name.
Lexed lex(const QString& sql);
// Makes the tokens from the shape; `sql` is quoted in a syntax error.
void tokenize(Lexed& lexed, const QString& sql);

} // namespace qf::jet::detail
