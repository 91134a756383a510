// Document security levels in ZRBSYS.MDB: the list of levels, one level read, created and
// rewritten, and a level removed together with its marks on its project's documents.
#pragma once
#include "security/listrows.h"
#include <QString>
#include <optional>
#include <vector>

namespace qf {

// Every DOCSECINFO row as LEVELNAME with LEVELID, in table order.
std::vector<ListEntry> LoadDocSecLevelRows();

// Every USERINFO row, user or group, as USERNAME with USERID: a new level's Deny list.
std::vector<ListEntry> LoadDocSecUserRows();

// A level as the level dialog describes it: the cleaned name, its project, the USERIDs granted
// in the Grant list's order, and its LoadRuleLists texts.
struct DocSecLevel {
    QString name;
    qint32 projId = 0;
    std::vector<qint32> granted;
    QString autoFrom;
    QString autoTo;
    QString autoType = QStringLiteral("AND");
};

// Inserts the level with the next LEVELID; the name test and the insert are one transaction.
// 0 after "The name <name> is already in use." (any level of any project, any letter case) or a
// failure.
qint32 CreateDocSecLevel(const DocSecLevel& level);
// Rewrites the level's row (LEVELID kept); false when another level has the name or on failure.
bool UpdateDocSecLevel(qint32 levelId, const DocSecLevel& level);

// A stored level with every USERINFO row placed in its Grant list (its framed USERID in the
// level's MEMBERS) or its Deny list. nullopt after "Unable to load Document Security Level <id>"
// for a missing row, or on Abort.
struct LoadedDocSecLevel {
    DocSecLevel level;
    std::vector<ListEntry> grant;
    std::vector<ListEntry> deny;
};
std::optional<LoadedDocSecLevel> LoadDocSecLevel(qint32 levelId);

// Takes the framed LEVELID out of SECURELIST (its first occurrence, spaces trimmed first) of every
// document in INDEX1 to INDEX10 of the project's INDX<n>.MDB, in one transaction of that file:
// a failure leaves every document as it was. A project without an index database has nothing to
// strip. False when the strip failed or was aborted.
bool StripDocSecLevelFromDocuments(qint32 levelId, qint32 projId);

// Removes a level: its documents are stripped first, and its DOCSECINFO row is deleted only once
// that has been committed, so that a failed strip leaves the level listed and removable again.
// Returns the level's PROJID, 0 after "Unable to locate Document Security Level <id>." for a
// missing row, or when the strip or the delete failed.
qint32 RemoveDocSecLevel(qint32 levelId);

} // namespace qf
