// Finding one document in its project's index database: the first of the tables INDEX1 to INDEX10
// that holds its INDEXID, as the viewer and the full-text page list look for it.
#pragma once
#include "platform/jet/jet.h"
#include <QString>
#include <QtGlobal>
#include <optional>

namespace qf {

struct IndexRow {
    int table = 0;     // 1 to 10; 0 when no table holds the document
    jet::Recordset rs; // with table above 0 the document's row from INDEX<table>, open on it
};

// Selects `columns` ("ALL *", "FULLTEXT") of document `indexId` from INDEX1, INDEX2, ... of `db` until
// a table has a row, each table's query one step under the error rule: an error ignored goes on
// with the next table. nullopt when an error was aborted. With `updatable` the row is open for
// editing or deleting (an updatable record set), else a read-only snapshot.
std::optional<IndexRow> FindIndexRow(const QString& procedure, jet::Database& db, qint32 indexId, const QString& columns,
                                     bool updatable = false);

} // namespace qf
