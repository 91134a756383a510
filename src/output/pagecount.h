// The page count of the document that printing, export and e-mail work on, by its kind, and the
// test whether a document counts as loaded for them.
#pragma once
#include "core/session.h"
#include <QtGlobal>
#include <optional>

namespace qf {

// Image documents (DocType below 0, or 2) count their page list's 8-character names; a COLD report
// the number before the first "|" of its page list; an external file only while the image view
// shows it, by the pages the imaging control holds (`imagingPageCount`). Every other kind, and an
// external file outside the image view, has no count: nullopt.
std::optional<qint32> OutputPageCount(const DocumentRecord& document, bool imageView, int imagingPageCount);

// A document counts as loaded for the output commands when its INDEXID is 1 or more and it has
// at least one page list entry.
bool OutputDocumentLoaded(const DocumentRecord& document);

} // namespace qf
