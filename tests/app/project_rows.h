// Test helper: writes a PROJECTSETUP row into the central database of the session fixture, with
// the field types given and every other slot empty.
#pragma once
#include "app/globals.h"
#include "platform/jet/jet.h"
#include <map>

namespace qftest {

// `types` maps a field number (1 to 25) to its IFieldType; fields are named "F<n>".
inline void AddProjectRow(qint32 projId, const QString& name, const std::map<int, qint16>& types = {}, bool fullText = false)
{
    qf::jet::Database db = qf::jet::Database::open(qf::SystemDbFile());
    qf::jet::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM PROJECTSETUP"));
    rs.addNew();
    rs.setField(QStringLiteral("PROJNAME"), qf::jet::Value::text(name));
    rs.setField(QStringLiteral("PROJID"), qf::jet::Value::integer(projId));
    rs.setField(QStringLiteral("APPENDONLY"), qf::jet::Value::boolean(false));
    rs.setField(QStringLiteral("FULLTEXT"), qf::jet::Value::boolean(fullText));
    for (int n = 1; n <= qf::kProjectFieldSlots; ++n) {
        const auto it = types.find(n);
        const QString k = QString::number(n);
        rs.setField(QStringLiteral("IDNAME") + k, qf::jet::Value::text(it == types.end() ? QString() : QStringLiteral("F") + k));
        rs.setField(QStringLiteral("IDTYPE") + k, qf::jet::Value::integer(it == types.end() ? 0 : it->second));
        rs.setField(QStringLiteral("IDINDEXED") + k, qf::jet::Value::boolean(false));
        rs.setField(QStringLiteral("IDFORMAT") + k, qf::jet::Value::text(QString()));
    }
    rs.update();
}

} // namespace qftest
