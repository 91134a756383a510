// Showing the current document: the Display command, opening a document at a page, and the page
// display of image documents, COLD reports, external files and their closing steps.
#include "viewer/display.h"
#include "core/cleardocument.h"
#include "core/doctype.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/session.h"
#include "platform/files/cp1252.h"
#include "platform/files/fileio.h"
#include "platform/shell/shellopen.h"
#include "platform/ui/prompts.h"
#include "search/fulltextpages.h"
#include "viewer/coldoverlay.h"
#include "viewer/documentrecord.h"
#include "viewer/pagelocation.h"
#include "viewer/viewmodes.h"
#include "viewer/viewstate.h"

namespace qf {
namespace {

// Turns CurrentDocument and its gPageNum into what the viewer shows. A command puts a row's ID
// into the record and has it loaded; DisplayCurrentDocument then sets the information line and the
// page, and DisplayCurrentPage empties the control and branches on the document type. Image pages,
// COLD pages laid on a form and external images each open a drawing suspension with BeginUpdate
// and hand it to FinishImagePage, which applies marks, turn and scale from the view state and ends
// it. Plain text and the external frame bypass that path. An aborted step ends the display where
// it stands.
const QString kProcedure = QStringLiteral("DisplayCurrentPage");

// The image types the image control reads; an extension is looked for by its first three letters.
constexpr QLatin1String kImageTypes("BMP|CALS|CLP|DCX|DIB|ICO|IFF|JBIG|JPG|JPEG|PCX|PNG|RAS|RLE|TGA|TIF|WMF");

QString PageLine(qint32 page, qint32 count)
{
    return QStringLiteral("Page ") + QString::number(page) + QStringLiteral(" of ") + QString::number(count);
}

// Runs one step of the page display under the error rule; false when the display is to end.
bool Step(const std::function<void()>& step) { return RunStep(kProcedure, step) != StepResult::Aborted; }

// Drawing comes back on however the preparation of a page ends: an aborted step must not leave
// the view without drawing.
class EndUpdateOnExit {
public:
    explicit EndUpdateOnExit(ImagingOps& image)
        : image_(image)
    {}
    // Errors of EndUpdate are passed over here, because an exception leaving a destructor would
    // end the program.
    ~EndUpdateOnExit()
    {
        if (!released_) {
            PassOverError([&] { image_.EndUpdate(); });
        }
    }
    // Gives up the duty to end the update, for the moment when someone else takes it over; each
    // BeginUpdate is thus answered by one EndUpdate.
    void Release() { released_ = true; }
    // A copy would end the same update a second time.
    EndUpdateOnExit(const EndUpdateOnExit&) = delete;
    EndUpdateOnExit& operator=(const EndUpdateOnExit&) = delete;

private:
    ImagingOps& image_;
    bool released_ = false;
};

void ShowTextView(Viewer& v, const QString& text)
{
    v.host.ViewStuffEnable(viewText);
    if (v.host.EntryEnabled(ViewEntry::ShowTextAnnote) && v.hooks.updateTextAnnoteButton) v.hooks.updateTextAnnoteButton();
    v.host.ShowText(text);
}

void ShowImageDocumentPage(Viewer& v)
{
    DocumentRecord& doc = CurrentDocument;
    const qint32 count = ImagePageCount(doc);
    // Only the upper bound is kept here; DisplayCurrentPage has already raised the page to at
    // least 1. With a count of 0 the page becomes 0, the line reads "Page 0 of 0" and the empty
    // name below ends the display.
    if (doc.gPageNum > count) doc.gPageNum = ClampPage(count);
    v.host.SetPageLine(PageLine(doc.gPageNum, count));
    const QString pageName = ImagePageName(doc, doc.gPageNum);
    if (pageName.isEmpty()) return; // an empty page list: nothing to look for

    QString path;
    if (!Step([&] { path = IsCaptureDocument(doc.gDocType) ? LocateImageFile(pageName) : LocateOrbiSetImage(pageName); })) return;
    if (path.isEmpty()) return;

    // With the overlay entry checked, the page's full text takes the place of the image; a page
    // without text falls through and is shown as an image.
    if (v.host.EntryChecked(ViewEntry::Overlay)) {
        const QString text = GetPageFullText();
        if (!text.isEmpty()) {
            ShowTextView(v, text);
            return;
        }
    }
    v.host.ViewStuffEnable(viewImageWithText);
    v.image.BeginUpdate();
    // Built after BeginUpdate, so that a return from the load step below still ends the update.
    EndUpdateOnExit update(v.image);
    if (!Step([&] { v.image.LoadImageFile(path); })) return;
    // FinishImagePage has a guard of its own for the same update, so this one must let go first.
    update.Release();
    FinishImagePage(v);
}

void ShowColdPage(Viewer& v)
{
    DocumentRecord& doc = CurrentDocument;
    const qint32 count = ColdPageCount(doc);
    if (doc.gPageNum > count) doc.gPageNum = ClampPage(count);
    v.host.SetPageLine(PageLine(doc.gPageNum, count));
    // Reached when the page list yields no pages, for instance when it has no "|": the text view
    // is shown empty instead of asking for page 0.
    if (doc.gPageNum <= 0) {
        v.host.ViewStuffEnable(viewText);
        v.host.ShowText(QString());
        return;
    }

    QString pageFile;
    if (!Step([&] { pageFile = LocateColdPage(ColdReportName(doc)); })) return;
    QString overlay;
    if (v.host.EntryChecked(ViewEntry::Overlay) && !Step([&] { overlay = LocateOverlayFile(); })) return;

    // Without a form the page is shown as plain text; an empty pageFile gives an empty text view.
    if (overlay.isEmpty()) {
        QString text;
        if (!pageFile.isEmpty()) {
            if (!Step([&] { text = FromCp1252(ReadFileBytes(pageFile)); })) return;
            // The page file is used up once its text is in memory. Deleting is a step apart from
            // reading, so a retry does not read the file again; an abort here ends the display
            // before the text is shown.
            if (!Step([&] { DeleteFile(pageFile); })) return;
        }
        ShowTextView(v, text);
        return;
    }

    v.host.ViewStuffEnable(viewImageWithText);
    if (pageFile.isEmpty()) return;
    v.image.BeginUpdate();
    EndUpdateOnExit update(v.image);
    if (!Step([&] { v.image.SetPageNumber(1); })) return;
    // RenderColdOverlay tells the user of its own load and merge failures and then returns
    // normally, so the closing steps below run after those too.
    if (!Step([&] { RenderColdOverlay(v.image, pageFile, overlay); })) return;
    update.Release();
    FinishImagePage(v);
}

void ShowExternalDocument(Viewer& v)
{
    DocumentRecord& doc = CurrentDocument;
    QString path;
    if (!Step([&] { path = ExternalDocumentPath(); }) || path.isEmpty()) return;

    // Reading the first page list needs no check for an empty list: DisplayCurrentPage returns
    // before this call when there is none.
    if (!IsExternalImageFile(doc.gDocPages.first())) {
        v.host.ViewStuffEnable(viewExternal);
        v.host.SetPageLine(QStringLiteral("External"));
        v.host.ShowExternal(path);
        return;
    }

    v.host.ViewStuffEnable(viewImage);
    v.image.BeginUpdate();
    EndUpdateOnExit update(v.image);
    // A file the control already reports as loaded is not loaded again, so turning pages within it
    // only sets the page number. The names are compared with regard to letter case.
    if (v.image.LoadedFileName() != path && !Step([&] { v.image.LoadImageFile(path); })) return;
    const int count = v.image.PageCount();
    // A page outside the file leaves both the control's page and the page line as they are.
    if (doc.gPageNum >= 1 && doc.gPageNum <= count) {
        if (!Step([&] { v.image.SetPageNumber(doc.gPageNum); })) return;
        v.host.SetPageLine(PageLine(doc.gPageNum, count));
    }
    update.Release();
    FinishImagePage(v);
}

} // namespace

bool IsExternalImageFile(const QString& pageList)
{
    const qsizetype dot = pageList.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : pageList.mid(dot + 1).trimmed();
    // The padding keeps short extensions from matching by accident: an empty key would be found in
    // any string, and "P" inside "BMP". So "tiff" becomes "TIF" and is found, "p" becomes "P00"
    // and no extension becomes "000", which are not.
    const QString key = (extension.left(3) + QStringLiteral("000")).left(3).toUpper();
    return QString(kImageTypes).contains(key);
}

// Expects drawing already suspended by the caller's BeginUpdate and ends that suspension on every
// way out. The turn comes before the fit, because a turn can swap the page's width and height, on
// which a fit depends.
void FinishImagePage(Viewer& v)
{
    ImagingOps& image = v.image;
    const ViewState& s = v.state;
    EndUpdateOnExit update(image);
    if (v.host.ShowAnnotationsDown() && !v.host.TempAnnoteHideOn() && v.hooks.loadMarks)
        if (!Step([&] { v.hooks.loadMarks(); })) return;
    if (!Step([&] { image.RotateBy(s.gRotation); })) return;
    if (s.gScaleMode > 0) {
        if (!ApplyFit(image, s.gScaleMode, kProcedure)) return;
    } else {
        // A scale mode of 0 or below restores the zoom rectangle, stored as left, top, right,
        // bottom.
        image.SetViewLeft(s.gZoomRect[0]);
        image.SetViewRight(s.gZoomRect[2]);
        image.SetViewTop(s.gZoomRect[1]);
        image.SetViewBottom(s.gZoomRect[3]);
    }
    image.BringToFront();
    // Released before the explicit call, so that an error of EndUpdate reaches the caller and the
    // guard does not call it again.
    update.Release();
    image.EndUpdate();
}

void DisplayCurrentPage(Viewer& v)
{
    DocumentRecord& doc = CurrentDocument;
    // The control is emptied before any check, so the early returns below leave no earlier page on
    // view.
    if (!Step([&] { v.host.ClearImageControl(); })) return;
    if (v.hooks.pageCleared) v.hooks.pageCleared();
    if (doc.gDocID < 1) return;
    if (doc.gDocPages.isEmpty()) {
        doc.gPageNum = 0;
        v.host.SetPageLine(QStringLiteral("Page 0 of 0"));
        return;
    }
    // Each kind limits the page from above itself, since each counts its pages differently. A type
    // that matches no branch below, shows nothing.
    if (doc.gPageNum < 1) doc.gPageNum = 1;
    if (IsImageDocument(doc.gDocType))
        ShowImageDocumentPage(v);
    else if (doc.gDocType == kExternalDocument)
        ShowExternalDocument(v);
    else if (IsColdReport(doc.gDocType))
        ShowColdPage(v);
}

QString InformationLine()
{
    QString line;
    for (int i = 1; i <= kProjectFieldSlots; ++i)
        if (!CurrentDocument.gDocValue[i].isEmpty()) line += CurrentDocument.gDocValue[i] + QStringLiteral("  ");
    return line.trimmed();
}

QString FilmMessage()
{
    const DocumentRecord& doc = CurrentDocument;
    QString text = QStringLiteral("You have requested information located on film.  The requested information for:\n");
    for (int i = 1; i <= kProjectFieldSlots; ++i)
        if (!doc.gDocValue[i].isEmpty()) text += CurrentProject.gIDName[i] + QStringLiteral(": ") + doc.gDocValue[i] + u'\n';
    // For "@R123@F45" the rest is "123@F45", "@F" is found at 3, the roll is "123" and the frame
    // "45". Without "@F" the whole rest is the roll and the frame reads "UNKNOWN".
    const QString rest = doc.gDocDataGroup.mid(2);
    const qsizetype at = rest.indexOf(QStringLiteral("@F"));
    const QString roll = at < 0 ? rest : rest.left(at);
    const QString frame = at < 0 ? QStringLiteral("UNKNOWN") : rest.mid(at + 2);
    return text + QStringLiteral("\ncan be located on Roll:") + roll + QStringLiteral(", Frame:") + frame;
}

void DisplayCurrentDocument(Viewer& v, qint32 page)
{
    if (page < 1) page = 1;
    v.host.ClearDocumentDisplay();
    DocumentRecord& doc = CurrentDocument;
    if (doc.gDocID <= 0) {
        ui::MsgBox(QStringLiteral("Invalid document ID ") + QString::number(doc.gDocID) + u'.', ui::vbInformation);
        return;
    }
    v.host.SetInfoLine(InformationLine());
    // gPageNum holds 16 bits, so a request for page 40000 becomes 32767 here and is cut to the
    // document's real count later.
    doc.gPageNum = ClampPage(page);
    DisplayCurrentPage(v);
    if (doc.gDocType == kFilmReference) {
        v.host.ViewStuffEnable(viewNothing);
        ui::MsgBox(FilmMessage(), ui::vbInformation);
    }
}

void ShowDocumentOfRow(Viewer& v, int row, qint32 page, bool showPanel)
{
    // The ID must be in the record before LoadDocumentRecord, which takes it from there. A number
    // beyond 32 bits becomes 0, which fails to load.
    CurrentDocument.gDocID = RoundTo<qint32>(LeadingNumber(v.host.GridIndexId(row))).value_or(0);
    v.host.ClearDocumentDisplay();
    if (LoadDocumentRecord()) {
        if (showPanel) v.host.ShowPnlImage();
        DisplayCurrentDocument(v, page);
    } else {
        ui::MsgBox(QStringLiteral("Unable to load document."), ui::vbInformation);
    }
}

void btnDisplay_Click(Viewer& v, qint32 page)
{
    // The idle count is reset before the row is checked, so a click on the heading row counts as
    // activity too.
    v.host.ResetIdleCount();
    const int row = v.host.GridRow();
    if (row < 1) return;
    ShowDocumentOfRow(v, row, page, true);
}

void btnViewExt_Click(Viewer& v)
{
    const QString path = v.host.ExternalPath().trimmed();
    if (path.isEmpty()) {
        ui::MsgBox(QStringLiteral("No document to display."), ui::vbInformation);
        return;
    }
    const shell::OpenResult result = shell::OpenWithAssociatedApplication(path);
    if (!result.message.isEmpty()) ui::MsgBox(result.message, ui::vbInformation);
}

} // namespace qf
