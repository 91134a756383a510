// Small helpers shared by the database layer's tests: a fresh file per test, quoting, and reading
// a query's first column back as text.
#pragma once
#include "platform/jet/jet.h"
#include "support/test_env.h"
#include <QFile>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace jettest {

namespace jet = qf::jet;

// A text literal in the dialect: apostrophes doubled, the whole in apostrophes.
inline QString lit(const QString& text)
{
    QString q = text;
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    return u'\'' + q + u'\'';
}

inline jet::FieldDef field(const QString& name, jet::FieldType type, int size = 0, bool required = false,
                           bool allowZeroLength = false)
{
    jet::FieldDef f;
    f.name = name;
    f.type = type;
    f.size = size;
    f.required = required;
    f.allowZeroLength = allowZeroLength;
    return f;
}

inline jet::IndexDef index(const QString& name, const QString& column, bool primary = false, bool unique = false)
{
    jet::IndexDef x;
    x.name = name;
    x.column = column;
    x.primary = primary;
    x.unique = unique;
    return x;
}

// The first column of every row of a query, Null shown as "<Null>" so it stands apart from "".
inline QStringList firstColumn(jet::Database& db, const QString& sql)
{
    QStringList out;
    jet::Recordset rs = db.openSnapshot(sql);
    for (; !rs.eof(); rs.moveNext()) {
        const jet::Value v = rs.field(0);
        out << (v.isNull() ? QStringLiteral("<Null>") : v.toString());
    }
    return out;
}

inline long countOf(jet::Database& db, const QString& where, const QString& table = QStringLiteral("T"))
{
    jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where));
    return long(rs.field(0).toInteger());
}

// The number of the error a call raises, 0 when it raises none.
inline long errorNumber(const std::function<void()>& call)
{
    try {
        call();
    } catch (const qf::QfError& e) {
        return e.number();
    }
    return 0;
}

// A test with its own folder and one database file in it, created with the given tables and open
// shared afterwards.
class JetTest : public ::testing::Test {
protected:
    qftest::TempHome home;
    QString path = home.file(QStringLiteral("TEST.MDB"));
    jet::Database db;

    void createFile(const std::vector<jet::TableDef>& tables)
    {
        jet::Database made = jet::Database::create(path);
        for (const jet::TableDef& t : tables) made.createTable(t);
        made.close();
        db = jet::Database::open(path, jet::OpenMode::Shared);
    }
};

} // namespace jettest
