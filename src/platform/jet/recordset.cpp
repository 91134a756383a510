// Record sets: read-only snapshots and updatable record sets over one table. Every row is read when
// the set opens and the SQLite statement released at once; changes go back by row id.
#include "platform/jet/internal.h"
#include "platform/jet/translate.h"

namespace qf::jet {

using namespace detail;

namespace detail {

// Holds the rows of a SELECT in memory and writes changes back one row at a time by row id. A
// statement is lexed, its translation found in the connection's cache or made, and openRecordset
// runs it with the statement's own literals. The cursor methods then work on the loaded rows
// alone, sharing the position, the edit mode and the deleted flag. A change goes through edit or
// addNew, then setField into a buffer, then update; a successful move before update drops the
// buffer. In an updatable set the rows and row ids are parallel lists and must grow and shrink
// together.
std::shared_ptr<Translation> selectTranslation(Connection& c, Lexed& lx, const QString& sql, RecordsetMode mode)
{
    // The literals may point into `sql`, so the caller must keep that string alive until they are
    // bound; makeRecordset holds it through openRecordset.
    lx = lex(sql);
    requireNoParameters(lx);
    // An append-only set needs what a dynaset needs of its statement: the table and its columns.
    const QString key = (mode == RecordsetMode::Snapshot ? QStringLiteral("S|") : QStringLiteral("D|")) + lx.shape;
    // The cached translation may come from another statement of the same shape, so its values must
    // come from `lx`: after "WHERE ID = 7", a statement with "WHERE ID = 5" reuses the entry and
    // binds 5.
    if (auto it = c.translations.find(key); it != c.translations.end()) return it->second;
    std::shared_ptr<Translation> t = translate(c, lx, sql, true, mode != RecordsetMode::Snapshot);
    // Checked before the entry is stored, so a hit above needs no check of its kind.
    if (t->kind != Translation::Select) raise(err::InvalidArgument, message(err::InvalidArgument));
    c.translations.emplace(key, t);
    return t;
}

// Fills a set from a translation and the literals of this run. On a failure the exception discards
// the half-filled set, so a caller gets either all the rows or none.
std::unique_ptr<RecordsetData> openRecordset(const std::shared_ptr<Connection>& c, const Translation& t,
                                             const std::vector<Literal>& literals, RecordsetMode mode)
{
    auto d = std::make_unique<RecordsetData>();
    d->columns = t.columns;
    d->table = t.table;
    d->updatable = mode != RecordsetMode::Snapshot;
    d->appendOnly = mode == RecordsetMode::AppendOnly;
    // A snapshot keeps no connection, which is also one of the things writable() tests for.
    if (d->updatable) d->conn = c;
    // An append-only set runs no SELECT: it has columns but no rows, so it reports a count of 0
    // and both bof() and eof().
    if (d->appendOnly) return d;
    sqlite3_stmt* st = c->prepare(t.sql);
    BoundValues bound;
    bindParams(st, t, literals, true, bound);
    // With a row id the SELECT yields it as result column 0 and the shown columns follow: three
    // columns are then read from 1 to 3, otherwise from 0 to 2.
    const int first = t.withRowId ? 1 : 0;
    const int n = static_cast<int>(t.columns.size());
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<Value> row;
        row.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) row.push_back(readColumn(st, first + i, t.columns[static_cast<size_t>(i)].type));
        d->rows.push_back(std::move(row));
        // Pushed in step with `rows`, so that one position finds both the row and its id.
        if (t.withRowId) d->rowIds.push_back(sqlite3_column_int64(st, 0));
    }
    if (rc != SQLITE_DONE) {
        sqlite3_reset(st);
        raiseSqlite(c->db, rc, c->path);
    }
    // The statement is reset but not finalized here; the reset ends the read, so no cursor stays
    // open while the set is in use.
    sqlite3_reset(st);
    return d;
}

} // namespace detail

namespace {

std::unique_ptr<RecordsetData> makeRecordset(const std::shared_ptr<Connection>& c, const QString& sql, RecordsetMode mode)
{
    Lexed lx;
    const std::shared_ptr<Translation> t = selectTranslation(liveConnection(c.get()), lx, sql, mode);
    return openRecordset(c, *t, lx.literals, mode);
}

} // namespace

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::Recordset(std::unique_ptr<RecordsetData> data)
    : d_(std::move(data))
{}

Recordset Database::openSnapshot(const QString& sql) { return Recordset(makeRecordset(conn_, sql, RecordsetMode::Snapshot)); }
Recordset Database::openDynaset(const QString& sql) { return Recordset(makeRecordset(conn_, sql, RecordsetMode::Dynaset)); }
Recordset Database::openAppendOnly(const QString& sql) { return Recordset(makeRecordset(conn_, sql, RecordsetMode::AppendOnly)); }

static RecordsetData& open(const std::unique_ptr<RecordsetData>& d)
{
    if (!d) raise(err::InvalidArgument, QStringLiteral("The record set is closed."));
    return *d;
}

bool Recordset::isOpen() const { return d_ != nullptr; }
void Recordset::close() { d_.reset(); }

// In an empty set bof() and eof() are both true, whatever the position. Otherwise the position may
// run from -1, before the first row, to the row count, just after the last.
bool Recordset::bof() const
{
    const auto& d = open(d_);
    return d.rows.empty() || d.pos < 0;
}
bool Recordset::eof() const
{
    const auto& d = open(d_);
    return d.rows.empty() || d.pos >= static_cast<long>(d.rows.size());
}
long Recordset::recordCount() const { return static_cast<long>(open(d_).rows.size()); }
long Recordset::absolutePosition() const
{
    const auto& d = open(d_);
    return d.hasCurrent() ? d.pos : -1;
}

// Like the other moves, this drops a pending edit or new row without an error; only update() saves
// it.
void Recordset::moveFirst()
{
    auto& d = open(d_);
    if (d.rows.empty()) raise(err::NoCurrentRecord, message(err::NoCurrentRecord));
    d.pos = 0;
    d.deletedCurrent = false;
    d.editMode = RecordsetData::EditMode::None;
}

void Recordset::moveLast()
{
    auto& d = open(d_);
    if (d.rows.empty()) raise(err::NoCurrentRecord, message(err::NoCurrentRecord));
    d.pos = static_cast<long>(d.rows.size()) - 1;
    d.deletedCurrent = false;
    d.editMode = RecordsetData::EditMode::None;
}

void Recordset::moveNext()
{
    auto& d = open(d_);
    // Dropped before the end is tested, so a moveNext that raises has already given up the edit,
    // while movePrevious gives it up only after its check.
    d.editMode = RecordsetData::EditMode::None;
    // After a delete the row that followed has already moved into the current place.
    if (d.deletedCurrent) {
        // With rows A, B, C and B deleted at position 1, C now stands at 1 and stepping on would
        // skip it. If the last row was deleted, the position equals the row count and eof() is now
        // true.
        d.deletedCurrent = false;
        return;
    }
    if (eof()) raise(err::NoCurrentRecord, message(err::NoCurrentRecord));
    ++d.pos;
}

void Recordset::movePrevious()
{
    auto& d = open(d_);
    if (bof()) raise(err::NoCurrentRecord, message(err::NoCurrentRecord));
    d.editMode = RecordsetData::EditMode::None;
    // No special step is needed after a delete: with B gone from A, B, C the position is still 1,
    // and going back one reaches A.
    d.deletedCurrent = false;
    --d.pos;
}

int Recordset::fieldCount() const { return static_cast<int>(open(d_).columns.size()); }

QString Recordset::fieldName(int index) const
{
    const auto& d = open(d_);
    if (index < 0 || index >= static_cast<int>(d.columns.size())) raise(err::ItemNotFound, message(err::ItemNotFound));
    return d.columns[static_cast<size_t>(index)].name;
}

FieldType Recordset::fieldType(int index) const
{
    const auto& d = open(d_);
    if (index < 0 || index >= static_cast<int>(d.columns.size())) raise(err::ItemNotFound, message(err::ItemNotFound));
    const FieldType t = d.columns[static_cast<size_t>(index)].type;
    // A column without a type is reported as Double, so callers do not see the internal kNoType.
    return t == kNoType ? FieldType::Double : t;
}

bool Recordset::hasField(const QString& name) const { return open(d_).column(name) >= 0; }
int Recordset::fieldIndex(const QString& name) const { return open(d_).column(name); }

int Recordset::requiredFieldIndex(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0) raise(err::ItemNotFound, message(err::ItemNotFound));
    return i;
}

// While an edit or a new row is pending this returns the buffer, including values just set. That
// test comes before the checks for a current row because addNew() works in an empty set or
// straight after a delete.
Value Recordset::field(int index) const
{
    const auto& d = open(d_);
    if (index < 0 || index >= static_cast<int>(d.columns.size())) raise(err::ItemNotFound, message(err::ItemNotFound));
    if (d.editMode != RecordsetData::EditMode::None) return d.buffer[static_cast<size_t>(index)];
    if (d.deletedCurrent) raise(err::NoCurrentRecord, QStringLiteral("Record is deleted."));
    if (!d.hasCurrent()) raise(err::NoCurrentRecord, message(err::NoCurrentRecord));
    return d.rows[static_cast<size_t>(d.pos)][static_cast<size_t>(index)];
}

Value Recordset::field(const QString& name) const { return field(requiredFieldIndex(name)); }

bool Recordset::updatable() const { return open(d_).updatable; }
bool Recordset::appendOnly() const { return open(d_).appendOnly; }

// The gate for every method that starts, fills, saves or deletes a row. It is passed again on each
// call, since the connection may have been closed after the set was opened.
static RecordsetData& writable(const std::unique_ptr<RecordsetData>& p)
{
    auto& d = open(p);
    if (!d.updatable || !d.conn || !d.conn->db) raise(err::ReadOnly, message(err::ReadOnly));
    d.conn->checkWritable();
    return d;
}

void Recordset::edit()
{
    auto& d = writable(d_);
    // After a delete the position already points at the following row; without the first test that
    // row would be edited unasked.
    if (d.deletedCurrent || !d.hasCurrent()) raise(err::NoCurrentRecord, message(err::NoCurrentRecord));
    d.buffer = d.rows[static_cast<size_t>(d.pos)];
    // Marks the fields set since edit(); update() writes only these.
    d.touched.assign(d.columns.size(), false);
    d.editMode = RecordsetData::EditMode::Edit;
}

// Leaves the position alone, so cancelUpdate() returns to the same place.
void Recordset::addNew()
{
    auto& d = writable(d_);
    d.buffer.assign(d.columns.size(), Value());
    d.touched.assign(d.columns.size(), false);
    d.editMode = RecordsetData::EditMode::AddNew;
}

void Recordset::setField(const QString& name, const Value& value) { setField(requiredFieldIndex(name), value); }

void Recordset::setField(int i, const Value& value)
{
    auto& d = writable(d_);
    if (d.editMode == RecordsetData::EditMode::None) raise(err::UpdateNotEdit, message(err::UpdateNotEdit));
    if (i < 0 || i >= static_cast<int>(d.columns.size())) raise(err::ItemNotFound, message(err::ItemNotFound));
    // Converted straight into the row: a value that cannot be converted leaves it as it was.
    if (!convertFor(d.columns[static_cast<size_t>(i)].type, value, d.buffer[static_cast<size_t>(i)]))
        raise(err::ConversionError, message(err::ConversionError));
    // Reached only after a successful conversion. An expression column is accepted here and
    // refused by update().
    d.touched[static_cast<size_t>(i)] = true;
}

void Recordset::cancelUpdate()
{
    auto& d = open(d_);
    if (d.editMode == RecordsetData::EditMode::None) raise(err::UpdateNotEdit, message(err::UpdateNotEdit));
    d.editMode = RecordsetData::EditMode::None;
}

namespace {

// The INSERT of a new row that gives the named columns (quoted) the values ?1, ?2, ... in turn,
// and every other column its default; with no column named, every column takes its default.
QString insertSql(const QString& table, const QStringList& quotedNames)
{
    // SQLite has no INSERT with an empty column list, hence the separate form. Two names A and B
    // give "(A, B) VALUES (?1, ?2)".
    if (quotedNames.isEmpty()) return QStringLiteral("INSERT INTO ") + quoteName(table) + QStringLiteral(" DEFAULT VALUES");
    QStringList marks;
    for (qsizetype k = 1; k <= quotedNames.size(); ++k) marks << QStringLiteral("?%1").arg(k);
    return QStringLiteral("INSERT INTO ") + quoteName(table) + QStringLiteral(" (") + quotedNames.join(QStringLiteral(", ")) +
        QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// How a Required error names a column: "TABLE.COLUMN".
QString requiredColumnName(const TableMeta& meta, const FieldDef& column) { return meta.name + QLatin1Char('.') + column.name; }

// Sends an append-only set's new row through its INSERT, which names every column the set shows,
// so that one statement serves every row: a column the row leaves untouched is given Null, which
// is what an INSERT that left it out would store (an automatic number is numbered for Null).
void appendRow(RecordsetData& d)
{
    Connection& c = *d.conn;
    // Built for the first row and kept in the set; later rows use the required names gathered here
    // without looking at the table again.
    if (!d.insert) {
        const TableMeta& meta = c.requireTable(d.table);
        QStringList names;
        d.requiredNames.assign(d.columns.size(), QString());
        // Cleared because an earlier attempt may have filled it and then failed to prepare.
        d.insertColumns.clear();
        for (size_t i = 0; i < d.columns.size(); ++i) {
            if (d.columns[i].source.isEmpty()) continue;
            names << quoteName(d.columns[i].source);
            // Entry k is the column that parameter k + 1 stands for. With ID, an expression and
            // Name the list is {0, 2}, so ?2 takes column 2.
            d.insertColumns.push_back(i);
            const int f = meta.field(d.columns[i].source);
            const FieldDef* fd = f < 0 ? nullptr : &meta.fields[static_cast<size_t>(f)];
            if (fd && fd->required && !fd->autoIncrement) d.requiredNames[i] = requiredColumnName(meta, *fd);
        }
        const QByteArray u = insertSql(d.table, names).toUtf8();
        const int rc =
            sqlite3_prepare_v3(c.db, u.constData(), static_cast<int>(u.size()), SQLITE_PREPARE_PERSISTENT, &d.insert, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(d.insert);
            // Left null, so the next update() tries to prepare it again.
            d.insert = nullptr;
            raiseSqlite(c.db, rc, c.path);
        }
    }
    // The Required rule, as update() applies it to a new row.
    for (size_t i = 0; i < d.columns.size(); ++i)
        if (!d.requiredNames[i].isEmpty() && d.buffer[i].isNull())
            raise(err::RequiredNull, message(err::RequiredNull, d.requiredNames[i]));
    for (size_t i = 0; i < d.columns.size(); ++i)
        if (d.columns[i].source.isEmpty() && d.touched[i]) raise(err::ReadOnly, message(err::ReadOnly));
    // Every parameter is bound again for each row, so the last row's values are never cleared.
    bindSelected(d.insert, d.buffer, d.insertColumns);
    const int rc = sqlite3_step(d.insert);
    // Reset before the result is judged, so the statement is ready for another row even after a
    // failure. The edit mode is then still AddNew, and the caller can correct a value and call
    // update() again.
    sqlite3_reset(d.insert);
    if (rc != SQLITE_DONE) raiseSqlite(c.db, rc, c.path);
}

} // namespace

// Saves the buffer. When a check or the SQL fails, the edit mode and buffer stay as they were, so
// the caller can correct and retry or call cancelUpdate().
void Recordset::update()
{
    auto& d = writable(d_);
    if (d.editMode == RecordsetData::EditMode::None) raise(err::UpdateNotEdit, message(err::UpdateNotEdit));
    if (d.appendOnly) {
        appendRow(d);
        d.editMode = RecordsetData::EditMode::None;
        return;
    }
    Connection& c = *d.conn;
    const TableMeta& meta = c.requireTable(d.table);
    // The Required rule holds also for columns added to a table that already had rows.
    for (size_t i = 0; i < d.columns.size(); ++i) {
        const int f = meta.field(d.columns[i].source);
        if (f < 0) continue;
        const FieldDef& fd = meta.fields[static_cast<size_t>(f)];
        // A Null automatic number is allowed in a new row, because the database assigns it.
        const bool willBeNull = d.buffer[i].isNull() && !(fd.autoIncrement && d.editMode == RecordsetData::EditMode::AddNew);
        // An edit is checked only in the fields it touched: an old row with Null in a required
        // column can still have its other fields changed. A new row is checked in every table
        // column, set or not.
        if (fd.required && willBeNull && (d.touched[i] || d.editMode == RecordsetData::EditMode::AddNew))
            raise(err::RequiredNull, message(err::RequiredNull, requiredColumnName(meta, fd)));
    }
    QStringList names;
    std::vector<size_t> cols;
    for (size_t i = 0; i < d.columns.size(); ++i) {
        if (!d.touched[i]) continue;
        // An expression shows no column of its own and cannot be written.
        if (d.columns[i].source.isEmpty()) raise(err::ReadOnly, message(err::ReadOnly));
        names << quoteName(d.columns[i].source);
        cols.push_back(i);
    }
    QString sql;
    if (d.editMode == RecordsetData::EditMode::AddNew) {
        sql = insertSql(d.table, names);
    } else {
        // Nothing was set, so there is nothing to write, and an UPDATE with an empty SET list
        // would not be valid SQL.
        if (cols.empty()) {
            d.editMode = RecordsetData::EditMode::None;
            return;
        }
        QStringList sets;
        // Two fields give "A = ?1, B = ?2", and the row id follows as ?3.
        for (size_t k = 0; k < cols.size(); ++k) sets << names[static_cast<int>(k)] + QStringLiteral(" = ?%1").arg(k + 1);
        sql = QStringLiteral("UPDATE ") + quoteName(d.table) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
            QStringLiteral(" WHERE rowid = ?%1").arg(cols.size() + 1);
    }
    sqlite3_stmt* st = c.prepare(sql);
    for (size_t k = 0; k < cols.size(); ++k) bindStored(st, static_cast<int>(k + 1), d.buffer[cols[k]]);
    // The position still names the row that edit() copied, since whatever changes it also ends the
    // edit.
    if (d.editMode == RecordsetData::EditMode::Edit)
        sqlite3_bind_int64(st, static_cast<int>(cols.size() + 1), d.rowIds[static_cast<size_t>(d.pos)]);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) {
        sqlite3_reset(st);
        raiseSqlite(c.db, rc, c.path);
    }
    sqlite3_reset(st);
    if (d.editMode == RecordsetData::EditMode::AddNew) {
        // The new row joins the end of the set; the current row stays where it was.
        const int64_t id = sqlite3_last_insert_rowid(c.db);
        // Starts from the buffer; the table's columns are then read back, so defaults and
        // automatic numbers show as stored. Expression columns are not recomputed.
        std::vector<Value> row = d.buffer;
        sqlite3_stmt* back =
            c.prepare(QStringLiteral("SELECT * FROM ") + quoteName(d.table) + QStringLiteral(" WHERE rowid = ?1"));
        sqlite3_bind_int64(back, 1, id);
        if (sqlite3_step(back) == SQLITE_ROW) {
            for (size_t i = 0; i < d.columns.size(); ++i) {
                const int f = meta.field(d.columns[i].source);
                // The field index serves as the result column of SELECT *, so the table's metadata
                // must list its fields in the stored column order.
                if (f >= 0) row[i] = readColumn(back, f, d.columns[i].type);
            }
        }
        sqlite3_reset(back);
        d.rows.push_back(std::move(row));
        d.rowIds.push_back(id);
        // The set was empty, so the position is put on its only row.
        if (d.rows.size() == 1) d.pos = 0;
    } else {
        d.rows[static_cast<size_t>(d.pos)] = d.buffer;
    }
    d.editMode = RecordsetData::EditMode::None;
}

// Deletes in the database first and in memory only on success, so a failure leaves the set
// unchanged. The position stays, and the flag tells moveNext() not to step and edit() and field()
// that there is no current row.
void Recordset::deleteCurrent()
{
    auto& d = writable(d_);
    if (d.deletedCurrent || !d.hasCurrent()) raise(err::NoCurrentRecord, message(err::NoCurrentRecord));
    Connection& c = *d.conn;
    sqlite3_stmt* st = c.prepare(QStringLiteral("DELETE FROM ") + quoteName(d.table) + QStringLiteral(" WHERE rowid = ?1"));
    sqlite3_bind_int64(st, 1, d.rowIds[static_cast<size_t>(d.pos)]);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) {
        sqlite3_reset(st);
        raiseSqlite(c.db, rc, c.path);
    }
    sqlite3_reset(st);
    d.rows.erase(d.rows.begin() + d.pos);
    d.rowIds.erase(d.rowIds.begin() + d.pos);
    d.deletedCurrent = true;
    d.editMode = RecordsetData::EditMode::None;
}

} // namespace qf::jet
