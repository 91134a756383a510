// The rights rules of the document view's commands, over the rights string and the administrator
// flag only, so that the parts merely apply what they decide.
#include "viewer/documentrights.h"
#include "core/rights.h"
#include "viewer/annotestate.h"

namespace qf {

DocumentRights DocumentRightsStates(const QString& rights, bool admin)
{
    const auto granted = [&](int position) { return admin || HasRight(rights, position); };
    const AnnoteRights annotations = AnnoteRightsFor(rights, admin);
    DocumentRights r;
    r.deleteDoc = granted(rightDeleteDocuments);
    r.showAnnote = annotations.show;
    r.forceAnnote = annotations.force;
    r.addAnnote = annotations.edit;
    r.alterIndex = granted(rightAlterIndexValues);
    r.exportDoc = granted(rightSaveExportImages);
    r.print = granted(rightPrintDocuments);
    r.printZoom = r.print && !(annotations.force && !admin);
    r.email = granted(rightEmailDocuments);
    return r;
}

} // namespace qf
