// The output's page count: image documents by their page list, COLD reports by the count before
// "|", external files by the imaging control while it shows them.
#include "output/pagecount.h"
#include "core/doctype.h"
#include "viewer/documentrecord.h"

namespace qf {

std::optional<qint32> OutputPageCount(const DocumentRecord& document, bool imageView, int imagingPageCount)
{
    if (IsImageDocument(document.gDocType)) return ImagePageCount(document);
    if (IsColdReport(document.gDocType)) return ColdPageCount(document);
    if (document.gDocType == kExternalDocument && imageView) return imagingPageCount;
    return std::nullopt;
}

bool OutputDocumentLoaded(const DocumentRecord& document) { return document.gDocID >= 1 && !document.gDocPages.isEmpty(); }

} // namespace qf
