// Removing a user or a group from the central database with every reference to it: its row, its
// rights rows in every project, and its id in the member lists of groups and security levels.
#pragma once
#include <QtGlobal>

namespace qf::jet {
class Database;
}

namespace qf {

// Deletes the USERINFO row of `userId`, then every RIGHTSINFO row of it, then takes "-" + id + "-"
// out of the MEMBERS of every USERINFO and DOCSECINFO row that lists it (once per row, the other
// members keeping their order). A missing row gives "Unable to Remove User/Group <id>." and false,
// with nothing touched. Errors go to ReportError: Abort gives false, what was done staying done.
bool RemoveUserOrGroup(qint32 userId);
// The same on an open central database (a transaction's part stays with the file that made it).
bool RemoveUserOrGroup(jet::Database& central, qint32 userId);

} // namespace qf
