// Tagging documents of the open project for a later migration: one MIGRATEDB row per document in
// the workstation's MIGRATDB.MDB, written from the selected rows of the result grid.
#pragma once
#include "output/resultrows.h"
#include "platform/jet/jet.h"
#include <QString>

namespace qf {

// The text under which a stored index value travels in a migration row, in the form the capture
// loader reads back as the same value: Booleans YES or NO, dates mm/dd/yyyy, numbers and amounts
// in their general form, texts as stored; a Null or a slot without a field gives the empty text.
QString MigrationValueText(qint16 fieldType, const jet::Value& stored);

// Tags the document of that INDEXID in CurrentProject. True lets a batch go on (tagged, or passed
// over after the user's answer); false stops it: a document that cannot be loaded ("Unable to load
// document <id>"), No to the kind question, Cancel to the duplicate question, an aborted error.
bool TagDocumentForMigration(qint32 indexId);

// "Migra&te": the documents of the selected rows tagged after the question, lblInfo counting them;
// the grid keeps its rows and selection, the document view is left empty, lblInfo as it was.
void btnMigrate_Click(const ResultRows& rows, const EditWindow& window);

} // namespace qf
