// The definition of the project being worked on: finding a project's PROJID by name, loading its
// PROJECTSETUP row into CurrentProject, and the IDOPTIONS text that carries a field's wildcard mode;
// and the lookup of a data group's DGINFO row by its name.
#pragma once
#include "platform/jet/jet.h"
#include <QString>
#include <QtGlobal>
#include <optional>

namespace qf {

// The PROJID of the project of that name (compared literally, ignoring letter case), or 0 when
// there is none; no message for a missing project. Errors go to ReportError; after an Abort the
// PROJID found so far is returned.
qint32 GetProjectID(const QString& name);

// What a lookup of one data group's DGINFO row found.
struct DataGroupInfoValue {
    bool aborted = false;            // an error was aborted
    std::optional<jet::Value> value; // the column's value in the first row; none without a row
};

// The value of `column` in the DGINFO rows of the data group of that name (compared literally,
// ignoring letter case), the first row counting, read from ZRBSYS.MDB opened for the call only.
// Errors go to ReportError under `procedure`: Ignore goes on with the next step, so a query that
// failed and was ignored finds no row; Abort gives `aborted` and no value.
DataGroupInfoValue GetDataGroupInfo(const QString& procedure, const QString& name, const QString& column);

// Empties CurrentProject, then fills it from the PROJECTSETUP row with that PROJID. A missing row
// gives the message "Unable to locate project information for Project ID <id>." (written to the
// error log in an unattended run) and false, leaving the record empty. Errors go to ReportError;
// Abort gives false with the record filled as far as it got.
bool LoadProjectInfo(qint32 projectId);

// The WildcardMode an IDOPTIONS<n> text carries: the number after the first "WILDCARDS:" (case
// counting) up to the next NUL character, 0 when either is missing or no number follows. Throws
// QfError 6 (Overflow) for a number beyond a 16-bit integer.
qint16 WildcardModeFromOptions(const QString& options);

// The IDOPTIONS<n> text for a WildcardMode: "WILDCARDS:", the mode in decimal and a NUL.
QString IDOptionsText(qint16 wildcardMode);

} // namespace qf
