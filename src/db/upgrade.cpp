// The central database's version upgrade, its file-format flag, and the check of the project index
// tables that runs at every start, so a project file missed by an earlier upgrade still gets its columns.
#include "db/upgrade.h"
#include "core/errors.h"
#include "core/session.h"
#include "db/creators.h"
#include "db/schemas.h"
#include "platform/jet/jet.h"
#include <vector>

namespace qf::db {

namespace {

const QString kProcedure = QStringLiteral("UpgradeSystemDB");

bool HasColumn(const jet::Database& db, const QString& table, const QString& column)
{
    for (const QString& name : db.fieldNames(table))
        if (name.toUpper() == column) return true;
    return false;
}

void SetVersion(jet::Database& db, long version)
{
    // The steps between the version read and the LASTIDNUM check change what they can and pass
    // over the rest without a word: a column that exists already is the common case.
    PassOverError([&] { db.execute(QStringLiteral("UPDATE SYSINFO SET DBVERSION = %1").arg(version)); });
}

void AddProjectSetupColumns(jet::Database& db, int toVersion)
{
    for (const jet::FieldDef& f : ProjectSetupUpgradeColumns(toVersion))
        PassOverError([&] { db.addField(QStringLiteral("PROJECTSETUP"), f); });
}

std::vector<qint32> ProjectIds(const QString& systemDbPath)
{
    std::vector<qint32> ids;
    jet::Database db = jet::Database::open(systemDbPath, jet::OpenMode::Shared);
    jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT PROJID FROM PROJECTSETUP"));
    for (; !rs.eof(); rs.moveNext()) {
        const jet::Value id = rs.field(QStringLiteral("PROJID"));
        if (!id.isNull()) ids.push_back(static_cast<qint32>(id.toInteger()));
    }
    return ids;
}

void AddMissingIndexColumns(const QString& path)
{
    jet::Database db = jet::Database::open(path, jet::OpenMode::Shared);
    const std::vector<jet::FieldDef> columns = IndexTableUpgradeColumns();
    for (int t = 1; t <= kIndexTables; ++t) {
        const QString table = QStringLiteral("INDEX") + QString::number(t);
        try {
            for (const jet::FieldDef& f : columns)
                if (!HasColumn(db, table, f.name)) db.addField(table, f);
        } catch (const QfError& e) {
            LogError(kProcedure, e.number(),
                     QStringLiteral("Could not add SECURELIST and FULLTEXT to %1 of %2: %3").arg(table, path, e.description()));
        }
    }
}

} // namespace

bool ReadDB16BitFlag(const QString& folder)
{
    try {
        jet::Database db = jet::Database::open(SystemDbFileIn(folder), jet::OpenMode::Shared);
        jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT ALL DB16BIT FROM DBINFO"));
        if (rs.noRows()) return true;
        const jet::Value flag = rs.field(QStringLiteral("DB16BIT"));
        if (!flag.isNull()) return flag.toBool();
    } catch (const QfError&) {
        // A missing file, table or value leaves the 16-bit format on.
    }
    return true;
}

void EnsureIndexTableColumns(const QString& centralDbPath)
{
    std::vector<qint32> ids;
    try {
        ids = ProjectIds(SystemDbFileIn(centralDbPath));
    } catch (const QfError&) {
        return; // without a project list there is nothing to check; the reported steps say why
    }
    for (const qint32 id : ids) {
        const QString path = ProjectFilePath(centralDbPath, QStringLiteral("INDX"), id);
        try {
            AddMissingIndexColumns(path);
        } catch (const QfError& e) {
            LogError(kProcedure, e.number(),
                     QStringLiteral("Could not add SECURELIST and FULLTEXT to %1: %2").arg(path, e.description()));
        }
    }
}

bool UpgradeSystemDB(const QString& folder)
{
    const auto reported = [](const std::function<void()>& statement) {
        return RunStep(kProcedure, statement) != StepResult::Aborted;
    };
    jet::Database db;
    if (!reported([&] { db = jet::Database::open(SystemDbFileIn(folder), jet::OpenMode::Shared); })) return false;

    long version = 1; // also when the value cannot be read and the user goes on
    if (!reported([&] {
            jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT ALL * FROM SYSINFO"));
            if (rs.noRows()) return;
            const jet::Value stored = rs.field(QStringLiteral("DBVERSION"));
            if (!stored.isNull()) version = static_cast<long>(stored.toInteger());
        }))
        return false;

    if (version < 2 && !reported([&] {
            jet::Recordset rs = db.openDynaset(QStringLiteral("SELECT ALL * FROM SYSINFO"));
            if (rs.noRows())
                rs.addNew();
            else
                rs.edit();
            rs.setField(QStringLiteral("DBVERSION"), jet::Value::integer(2));
            rs.update();
        }))
        return false;

    if (version < 3) {
        PassOverError([&] { db.createTable(DocSecInfoTable()); });
        SetVersion(db, 3);
    }
    if (version < 4) {
        AddProjectSetupColumns(db, 4);
        SetVersion(db, 4);
    }
    if (version < 5) {
        AddProjectSetupColumns(db, 5);
        SetVersion(db, 5);
    }
    // Steps 3 and 4 of the old versions added SECURELIST and FULLTEXT to the project files; that is
    // done here for every start, so a file that was locked or missing then is caught up now.
    EnsureIndexTableColumns(folder);

    if (!reported([&] {
            const jet::FieldDef lastIdNum = LastIdNumColumn();
            if (!HasColumn(db, QStringLiteral("DGINFO"), lastIdNum.name)) db.addField(QStringLiteral("DGINFO"), lastIdNum);
        }))
        return false;
    return reported([&] { db.close(); });
}

} // namespace qf::db
