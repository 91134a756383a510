// The table qf_list(?): the values of one bound list as rows, so that an IN list of any length is one
// parameter of its statement ("x IN (SELECT value FROM qf_list(?1))") instead of one per value.
#include "platform/jet/internal.h"
#include <new>

namespace qf::jet::detail {

namespace {

constexpr const char* kModuleName = "qf_list";
// The pointer type the list is bound with; SQLite hands the pointer only to a reader of that type.
constexpr const char* kListPointer = "qf_list_values";

enum Column { ValueColumn = 0, ListColumn = 1 };

struct Cursor {
    sqlite3_vtab_cursor base; // first, as SQLite expects
    const std::vector<Value>* values = nullptr;
    size_t at = 0;
};

int listConnect(sqlite3* db, void*, int, const char* const*, sqlite3_vtab** table, char**)
{
    const int rc = sqlite3_declare_vtab(db, "CREATE TABLE x(value, list HIDDEN)");
    if (rc != SQLITE_OK) return rc;
    *table = static_cast<sqlite3_vtab*>(sqlite3_malloc(sizeof(sqlite3_vtab)));
    if (!*table) return SQLITE_NOMEM;
    **table = sqlite3_vtab{};
    return SQLITE_OK;
}

int listDisconnect(sqlite3_vtab* table)
{
    sqlite3_free(table);
    return SQLITE_OK;
}

// The list argument is the one way to read the table: without it there are no rows to give.
int listBestIndex(sqlite3_vtab*, sqlite3_index_info* info)
{
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        if (c.iColumn != ListColumn || c.op != SQLITE_INDEX_CONSTRAINT_EQ) continue;
        if (!c.usable) return SQLITE_CONSTRAINT;
        info->aConstraintUsage[i].argvIndex = 1;
        info->aConstraintUsage[i].omit = 1;
        info->estimatedCost = 1000;
        return SQLITE_OK;
    }
    return SQLITE_CONSTRAINT;
}

int listOpen(sqlite3_vtab*, sqlite3_vtab_cursor** cursor)
{
    auto* c = new (std::nothrow) Cursor();
    if (!c) return SQLITE_NOMEM;
    *cursor = &c->base;
    return SQLITE_OK;
}

int listClose(sqlite3_vtab_cursor* cursor)
{
    delete reinterpret_cast<Cursor*>(cursor);
    return SQLITE_OK;
}

int listFilter(sqlite3_vtab_cursor* cursor, int, const char*, int argc, sqlite3_value** argv)
{
    auto* c = reinterpret_cast<Cursor*>(cursor);
    c->values = argc > 0 ? static_cast<const std::vector<Value>*>(sqlite3_value_pointer(argv[0], kListPointer)) : nullptr;
    c->at = 0;
    return SQLITE_OK;
}

int listNext(sqlite3_vtab_cursor* cursor)
{
    ++reinterpret_cast<Cursor*>(cursor)->at;
    return SQLITE_OK;
}

int listEof(sqlite3_vtab_cursor* cursor)
{
    const auto* c = reinterpret_cast<const Cursor*>(cursor);
    return !c->values || c->at >= c->values->size();
}

int listColumn(sqlite3_vtab_cursor* cursor, sqlite3_context* ctx, int column)
{
    const auto* c = reinterpret_cast<const Cursor*>(cursor);
    if (column == ValueColumn)
        resultStored(ctx, (*c->values)[c->at]);
    else
        sqlite3_result_null(ctx);
    return SQLITE_OK;
}

int listRowid(sqlite3_vtab_cursor* cursor, sqlite3_int64* rowid)
{
    *rowid = static_cast<sqlite3_int64>(reinterpret_cast<const Cursor*>(cursor)->at) + 1;
    return SQLITE_OK;
}

// Only connectable (no xCreate): the table exists in every connection as a function of its list.
sqlite3_module makeModule()
{
    sqlite3_module m{};
    m.xConnect = listConnect;
    m.xBestIndex = listBestIndex;
    m.xDisconnect = listDisconnect;
    m.xOpen = listOpen;
    m.xClose = listClose;
    m.xFilter = listFilter;
    m.xNext = listNext;
    m.xEof = listEof;
    m.xColumn = listColumn;
    m.xRowid = listRowid;
    return m;
}

} // namespace

void registerValueList(sqlite3* db)
{
    static const sqlite3_module module = makeModule();
    sqlite3_create_module(db, kModuleName, &module, nullptr);
}

void bindValueList(sqlite3_stmt* stmt, int index, const std::vector<Value>* values)
{
    sqlite3_bind_pointer(stmt, index, const_cast<std::vector<Value>*>(values), kListPointer, nullptr);
}

} // namespace qf::jet::detail
