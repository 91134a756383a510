// Prepared statements: a statement with "?" marks translated once, its values bound by position and
// taken as literals in their places, run as a snapshot or as a change as often as the caller needs.
#include "platform/jet/internal.h"
#include "platform/jet/translate.h"

namespace qf::jet {

using namespace detail;

struct Query::Data {
    std::shared_ptr<Connection> conn;
    QString sql; // the literals of `lexed` may point into it
    Lexed lexed;
    std::vector<size_t> marks; // position k - 1: the literal of the k-th "?"
    std::vector<bool> bound;
    std::shared_ptr<Translation> select;    // made at the first openSnapshot
    std::shared_ptr<Translation> change[2]; // by failOnError, made at the first execute

    void requireValues() const
    {
        long missing = 0;
        for (bool b : bound) missing += b ? 0 : 1;
        if (missing > 0) raise(err::TooFewParameters, message(err::TooFewParameters, QString::number(missing)));
    }
};

Query::Query() = default;
Query::~Query() = default;
Query::Query(Query&&) noexcept = default;
Query& Query::operator=(Query&&) noexcept = default;

Query::Data& Query::data() const
{
    if (!d_) raise(err::InvalidArgument, QStringLiteral("The statement is not prepared."));
    return *d_;
}

Query Database::prepare(const QString& sql)
{
    liveConnection(conn_.get());
    Query q;
    q.d_ = std::make_unique<Query::Data>();
    Query::Data& d = *q.d_;
    d.conn = conn_;
    d.sql = sql;
    d.lexed = lex(d.sql);
    for (size_t i = 0; i < d.lexed.literals.size(); ++i)
        if (d.lexed.literals[i].kind == Literal::Parameter) d.marks.push_back(i);
    d.bound.assign(d.marks.size(), false);
    // The statement is checked now, so that a wrong one fails where it is prepared.
    const std::shared_ptr<Translation> t = translate(*d.conn, d.lexed, d.sql, true, false);
    if (t->kind == Translation::Select)
        d.select = t;
    else if (t->kind == Translation::Insert || t->kind == Translation::Update || t->kind == Translation::Delete)
        d.change[1] = t;
    else
        raise(err::InvalidSql, message(err::InvalidSql));
    return q;
}

int Query::parameterCount() const { return static_cast<int>(data().marks.size()); }

void Query::bind(int position, const Value& value)
{
    Data& d = data();
    if (position < 1 || position > static_cast<int>(d.marks.size())) raise(err::InvalidArgument, message(err::InvalidArgument));
    d.lexed.literals[d.marks[static_cast<size_t>(position - 1)]].value = value;
    d.bound[static_cast<size_t>(position - 1)] = true;
}

Recordset Query::openSnapshot()
{
    Data& d = data();
    liveConnection(d.conn.get());
    if (!d.select) raise(err::InvalidArgument, message(err::InvalidArgument));
    d.requireValues();
    return Recordset(openRecordset(d.conn, *d.select, d.lexed.literals, RecordsetMode::Snapshot));
}

long Query::execute(bool failOnError)
{
    Data& d = data();
    Connection& c = liveConnection(d.conn.get());
    if (d.select) raise(3065, QStringLiteral("Cannot execute a select query."));
    d.requireValues();
    std::shared_ptr<Translation>& t = d.change[failOnError ? 1 : 0];
    if (!t) t = translate(c, d.lexed, d.sql, failOnError, false);
    return runChange(c, *t, d.lexed.literals, failOnError);
}

} // namespace qf::jet
