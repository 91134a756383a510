// The rights rule of the result panel's buttons, over the rights string and the administrator flag
// only, so that the panel merely applies what it decides.
#include "search/resultrights.h"
#include "core/rights.h"

namespace qf {

ResultButtonRights RightsButtonStates(const QString& rights, bool admin)
{
    const auto granted = [&](int position) { return admin || HasRight(rights, position); };
    ResultButtonRights r;
    r.btnDeleteDocs = granted(rightDeleteDocuments);
    r.btnAttachDoc = granted(rightAttachExternalDocs);
    r.btnBatchPrint = granted(rightPrintDocuments);
    r.btnMigrate = granted(rightTagForMigration);
    r.btnDocSec = admin;
    return r;
}

} // namespace qf
