// A data group's row in DGINFO written at the end of a load: the old row of its name replaced in
// one transaction, or, for the film references' shared row, added only when it is not there yet.
#pragma once
#include "load/loadrun.h"
#include <QString>

namespace qf {

struct DataGroupRow {
    QString name;       // DGNAME
    QString assocProjs; // ASSOCPROJS
    QString path;       // DGPATH
    qint16 type = 0;    // DGTYPE
    QString loadDate;   // LOADDATE, as text
    QString lastIds;    // LASTIDNUM
};

// The load date as the loaders write it: "mm/dd/yyyy", with " hh:nn:ss" (24-hour) when `withTime`.
QString LoadDateText(bool withTime);

// Replaces the rows named `row.name` by `row` in one transaction: no moment, not even a crash,
// leaves a group that was registered without its row. With `keepExisting` a row of that name is
// left as it stands and nothing is added. An insert that the table refuses (it adds no row) is
// reported with `noRowText`. Errors go through RunStep under `procedure`; false when one ended it.
bool RegisterDataGroup(const LoadRun& run, const QString& procedure, const DataGroupRow& row, const QString& noRowText,
                       bool keepExisting = false);

// The two texts a refused insert reports.
inline const QString kNoRowLong = QStringLiteral("Unable to add the data group to the data group list.  The path to the data "
                                                 "group may be more than 255 characters in length.");
inline const QString kNoRowShort = QStringLiteral("Unable to add the data group to the data group list.");

} // namespace qf
