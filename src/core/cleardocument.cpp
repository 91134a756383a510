// Closing the current document: CurrentDocument back to "no document", field by field in the
// record's order.
#include "core/cleardocument.h"
#include "core/session.h"

namespace qf {

void ClearCurrentDocument()
{
    DocumentRecord& d = CurrentDocument;
    d.gDocID = 0;
    d.gDocDataGroup.clear();
    d.gDocDGPath.clear();
    d.gDocType = 0;
    for (QString& value : d.gDocValue)
        value.clear();
    d.gDocPages = QStringList();  // made anew: no page can be read from it
    d.gAnnoteID = 0;
    d.gPageNum = 0;
}

} // namespace qf
