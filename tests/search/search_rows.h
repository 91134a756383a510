// Test helpers of the search tests: a project's PROJECTSETUP row and index database in the
// session's central folder and its index rows.
#pragma once
#include "core/fieldtype.h"
#include "core/session.h"
#include "db/creators.h"
#include "platform/jet/jet.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <utility>

namespace searchtest {

namespace jet = qf::jet;

// A field slot's type and name.
struct FieldDef {
    qint16 type = 0;
    QString name;
};
using ProjectFields = std::map<int, FieldDef>;

// The PROJECTSETUP row of a project and its INDX<n>.MDB made by the program's own creator.
inline void MakeProject(qint32 projId, const QString& name, const ProjectFields& fields, bool fullText = false)
{
    qf::db::FieldTypeCodes types{};
    qf::db::FieldFlags indexed{};
    QStringList names;
    for (const auto& [n, f] : fields) types[static_cast<size_t>(n)] = f.type;
    ASSERT_TRUE(qf::db::CreateIndexDB(qf::gCentralDbPath, projId, false, types, names, indexed));

    jet::Database db = jet::Database::open(qf::SystemDbFile());
    jet::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM PROJECTSETUP"));
    rs.addNew();
    rs.setField(QStringLiteral("PROJNAME"), jet::Value::text(name));
    rs.setField(QStringLiteral("PROJID"), jet::Value::integer(projId));
    rs.setField(QStringLiteral("APPENDONLY"), jet::Value::boolean(false));
    rs.setField(QStringLiteral("FULLTEXT"), jet::Value::boolean(fullText));
    for (int n = 1; n <= qf::kProjectFieldSlots; ++n) {
        const auto it = fields.find(n);
        const QString k = QString::number(n);
        rs.setField(QStringLiteral("IDNAME") + k, jet::Value::text(it == fields.end() ? QString() : it->second.name));
        rs.setField(QStringLiteral("IDTYPE") + k, jet::Value::integer(it == fields.end() ? 0 : it->second.type));
        rs.setField(QStringLiteral("IDINDEXED") + k, jet::Value::boolean(false));
        rs.setField(QStringLiteral("IDFORMAT") + k, jet::Value::text(QString()));
    }
    rs.update();
}

// One document's index row.
struct IndexRow {
    qint32 id = 0;
    std::map<int, jet::Value> values; // IFIELD<n>; every defined field needs one
    QString secureList;               // empty: no SECURELIST (Null)
    std::optional<QString> fullText;  // nullopt: no FULLTEXT (Null)
};

inline void AddIndexRow(qint32 projId, int table, const IndexRow& row)
{
    jet::Database db = jet::Database::open(qf::db::ProjectFilePath(qf::gCentralDbPath, QStringLiteral("INDX"), projId));
    jet::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM INDEX") + QString::number(table));
    rs.addNew();
    rs.setField(QStringLiteral("INDEXID"), jet::Value::integer(row.id));
    rs.setField(QStringLiteral("DATAGROUP"), jet::Value::text(QStringLiteral("DG1")));
    rs.setField(QStringLiteral("TYPE"), jet::Value::integer(-1));
    rs.setField(QStringLiteral("SECURE"), jet::Value::integer(0));
    for (const auto& [n, value] : row.values) rs.setField(QStringLiteral("IFIELD") + QString::number(n), value);
    if (!row.secureList.isEmpty()) rs.setField(QStringLiteral("SECURELIST"), jet::Value::text(row.secureList));
    if (row.fullText) rs.setField(QStringLiteral("FULLTEXT"), jet::Value::text(*row.fullText));
    rs.update();
}

} // namespace searchtest
