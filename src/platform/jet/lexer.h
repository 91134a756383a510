// Splits a statement of the engine's dialect into tokens. Literals are taken out of the text and
// collected in order, so that statements which differ only in their values share one translation.
#pragma once
#include "platform/jet/jet.h"
#include <vector>

namespace qf::jet::detail {

struct Literal {
    // Parameter: a "?" of a prepared statement, whose value is given before each run.
    enum Kind { Text, Integer, Float, Date, Boolean, Parameter } kind = Text;
    QString text;  // Text: the value; Date: the body between the # signs
    int64_t i = 0; // Integer, Boolean (-1 / 0); Parameter: its position, from 0
    double d = 0;  // Float, Date (day number)
    Value value;   // Parameter: the value bound for the run
};

struct Token {
    enum Kind { Name, Keyword, Literal, Symbol, End } kind = End;
    QString text;     // Name: as written (brackets removed); Keyword: upper-cased; Symbol: the symbol
    int literal = -1; // Literal: index into the literal list
    bool bracketed = false;
    int pos = 0; // offset in the statement, for messages
};

struct Lexed {
    std::vector<Token> tokens;     // made by tokenize() when the statement needs translating
    std::vector<Literal> literals; // texts may point into the statement: use them while it lives
    QString shape;                 // the statement with literals replaced by marks: the translation cache key
    int parameters = 0;            // the "?" marks among the literals
};

// Takes the literals out of a statement. Throws the engine's syntax error for an unterminated
// literal or name. A "?" outside quotes and brackets is a parameter.
Lexed lex(const QString& sql);
// Refuses a statement with parameters where no values are given for them (TooFewParameters).
void requireNoParameters(const Lexed& lexed);
// Makes the tokens from the shape; `sql` is quoted in a syntax error.
void tokenize(Lexed& lexed, const QString& sql);

} // namespace qf::jet::detail
