// Damage done to database files below the layer, for the tests of repair and of the integrity check:
// SQLite's own view of a file's pages, and pages overwritten with rubbish.
#pragma once
#include <QFile>
#include <QList>
#include <QPair>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace jettest {

// Looks at the file below the layer, with SQLite itself, to find pages to damage and to check
// the result.
class RawFile {
public:
    explicit RawFile(const QString& path, bool writable = false)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &db_, writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr);
        // The layer's text columns name its own collation. The page check does not depend on the
        // order it gives, so a plain byte order stands in for it.
        sqlite3_create_collation(db_, "QFTEXT", SQLITE_UTF8, nullptr, [](void*, int na, const void* a, int nb, const void* b) {
            const int c = std::memcmp(a, b, size_t(std::min(na, nb)));
            return c ? c : na - nb;
        });
    }
    ~RawFile() { sqlite3_close(db_); }

    QStringList column(const QString& sql) const
    {
        QStringList out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            return {QStringLiteral("<error> ") + QString::fromUtf8(sqlite3_errmsg(db_))};
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (rc != SQLITE_DONE) out << QStringLiteral("<error>");
        sqlite3_finalize(st);
        return out;
    }
    // A statement the layer does not offer (a trigger, a NULL where the layer refuses one); its
    // error message, empty when it ran.
    QString exec(const char* sql)
    {
        char* message = nullptr;
        const QString error = sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK
            ? QString()
            : QString::fromUtf8(message ? message : "error");
        sqlite3_free(message);
        return error;
    }
    int pageSize() const { return column(QStringLiteral("PRAGMA page_size")).value(0).toInt(); }
    // The structure of every page; the full integrity check would need the layer's own collation.
    QString check() const { return column(QStringLiteral("PRAGMA quick_check")).join(QStringLiteral("; ")); }
    bool sound() const { return check() == QLatin1String("ok"); }
    // The leaf pages of a table (or of the indexes on it) with the number of cells each holds.
    QList<QPair<int, int>> leafPages(const QString& table, bool ofIndexes) const
    {
        const QString names = ofIndexes
            ? QStringLiteral(
                  "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL AND upper(tbl_name) = upper('%1')")
            : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND upper(name) = upper('%1')");
        QList<QPair<int, int>> out;
        for (const QString& row :
             column(QStringLiteral(
                        "SELECT pageno || ' ' || ncell FROM dbstat WHERE pagetype = 'leaf' AND name IN (%1) ORDER BY pageno")
                        .arg(names.arg(table)))) {
            const QStringList parts = row.split(u' ');
            if (parts.size() == 2) out.append({parts[0].toInt(), parts[1].toInt()});
        }
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

inline void overwrite(const QString& path, qint64 offset, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(offset));
    f.write(bytes);
}

// Overwrites a page after its header with rubbish, so that its cells can no longer be read.
inline void wipePage(const QString& path, int pageSize, int page)
{
    overwrite(path, qint64(page - 1) * pageSize + 8, QByteArray(pageSize - 8, '\xA5'));
}

// Wipes the first leaf page of a table's rows, or of its indexes.
inline void wipeFirstLeaf(const QString& path, const QString& table, bool ofIndexes)
{
    int pageSize = 0;
    QList<QPair<int, int>> pages;
    {
        RawFile raw(path);
        pageSize = raw.pageSize();
        pages = raw.leafPages(table, ofIndexes);
    }
    ASSERT_FALSE(pages.isEmpty());
    wipePage(path, pageSize, pages.first().first);
}

} // namespace jettest
