// The statement translator: parses SELECT, INSERT, UPDATE and DELETE of the engine's dialect and writes
// the SQLite text, resolving every name against the table's columns to keep their types.
#include "platform/jet/reader.h"
#include <algorithm>
#include <functional>

namespace qf::jet::detail {

namespace {

// What an expression turned out to be; literals stay unbound until their use decides the conversion.
struct Expr {
    // A Lit with empty sql is unbound: no parameter exists for it yet. Code that wants its text
    // must bind it first, and the test for both conditions recurs throughout the parser.
    enum Kind { Column, Lit, Other } kind = Other;
    QString sql;
    // Stays kNoType where the statement does not tell, as for NULL and for parameters.
    FieldType type = kNoType;
    // Index into the lexer's literals, -1 for anything else.
    int literal = -1;
    QString name; // Column: its name
    // Tells select() that the rows are no longer single table rows, so it adds no rowid order and
    // refuses a dynaset.
    bool aggregate = false;
    bool negate = false; // Lit: after a minus sign
};

// A recursive descent parser for one statement. From loosest to tightest the levels are expression
// (OR), conjunction (AND), negation, predicate, additive, multiplicative, unary and primary; each
// returns an Expr with finished SQLite text or a still unbound literal. The statement methods join
// these texts into t_->sql, and each literal they bind adds an entry to t_->params, which the text
// refers to by number.
class Parser : StatementReader {
public:
    Parser(Connection& c, const Lexed& lx, bool failOnError, bool forDynaset)
        : StatementReader(lx, std::make_shared<Translation>()),
          c_(c),
          failOnError_(failOnError),
          forDynaset_(forDynaset)
    {}

    std::shared_ptr<Translation> run();

private:
    Connection& c_;
    bool failOnError_;
    bool forDynaset_;
    // Null until the statement's table has been read; column() fails without it, so the table must
    // be known before any expression that names a column.
    const TableMeta* table_ = nullptr;
    // Numbers the labels of unnamed result columns.
    int exprCount_ = 0;
    // The present nesting, not a total: deeper() takes back the level it added.
    int depth_ = 0;

    // Parentheses, a function's argument and a prefix operator each parse one level deeper by
    // recursion. A statement nested deeper than any the program builds is refused before the
    // recursion can run out of stack, with room to spare for the larger frames of a checked build.
    // SQLite's own parser takes no statement nested much deeper than this, so a higher limit would
    // let no further statement run.
    static constexpr int kMaxNesting = 100;
    template <typename Parse>
    Expr deeper(Parse parse)
    {
        // Tested before the level is added, so 100 nested levels pass and the next one is refused.
        if (depth_ >= kMaxNesting) raise(err::QueryTooComplex, message(err::QueryTooComplex));
        ++depth_;
        Expr e = parse();
        --depth_;
        return e;
    }

    // The number is the size after the push, so the first parameter is ?1. As the text names
    // parameters by number, one of them may appear in several places.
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
        // Does nothing to a bound literal or to anything but a literal, so it can be applied to
        // any operand and repeated without making a second parameter.
        if (e.kind == Expr::Lit && e.sql.isEmpty()) e.sql = param(ParamSpec::Plain, e.literal, kNoType, {}, e.negate);
    }

    const TableMeta& tableName();
    Expr column(const QString& first);
    Expr primary();
    // Kept out of the functions they are called from, so that the recursion through those keeps
    // less on the stack.
    [[gnu::noinline]] Expr functionCall(const QString& first);
    [[gnu::noinline]] Expr operation(Expr& l, const char* op, Expr& r);
    Expr unary();
    Expr multiplicative();
    Expr additive();
    Expr predicate();
    // The right side of a predicate whose left side is `l`; the three in the middle give the SQLite
    // text, which a NOT before the operator negates. Kept out of predicate(): see there.
    [[gnu::noinline]] Expr comparison(Expr& l, const char* op);
    [[gnu::noinline]] QString like(Expr& l);
    [[gnu::noinline]] QString between(Expr& l);
    [[gnu::noinline]] QString inList(Expr& l);
    [[gnu::noinline]] Expr isNull(Expr& l);
    void against(Expr& lit, const Expr& other);
    static Expr truthValue(const QString& sql, bool aggregate = false);
    Expr negation();
    Expr conjunction();
    Expr expression();
    QString condition();

    void select();
    void insert();
    void update();
    void remove();
};

// Callers keep the address of the result in table_, so the metadata must stay in place while the
// statement is parsed.
const TableMeta& Parser::tableName()
{
    const QString n = name();
    return c_.requireTable(n);
}

Expr Parser::column(const QString& first)
{
    QString col = first;
    if (acceptSym(".")) {
        // Only the statement's own table may stand before the dot, in any letter case. Another
        // name gives the same error as an unknown column.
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
    // The name is taken from the table's definition, so the SQL and the result label have its
    // spelling and not the statement's.
    e.name = table_->fields[static_cast<size_t>(f)].name;
    e.type = table_->fields[static_cast<size_t>(f)].type;
    e.sql = quoteName(e.name);
    return e;
}

Expr Parser::primary()
{
    // The reference stays on this token after the cursor moves on, which the tests of t further
    // down rely on.
    const Token& t = peek();
    if (t.kind == Token::Literal) {
        next();
        Expr e;
        e.kind = Expr::Lit;
        e.literal = t.literal;
        const Literal& l = lx_.literals[static_cast<size_t>(t.literal)];
        // A parameter's type is its value's, known only when it is bound: kNoType until then.
        e.type = l.kind == Literal::Parameter ? kNoType
            : l.kind == Literal::Text         ? FieldType::Text
            : l.kind == Literal::Date         ? FieldType::DateTime
            : l.kind == Literal::Boolean      ? FieldType::Boolean
            : l.kind == Literal::Integer      ? FieldType::Long
                                              : FieldType::Double;
        return e;
    }
    if (acceptKw("NULL")) {
        Expr e;
        // Kind stays Other, so NULL is written out as a word and never becomes a parameter.
        e.sql = QStringLiteral("NULL");
        return e;
    }
    if (acceptSym("(")) {
        Expr e = deeper([&] { return expression(); });
        expectSym(")");
        if (e.kind == Expr::Lit && e.sql.isEmpty()) return e; // ('abc') is still the literal 'abc'
        bindPlain(e);
        // A column in parentheses keeps its kind, name and type, so in (Born) = #...# the literal
        // is still converted for that column.
        e.sql = QLatin1Char('(') + e.sql + QLatin1Char(')');
        if (e.kind == Expr::Lit) e.kind = Expr::Other;
        return e;
    }
    if (t.kind == Token::Name || t.bracketed) {
        const QString first = name();
        // A bracketed name is a column even when it is spelled like a function; an unbracketed one
        // followed by a parenthesis is a call.
        if (!t.bracketed && acceptSym("(")) return functionCall(first);
        return column(first);
    }
    fail();
}

// A function of the dialect on one argument (or COUNT(*)), after its opening parenthesis.
Expr Parser::functionCall(const QString& first)
{
    // Function names match in any letter case; the original spelling is kept for the error
    // message.
    const QString fn = first.toUpper();
    Expr e;
    e.kind = Expr::Other;
    // The star is no expression, so this form has to be taken before the argument is parsed.
    if (fn == QLatin1String("COUNT") && acceptSym("*")) {
        expectSym(")");
        e.sql = QStringLiteral("COUNT(*)");
        e.type = FieldType::Long;
        e.aggregate = true;
        return e;
    }
    Expr arg = deeper([&] { return expression(); });
    // An argument that is a lone literal, as in LEN('abc'), has no text until it is bound.
    bindPlain(arg);
    expectSym(")");
    struct Fn {
        const char* name;
        const char* sqlite;
        // A FieldType value for the result, or -1 to take over the argument's type: MAX of a date
        // column is a date again.
        int type;
        bool aggregate;
    };
    // Since exactly one argument is read, MAX and MIN reach SQLite as aggregates; with two
    // arguments SQLite would take them as plain functions of one row.
    static const Fn fns[] = {
        {"MAX", "MAX", -1, true},      {"MIN", "MIN", -1, true},    {"COUNT", "COUNT", 4, true},
        {"SUM", "SUM", 7, true},       {"AVG", "AVG", 7, true},     {"UCASE", "upper", 10, false},
        {"LCASE", "lower", 10, false}, {"LEN", "length", 4, false}, {"TRIM", "trim", 10, false},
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

Expr Parser::unary()
{
    if (acceptSym("-")) {
        Expr e = deeper([&] { return unary(); });
        // For -5 the literal stays unbound with negate set, and for - -5 the second sign clears it
        // again. A parameter's type is unknown here, so a minus before it becomes an operation on
        // the bound value.
        const bool number = e.kind == Expr::Lit && e.sql.isEmpty() && (e.type == FieldType::Long || e.type == FieldType::Double);
        if (number) { // a negative number is still a literal, converted for its column like any other
            e.negate = !e.negate;
            return e;
        }
        bindPlain(e);
        e.sql = QStringLiteral("(- ") + e.sql + QLatin1Char(')');
        e.kind = Expr::Other;
        return e;
    }
    // A plus changes nothing in the text but still counts as a level, so a long row of signs
    // cannot recurse without limit.
    if (acceptSym("+")) return deeper([&] { return unary(); });
    return primary();
}

Expr Parser::multiplicative()
{
    Expr l = unary();
    for (;;) {
        const char* op = acceptSym("*") ? "*" : acceptSym("/") ? "/" : acceptSym("\\") ? "\\" : acceptKw("MOD") ? "MOD" : nullptr;
        if (!op) return l;
        Expr r = unary();
        // The result becomes the next left operand, which groups from the left: 8 / 4 / 2 is (8 /
        // 4) / 2 = 1.
        l = operation(l, op, r);
    }
}

// Its operands are whole multiplicative terms, so 1 + 2 * 3 groups as 1 + (2 * 3).
Expr Parser::additive()
{
    Expr l = multiplicative();
    for (;;) {
        const char* op = acceptSym("+") ? "+" : acceptSym("-") ? "-" : acceptSym("&") ? "&" : nullptr;
        if (!op) return l;
        Expr r = multiplicative();
        l = operation(l, op, r);
    }
}

// "/" divides as real numbers; "\" and MOD round their operands to whole numbers first; "&" joins
// texts, a Null one as empty.
Expr Parser::operation(Expr& l, const char* op, Expr& r)
{
    bindPlain(l);
    bindPlain(r);
    Expr e;
    e.type = FieldType::Double;
    e.aggregate = l.aggregate || r.aggregate;
    const QLatin1String o(op);
    if (o == QLatin1String("&")) {
        // In SQLite a Null on either side of || makes the whole result Null, hence the COALESCE
        // around each operand.
        e.sql = QStringLiteral("(COALESCE(") + l.sql + QStringLiteral(",'') || COALESCE(") + r.sql + QStringLiteral(",''))");
        e.type = FieldType::Text;
    } else if (o == QLatin1String("/")) {
        // SQLite divides two integers as integers: without the cast 7 / 2 would be 3 instead of
        // 3.5.
        e.sql = QStringLiteral("(CAST(") + l.sql + QStringLiteral(" AS REAL) / ") + r.sql + QLatin1Char(')');
    } else if (o == QLatin1String("\\") || o == QLatin1String("MOD")) {
        const auto whole = [](const QString& sql) {
            return QStringLiteral("CAST(ROUND(") + sql + QStringLiteral(") AS INTEGER)");
        };
        e.sql = QLatin1Char('(') + whole(l.sql) + (o == QLatin1String("MOD") ? QStringLiteral(" % ") : QStringLiteral(" / ")) +
            whole(r.sql) + QLatin1Char(')');
    } else {
        // What remains is *, + and -, which are written the same in SQLite. The parentheses keep
        // the grouping of this parser, whatever SQLite's own precedence is.
        e.sql = QLatin1Char('(') + l.sql + QLatin1Char(' ') + o + QLatin1Char(' ') + r.sql + QLatin1Char(')');
    }
    return e;
}

// Binds a literal operand for a comparison with the column on the other side.
void Parser::against(Expr& lit, const Expr& other)
{
    // A literal that already has its parameter is left alone, so its conversion is settled by the
    // first use that binds it.
    if (lit.kind != Expr::Lit || !lit.sql.isEmpty()) return;
    if (other.kind == Expr::Column)
        lit.sql = param(ParamSpec::Compare, lit.literal, other.type, other.name, lit.negate);
    else
        bindPlain(lit);
}

Expr Parser::truthValue(const QString& sql, bool aggregate)
{
    Expr e;
    e.sql = sql;
    e.type = FieldType::Boolean;
    e.aggregate = aggregate;
    return e;
}

// Each operator's right side is read in a function of its own, so that the recursion through the
// left operand and through each right side keeps only that operator's values on the stack.
Expr Parser::predicate()
{
    Expr l = additive();
    static const char* const ops[] = {"=", "<>", "<=", ">=", "<", ">"};
    // One comparison ends the predicate, so a second operator after it is left for the caller,
    // which does not expect one.
    for (const char* op : ops)
        if (acceptSym(op)) return comparison(l, op);
    bool negated = false;
    // NOT is consumed here only when one of these three operators follows; the lookahead leaves
    // any other NOT unread.
    if (isKw("NOT") && (isKw("LIKE", 1) || isKw("BETWEEN", 1) || isKw("IN", 1))) {
        next();
        negated = true;
    }
    QString sql;
    if (acceptKw("LIKE"))
        sql = like(l);
    else if (acceptKw("BETWEEN"))
        sql = between(l);
    else if (acceptKw("IN"))
        sql = inList(l);
    else if (!negated && acceptKw("IS"))
        return isNull(l);
    else
        return l;
    // Name NOT LIKE 'A*' becomes (NOT (...)). For a Null value the inner result is Null, and so is
    // its negation, so the row is not selected.
    return truthValue(negated ? QStringLiteral("(NOT ") + sql + QLatin1Char(')') : sql);
}

Expr Parser::comparison(Expr& l, const char* op)
{
    Expr r = additive();
    // Each side is bound against the other, so the column may stand on either side: Id = 5 and 5 =
    // Id both convert 5 for Id.
    against(r, l);
    against(l, r);
    QString sql = QLatin1Char('(') + l.sql + QLatin1Char(' ') + QLatin1String(op) + QLatin1Char(' ') + r.sql;
    // With a column on one side SQLite uses that column's collation. Between two computed values
    // it would compare bytes, and 'A' = 'a' would be false.
    if (l.kind != Expr::Column && r.kind != Expr::Column) sql += QStringLiteral(" COLLATE QFTEXT");
    return truthValue(sql + QLatin1Char(')'), l.aggregate || r.aggregate);
}

QString Parser::like(Expr& l)
{
    Expr pat = additive();
    bindPlain(l);
    // A pattern that is not a literal, such as another column, is known only per row, so it gets
    // neither index bounds nor a type code.
    if (pat.kind != Expr::Lit) {
        bindPlain(pat);
        return QStringLiteral("qf_like(") + l.sql + QStringLiteral(", ") + pat.sql + QLatin1Char(')');
    }
    const Literal& lit = lx_.literals[static_cast<size_t>(pat.literal)];
    // A date column LIKE a date literal is a plain equality, with the literal converted for the
    // column.
    if (l.kind == Expr::Column && l.type == FieldType::DateTime && lit.kind == Literal::Date)
        return QLatin1Char('(') + l.sql + QStringLiteral(" = ") + param(ParamSpec::Compare, pat.literal, l.type, l.name) +
            QLatin1Char(')');
    const QString p = param(ParamSpec::LikePattern, pat.literal);
    const bool textColumn = l.kind == Expr::Column && (l.type == FieldType::Text || l.type == FieldType::Memo);
    if (!textColumn) {
        // The type code goes along as third argument, by which likeFunction chooses the text form
        // of the stored number.
        if (l.kind == Expr::Column)
            return QStringLiteral("qf_like(%1, %2, %3)").arg(l.sql, p, QString::number(static_cast<int>(l.type)));
        return QStringLiteral("qf_like(%1, %2)").arg(l.sql, p);
    }
    // A pattern with a literal start also bounds the column, so that an index on it is used.
    if (lit.kind == Literal::Text && !likePrefix(lit.text).isEmpty()) {
        // Name LIKE 'Ab*' becomes Name >= low AND Name < high AND qf_like(...). The last test
        // stays necessary, since the collation lets other accents and endings into the range. A
        // parameter's text is not known here, so it gets no bounds.
        const QString lo = param(ParamSpec::LikeLow, pat.literal);
        const QString hi = param(ParamSpec::LikeHigh, pat.literal);
        // All places are filled by a single arg() call, so a percent sign in a column name is not
        // taken for a place.
        return QStringLiteral("(%1 >= %2 AND %1 < %3 AND qf_like(%1, %4))").arg(l.sql, lo, hi, p);
    }
    return QStringLiteral("qf_like(%1, %2)").arg(l.sql, p);
}

QString Parser::between(Expr& l)
{
    // Both bounds are read at the additive level, below AND, so the AND between them is left for
    // expectKw and not taken as a logical one.
    Expr a = additive();
    expectKw("AND");
    Expr b = additive();
    against(a, l);
    against(b, l);
    bindPlain(l);
    return QLatin1Char('(') + l.sql + QStringLiteral(" BETWEEN ") + a.sql + QStringLiteral(" AND ") + b.sql + QLatin1Char(')');
}

QString Parser::inList(Expr& l)
{
    expectSym("(");
    // The items are collected unbound first, because the form of the list depends on whether all
    // of them are literals.
    std::vector<Expr> items;
    do items.push_back(additive());
    while (acceptSym(","));
    expectSym(")");
    bindPlain(l);
    if (std::all_of(items.begin(), items.end(), [](const Expr& v) { return v.kind == Expr::Lit && v.sql.isEmpty(); })) {
        // A list of values is one parameter however long it is: SQLite takes only so many
        // parameters in a statement, and it looks each numbered one up among all the others as it
        // prepares the statement, which made a long list cost the square of its length.
        ParamSpec list;
        list.mode = ParamSpec::List;
        // Type and column go with the list, so that its items can be converted for the column as a
        // single literal would be.
        if (l.kind == Expr::Column) {
            list.type = l.type;
            list.column = l.name;
        }
        // Id IN (1, -2, 3) yields three items under one parameter, each with its own sign.
        for (const Expr& v : items) list.items.push_back({v.literal, v.negate});
        t_->params.push_back(std::move(list));
        // arg() applies to this last piece alone, so a percent sign in the left side's text is not
        // replaced.
        return QLatin1Char('(') + l.sql + QStringLiteral(" IN (SELECT value FROM qf_list(?%1)))").arg(t_->params.size());
    }
    // One computed item, as in Id IN (1, Other), is enough to write the list out, with a parameter
    // for each literal.
    QStringList sqls;
    for (Expr& v : items) {
        against(v, l);
        sqls << v.sql;
    }
    return QLatin1Char('(') + l.sql + QStringLiteral(" IN (") + sqls.join(QStringLiteral(", ")) + QStringLiteral("))");
}

Expr Parser::isNull(Expr& l)
{
    // Null needs its own operator, because a comparison with = yields Null and never true.
    const bool isNot = acceptKw("NOT");
    expectKw("NULL");
    bindPlain(l);
    return truthValue(QLatin1Char('(') + l.sql + (isNot ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)")));
}

Expr Parser::negation()
{
    if (acceptKw("NOT")) {
        // NOT is looser than the comparisons, so NOT a = 1 becomes (NOT (a = 1)); a second NOT
        // recurses one level deeper.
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
    // Without an AND the operand is passed up untouched, an unbound literal included. insert() and
    // update() rely on this to convert a lone value for its column.
    return l;
}

Expr Parser::expression()
{
    Expr l = conjunction();
    // OR is the loosest operator: a OR b AND c becomes (a OR (b AND c)).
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
    // A condition may be a single literal, as in WHERE True, which would otherwise leave the
    // clause empty.
    bindPlain(e);
    return e.sql;
}

void Parser::select()
{
    t_->kind = Translation::Select;
    // Sets the error that a syntax failure carries from here on; it is switched for a moment while
    // the table name is read.
    syntaxError_ = err::SyntaxInExpression;
    bool distinct = false;
    if (acceptKw("ALL")) {
    } else if (acceptKw("DISTINCT") || acceptKw("DISTINCTROW"))
        distinct = lx_.tokens[p_ - 1].text == QLatin1String("DISTINCT");
    QString limit;
    if (acceptKw("TOP")) {
        const Token& n = next();
        // The count must be a whole number written in the statement; an expression or a parameter
        // is refused.
        if (n.kind != Token::Literal || lx_.literals[static_cast<size_t>(n.literal)].kind != Literal::Integer) fail();
        if (isKw("PERCENT")) raise(err::Reserved, QStringLiteral("TOP n PERCENT is not supported."));
        limit = param(ParamSpec::Plain, n.literal);
    }
    // The table comes first, so that the select list's names resolve against it.
    const size_t listStart = p_;
    int depth = 0;
    // Skips the select list unparsed. Parentheses are counted so that only a FROM outside them
    // ends it, and the End test stops a statement that has none.
    while (peek().kind != Token::End && !(depth == 0 && isKw("FROM"))) {
        if (isSym("(")) ++depth;
        if (isSym(")")) --depth;
        next();
    }
    if (!acceptKw("FROM")) {
        syntaxError_ = err::SyntaxInFrom;
        fail();
    }
    {
        const long saved = syntaxError_;
        syntaxError_ = err::SyntaxInFrom;
        table_ = &tableName();
        syntaxError_ = saved;
    }
    t_->table = table_->name;
    const size_t afterFrom = p_;
    // Back to the select list, now with the table known. After the list the cursor jumps to
    // afterFrom, as the table name has been read already.
    p_ = listStart;

    // Parameters must be numbered in text order: the LIMIT parameter was made first and goes last.
    std::vector<ParamSpec> limitParams = std::move(t_->params);
    // A moved-from vector has no specified content, so it is emptied before numbering starts again
    // at ?1.
    t_->params.clear();

    QStringList items;
    bool aggregate = false;
    if (forDynaset_) {
        // The row id is the first result column but is not listed in t_->columns, so values lie
        // one place further right than their entries there; withRowId records this.
        items << QStringLiteral("rowid");
        t_->withRowId = true;
    }
    do {
        if (acceptSym("*")) {
            // The star is written out as names, so that each result column has a known name, type
            // and source.
            for (const auto& f : table_->fields) {
                items << quoteName(f.name);
                t_->columns.push_back({f.name, f.type, f.name});
            }
            // In a do loop, continue goes to the condition, so the comma after the star is still
            // read.
            continue;
        }
        // Must be tested before expression(), which would look for a column name after the dot.
        if (peek().kind == Token::Name && isSym(".", 1) && isSym("*", 2)) {
            if (peek().text.compare(table_->name, Qt::CaseInsensitive) != 0) fail();
            next();
            next();
            next();
            for (const auto& f : table_->fields) {
                items << quoteName(f.name);
                t_->columns.push_back({f.name, f.type, f.name});
            }
            continue;
        }
        Expr e = expression();
        bindPlain(e);
        // The counter moves only for computed items: MAX(a), b, MAX(c) are labelled Expr1000, b
        // and Expr1001. A name after AS replaces the label.
        QString label = e.kind == Expr::Column ? e.name : QStringLiteral("Expr%1").arg(1000 + exprCount_++);
        if (acceptKw("AS")) label = name();
        aggregate = aggregate || e.aggregate;
        items << e.sql;
        // The third value is the source column, empty for a computed item.
        t_->columns.push_back({label, e.type, e.kind == Expr::Column ? e.name : QString()});
    } while (acceptSym(","));
    if (!isKw("FROM")) fail();
    p_ = afterFrom;

    QString sql = QStringLiteral("SELECT ") + (distinct ? QStringLiteral("DISTINCT ") : QString()) +
        items.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + quoteName(table_->name);
    if (acceptKw("WHERE")) sql += QStringLiteral(" WHERE ") + condition();
    if (acceptKw("GROUP")) {
        expectKw("BY");
        QStringList groups;
        do {
            Expr g = expression();
            bindPlain(g);
            groups << g.sql;
        } while (acceptSym(","));
        sql += QStringLiteral(" GROUP BY ") + groups.join(QStringLiteral(", "));
        // A group stands for several rows even without an aggregate function, so the rowid order
        // and the dynaset are ruled out here too.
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
            // ASC is read and dropped, since it is the default.
            if (acceptKw("DESC"))
                item += QStringLiteral(" DESC");
            else
                acceptKw("ASC");
            order << item;
        } while (acceptSym(","));
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
        ordered = true;
    }
    // Without an order the rows come in table order.
    if (!ordered && !aggregate && !distinct) sql += QStringLiteral(" ORDER BY rowid");
    if (!limit.isEmpty()) {
        // For SELECT TOP 5 ... WHERE a = 1 the condition takes ?1 and the limit, put back last,
        // takes ?2.
        t_->params.push_back(limitParams.front());
        sql += QStringLiteral(" LIMIT ?%1").arg(t_->params.size());
    }
    if (peek().kind != Token::End) fail();
    // A dynaset row must lead back to one table row by its row id, which groups and distinct rows
    // cannot do.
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
    // Field indexes in the order in which the values will come; without a column list, every
    // column in table order.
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
    // With OR IGNORE SQLite skips a row that breaks a unique or not-null rule and carries on,
    // instead of failing the statement.
    QString head = QStringLiteral("INSERT ") + (failOnError_ ? QString() : QStringLiteral("OR IGNORE ")) +
        QStringLiteral("INTO ") + quoteName(table_->name) + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
        QStringLiteral(") ");
    if (acceptKw("SELECT")) {
        // INSERT INTO t (...) SELECT ... FROM the same or another table of the file.
        Parser inner(c_, lx_, failOnError_, false);
        // The inner parser continues at this position and writes into the same Translation, so its
        // parameters are already in place. It has its own table_, since the source may be another
        // table, and no dynaset flag, which would add a rowid column to the inserted values.
        inner.p_ = p_;
        inner.t_ = t_;
        const auto saved = t_->kind;
        inner.select();
        // select() has marked the translation as a query with result columns; both are undone, as
        // an insert returns no rows.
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
        // Has to come before cols[k] is read: with more values than columns the index would run
        // past the end.
        if (k >= cols.size()) fail();
        const FieldDef& f = table_->fields[static_cast<size_t>(cols[k])];
        // A lone literal is converted for the column it goes into. Literals inside a larger
        // expression were bound as plain values while it was parsed.
        if (e.kind == Expr::Lit && e.sql.isEmpty()) e.sql = param(ParamSpec::Assign, e.literal, f.type, f.name, e.negate);
        values << e.sql;
        ++k;
    } while (acceptSym(","));
    expectSym(")");
    // Catches the opposite case, fewer values than columns.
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
        // As in insert(), a lone literal takes the type of the column that is set.
        if (e.kind == Expr::Lit && e.sql.isEmpty()) e.sql = param(ParamSpec::Assign, e.literal, fd.type, fd.name, e.negate);
        sets << quoteName(fd.name) + QStringLiteral(" = ") + e.sql;
    } while (acceptSym(","));
    QString sql = QStringLiteral("UPDATE ") + (failOnError_ ? QString() : QStringLiteral("OR IGNORE ")) +
        quoteName(table_->name) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
    if (acceptKw("WHERE")) {
        // From here on a syntax error is one of the condition and no longer of the UPDATE itself.
        syntaxError_ = err::SyntaxInExpression;
        sql += QStringLiteral(" WHERE ") + condition();
    }
    if (peek().kind != Token::End) fail();
    t_->sql = sql;
}

void Parser::remove()
{
    t_->kind = Translation::Delete;
    // DELETE FROM t, DELETE * FROM t, DELETE t.* FROM t
    if (acceptSym("*")) {
    } else if (peek().kind == Token::Name && isSym(".", 1) && isSym("*", 2)) {
        // The star forms are read and dropped, since a DELETE removes whole rows anyway.
        next();
        next();
        next();
    }
    if (!acceptKw("FROM")) {
        syntaxError_ = err::SyntaxInFrom;
        fail();
    }
    table_ = &tableName();
    t_->table = table_->name;
    // failOnError_ plays no part here: SQLite has no OR IGNORE for DELETE. Without a WHERE all
    // rows go.
    QString sql = QStringLiteral("DELETE FROM ") + quoteName(table_->name);
    if (acceptKw("WHERE")) sql += QStringLiteral(" WHERE ") + condition();
    if (peek().kind != Token::End) fail();
    t_->sql = sql;
}

// The first keyword chooses the method that reads the rest and fills t_. Anything that starts
// otherwise is invalid SQL.
std::shared_ptr<Translation> Parser::run()
{
    if (acceptKw("SELECT"))
        select();
    else if (acceptKw("INSERT"))
        insert();
    else if (acceptKw("UPDATE"))
        update();
    else if (acceptKw("DELETE"))
        remove();
    else if (isKw("CREATE") || isKw("ALTER") || isKw("DROP"))
        translateDdl(*this);
    else if (isKw("BEGIN") || isKw("COMMIT") || isKw("ROLLBACK")) {
        t_->kind = Translation::Transaction;
        // A transaction statement gets no SQL text here, only its keyword; TRANSACTION or WORK
        // after it is optional.
        t_->keyword = next().text;
        if (!acceptKw("TRANSACTION")) acceptKw("WORK");
        if (peek().kind != Token::End) raise(err::InvalidSql, message(err::InvalidSql));
    } else {
        raise(err::InvalidSql, message(err::InvalidSql));
    }
    return t_;
}

} // namespace

// Fills lexed as well as returning the translation. The parameters refer to literals by their
// index in it, so binding them needs the same lexed, unchanged.
std::shared_ptr<Translation> translate(Connection& c, Lexed& lexed, const QString& sql, bool failOnError, bool forDynaset)
{
    tokenize(lexed, sql);
    Parser p(c, lexed, failOnError, forDynaset);
    return p.run();
}

} // namespace qf::jet::detail
