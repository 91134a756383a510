// The forward reader: a translated SELECT stepped row by row on a statement of its own, each
// column read only when the caller asks for it, and the statement released however the read ends.
#include "platform/jet/forwardreader.h"
#include "platform/jet/internal.h"
#include "platform/jet/translate.h"

namespace qf::jet {

namespace detail {

struct ForwardState {
    sqlite3_stmt* stmt = nullptr;
    const std::vector<OutColumn>* columns = nullptr;

    void check(int index) const
    {
        if (index < 0 || index >= static_cast<int>(columns->size())) raise(err::ItemNotFound, message(err::ItemNotFound));
    }
};

} // namespace detail

using namespace detail;

namespace {

// Finalizes the read's statement when the read ends, also by an error.
struct StatementGuard {
    sqlite3_stmt* stmt = nullptr;
    ~StatementGuard() { sqlite3_finalize(stmt); }
};

} // namespace

int ForwardRow::fieldCount() const { return static_cast<int>(s_.columns->size()); }

QString ForwardRow::fieldName(int index) const
{
    s_.check(index);
    return (*s_.columns)[static_cast<size_t>(index)].name;
}

int ForwardRow::fieldIndex(const QString& name) const { return columnIndex(*s_.columns, name); }

int ForwardRow::requiredFieldIndex(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0) raise(err::ItemNotFound, message(err::ItemNotFound));
    return i;
}

Value ForwardRow::field(int index) const
{
    s_.check(index);
    return readColumn(s_.stmt, index, (*s_.columns)[static_cast<size_t>(index)].type);
}

Value ForwardRow::field(const QString& name) const { return field(fieldIndex(name)); }

std::optional<QUtf8StringView> ForwardRow::storedText(int index) const
{
    s_.check(index);
    const FieldType type = (*s_.columns)[static_cast<size_t>(index)].type;
    if ((type != FieldType::Text && type != FieldType::Memo) || sqlite3_column_type(s_.stmt, index) != SQLITE_TEXT)
        return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s_.stmt, index));
    return QUtf8StringView(text, sqlite3_column_bytes(s_.stmt, index));
}

QString ForwardRow::text(int index) const
{
    if (const std::optional<QUtf8StringView> stored = storedText(index)) return stored->toString();
    return field(index).toString();
}

void forEachRow(Database& db, const QString& sql, const std::function<bool(const ForwardRow&)>& visit)
{
    Connection& c = liveConnection(db.connection());
    Lexed lx;
    const std::shared_ptr<Translation> t = selectTranslation(c, lx, sql);

    // Not from the connection's statement cache: statements that `visit` runs could push it out.
    StatementGuard guard;
    const QByteArray text = t->sql.toUtf8();
    const int prc = sqlite3_prepare_v2(c.db, text.constData(), static_cast<int>(text.size()), &guard.stmt, nullptr);
    if (prc != SQLITE_OK) raiseSqlite(c.db, prc, c.path);
    BoundValues bound;
    bindParams(guard.stmt, *t, lx.literals, true, bound);

    const ForwardState state{guard.stmt, &t->columns};
    const ForwardRow row(state);
    int rc;
    while ((rc = sqlite3_step(guard.stmt)) == SQLITE_ROW)
        if (!visit(row)) return;
    if (rc == SQLITE_DONE) return;
    raiseSqlite(c.db, rc, c.path);
}

} // namespace qf::jet
