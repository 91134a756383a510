// The statement translator: parses SELECT, INSERT, UPDATE, DELETE and the DDL of the engine's dialect
// and writes the SQLite text, resolving every name against the table's columns to keep their types.
#include "platform/jet/translate.h"
#include <functional>

namespace qf::jet::detail {

namespace {

// What an expression turned out to be; literals stay unbound until their use decides the conversion.
struct Expr {
    enum Kind { Column, Lit, Other } kind = Other;
    QString sql;
    FieldType type = kNoType;
    int literal = -1;
    QString name;     // Column: its name
    bool aggregate = false;
    bool negate = false;   // Lit: after a minus sign
};

class Parser {
public:
    Parser(Connection& c, const Lexed& lx, bool failOnError, bool forDynaset)
        : c_(c), lx_(lx), failOnError_(failOnError), forDynaset_(forDynaset), t_(std::make_shared<Translation>()) {}

    std::shared_ptr<Translation> run();

private:
    Connection& c_;
    const Lexed& lx_;
    bool failOnError_;
    bool forDynaset_;
    std::shared_ptr<Translation> t_;
    size_t p_ = 0;
    const TableMeta* table_ = nullptr;
    int exprCount_ = 0;
    long syntaxError_ = err::SyntaxInExpression;
    int depth_ = 0;

    // Parentheses, a function's argument and a prefix operator each parse one level deeper by
    // recursion. A statement nested deeper than any the program builds is refused before the
    // recursion can run out of stack, with room to spare for the larger frames of a checked build.
    static constexpr int kMaxNesting = 200;
    template <typename Parse>
    Expr deeper(Parse parse)
    {
        if (depth_ >= kMaxNesting) raise(err::QueryTooComplex, message(err::QueryTooComplex));
        ++depth_;
        Expr e = parse();
        --depth_;
        return e;
    }

    const Token& peek(size_t ahead = 0) const { return lx_.tokens[std::min(p_ + ahead, lx_.tokens.size() - 1)]; }
    const Token& next() { const Token& t = peek(); if (p_ < lx_.tokens.size() - 1) ++p_; return t; }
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
    bool acceptKw(const char* kw) { if (isKw(kw)) { next(); return true; } return false; }
    bool acceptSym(const char* s) { if (isSym(s)) { next(); return true; } return false; }
    [[noreturn]] void fail() const
    {
        if (syntaxError_ == err::SyntaxInExpression) raise(syntaxError_, message(syntaxError_, statementText()));
        raise(syntaxError_, message(syntaxError_));
    }
    void expectKw(const char* kw) { if (!acceptKw(kw)) fail(); }
    void expectSym(const char* s) { if (!acceptSym(s)) fail(); }
    QString statementText() const
    {
        QStringList parts;
        for (const auto& t : lx_.tokens) {
            if (t.kind == Token::End) break;
            if (t.kind == Token::Literal) {
                const Literal& l = lx_.literals[static_cast<size_t>(t.literal)];
                parts << (l.kind == Literal::Text ? QLatin1Char('\'') + l.text + QLatin1Char('\'')
                                                  : l.kind == Literal::Date ? QLatin1Char('#') + l.text + QLatin1Char('#')
                                                                            : literalValue(l).toString());
            } else {
                parts << (t.bracketed ? QLatin1Char('[') + t.text + QLatin1Char(']') : t.text);
            }
        }
        return parts.join(QLatin1Char(' '));
    }

    QString param(ParamSpec::Mode mode, int literal, FieldType type = kNoType, const QString& column = {}, bool negate = false)
    {
        ParamSpec s;
        s.mode = mode;
        s.literal = literal;
        s.type = type;
        s.column = column;
        s.negate = negate;
        t_->params.push_back(s);
        return QStringLiteral("?%1").arg(t_->params.size());
    }
    // Gives a literal its SQLite text as a plain value.
    void bindPlain(Expr& e)
    {
        if (e.kind == Expr::Lit && e.sql.isEmpty()) e.sql = param(ParamSpec::Plain, e.literal, kNoType, {}, e.negate);
    }

    QString name();
    const TableMeta& tableName();
    Expr column(const QString& first);
    Expr primary();
    Expr unary();
    Expr multiplicative();
    Expr additive();
    Expr predicate();
    Expr negation();
    Expr conjunction();
    Expr expression();
    QString condition();

    void select();
    void insert();
    void update();
    void remove();
    void create();
    void alter();
    void drop();
    FieldDef columnDef(std::vector<IndexDef>* indexes, const QString& tableName);
};

QString Parser::name()
{
    const Token& t = peek();
    if (t.kind == Token::Name || (t.kind == Token::Keyword && t.bracketed)) { next(); return t.text; }
    // Keywords may name columns where the engine allows it (e.g. a column called KEY).
    if (t.kind == Token::Keyword && !t.bracketed &&
        (t.text == QLatin1String("KEY") || t.text == QLatin1String("COLUMN") || t.text == QLatin1String("WORK"))) {
        next();
        return t.text;
    }
    fail();
}

const TableMeta& Parser::tableName()
{
    const QString n = name();
    return c_.requireTable(n);
}

Expr Parser::column(const QString& first)
{
    QString col = first;
    if (acceptSym(".")) {
        if (!table_ || first.compare(table_->name, Qt::CaseInsensitive) != 0) {
            raise(err::TooFewParameters, message(err::TooFewParameters, QStringLiteral("1")));
        }
        col = name();
    }
    if (!table_) fail();
    const int f = table_->field(col);
    if (f < 0) raise(err::TooFewParameters, message(err::TooFewParameters, QStringLiteral("1")));
    Expr e;
    e.kind = Expr::Column;
    e.name = table_->fields[static_cast<size_t>(f)].name;
    e.type = table_->fields[static_cast<size_t>(f)].type;
    e.sql = quoteName(e.name);
    return e;
}

Expr Parser::primary()
{
    const Token& t = peek();
    if (t.kind == Token::Literal) {
        next();
        Expr e;
        e.kind = Expr::Lit;
        e.literal = t.literal;
        const Literal& l = lx_.literals[static_cast<size_t>(t.literal)];
        e.type = l.kind == Literal::Text ? FieldType::Text
               : l.kind == Literal::Date ? FieldType::DateTime
               : l.kind == Literal::Boolean ? FieldType::Boolean
               : l.kind == Literal::Integer ? FieldType::Long : FieldType::Double;
        return e;
    }
    if (acceptKw("NULL")) {
        Expr e;
        e.sql = QStringLiteral("NULL");
        return e;
    }
    if (acceptSym("(")) {
        Expr e = deeper([&] { return expression(); });
        expectSym(")");
        if (e.kind == Expr::Lit && e.sql.isEmpty()) return e;   // ('abc') is still the literal 'abc'
        bindPlain(e);
        e.sql = QLatin1Char('(') + e.sql + QLatin1Char(')');
        if (e.kind == Expr::Lit) e.kind = Expr::Other;
        return e;
    }
    if (t.kind == Token::Name || t.bracketed) {
        const QString first = name();
        if (!t.bracketed && isSym("(")) {
            next();
            const QString fn = first.toUpper();
            Expr e;
            e.kind = Expr::Other;
            if (fn == QLatin1String("COUNT") && acceptSym("*")) {
                expectSym(")");
                e.sql = QStringLiteral("COUNT(*)");
                e.type = FieldType::Long;
                e.aggregate = true;
                return e;
            }
            Expr arg = deeper([&] { return expression(); });
            bindPlain(arg);
            expectSym(")");
            struct Fn { const char* name; const char* sqlite; int type; bool aggregate; };
            static const Fn fns[] = {
                {"MAX", "MAX", -1, true}, {"MIN", "MIN", -1, true}, {"COUNT", "COUNT", 4, true},
                {"SUM", "SUM", 7, true}, {"AVG", "AVG", 7, true},
                {"UCASE", "upper", 10, false}, {"LCASE", "lower", 10, false},
                {"LEN", "length", 4, false}, {"TRIM", "trim", 10, false},
            };
            for (const Fn& f : fns) {
                if (fn != QLatin1String(f.name)) continue;
                e.sql = QLatin1String(f.sqlite) + QLatin1Char('(') + arg.sql + QLatin1Char(')');
                e.type = f.type < 0 ? arg.type : static_cast<FieldType>(f.type);
                e.aggregate = f.aggregate;
                return e;
            }
            raise(err::Reserved, QStringLiteral("Undefined function '%1' in expression.").arg(first));
        }
        return column(first);
    }
    fail();
}

Expr Parser::unary()
{
    if (acceptSym("-")) {
        Expr e = deeper([&] { return unary(); });
        const bool number = e.kind == Expr::Lit && e.sql.isEmpty() &&
                            (e.type == FieldType::Long || e.type == FieldType::Double);
        if (number) {   // a negative number is still a literal, converted for its column like any other
            e.negate = !e.negate;
            return e;
        }
        bindPlain(e);
        e.sql = QStringLiteral("(- ") + e.sql + QLatin1Char(')');
        e.kind = Expr::Other;
        return e;
    }
    if (acceptSym("+")) return deeper([&] { return unary(); });
    return primary();
}

Expr Parser::multiplicative()
{
    Expr l = unary();
    for (;;) {
        enum { Mul, Div, IntDiv, Mod } op;
        if (acceptSym("*")) op = Mul;
        else if (acceptSym("/")) op = Div;
        else if (acceptSym("\\")) op = IntDiv;
        else if (acceptKw("MOD")) op = Mod;
        else return l;
        Expr r = unary();
        bindPlain(l);
        bindPlain(r);
        Expr e;
        // "/" divides as real numbers; "\" and MOD round their operands to whole numbers first.
        const QString li = QStringLiteral("CAST(ROUND(") + l.sql + QStringLiteral(") AS INTEGER)");
        const QString ri = QStringLiteral("CAST(ROUND(") + r.sql + QStringLiteral(") AS INTEGER)");
        switch (op) {
        case Mul: e.sql = QLatin1Char('(') + l.sql + QStringLiteral(" * ") + r.sql + QLatin1Char(')'); break;
        case Div: e.sql = QStringLiteral("(CAST(") + l.sql + QStringLiteral(" AS REAL) / ") + r.sql + QLatin1Char(')'); break;
        case IntDiv: e.sql = QLatin1Char('(') + li + QStringLiteral(" / ") + ri + QLatin1Char(')'); break;
        case Mod: e.sql = QLatin1Char('(') + li + QStringLiteral(" % ") + ri + QLatin1Char(')'); break;
        }
        e.type = FieldType::Double;
        e.aggregate = l.aggregate || r.aggregate;
        l = e;
    }
}

Expr Parser::additive()
{
    Expr l = multiplicative();
    for (;;) {
        QString op;
        if (acceptSym("+")) op = QStringLiteral(" + ");
        else if (acceptSym("-")) op = QStringLiteral(" - ");
        else if (acceptSym("&")) op = QStringLiteral("&");
        else return l;
        Expr r = multiplicative();
        bindPlain(l);
        bindPlain(r);
        Expr e;
        if (op == QLatin1String("&")) {
            e.sql = QStringLiteral("(COALESCE(") + l.sql + QStringLiteral(",'') || COALESCE(") + r.sql + QStringLiteral(",''))");
            e.type = FieldType::Text;
        } else {
            e.sql = QLatin1Char('(') + l.sql + op + r.sql + QLatin1Char(')');
            e.type = FieldType::Double;
        }
        e.aggregate = l.aggregate || r.aggregate;
        l = e;
    }
}

Expr Parser::predicate()
{
    Expr l = additive();
    // Binds a literal operand for a comparison with the column on the other side.
    auto against = [&](Expr& lit, const Expr& other) {
        if (lit.kind != Expr::Lit || !lit.sql.isEmpty()) return;
        if (other.kind == Expr::Column) lit.sql = param(ParamSpec::Compare, lit.literal, other.type, other.name, lit.negate);
        else bindPlain(lit);
    };
    auto result = [](const QString& sql, bool agg = false) {
        Expr e;
        e.sql = sql;
        e.type = FieldType::Boolean;
        e.aggregate = agg;
        return e;
    };
    static const char* const ops[] = {"=", "<>", "<=", ">=", "<", ">"};
    for (const char* op : ops) {
        if (!acceptSym(op)) continue;
        Expr r = additive();
        against(r, l);
        against(l, r);
        QString sql = QLatin1Char('(') + l.sql + QLatin1Char(' ') + QLatin1String(op) + QLatin1Char(' ') + r.sql;
        if (l.kind != Expr::Column && r.kind != Expr::Column) sql += QStringLiteral(" COLLATE QFTEXT");
        return result(sql + QLatin1Char(')'), l.aggregate || r.aggregate);
    }
    bool negated = false;
    if (isKw("NOT") && (isKw("LIKE", 1) || isKw("BETWEEN", 1) || isKw("IN", 1))) {
        next();
        negated = true;
    }
    auto wrap = [&](const QString& sql) { return result(negated ? QStringLiteral("(NOT ") + sql + QLatin1Char(')') : sql); };
    if (acceptKw("LIKE")) {
        Expr pat = additive();
        bindPlain(l);
        if (pat.kind != Expr::Lit) {
            bindPlain(pat);
            return wrap(QStringLiteral("qf_like(") + l.sql + QStringLiteral(", ") + pat.sql + QLatin1Char(')'));
        }
        const Literal& lit = lx_.literals[static_cast<size_t>(pat.literal)];
        if (l.kind == Expr::Column && l.type == FieldType::DateTime && lit.kind == Literal::Date)
            return wrap(QLatin1Char('(') + l.sql + QStringLiteral(" = ") + param(ParamSpec::Compare, pat.literal, l.type, l.name) + QLatin1Char(')'));
        const QString p = param(ParamSpec::LikePattern, pat.literal);
        const bool textColumn = l.kind == Expr::Column && (l.type == FieldType::Text || l.type == FieldType::Memo);
        if (!textColumn) {
            if (l.kind == Expr::Column)
                return wrap(QStringLiteral("qf_like(%1, %2, %3)").arg(l.sql, p, QString::number(static_cast<int>(l.type))));
            return wrap(QStringLiteral("qf_like(%1, %2)").arg(l.sql, p));
        }
        // A pattern with a literal start also bounds the column, so that an index on it is used.
        if (lit.kind == Literal::Text && !likePrefix(lit.text).isEmpty()) {
            const QString lo = param(ParamSpec::LikeLow, pat.literal);
            const QString hi = param(ParamSpec::LikeHigh, pat.literal);
            return wrap(QStringLiteral("(%1 >= %2 AND %1 < %3 AND qf_like(%1, %4))").arg(l.sql, lo, hi, p));
        }
        return wrap(QStringLiteral("qf_like(%1, %2)").arg(l.sql, p));
    }
    if (acceptKw("BETWEEN")) {
        Expr a = additive();
        expectKw("AND");
        Expr b = additive();
        against(a, l);
        against(b, l);
        bindPlain(l);
        return wrap(QLatin1Char('(') + l.sql + QStringLiteral(" BETWEEN ") + a.sql + QStringLiteral(" AND ") + b.sql + QLatin1Char(')'));
    }
    if (acceptKw("IN")) {
        expectSym("(");
        QStringList items;
        do {
            Expr v = additive();
            against(v, l);
            items << v.sql;
        } while (acceptSym(","));
        expectSym(")");
        bindPlain(l);
        return wrap(QLatin1Char('(') + l.sql + QStringLiteral(" IN (") + items.join(QStringLiteral(", ")) + QStringLiteral("))"));
    }
    if (acceptKw("IS")) {
        const bool isNot = acceptKw("NOT");
        expectKw("NULL");
        bindPlain(l);
        return result(QLatin1Char('(') + l.sql + (isNot ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)")));
    }
    return l;
}

Expr Parser::negation()
{
    if (acceptKw("NOT")) {
        Expr e = deeper([&] { return negation(); });
        bindPlain(e);
        Expr r;
        r.sql = QStringLiteral("(NOT ") + e.sql + QLatin1Char(')');
        r.type = FieldType::Boolean;
        return r;
    }
    return predicate();
}

Expr Parser::conjunction()
{
    Expr l = negation();
    while (acceptKw("AND")) {
        Expr r = negation();
        bindPlain(l);
        bindPlain(r);
        Expr e;
        e.sql = QLatin1Char('(') + l.sql + QStringLiteral(" AND ") + r.sql + QLatin1Char(')');
        e.type = FieldType::Boolean;
        l = e;
    }
    return l;
}

Expr Parser::expression()
{
    Expr l = conjunction();
    while (acceptKw("OR")) {
        Expr r = conjunction();
        bindPlain(l);
        bindPlain(r);
        Expr e;
        e.sql = QLatin1Char('(') + l.sql + QStringLiteral(" OR ") + r.sql + QLatin1Char(')');
        e.type = FieldType::Boolean;
        l = e;
    }
    return l;
}

QString Parser::condition()
{
    Expr e = expression();
    bindPlain(e);
    return e.sql;
}

void Parser::select()
{
    t_->kind = Translation::Select;
    syntaxError_ = err::SyntaxInExpression;
    bool distinct = false;
    if (acceptKw("ALL")) {}
    else if (acceptKw("DISTINCT") || acceptKw("DISTINCTROW")) distinct = lx_.tokens[p_ - 1].text == QLatin1String("DISTINCT");
    QString limit;
    if (acceptKw("TOP")) {
        const Token& n = next();
        if (n.kind != Token::Literal || lx_.literals[static_cast<size_t>(n.literal)].kind != Literal::Integer) fail();
        if (isKw("PERCENT")) raise(err::Reserved, QStringLiteral("TOP n PERCENT is not supported."));
        limit = param(ParamSpec::Plain, n.literal);
    }
    // The table comes first, so that the select list's names resolve against it.
    const size_t listStart = p_;
    int depth = 0;
    while (peek().kind != Token::End && !(depth == 0 && isKw("FROM"))) {
        if (isSym("(")) ++depth;
        if (isSym(")")) --depth;
        next();
    }
    if (!acceptKw("FROM")) { syntaxError_ = err::SyntaxInFrom; fail(); }
    {
        const long saved = syntaxError_;
        syntaxError_ = err::SyntaxInFrom;
        table_ = &tableName();
        syntaxError_ = saved;
    }
    t_->table = table_->name;
    const size_t afterFrom = p_;
    p_ = listStart;

    // Parameters must be numbered in text order: the LIMIT parameter was made first and goes last.
    std::vector<ParamSpec> limitParams = std::move(t_->params);
    t_->params.clear();

    QStringList items;
    bool aggregate = false;
    if (forDynaset_) { items << QStringLiteral("rowid"); t_->withRowId = true; }
    do {
        if (acceptSym("*")) {
            for (const auto& f : table_->fields) {
                items << quoteName(f.name);
                t_->columns.push_back({f.name, f.type, f.name});
            }
            continue;
        }
        if (peek().kind == Token::Name && isSym(".", 1) && isSym("*", 2)) {
            if (peek().text.compare(table_->name, Qt::CaseInsensitive) != 0) fail();
            next(); next(); next();
            for (const auto& f : table_->fields) {
                items << quoteName(f.name);
                t_->columns.push_back({f.name, f.type, f.name});
            }
            continue;
        }
        Expr e = expression();
        bindPlain(e);
        QString label = e.kind == Expr::Column ? e.name : QStringLiteral("Expr%1").arg(1000 + exprCount_++);
        if (acceptKw("AS")) label = name();
        aggregate = aggregate || e.aggregate;
        items << e.sql;
        t_->columns.push_back({label, e.type, e.kind == Expr::Column ? e.name : QString()});
    } while (acceptSym(","));
    if (!isKw("FROM")) fail();
    p_ = afterFrom;

    QString sql = QStringLiteral("SELECT ") + (distinct ? QStringLiteral("DISTINCT ") : QString()) + items.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM ") + quoteName(table_->name);
    if (acceptKw("WHERE")) sql += QStringLiteral(" WHERE ") + condition();
    if (acceptKw("GROUP")) {
        expectKw("BY");
        QStringList groups;
        do { Expr g = expression(); bindPlain(g); groups << g.sql; } while (acceptSym(","));
        sql += QStringLiteral(" GROUP BY ") + groups.join(QStringLiteral(", "));
        aggregate = true;
        if (acceptKw("HAVING")) sql += QStringLiteral(" HAVING ") + condition();
    }
    bool ordered = false;
    if (acceptKw("ORDER")) {
        expectKw("BY");
        QStringList order;
        do {
            Expr o = expression();
            bindPlain(o);
            QString item = o.sql;
            if (acceptKw("DESC")) item += QStringLiteral(" DESC");
            else acceptKw("ASC");
            order << item;
        } while (acceptSym(","));
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
        ordered = true;
    }
    // Without an order the rows come in table order.
    if (!ordered && !aggregate && !distinct) sql += QStringLiteral(" ORDER BY rowid");
    if (!limit.isEmpty()) {
        t_->params.push_back(limitParams.front());
        sql += QStringLiteral(" LIMIT ?%1").arg(t_->params.size());
    }
    if (peek().kind != Token::End) fail();
    if (forDynaset_ && (aggregate || distinct)) raise(err::ReadOnly, message(err::ReadOnly));
    t_->sql = sql;
}

void Parser::insert()
{
    t_->kind = Translation::Insert;
    syntaxError_ = err::SyntaxInInsert;
    expectKw("INTO");
    table_ = &tableName();
    t_->table = table_->name;
    std::vector<int> cols;
    if (acceptSym("(")) {
        do {
            const QString n = name();
            const int f = table_->field(n);
            if (f < 0) raise(err::TooFewParameters, message(err::TooFewParameters, QStringLiteral("1")));
            cols.push_back(f);
        } while (acceptSym(","));
        expectSym(")");
    } else {
        for (int i = 0; i < static_cast<int>(table_->fields.size()); ++i) cols.push_back(i);
    }
    QStringList names;
    for (int f : cols) names << quoteName(table_->fields[static_cast<size_t>(f)].name);
    QString head = QStringLiteral("INSERT ") + (failOnError_ ? QString() : QStringLiteral("OR IGNORE ")) +
                   QStringLiteral("INTO ") + quoteName(table_->name) + QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") ");
    if (acceptKw("SELECT")) {
        // INSERT INTO t (...) SELECT ... FROM the same or another table of the file.
        Parser inner(c_, lx_, failOnError_, false);
        inner.p_ = p_;
        inner.t_ = t_;
        const auto saved = t_->kind;
        inner.select();
        t_->kind = saved;
        t_->columns.clear();
        t_->sql = head + t_->sql;
        return;
    }
    expectKw("VALUES");
    expectSym("(");
    QStringList values;
    size_t k = 0;
    do {
        Expr e = expression();
        if (k >= cols.size()) fail();
        const FieldDef& f = table_->fields[static_cast<size_t>(cols[k])];
        if (e.kind == Expr::Lit && e.sql.isEmpty()) e.sql = param(ParamSpec::Assign, e.literal, f.type, f.name, e.negate);
        values << e.sql;
        ++k;
    } while (acceptSym(","));
    expectSym(")");
    if (k != cols.size()) fail();
    if (peek().kind != Token::End) fail();
    t_->sql = head + QStringLiteral("VALUES (") + values.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void Parser::update()
{
    t_->kind = Translation::Update;
    syntaxError_ = err::SyntaxInUpdate;
    table_ = &tableName();
    t_->table = table_->name;
    expectKw("SET");
    QStringList sets;
    do {
        const QString n = name();
        const int f = table_->field(n);
        if (f < 0) raise(err::TooFewParameters, message(err::TooFewParameters, QStringLiteral("1")));
        expectSym("=");
        const FieldDef& fd = table_->fields[static_cast<size_t>(f)];
        Expr e = expression();
        if (e.kind == Expr::Lit && e.sql.isEmpty()) e.sql = param(ParamSpec::Assign, e.literal, fd.type, fd.name, e.negate);
        sets << quoteName(fd.name) + QStringLiteral(" = ") + e.sql;
    } while (acceptSym(","));
    QString sql = QStringLiteral("UPDATE ") + (failOnError_ ? QString() : QStringLiteral("OR IGNORE ")) + quoteName(table_->name) +
                  QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
    if (acceptKw("WHERE")) { syntaxError_ = err::SyntaxInExpression; sql += QStringLiteral(" WHERE ") + condition(); }
    if (peek().kind != Token::End) fail();
    t_->sql = sql;
}

void Parser::remove()
{
    t_->kind = Translation::Delete;
    // DELETE FROM t, DELETE * FROM t, DELETE t.* FROM t
    if (acceptSym("*")) {}
    else if (peek().kind == Token::Name && isSym(".", 1) && isSym("*", 2)) { next(); next(); next(); }
    if (!acceptKw("FROM")) { syntaxError_ = err::SyntaxInFrom; fail(); }
    table_ = &tableName();
    t_->table = table_->name;
    QString sql = QStringLiteral("DELETE FROM ") + quoteName(table_->name);
    if (acceptKw("WHERE")) sql += QStringLiteral(" WHERE ") + condition();
    if (peek().kind != Token::End) fail();
    t_->sql = sql;
}

// The engine's type names in its DDL.
bool ddlType(const QString& word, FieldDef& f)
{
    struct Name { const char* name; FieldType type; bool counter; };
    static const Name names[] = {
        {"TEXT", FieldType::Text, false}, {"CHAR", FieldType::Text, false}, {"VARCHAR", FieldType::Text, false},
        {"STRING", FieldType::Text, false}, {"ALPHANUMERIC", FieldType::Text, false},
        {"MEMO", FieldType::Memo, false}, {"LONGTEXT", FieldType::Memo, false}, {"NOTE", FieldType::Memo, false},
        {"BYTE", FieldType::Byte, false}, {"TINYINT", FieldType::Byte, false}, {"INTEGER1", FieldType::Byte, false},
        {"SHORT", FieldType::Integer, false}, {"SMALLINT", FieldType::Integer, false}, {"INTEGER2", FieldType::Integer, false},
        {"INTEGER", FieldType::Integer, false}, {"INT", FieldType::Long, false}, {"LONG", FieldType::Long, false},
        {"INTEGER4", FieldType::Long, false},
        {"SINGLE", FieldType::Single, false}, {"REAL", FieldType::Single, false}, {"FLOAT4", FieldType::Single, false},
        {"DOUBLE", FieldType::Double, false}, {"FLOAT", FieldType::Double, false}, {"FLOAT8", FieldType::Double, false},
        {"NUMBER", FieldType::Double, false}, {"NUMERIC", FieldType::Double, false},
        {"CURRENCY", FieldType::Currency, false}, {"MONEY", FieldType::Currency, false},
        {"DATETIME", FieldType::DateTime, false}, {"DATE", FieldType::DateTime, false}, {"TIME", FieldType::DateTime, false},
        {"TIMESTAMP", FieldType::DateTime, false},
        {"BIT", FieldType::Boolean, false}, {"YESNO", FieldType::Boolean, false}, {"LOGICAL", FieldType::Boolean, false},
        {"BOOLEAN", FieldType::Boolean, false}, {"LOGICAL1", FieldType::Boolean, false},
        {"COUNTER", FieldType::Long, true}, {"AUTOINCREMENT", FieldType::Long, true},
    };
    const QString u = word.toUpper();
    for (const Name& n : names) {
        if (u != QLatin1String(n.name)) continue;
        f.type = n.type;
        f.autoIncrement = n.counter;
        return true;
    }
    return false;
}

FieldDef Parser::columnDef(std::vector<IndexDef>* indexes, const QString& tableName)
{
    FieldDef f;
    f.name = name();
    const Token& typeTok = next();
    if ((typeTok.kind != Token::Name && typeTok.kind != Token::Keyword) || !ddlType(typeTok.text, f)) fail();
    if (acceptSym("(")) {
        const Token& n = next();
        if (n.kind != Token::Literal) fail();
        f.size = static_cast<int>(lx_.literals[static_cast<size_t>(n.literal)].i);
        expectSym(")");
    }
    // Columns made by statements keep the engine's defaults: not required, no empty text.
    for (;;) {
        if (acceptKw("NOT")) { expectKw("NULL"); f.required = true; continue; }
        if (acceptKw("NULL")) continue;
        QString cname;
        if (acceptKw("CONSTRAINT")) cname = name();
        if (acceptKw("PRIMARY")) {
            expectKw("KEY");
            if (!indexes) fail();
            IndexDef ix;
            ix.name = cname.isEmpty() ? QStringLiteral("PrimaryKey") : cname;
            ix.column = f.name;
            ix.primary = ix.unique = ix.required = true;
            indexes->push_back(ix);
            continue;
        }
        if (acceptKw("UNIQUE")) {
            if (!indexes) fail();
            IndexDef ix;
            ix.name = cname.isEmpty() ? QStringLiteral("%1_%2").arg(tableName, f.name) : cname;
            ix.column = f.name;
            ix.unique = true;
            indexes->push_back(ix);
            continue;
        }
        if (!cname.isEmpty()) fail();
        break;
    }
    return f;
}

void Parser::create()
{
    if (acceptKw("TABLE")) {
        t_->kind = Translation::CreateTable;
        syntaxError_ = err::SyntaxInCreate;
        TableDef& td = t_->tableDef;
        td.name = name();
        expectSym("(");
        do {
            if (isKw("CONSTRAINT") || isKw("PRIMARY") || isKw("UNIQUE")) {
                QString cname;
                if (acceptKw("CONSTRAINT")) cname = name();
                IndexDef ix;
                if (acceptKw("PRIMARY")) { expectKw("KEY"); ix.primary = ix.unique = ix.required = true; }
                else { expectKw("UNIQUE"); ix.unique = true; }
                expectSym("(");
                ix.column = name();
                if (acceptSym(",")) raise(err::Reserved, QStringLiteral("An index covers one column."));
                expectSym(")");
                ix.name = cname.isEmpty() ? (ix.primary ? QStringLiteral("PrimaryKey") : ix.column) : cname;
                td.indexes.push_back(ix);
                continue;
            }
            td.fields.push_back(columnDef(&td.indexes, td.name));
        } while (acceptSym(","));
        expectSym(")");
        if (peek().kind != Token::End) fail();
        return;
    }
    bool unique = acceptKw("UNIQUE");
    if (!acceptKw("INDEX")) raise(err::InvalidSql, message(err::InvalidSql));
    t_->kind = Translation::CreateIndex;
    syntaxError_ = err::SyntaxInCreate;
    IndexDef& ix = t_->indexDef;
    ix.name = name();
    ix.unique = unique;
    expectKw("ON");
    t_->table = name();
    expectSym("(");
    ix.column = name();
    if (!acceptKw("ASC")) acceptKw("DESC");
    if (acceptSym(",")) raise(err::Reserved, QStringLiteral("An index covers one column."));
    expectSym(")");
    if (acceptKw("WITH")) {
        do {
            if (acceptKw("PRIMARY")) { ix.primary = true; ix.required = true; }
            else if (acceptKw("DISALLOW")) { expectKw("NULL"); ix.required = true; }
            else if (acceptKw("IGNORE")) expectKw("NULL");
            else fail();
        } while (true && (isKw("PRIMARY") || isKw("DISALLOW") || isKw("IGNORE")));
    }
    if (peek().kind != Token::End) fail();
}

void Parser::alter()
{
    syntaxError_ = err::SyntaxInAlter;
    expectKw("TABLE");
    t_->table = name();
    expectKw("ADD");
    acceptKw("COLUMN");
    t_->kind = Translation::AddColumn;
    t_->fieldDef = columnDef(nullptr, t_->table);
    if (peek().kind != Token::End) fail();
}

void Parser::drop()
{
    if (acceptKw("TABLE")) {
        t_->kind = Translation::DropTable;
        t_->table = name();
    } else if (acceptKw("INDEX")) {
        t_->kind = Translation::DropIndex;
        t_->indexDef.name = name();
        expectKw("ON");
        t_->table = name();
    } else {
        raise(err::InvalidSql, message(err::InvalidSql));
    }
    if (peek().kind != Token::End) fail();
}

std::shared_ptr<Translation> Parser::run()
{
    if (acceptKw("SELECT")) select();
    else if (acceptKw("INSERT")) insert();
    else if (acceptKw("UPDATE")) update();
    else if (acceptKw("DELETE")) remove();
    else if (acceptKw("CREATE")) create();
    else if (acceptKw("ALTER")) alter();
    else if (acceptKw("DROP")) drop();
    else if (isKw("BEGIN") || isKw("COMMIT") || isKw("ROLLBACK")) {
        t_->kind = Translation::Transaction;
        t_->keyword = next().text;
        if (!acceptKw("TRANSACTION")) acceptKw("WORK");
        if (peek().kind != Token::End) raise(err::InvalidSql, message(err::InvalidSql));
    } else {
        raise(err::InvalidSql, message(err::InvalidSql));
    }
    return t_;
}

} // namespace

Value literalValue(const Literal& lit)
{
    switch (lit.kind) {
    case Literal::Text: return Value::text(lit.text);
    case Literal::Integer: return Value::integer(lit.i);
    case Literal::Float: return Value::number(lit.d);
    case Literal::Date: return Value::date(lit.d);
    case Literal::Boolean: return Value::boolean(lit.i != 0);
    }
    return Value();
}

std::shared_ptr<Translation> translate(Connection& c, Lexed& lexed, const QString& sql, bool failOnError, bool forDynaset)
{
    tokenize(lexed, sql);
    Parser p(c, lexed, failOnError, forDynaset);
    return p.run();
}

void bindParams(sqlite3_stmt* stmt, const Translation& t, const std::vector<Literal>& literals, bool failOnError,
                std::vector<Value>& bound)
{
    bound.clear();
    bound.resize(t.params.size());
    // The values are made first and bound together at the end, their texts from one buffer.
    auto bindStored = [&](sqlite3_stmt*, int index, Value v) { bound[static_cast<size_t>(index - 1)] = std::move(v); };
    for (size_t k = 0; k < t.params.size(); ++k) {
        const ParamSpec& s = t.params[k];
        const int index = static_cast<int>(k + 1);
        const Literal& lit = literals[static_cast<size_t>(s.literal)];
        Value v = literalValue(lit);
        if (s.negate) {
            if (v.kind() == Value::Kind::Integer) v = Value::integer(-v.toInteger());
            else v = Value::number(-v.toDouble());
        }
        switch (s.mode) {
        case ParamSpec::Plain: bindStored(stmt, index, v); break;
        case ParamSpec::Assign: {
            Value out;
            if (!convertFor(s.type, v, out)) {
                if (failOnError) raise(err::ConversionError, message(err::ConversionError));
                out = Value();   // a value that cannot take the column's type is stored as Null
            }
            bindStored(stmt, index, out);
            break;
        }
        case ParamSpec::Compare: {
            // Text is compared with text, numbers with numbers as they are (a comparison value is not
            // rounded or bounded like a stored one); a date column also takes a date written as text.
            const bool textColumn = s.type == FieldType::Text || s.type == FieldType::Memo;
            const bool textValue = v.kind() == Value::Kind::Text;
            Value out = v;
            bool ok = true;
            if (textColumn) ok = (textValue || v.kind() == Value::Kind::Date) && convertFor(s.type, v, out);
            else if (textValue) ok = s.type == FieldType::DateTime && convertFor(s.type, v, out);
            else if (v.kind() == Value::Kind::Boolean) out = Value::integer(v.toBool() ? -1 : 0);
            if (!ok) raise(err::TypeMismatch, message(err::TypeMismatch));
            bindStored(stmt, index, out);
            break;
        }
        case ParamSpec::LikePattern: {
            const QString pattern = v.toString();
            if (!likePatternValid(pattern))
                raise(err::SyntaxInExpression, QStringLiteral("Invalid pattern string '%1'.").arg(pattern));
            bindStored(stmt, index, Value::text(pattern));
            break;
        }
        case ParamSpec::LikeLow: bindStored(stmt, index, Value::text(likePrefix(v.toString()))); break;
        case ParamSpec::LikeHigh: bindStored(stmt, index, Value::text(likeUpperBound(likePrefix(v.toString())))); break;
        }
    }
    bindAll(stmt, bound);
}

} // namespace qf::jet::detail
