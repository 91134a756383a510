// What the user's rights in the open project allow of the result panel: its rights-dependent buttons.
#pragma once
#include <QString>

namespace qf {

// The result panel's buttons that follow the rights (the others are left as they are).
struct ResultButtonRights {
    bool btnDeleteDocs = false; // position 2 or administrator
    bool btnAttachDoc = false;  // position 10 or administrator
    bool btnBatchPrint = false; // position 7 or administrator
    bool btnMigrate = false;    // position 11 or administrator
    bool btnDocSec = false;     // administrator only
};

// A position counts only where it holds "1"; a shorter string grants nothing beyond its end.
ResultButtonRights RightsButtonStates(const QString& rights, bool admin);

} // namespace qf
