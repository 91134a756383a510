// Table definitions of the database layer: the recorded columns and indexes of every table (kept in
// the file beside the data) and the SQLite schema made from them, with the engine's rules as constraints.
#include "platform/jet/internal.h"
#include <QSet>

namespace qf::jet::detail {

namespace {

// Builds one column's clause, for CREATE TABLE or, when forAdd is true, for ALTER TABLE ADD
// COLUMN. A required Text field Name with an effective size of 50 that refuses empty text becomes
// "Name" TEXT with its collation, NOT NULL, CHECK("Name" <> '') and CHECK(length("Name") <= 50).
// SQLite lets a CHECK pass when its expression is NULL, so those two checks accept Null and leave
// refusing it to NOT NULL or to the index rule.
QString columnSql(const FieldDef& f, bool rowIdAlias, bool indexRequired, const QString& indexName, bool forAdd)
{
    const QString q = quoteName(f.name);
    QString s = q + QLatin1Char(' ');
    // INTEGER PRIMARY KEY makes the column an alias of SQLite's rowid, which is what lets
    // AUTOINCREMENT number the rows. The early return means none of the rules below are written
    // for such a column.
    if (rowIdAlias) return s + QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo: s += QStringLiteral("TEXT COLLATE ") + QLatin1String(kCollation); break;
    case FieldType::Boolean:
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long: s += QStringLiteral("INTEGER"); break;
    default: s += QStringLiteral("REAL"); break;
    }
    // SQLite refuses to add a NOT NULL column that has no default, so the rule is left off when
    // adding; addFieldIn makes triggers for it instead.
    if (f.required && !forAdd) s += QStringLiteral(" NOT NULL");
    // Names are quoted whole, constraint names too: a name is text the caller chose.
    if ((f.type == FieldType::Text || f.type == FieldType::Memo) && !f.allowZeroLength)
        s += QStringLiteral(" CONSTRAINT ") + quoteName(QStringLiteral("qfzl:") + f.name) + QStringLiteral(" CHECK(") + q +
            QStringLiteral(" <> '')");
    if (f.type == FieldType::Text)
        s += QStringLiteral(" CONSTRAINT ") + quoteName(QStringLiteral("qflen:") + f.name) + QStringLiteral(" CHECK(length(") +
            q + QStringLiteral(") <= ") + QString::number(f.effectiveSize()) + QLatin1Char(')');
    // A required or primary index puts its Null rule on the column, since a SQLite index by itself
    // accepts NULL. The constraint carries the index's name, not the column's.
    if (indexRequired && !forAdd)
        s += QStringLiteral(" CONSTRAINT ") + quoteName(QStringLiteral("qfreq:") + indexName) + QStringLiteral(" CHECK(") + q +
            QStringLiteral(" IS NOT NULL)");
    return s;
}

// Raises on the first broken rule and changes nothing, so createTableIn can call it before it
// opens its savepoint.
void checkDefinition(const TableDef& def)
{
    if (def.name.trimmed().isEmpty()) raise(err::InvalidArgument, message(err::InvalidArgument));
    QSet<QString> names;
    int autoCount = 0;
    for (const auto& f : def.fields) {
        if (f.name.trimmed().isEmpty()) raise(err::InvalidArgument, message(err::InvalidArgument));
        // Names are compared in upper case, so Qty and QTY count as the same field. The same set
        // then serves to check that each index names a field of this table.
        const QString u = f.name.toUpper();
        if (names.contains(u)) raise(err::DuplicateFieldDef, message(err::DuplicateFieldDef));
        names.insert(u);
        if (f.autoIncrement) {
            // An autonumber field becomes INTEGER PRIMARY KEY, so it has to be a Long, and a table
            // can hold one at most.
            if (f.type != FieldType::Long) raise(err::InvalidArgument, message(err::InvalidArgument));
            ++autoCount;
        }
    }
    if (autoCount > 1) raise(err::InvalidArgument, message(err::InvalidArgument));
    QSet<QString> indexNames;
    int primaries = 0;
    for (const auto& ix : def.indexes) {
        if (!names.contains(ix.column.toUpper())) raise(err::ItemNotFound, message(err::ItemNotFound));
        const QString u = ix.name.toUpper();
        // An index without a name is refused with the same error as a repeated name.
        if (u.isEmpty() || indexNames.contains(u)) raise(err::IndexExists, message(err::IndexExists));
        indexNames.insert(u);
        // The counter moves only for primary indexes: the first takes it to 1 and passes, a second
        // takes it to 2 and raises.
        if (ix.primary && ++primaries > 1) raise(err::PrimaryExists, message(err::PrimaryExists));
    }
}

// Records one index of a table. loadMeta sorts by seq, so seq decides the order in which the
// indexes come back.
void insertIndexMeta(Connection& c, const QString& table, int seq, const IndexDef& ix)
{
    sqlite3_stmt* st = c.prepare(QStringLiteral("INSERT INTO _qf_indexes (tbl, seq, name, col, isprimary, isunique, isrequired, "
                                                "clustered) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"));
    bindStored(st, 1, Value::text(table));
    sqlite3_bind_int(st, 2, seq);
    bindStored(st, 3, Value::text(ix.name));
    bindStored(st, 4, Value::text(ix.column));
    sqlite3_bind_int(st, 5, ix.primary);
    sqlite3_bind_int(st, 6, ix.unique);
    sqlite3_bind_int(st, 7, ix.required);
    sqlite3_bind_int(st, 8, ix.clustered);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) raiseSqlite(c.db, rc, c.path);
}

// Records one field of a table. Positions count from 0 without gaps, so that after loadMeta a
// field's place in TableMeta::fields equals its recorded pos; dropFieldIn and renameFieldIn find
// the row by that number.
void insertColumnMeta(Connection& c, const QString& table, int pos, const FieldDef& f)
{
    sqlite3_stmt* st = c.prepare(QStringLiteral("INSERT INTO _qf_columns (tbl, pos, name, type, size, required, zerolength, "
                                                "autoinc) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"));
    bindStored(st, 1, Value::text(table));
    sqlite3_bind_int(st, 2, pos);
    bindStored(st, 3, Value::text(f.name));
    sqlite3_bind_int(st, 4, static_cast<int>(f.type));
    // A size is recorded for Text alone; the other types get 0, whatever the definition holds.
    sqlite3_bind_int(st, 5, f.type == FieldType::Text ? f.size : 0);
    sqlite3_bind_int(st, 6, f.required);
    sqlite3_bind_int(st, 7, f.allowZeroLength);
    sqlite3_bind_int(st, 8, f.autoIncrement);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) raiseSqlite(c.db, rc, c.path);
}

// Runs `body` so that it changes all or nothing.
template <typename F>
void atomically(Connection& c, F body)
{
    // A savepoint, unlike BEGIN, also works inside a transaction that is already open, so a schema
    // change can be part of a larger one.
    c.exec(QStringLiteral("SAVEPOINT qfschema"));
    try {
        body();
        c.exec(QStringLiteral("RELEASE qfschema"));
    } catch (...) {
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so a RELEASE has to
        // follow. An error raised while undoing is swallowed, so that the caller gets the one that
        // stopped the body.
        try {
            c.exec(QStringLiteral("ROLLBACK TO qfschema"));
            c.exec(QStringLiteral("RELEASE qfschema"));
        } catch (...) {}
        // The cache is dropped after a failure too: a load made while the body ran could have read
        // rows that are now rolled back.
        c.invalidate();
        throw;
    }
    c.invalidate();
}

// A column that must not hold Null on a table that already has rows cannot get a NOT NULL or CHECK
// rule in SQLite; triggers keep new and changed rows from holding Null in it (the row is skipped, as
// a refused row is; record sets check the rule themselves and raise its error).
void refuseNull(Connection& c, const QString& table, const QString& column, const QString& tag)
{
    const QString q = quoteName(column);
    // The trigger names are built from tag, table and column: tag qfnn: on column Qty of Orders
    // gives qfnn:Orders:Qty:insert and qfnn:Orders:Qty:update. dropNullRefusal has to build the
    // same names, so a change here must be made there as well. The tag keeps a field's own rule
    // apart from that of an index on the same column.
    const QString base = tag + table + QLatin1Char(':') + column;
    c.exec(QStringLiteral("CREATE TRIGGER ") + quoteName(base + QStringLiteral(":insert")) +
           QStringLiteral(" BEFORE INSERT ON ") + quoteName(table) + QStringLiteral(" WHEN NEW.") + q +
           QStringLiteral(" IS NULL BEGIN SELECT RAISE(IGNORE); END"));
    // UPDATE OF fires only for statements that set this column, so a row that already holds Null
    // can still have its other columns changed.
    c.exec(QStringLiteral("CREATE TRIGGER ") + quoteName(base + QStringLiteral(":update")) +
           QStringLiteral(" BEFORE UPDATE OF ") + q + QStringLiteral(" ON ") + quoteName(table) + QStringLiteral(" WHEN NEW.") +
           q + QStringLiteral(" IS NULL BEGIN SELECT RAISE(IGNORE); END"));
}

void dropNullRefusal(Connection& c, const QString& table, const QString& column, const QString& tag)
{
    const QString base = tag + table + QLatin1Char(':') + column;
    // IF EXISTS lets callers ask without knowing whether triggers were made: a column created with
    // its table has its rule as NOT NULL or CHECK and may have no triggers.
    c.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + quoteName(base + QStringLiteral(":insert")));
    c.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + quoteName(base + QStringLiteral(":update")));
}

} // namespace

// Makes a name into an SQL identifier by doubling the quotes inside it, so a"b becomes "a""b".
// Spaces, punctuation and SQL keywords are then plain text within the name.
QString quoteName(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Index names are unique per table here but per database in SQLite, so the table's name goes in
// front: ByDate on Orders becomes Orders$ByDate, and another table can have a ByDate too.
QString sqliteIndexName(const QString& table, const QString& index) { return table + QLatin1Char('$') + index; }

// Finds a field by name without regard to case and returns its place in fields, counted from 0, or
// -1 when there is none. Callers compare with 0, since 0 is a valid answer.
int TableMeta::field(const QString& n) const
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(n, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

// The statements that make a table's SQLite schema from its definition.
QStringList tableSql(const TableDef& def)
{
    QStringList cols;
    for (const auto& f : def.fields) {
        // Looks for an index that forbids Null in this field. When several do, the last one gives
        // its name to the constraint; one CHECK is enough for them all.
        QString reqIndex;
        for (const auto& ix : def.indexes)
            if ((ix.required || ix.primary) && ix.column.compare(f.name, Qt::CaseInsensitive) == 0) reqIndex = ix.name;
        cols << columnSql(f, f.autoIncrement, !reqIndex.isEmpty(), reqIndex, false);
    }
    QStringList out;
    out << QStringLiteral("CREATE TABLE ") + quoteName(def.name) + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) +
            QLatin1Char(')');
    for (const auto& ix : def.indexes) {
        // A primary index is made as a plain UNIQUE index, not as SQLite's PRIMARY KEY. UNIQUE
        // alone would accept any number of NULLs, which is why columnSql adds the IS NOT NULL
        // check for it.
        out << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                   .arg(ix.unique || ix.primary ? QStringLiteral("UNIQUE ") : QString(),
                        quoteName(sqliteIndexName(def.name, ix.name)), quoteName(def.name), quoteName(ix.column));
    }
    return out;
}

void createTableIn(Connection& c, const TableDef& def)
{
    c.checkWritable();
    checkDefinition(def);
    // The lookup ignores case, so a table Orders also blocks a new one named ORDERS.
    if (c.table(def.name)) raise(err::TableExists, message(err::TableExists, def.name));
    // The SQLite table and its records in the _qf_ tables are written under one savepoint; a
    // failure in any of them leaves neither behind.
    atomically(c, [&] {
        for (const QString& s : tableSql(def)) c.exec(s);
        sqlite3_stmt* st = c.prepare(QStringLiteral("INSERT INTO _qf_tables (name) VALUES (?1)"));
        bindStored(st, 1, Value::text(def.name));
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) raiseSqlite(c.db, rc, c.path);
        // Fields and indexes are numbered from 0 in the order of the definition, which is the
        // order loadMeta restores.
        int pos = 0;
        for (const auto& f : def.fields) insertColumnMeta(c, def.name, pos++, f);
        int seq = 0;
        for (const auto& ix : def.indexes) insertIndexMeta(c, def.name, seq++, ix);
    });
}

void addFieldIn(Connection& c, const QString& table, const FieldDef& f)
{
    c.checkWritable();
    const TableMeta& t = c.requireTable(table);
    if (f.name.trimmed().isEmpty()) raise(err::InvalidArgument, message(err::InvalidArgument));
    if (t.field(f.name) >= 0) raise(err::FieldExists, message(err::FieldExists, f.name, t.name));
    // An autonumber column would have to be a PRIMARY KEY, which SQLite cannot add to a table that
    // exists.
    if (f.autoIncrement) raise(err::InvalidArgument, message(err::InvalidArgument));
    // The reference t points into the connection's cached tables, which the next load clears; the
    // name and position are taken out of it first. Positions have no gaps, so the number of fields
    // is the next free one: with three fields at 0, 1 and 2 the new one gets 3.
    const QString tableName = t.name;
    const int pos = static_cast<int>(t.fields.size());
    atomically(c, [&] {
        // A required column added to a table that has rows leaves those rows Null, as the engine does;
        // the rule then holds for rows written from now on (the record sets check it).
        c.exec(QStringLiteral("ALTER TABLE ") + quoteName(tableName) + QStringLiteral(" ADD COLUMN ") +
               columnSql(f, false, false, {}, true));
        if (f.required) refuseNull(c, tableName, f.name, QStringLiteral("qfnn:"));
        insertColumnMeta(c, tableName, pos, f);
    });
}

// Adds an index to a table that exists. The column keeps its definition, so the Null rule of a
// required or primary index is made with triggers instead of the CHECK that tableSql writes.
void createIndexIn(Connection& c, const QString& table, const IndexDef& ix)
{
    c.checkWritable();
    const TableMeta& t = c.requireTable(table);
    if (t.field(ix.column) < 0) raise(err::ItemNotFound, message(err::ItemNotFound));
    for (const auto& existing : t.indexes) {
        if (existing.name.compare(ix.name, Qt::CaseInsensitive) == 0) raise(err::IndexExists, message(err::IndexExists));
        if (existing.primary && ix.primary) raise(err::PrimaryExists, message(err::PrimaryExists));
    }
    const QString tableName = t.name;
    const int seq = static_cast<int>(t.indexes.size());
    atomically(c, [&] {
        // If the rows already hold duplicates, SQLite refuses to build a UNIQUE index; the error
        // leaves the body and atomically undoes the change.
        c.exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                   .arg(ix.unique || ix.primary ? QStringLiteral("UNIQUE ") : QString(),
                        quoteName(sqliteIndexName(tableName, ix.name)), quoteName(tableName), quoteName(ix.column)));
        // The tag includes the index's name, so two required indexes on one column each have their
        // own triggers, and dropping one leaves the other's in place.
        if (ix.required || ix.primary) refuseNull(c, tableName, ix.column, QStringLiteral("qfreq:") + ix.name + QLatin1Char(':'));
        insertIndexMeta(c, tableName, seq, ix);
    });
}

void dropIndexIn(Connection& c, const QString& table, const QString& index)
{
    c.checkWritable();
    const TableMeta& t = c.requireTable(table);
    // The recorded spelling is kept, not the caller's, because the comparisons and the trigger and
    // index names below are built from it.
    QString found;
    for (const auto& ix : t.indexes)
        if (ix.name.compare(index, Qt::CaseInsensitive) == 0) found = ix.name;
    if (found.isEmpty()) raise(err::ItemNotFound, message(err::ItemNotFound));
    const QString tableName = t.name;
    atomically(c, [&] {
        c.exec(QStringLiteral("DROP INDEX ") + quoteName(sqliteIndexName(tableName, found)));
        // The column is read from the recorded index, so this has to come before the row is
        // deleted from _qf_indexes.
        for (const auto& ix : c.requireTable(tableName).indexes)
            if (ix.name == found) dropNullRefusal(c, tableName, ix.column, QStringLiteral("qfreq:") + ix.name + QLatin1Char(':'));
        sqlite3_stmt* st = c.prepare(QStringLiteral("DELETE FROM _qf_indexes WHERE tbl = ?1 AND name = ?2"));
        bindStored(st, 1, Value::text(tableName));
        bindStored(st, 2, Value::text(found));
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) raiseSqlite(c.db, rc, c.path);
    });
}

namespace {

// Runs one statement that returns no rows, with values[0] bound to ?1, values[1] to ?2 and so on.
// It is stepped right after binding, as bindAll needs: the texts lie in a buffer that the next
// bindAll on this thread writes over.
void runMeta(Connection& c, const QString& sql, const std::vector<Value>& values)
{
    sqlite3_stmt* st = c.prepare(sql);
    bindAll(st, values);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) raiseSqlite(c.db, rc, c.path);
}

// The index's recorded name as the table holds it, empty when it has none of that name.
QString indexNamed(const TableMeta& t, const QString& index)
{
    for (const auto& ix : t.indexes)
        if (ix.name.compare(index, Qt::CaseInsensitive) == 0) return ix.name;
    return {};
}

} // namespace

void dropFieldIn(Connection& c, const QString& table, const QString& field)
{
    c.checkWritable();
    const TableMeta& t = c.requireTable(table);
    const int at = t.field(field);
    if (at < 0) raise(err::ItemNotFound, message(err::ItemNotFound));
    // A copy, so the name stays usable whatever happens to the cached tables during the change.
    const FieldDef f = t.fields[size_t(at)];
    // A field that an index uses cannot go; the caller has to drop the index first. The check also
    // spares this function the qfreq: triggers, which belong to indexes.
    for (const auto& ix : t.indexes)
        if (ix.column.compare(f.name, Qt::CaseInsensitive) == 0) raise(err::FieldInIndex, message(err::FieldInIndex, f.name));
    // SQLite does not drop a table's last column, so this is refused before anything changes.
    if (t.fields.size() == 1) raise(err::InvalidArgument, message(err::InvalidArgument));
    const QString tableName = t.name;
    atomically(c, [&] {
        // The rule triggers name the column; they go first, since SQLite keeps a column a trigger uses.
        dropNullRefusal(c, tableName, f.name, QStringLiteral("qfnn:"));
        c.exec(QStringLiteral("ALTER TABLE ") + quoteName(tableName) + QStringLiteral(" DROP COLUMN ") + quoteName(f.name));
        // The row is deleted before the others move, which frees its position. Dropping position 1
        // of four fields deletes row 1, then moves 2 to 1 and 3 to 2, so positions again match
        // places in the fields list.
        runMeta(c, QStringLiteral("DELETE FROM _qf_columns WHERE tbl = ?1 AND pos = ?2"),
                {Value::text(tableName), Value::integer(at)});
        // The later columns close the gap one by one, in ascending order, so that no two share a position.
        for (size_t i = size_t(at) + 1; i < t.fields.size(); ++i)
            runMeta(c, QStringLiteral("UPDATE _qf_columns SET pos = ?3 WHERE tbl = ?1 AND pos = ?2"),
                    {Value::text(tableName), Value::integer(qint64(i)), Value::integer(qint64(i) - 1)});
    });
}

void renameFieldIn(Connection& c, const QString& table, const QString& field, const QString& newName)
{
    c.checkWritable();
    const TableMeta& t = c.requireTable(table);
    const int at = t.field(field);
    if (at < 0) raise(err::ItemNotFound, message(err::ItemNotFound));
    if (newName.trimmed().isEmpty()) raise(err::InvalidArgument, message(err::InvalidArgument));
    const int other = t.field(newName);
    // Finding the field itself under the new name is allowed, so that a change of case alone, such
    // as Qty to QTY, goes through.
    if (other >= 0 && other != at) raise(err::FieldExists, message(err::FieldExists, newName, t.name));
    const FieldDef f = t.fields[size_t(at)];
    // The indexes are copied because the loops below go over them twice, with schema changes in
    // between.
    const std::vector<IndexDef> indexes = t.indexes;
    const QString tableName = t.name;
    atomically(c, [&] {
        // Triggers are named after the column: they are made again under the new name.
        dropNullRefusal(c, tableName, f.name, QStringLiteral("qfnn:"));
        for (const auto& ix : indexes)
            if ((ix.required || ix.primary) && ix.column.compare(f.name, Qt::CaseInsensitive) == 0)
                dropNullRefusal(c, tableName, ix.column, QStringLiteral("qfreq:") + ix.name + QLatin1Char(':'));
        // SQLite carries the new name into the indexes on this column by itself, so they are not
        // made again.
        c.exec(QStringLiteral("ALTER TABLE ") + quoteName(tableName) + QStringLiteral(" RENAME COLUMN ") + quoteName(f.name) +
               QStringLiteral(" TO ") + quoteName(newName));
        // From here the triggers are made under newName, which the column has to bear already:
        // their SQL refers to it.
        if (f.required) refuseNull(c, tableName, newName, QStringLiteral("qfnn:"));
        for (const auto& ix : indexes)
            if ((ix.required || ix.primary) && ix.column.compare(f.name, Qt::CaseInsensitive) == 0)
                refuseNull(c, tableName, newName, QStringLiteral("qfreq:") + ix.name + QLatin1Char(':'));
        runMeta(c, QStringLiteral("UPDATE _qf_columns SET name = ?3 WHERE tbl = ?1 AND pos = ?2"),
                {Value::text(tableName), Value::integer(at), Value::text(newName)});
        // The index records hold the column as the index's definition spelled it, which may differ
        // in case from the field's name; NOCASE finds those rows too.
        runMeta(c, QStringLiteral("UPDATE _qf_indexes SET col = ?3 WHERE tbl = ?1 AND col = ?2 COLLATE NOCASE"),
                {Value::text(tableName), Value::text(f.name), Value::text(newName)});
    });
}

void renameIndexIn(Connection& c, const QString& table, const QString& index, const QString& newName)
{
    c.checkWritable();
    const TableMeta& t = c.requireTable(table);
    const QString found = indexNamed(t, index);
    if (found.isEmpty()) raise(err::ItemNotFound, message(err::ItemNotFound));
    if (newName.trimmed().isEmpty()) raise(err::InvalidArgument, message(err::InvalidArgument));
    const QString taken = indexNamed(t, newName);
    // When newName differs from the old name only in case, the lookup returns the index itself and
    // taken equals found, so the rename goes on.
    if (!taken.isEmpty() && taken != found) raise(err::IndexExists, message(err::IndexExists));
    IndexDef ix;
    for (const auto& i : t.indexes)
        if (i.name == found) ix = i;
    const QString tableName = t.name;
    // Dropping before creating matters when only the case changes: SQLite ignores case in index
    // names, so the new name would clash with the old index. If the new index cannot be made, the
    // rollback brings the old one back.
    atomically(c, [&] {
        // SQLite cannot rename an index: it is made again under the new name.
        c.exec(QStringLiteral("DROP INDEX ") + quoteName(sqliteIndexName(tableName, found)));
        c.exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                   .arg(ix.unique || ix.primary ? QStringLiteral("UNIQUE ") : QString(),
                        quoteName(sqliteIndexName(tableName, newName)), quoteName(tableName), quoteName(ix.column)));
        if (ix.required || ix.primary) {
            // The triggers have the index's name in theirs, so they are replaced along with it;
            // otherwise a later dropIndexIn would look for them under the new name and miss them.
            dropNullRefusal(c, tableName, ix.column, QStringLiteral("qfreq:") + found + QLatin1Char(':'));
            refuseNull(c, tableName, ix.column, QStringLiteral("qfreq:") + newName + QLatin1Char(':'));
        }
        runMeta(c, QStringLiteral("UPDATE _qf_indexes SET name = ?3 WHERE tbl = ?1 AND name = ?2"),
                {Value::text(tableName), Value::text(found), Value::text(newName)});
    });
}

void dropTableIn(Connection& c, const QString& table)
{
    c.checkWritable();
    const TableMeta* t = c.table(table);
    if (!t) raise(err::NoSuchTable, message(err::NoSuchTable, table));
    const QString tableName = t->name;
    atomically(c, [&] {
        // SQLite removes the table's indexes and triggers with it, so only the records are left to
        // delete.
        c.exec(QStringLiteral("DROP TABLE ") + quoteName(tableName));
        // Each string is the middle of a statement: the first gives DELETE FROM _qf_tables WHERE
        // name = ?1. They are fixed text; the table's name is bound.
        for (const char* meta : {"_qf_tables WHERE name", "_qf_columns WHERE tbl", "_qf_indexes WHERE tbl"}) {
            sqlite3_stmt* st = c.prepare(QStringLiteral("DELETE FROM ") + QLatin1String(meta) + QStringLiteral(" = ?1"));
            bindStored(st, 1, Value::text(tableName));
            const int rc = sqlite3_step(st);
            if (rc != SQLITE_DONE) raiseSqlite(c.db, rc, c.path);
        }
    });
}

// Reads the recorded definitions into the cache, once until invalidate is called. Tables are read
// first, since the field and index rows are then attached to them by name; a row whose table is
// not recorded is skipped.
void Connection::loadMeta()
{
    if (metaLoaded) return;
    tables.clear();
    tableOrder.clear();
    auto each = [&](const char* sql, auto row) {
        sqlite3_stmt* st = prepare(QString::fromLatin1(sql));
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
        if (rc != SQLITE_DONE) raiseSqlite(db, rc, path);
    };
    auto text = [](sqlite3_stmt* st, int i) { return readColumn(st, i, FieldType::Text).toString(); };
    each("SELECT name FROM _qf_tables ORDER BY seq", [&](sqlite3_stmt* st) {
        TableMeta t;
        t.name = text(st, 0);
        tableOrder << t.name;
        // The key is the name in upper case, which makes lookups ignore case, while t.name and
        // tableOrder keep the recorded spelling.
        tables[t.name.toUpper()] = t;
    });
    each("SELECT tbl, name, type, size, required, zerolength, autoinc FROM _qf_columns ORDER BY tbl, pos", [&](sqlite3_stmt* st) {
        auto it = tables.find(text(st, 0).toUpper());
        if (it == tables.end()) return;
        FieldDef f;
        f.name = text(st, 1);
        f.type = static_cast<FieldType>(sqlite3_column_int(st, 2));
        f.size = sqlite3_column_int(st, 3);
        f.required = sqlite3_column_int(st, 4) != 0;
        f.allowZeroLength = sqlite3_column_int(st, 5) != 0;
        f.autoIncrement = sqlite3_column_int(st, 6) != 0;
        // Rows arrive sorted by pos, so appending them puts each field at the place that its
        // position names.
        it->second.fields.push_back(f);
    });
    each("SELECT tbl, name, col, isprimary, isunique, isrequired, clustered FROM _qf_indexes ORDER BY tbl, seq",
         [&](sqlite3_stmt* st) {
             auto it = tables.find(text(st, 0).toUpper());
             if (it == tables.end()) return;
             IndexDef ix;
             ix.name = text(st, 1);
             ix.column = text(st, 2);
             ix.primary = sqlite3_column_int(st, 3) != 0;
             ix.unique = sqlite3_column_int(st, 4) != 0;
             ix.required = sqlite3_column_int(st, 5) != 0;
             ix.clustered = sqlite3_column_int(st, 6) != 0;
             it->second.indexes.push_back(ix);
         });
    // Set last: if a query above raises, the flag stays false and the next call clears the
    // half-filled cache and starts again.
    metaLoaded = true;
}

// Returns null for an unknown table. The pointer leads into the cache and is good until the load
// that follows an invalidate, which clears the map.
const TableMeta* Connection::table(const QString& name)
{
    loadMeta();
    auto it = tables.find(name.toUpper());
    return it == tables.end() ? nullptr : &it->second;
}

const TableMeta& Connection::requireTable(const QString& name)
{
    const TableMeta* t = table(name);
    if (!t) raise(err::TableNotFound, message(err::TableNotFound, name));
    return *t;
}

// Marks the cache as out of date without clearing tables, so references that callers already hold
// stay usable until the next load. The translations are emptied at once.
void Connection::invalidate()
{
    metaLoaded = false;
    translations.clear();
}

} // namespace qf::jet::detail
