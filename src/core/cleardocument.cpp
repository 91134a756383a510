// Closing the current document: CurrentDocument back to "no document" as a whole record.
#include "core/cleardocument.h"
#include "core/session.h"

namespace qf {

void ClearCurrentDocument() { CurrentDocument = DocumentRecord{}; }

} // namespace qf
