// The loop over a project's ten index tables for the one that holds a document.
#include "search/indexrow.h"
#include "core/errors.h"
#include "core/session.h"

namespace qf {

std::optional<IndexRow> FindIndexRow(const QString& procedure, jet::Database& db, qint32 indexId, const QString& columns,
                                     bool updatable)
{
    IndexRow row;
    const QString where = QStringLiteral(" WHERE INDEXID = ") + QString::number(indexId);
    for (int t = 1; t <= kIndexTables && row.table == 0; ++t) {
        if (RunStep(procedure, [&] {
                const QString sql =
                    QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM INDEX") + QString::number(t) + where;
                row.rs = updatable ? db.openDynaset(sql) : db.openSnapshot(sql);
                if (!row.rs.noRows()) row.table = t;
            }) == StepResult::Aborted)
            return std::nullopt;
    }
    return row;
}

} // namespace qf
