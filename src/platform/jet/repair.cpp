// Repair of a closed database file: a sound file is left as it is; a damaged one is rebuilt from
// every row that can still be read, under an exclusive lock, and put in the place of the original.
#include "platform/jet/internal.h"
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace qf::jet {

namespace detail {
QStringList tableSql(const TableDef& def);
}

using namespace detail;

namespace {

// Copies every readable row of `table` from `from` to `to`. A damaged page ends one scan; the copy
// then goes on after the last row id it reached, so rows beyond the damage are kept.
void copyRows(sqlite3* from, sqlite3* to, const TableMeta& table)
{
    sqlite3* const source = from;
    QStringList cols, marks;
    for (size_t i = 0; i < table.fields.size(); ++i) {
        cols << quoteName(table.fields[i].name);
        marks << QStringLiteral("?%1").arg(i + 2);
    }
    const QByteArray ins =
        (QStringLiteral("INSERT OR IGNORE INTO ") + quoteName(table.name) + QStringLiteral(" (rowid, ") +
         cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (?1, ") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'))
            .toUtf8();
    const QByteArray sel = (QStringLiteral("SELECT rowid, ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                            quoteName(table.name) + QStringLiteral(" WHERE rowid >= ?1 ORDER BY rowid"))
                               .toUtf8();
    sqlite3_stmt* out = nullptr;
    if (sqlite3_prepare_v2(to, ins.constData(), -1, &out, nullptr) != SQLITE_OK) {
        sqlite3_finalize(out);
        raiseSqlite(to, sqlite3_errcode(to));
    }
    const QByteArray probeSql = sel + " LIMIT 1";
    // True when a scan starting at `from` can be begun without meeting damage.
    auto readableFrom = [&](int64_t start) {
        sqlite3_stmt* p = nullptr;
        if (sqlite3_prepare_v2(source, probeSql.constData(), -1, &p, nullptr) != SQLITE_OK) {
            sqlite3_finalize(p);
            return false;
        }
        sqlite3_bind_int64(p, 1, start);
        const int rc = sqlite3_step(p);
        sqlite3_finalize(p);
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    };
    int64_t next = INT64_MIN; // where the next scan starts
    for (int attempt = 0; attempt < 10000; ++attempt) {
        sqlite3_stmt* in = nullptr;
        if (sqlite3_prepare_v2(from, sel.constData(), -1, &in, nullptr) != SQLITE_OK) {
            sqlite3_finalize(in);
            break;
        }
        sqlite3_bind_int64(in, 1, next);
        int64_t last = next == INT64_MIN ? 0 : next - 1;
        int rc;
        while ((rc = sqlite3_step(in)) == SQLITE_ROW) {
            last = sqlite3_column_int64(in, 0);
            for (int i = 0; i <= static_cast<int>(table.fields.size()); ++i)
                sqlite3_bind_value(out, i + 1, sqlite3_column_value(in, i));
            sqlite3_step(out);
            sqlite3_reset(out);
        }
        sqlite3_finalize(in);
        if (rc == SQLITE_DONE) break;
        // The scan broke off after `last`: find the first row id past the damage, first by doubling
        // steps, then by halving back, so that only the rows on the damaged page are lost.
        int64_t bad = last, good = 0;
        bool found = false;
        for (int64_t step = 1; step < (int64_t(1) << 40); step *= 2) {
            if (readableFrom(last + step)) {
                good = last + step;
                found = true;
                break;
            }
            bad = last + step;
        }
        if (!found) break;
        while (good - bad > 1) {
            const int64_t mid = bad + (good - bad) / 2;
            if (readableFrom(mid))
                good = mid;
            else
                bad = mid;
        }
        next = good;
    }
    sqlite3_finalize(out);
}

// The statements that made a table and its indexes, as the file's own schema holds them; empty when
// that cannot be read.
QStringList storedSchema(sqlite3* db, const QString& table, QStringList& triggers)
{
    QStringList out;
    sqlite3_stmt* st = nullptr;
    const char* sql =
        "SELECT type, sql FROM sqlite_master WHERE tbl_name = ?1 AND sql IS NOT NULL ORDER BY type = 'index', rowid";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return {};
    }
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(st, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    int rc;
    bool hasTable = false;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (type == QLatin1String("table")) hasTable = true;
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        // Triggers refuse rows that the old rows may be: they come after the copy.
        if (type == QLatin1String("trigger"))
            triggers << text;
        else
            out << text;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE || !hasTable) return {};
    return out;
}

} // namespace

bool RepairDatabase(const QString& path)
{
    // Opening exclusively refuses a file in use and anything that is no database of this layer.
    Database db = Database::open(path, OpenMode::Exclusive);
    Connection& c = *db.connection();
    if (integrityProblems(c.db).isEmpty()) return false;

    // Read what the file says of itself; without that nothing can be rebuilt.
    try {
        c.loadMeta();
    } catch (const QfError&) {
        raise(err::CannotOpen, message(err::CannotOpen, path));
    }
    const QString rebuilt = path + QStringLiteral(".rebuild");
    QFile::remove(rebuilt);
    {
        CreateOptions opts;
        opts.format16Bit = c.format16;
        opts.encrypted = c.encrypted;
        opts.locale = c.locale;
        Database fresh = Database::create(rebuilt, opts);
        Connection& n = *fresh.connection();
        n.exec(QStringLiteral("BEGIN"));
        for (const QString& name : c.tableOrder) {
            const TableMeta* t = c.table(name);
            if (!t) continue;
            TableDef def{t->name, t->fields, t->indexes};
            // The table is made again as the damaged file holds it (a column added later carries
            // no rule the old rows break); only where that is unreadable from its definition.
            QStringList triggers;
            QStringList statements = storedSchema(c.db, def.name, triggers);
            if (statements.isEmpty()) {
                statements = tableSql(def);
                triggers.clear();
            }
            n.exec(QStringLiteral("SAVEPOINT t"));
            for (const QString& s : statements) n.exec(s);
            n.exec(QStringLiteral("RELEASE t"));
            sqlite3_stmt* st = n.prepare(QStringLiteral("INSERT INTO _qf_tables (name) VALUES (?1)"));
            bindStored(st, 1, Value::text(def.name));
            sqlite3_step(st);
            copyRows(c.db, n.db, *t);
            for (const QString& trigger : triggers) n.exec(trigger);
        }
        for (const char* meta : {"_qf_columns", "_qf_indexes"}) {
            // The column and index records are copied as they stand.
            sqlite3_stmt* in = nullptr;
            const QByteArray sel = QByteArray("SELECT * FROM ") + meta;
            if (sqlite3_prepare_v2(c.db, sel.constData(), -1, &in, nullptr) != SQLITE_OK) {
                sqlite3_finalize(in);
                n.exec(QStringLiteral("ROLLBACK"));
                fresh.close();
                QFile::remove(rebuilt);
                raise(err::CannotOpen, message(err::CannotOpen, path));
            }
            const int cols = sqlite3_column_count(in);
            QStringList marks;
            for (int i = 0; i < cols; ++i) marks << QStringLiteral("?%1").arg(i + 1);
            sqlite3_stmt* out = n.prepare(QStringLiteral("INSERT OR IGNORE INTO ") + QLatin1String(meta) +
                                          QStringLiteral(" VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
            while (sqlite3_step(in) == SQLITE_ROW) {
                for (int i = 0; i < cols; ++i) sqlite3_bind_value(out, i + 1, sqlite3_column_value(in, i));
                sqlite3_step(out);
                sqlite3_reset(out);
            }
            sqlite3_finalize(in);
        }
        n.exec(QStringLiteral("COMMIT"));
        fresh.close();
    }
    // The lock on the original is still held: nobody can open it between the rebuild and the swap.
    if (std::rename(QFile::encodeName(rebuilt).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(rebuilt);
        raise(err::NoPermission, message(err::NoPermission, path));
    }
    QFile::remove(rebuilt + QStringLiteral(".ldb"));
    return true;
}

} // namespace qf::jet
