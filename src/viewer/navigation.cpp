// Page and document moves: the page number kept within the document (stopping or wrapping by
// STOPFIRSTLAST), Find Page's answer, and the result grid's rows walked without wrapping.
#include "viewer/navigation.h"
#include "core/doctype.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/ui/prompts.h"
#include "viewer/display.h"
#include "viewer/documentrecord.h"
#include <array>

namespace qf {
namespace {

// Runs a menu index through a table of moves behind one common gate. The page moves change the
// current document's page number and then display that page; the document moves change the grid's
// current row and then show the document of that row. Page number and grid row are therefore the
// shared state, and each is set before the display call that relies on it.
void Tell(const char* text) { ui::MsgBox(QString::fromLatin1(text), ui::vbInformation); }

// Guards the page moves, two of which take the first entry of the page list, and an empty list has
// none.
bool HasPages() { return !CurrentDocument.gDocPages.isEmpty(); }

} // namespace

// nullopt is not the same as 0: without a count the previous and next moves skip their range test
// and Find Page does not ask, while a count of 0 makes Find Page return at once.
std::optional<qint32> DocumentPageCount(const ImagingOps& image)
{
    const DocumentRecord& doc = CurrentDocument;
    if (IsImageDocument(doc.gDocType)) return ImagePageCount(doc);
    if (doc.gDocType == kExternalDocument) return image.PageCount();
    if (IsColdReport(doc.gDocType)) return ColdPageCount(doc);
    return std::nullopt;
}

void ShowPreviousPage(Viewer& v)
{
    if (!HasPages()) return;
    DocumentRecord& doc = CurrentDocument;
    doc.gPageNum = ClampPage(doc.gPageNum - 1);
    if (const std::optional<qint32> count = DocumentPageCount(v.image); count && doc.gPageNum < 1) {
        // Going back from page 1 of 5 ends on page 1 with the message when stopping is set, and on
        // page 5 otherwise. The page is displayed again in both cases.
        if (Settings.gStopFirstLast) {
            doc.gPageNum = 1;
            Tell("This is the first page in the document.");
        } else {
            doc.gPageNum = ClampPage(*count);
        }
    }
    DisplayCurrentPage(v);
}

void ShowNextPage(Viewer& v)
{
    if (!HasPages()) return;
    DocumentRecord& doc = CurrentDocument;
    doc.gPageNum = ClampPage(doc.gPageNum + 1);
    if (const std::optional<qint32> count = DocumentPageCount(v.image); count && doc.gPageNum > *count) {
        // Going on from page 5 of 5 gives 6, which is either stepped back to 5 with the message or
        // wrapped to 1.
        if (Settings.gStopFirstLast) {
            doc.gPageNum = ClampPage(doc.gPageNum - 1);
            Tell("This is the last page in the document.");
        } else {
            doc.gPageNum = 1;
        }
    }
    DisplayCurrentPage(v);
}

void ShowFirstPage(Viewer& v)
{
    if (!HasPages()) return;
    DocumentRecord& doc = CurrentDocument;
    if (IsImageDocument(doc.gDocType)) {
        // Returns before the page number changes, so nothing is displayed anew; ShowLastPage
        // applies the same test.
        if (doc.gDocPages.first().size() < 8) return;
        doc.gPageNum = 1;
    } else if (IsColdReport(doc.gDocType) || doc.gDocType == kExternalDocument) {
        doc.gPageNum = 1;
    }
    DisplayCurrentPage(v);
}

void ShowLastPage(Viewer& v)
{
    if (!HasPages()) return;
    DocumentRecord& doc = CurrentDocument;
    const std::optional<qint32> count = DocumentPageCount(v.image);
    if (IsImageDocument(doc.gDocType) && doc.gDocPages.first().size() < 8) return;
    if (count) doc.gPageNum = ClampPage(*count);
    DisplayCurrentPage(v);
}

void FindPage(Viewer& v)
{
    if (!HasPages()) return;
    const std::optional<qint32> count = DocumentPageCount(v.image);
    if (count) {
        if (*count <= 0) return;
        const QString answer = ui::InputBox(QStringLiteral("Please enter the page number to find (1...") +
                                                QString::number(*count) + QStringLiteral(")."),
                                            QStringLiteral("Find Page"));
        // Both limits are tested before rounding: with 5 pages, 0.9 is dropped silently and 5.2
        // gets the message. What passes lies between 1 and the count, so rounding to the nearest
        // whole number cannot leave that range.
        const double number = LeadingNumber(answer.trimmed());
        if (number < 1) return;
        if (number > *count) {
            Tell("Invalid Page Number.");
            return;
        }
        CurrentDocument.gPageNum = ClampPage(RoundTo<qint32>(number).value_or(1));
    }
    DisplayCurrentPage(v);
}

void ShowFirstDocument(Viewer& v)
{
    if (v.host.GridRows() < 2) return;
    v.host.SetGridRow(1);
    // The row is read back from the grid, so the document shown is that of the row the grid
    // reports.
    ShowDocumentOfRow(v, v.host.GridRow(), 0, false);
}

void ShowPreviousDocument(Viewer& v)
{
    if (v.host.GridRows() < 2) return;
    if (v.host.GridRow() <= 1) return Tell("This is the first document in the Search Results List.");
    v.host.SetGridRow(v.host.GridRow() - 1);
    ShowDocumentOfRow(v, v.host.GridRow(), 0, false);
}

void ShowNextDocument(Viewer& v)
{
    if (v.host.GridRows() < 2) return;
    // Rows count from 0, so with 4 rows the last is 3 and the moves stay within 1 to 3.
    if (v.host.GridRow() >= v.host.GridRows() - 1) return Tell("This is the last document in the Search Results List.");
    v.host.SetGridRow(v.host.GridRow() + 1);
    ShowDocumentOfRow(v, v.host.GridRow(), 0, false);
}

void ShowLastDocument(Viewer& v)
{
    if (v.host.GridRows() < 2) return;
    v.host.SetGridRow(v.host.GridRows() - 1);
    ShowDocumentOfRow(v, v.host.GridRow(), 0, false);
}

namespace {

using Move = void (*)(Viewer&);
// The position in the table is the menu index, so reordering changes what the menu does. Index 3
// is the next page here but the last document in the table below.
constexpr std::array<Move, 5> kPageMoves = {ShowFirstPage, ShowPreviousPage, FindPage, ShowNextPage, ShowLastPage};
constexpr std::array<Move, 4> kDocumentMoves = {ShowFirstDocument, ShowPreviousDocument, ShowNextDocument, ShowLastDocument};

// The idle count is reset even when the entry is unavailable or the index out of range. Editing
// ends only after both checks, so a refused command leaves it on, and before the move, while the
// page being annotated is still the current one.
template <size_t N>
void RunMove(Viewer& v, ViewEntry parent, const std::array<Move, N>& moves, int index)
{
    v.host.ResetIdleCount();
    if (!v.host.EntryAvailable(parent)) return;
    if (index < 0 || index >= int(N)) return;
    if (v.host.EntryChecked(ViewEntry::AddAnnote) && v.hooks.endAnnotationEditing) v.hooks.endAnnotationEditing();
    moves[size_t(index)](v);
}

} // namespace

void mnuViewPageVal_Click(Viewer& v, int index) { RunMove(v, ViewEntry::PageMoves, kPageMoves, index); }
void mnuViewDocVal_Click(Viewer& v, int index) { RunMove(v, ViewEntry::DocumentMoves, kDocumentMoves, index); }

} // namespace qf
