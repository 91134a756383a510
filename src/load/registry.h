// The data group register DGINFO as the loads use it: the texts of ASSOCPROJS (CommaIdList) and
// LASTIDNUM (LastIdList), the DGTYPE codes, and the two lookups the load dialog and appends rely on.
#pragma once
#include <QString>
#include <QtGlobal>
#include <vector>

namespace qf {

// DGTYPE: the kind of a registered data group.
enum DataGroupType : qint16 {
    dgtypeCapture = 1,
    dgtypeOrbiSet = 2,
    dgtypeCarFile = 3,
    dgtypeCold = 4,
    dgtypeExternal = 5,
};

// One entry of a CommaIdList: a comma, the central PROJID in plain digits, a comma (",5,").
QString CommaIdEntry(qint32 projectId);
// The ids of a CommaIdList in their order: the first character (the leading comma) is dropped,
// each non-empty run between commas is read as a whole number, empty runs are skipped and what
// follows the last comma is ignored (",1,,3," and ",1,3,x" both give 1 and 3). An id beyond a
// 32-bit number raises Overflow (6).
std::vector<qint32> CommaIdList(const QString& list);
// One entry of a LastIdList: TAB, the group project number, "=", the last loaded position, TAB.
QString LastIdEntry(qint32 groupProject, qint32 lastPosition);

// LOADDATE of the data group's DGINFO row as "mm/dd/yyyy" (the time dropped), or the empty text
// when the group has no row. The name is compared literally, letter case ignored; of several rows
// the first counts. Errors go to ReportError; Abort gives the result held so far.
QString GetDataGroupLoadDate(const QString& DataGroupName);

// The last loaded position of one project of the data group, read from the LastIdList of its
// DGINFO row: the number that follows TAB, the project's number and "=" up to the next TAB,
// written back as decimal text; "0" when there is no row, no such entry or no closing TAB.
// Errors go to ReportError (logged in an unattended run); Abort gives the result held so far.
QString GetDataGroupLastIdNum(const QString& DataGroupName, qint32 GroupProjectNumber);

// Empties the LastIdList of the data group's DGINFO row (the name compared literally), committed
// at once, so that every later append of the group starts from its first document. Throws QfError.
void ForgetDataGroupLastIds(const QString& DataGroupName);

// The same reading of a LastIdList text that GetDataGroupLastIdNum applies to the stored one.
QString LastIdFromList(const QString& lastIdList, qint32 groupProject);

} // namespace qf
