// The users and groups of ZRBSYS.MDB as the security windows show and store them: the rows of
// both lists, one user's name and flag, a row rewritten, and a group's members.
#pragma once
#include "security/listrows.h"
#include <QString>
#include <optional>
#include <vector>

namespace qf {

// Every USERINFO row in table order: USERADMIN 0 or more among the users (ordinary users and
// administrators), below 0 among the groups. Errors go to ReportError; Abort gives what was read.
struct UserAndGroupRows {
    std::vector<ListEntry> users;
    std::vector<ListEntry> groups;
};
UserAndGroupRows LoadUserAndGroupRows();

// The user's name and USERADMIN; never the password, which is stored as a one-way hash. nullopt
// for an id below 1, after "Unable to locate User ID <id>." for a missing row, or on Abort.
struct UserInfo {
    QString name;
    qint16 userAdmin = 0;
};
std::optional<UserInfo> LoadUserInfo(qint32 userId);

// Rewrites the row of `userId` with the (cleaned) name, USERADMIN and MEMBERS. `password` given:
// its hash is stored (a group's empty password as the empty text); nullopt keeps the stored
// PASSWORD as it is. Refused with "The name <name> is already in use." when another row has the
// name in any letter case, and with "Unable to Locate UserID <id>." when the row is gone. The name
// test and the write are one transaction. True when the row was rewritten.
bool UpdateUserOrGroup(qint32 userId, const QString& name, const std::optional<QString>& password, qint16 userAdmin,
                       const QString& members);

// The group's name and the users (USERADMIN 0 or more) that its MEMBERS lists and does not list,
// in table order. Id 0: a new group, no name, every user a non-member. A missing group row shows
// "Unable to locate Group ID <id> to obtain a user list." and reads as a new group.
struct GroupMembers {
    QString name;
    std::vector<ListEntry> members;
    std::vector<ListEntry> nonMembers;
};
GroupMembers LoadGroupMembers(qint32 groupId);

} // namespace qf
