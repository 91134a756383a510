// The stored definitions of a saved project's index fields: the five PROJECTSETUP columns of one
// slot written, renamed, given a wildcard mode, or removed with the later slots moving down.
#pragma once
#include <QString>
#include <QtGlobal>

namespace qf::jet {
class Database;
}

namespace qf::projects {

// Each opens ZRBSYS.MDB in the central folder for the call and finds the row by PROJID. A missing row shows the operation's message with
// the exclamation icon and writes nothing. Database errors go to ReportError (Retry repeats the
// step, Ignore goes on, Abort leaves). True when the row was written.

// IDTYPE, IDINDEXED, IDNAME, IDFORMAT and IDOPTIONS (the IDOptionsText of the mode) of slot k.
bool SetIndexFieldDefinition(qint32 projId, qint16 type, bool indexed, const QString& name, const QString& format,
                             qint16 wildcardMode, int k);
// The same on an open central database, for a change that runs inside a transaction (a file
// closed inside one loses its part of it).
bool SetIndexFieldDefinition(jet::Database& central, qint32 projId, qint16 type, bool indexed, const QString& name,
                             const QString& format, qint16 wildcardMode, int k);
// Slots k + 1 to 25 copied down by one, slot 25 emptied (type 0, empty name and format, not
// indexed, the options of mode 0).
bool RemoveIndexFieldDefinition(qint32 projId, int k);
bool RemoveIndexFieldDefinition(jet::Database& central, qint32 projId, int k);
// IDNAME<k> := newName, refused with "<name> is already in use by index field # <j>." (information
// icon) when slot j, another than k, holds exactly that name.
bool RenameIndexField(qint32 projId, int k, const QString& newName);
// IDOPTIONS<k> := the IDOptionsText of the mode.
bool SetIndexFieldWildcards(qint32 projId, int k, qint16 wildcardMode);

} // namespace qf::projects
