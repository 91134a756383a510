// The target project of a load: found by name in PROJECTSETUP, or created with its database files,
// row and default groups, and its field definitions reconciled with those the data group brings.
#pragma once
#include "db/schemas.h"
#include <QString>
#include <array>

namespace qf {

// Per index field slot 1 to 25 (element 0 is not used).
using FieldTexts = std::array<QString, 26>;

// The PROJID to load `ProjectName`'s documents into, or 0 when they must not be loaded.
//
// An existing project (the first PROJECTSETUP row whose name matches literally, letter case
// ignored) gives its PROJID and its APPENDONLY in `ProjectAppendOnly`. With `MustExist` its stored
// names and types replace the incoming ones; otherwise each slot of `IDTypes` is reconciled
// (ReconcileField) and each note is told unless HIDELOADERRORS is on: interactive, as a question
// whose No refuses the project; unattended, as an error-log line that refuses it.
//
// A missing project with `MustExist` is refused ("Project <name> does not yet exist."). Without it
// the project is created under the next PROJID: its page, annotation and index databases, its
// PROJECTSETUP row (APPENDONLY False, FULLTEXT True, memo fields never indexed, which clears their
// `IDIndexedFlags`) and its groups "VIEW <name>" and "ALL <name>" with their rights. A creation that
// fails removes every database file it made (with its lock file), so the next load can take the
// number again, and gives 0.
//
// Unattended (an UnattendedScope is open) every message is an error-log line and an unexpected
// error ends the call with 0; interactive, errors go to ReportError. On a refusal the arrays keep
// the changes made before it.
qint32 Load_VerifyAddProj(const QString& ProjectName, bool& ProjectAppendOnly, FieldTexts& IDNames, db::FieldTypeCodes& IDTypes,
                          db::FieldFlags& IDIndexedFlags, const FieldTexts& IDFormats, bool MustExist);

} // namespace qf
