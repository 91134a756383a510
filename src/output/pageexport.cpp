// Page export without its window: the kinds that can be exported, the types, Create Dir's rules,
// and OK's checks, questions and page loop with the shared Abort, Retry and Ignore rule.
#include "output/pageexport.h"
#include "core/doctype.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "platform/files/fileio.h"
#include "platform/ui/prompts.h"
#include "viewer/documentrecord.h"
#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

namespace qf {
namespace {

// Exports a range of pages as image or text files, one per page or gathered in one file.
// ExportAllowed decides whether the document qualifies, ExportTypes supplies the choices, and the
// chosen text and code come back in the form given to RunExport. RunExport settles names, range
// and questions before it touches a page, then shows each page and saves what the view holds. The
// view must therefore show a page before its depth, text or image is asked for. Negative type
// codes mean text, the others images.
constexpr qint32 kTiffG4 = 262184, kTiffLzw = 40;
constexpr qint32 kSingleTif = 0, kMultiTif = 1, kCals = 3, kJpg = 6, kSingleTxt = -1, kMultiTxt = -2;

// The save code of each one-file-per-page image type.
qint32 SaveCodeOf(qint32 type)
{
    // Covers the types that RunExport does not settle itself: both TIF types get their code from
    // the page's bit depth.
    switch (type) {
    case 2: return 2;
    case kCals: return 4;
    case 4: return 8;
    case kJpg: return 21;
    case 7: return 31;
    default: return 0;
    }
}

QString WithSeparator(const QString& folder) { return AddTrailingBackslash(folder); }

// A normal file in `folder` whose name matches base*.ext, in any letter case.
bool MatchingFileExists(const QString& folder, const QString& base, const QString& extension)
{
    QString host;
    try {
        host = HostPathOf(folder);
    } catch (const QfError&) {
        return false;
    }
    QDir dir(host);
    dir.setNameFilters({base + QStringLiteral("*.") + extension});
    dir.setFilter(QDir::Files);
    return !dir.entryList().isEmpty();
}

} // namespace

// The text does more than label the choice, since RunExport takes the file extension from its
// first three characters.
std::vector<ExportType> ExportTypes(bool imageView)
{
    std::vector<ExportType> types;
    if (imageView) {
        types = {{QStringLiteral("TIF (Single-Page)"), kSingleTif},
                 {QStringLiteral("TIF (Multi-Page)"), kMultiTif},
                 {QStringLiteral("BMP"), 2},
                 {QStringLiteral("CALS"), kCals},
                 {QStringLiteral("DCX"), 4},
                 {QStringLiteral("JPG"), kJpg},
                 {QStringLiteral("PCX"), 7}};
    } else {
        types = {{QStringLiteral("TXT (Single-Page)"), kSingleTxt}, {QStringLiteral("TXT (Multi-Page)"), kMultiTxt}};
    }
    // Sorting puts BMP first and TIF (Single-Page) last, so a position in the list is not a type
    // code; the code has to travel with its text.
    std::sort(types.begin(), types.end(), [](const ExportType& a, const ExportType& b) { return a.text < b.text; });
    return types;
}

// A missing document is refused silently, the other refusals with a message.
bool ExportAllowed(const DocumentRecord& document, bool imageView)
{
    if (document.gDocID <= 0) return false;
    const qint32 kind = document.gDocType;
    const bool exportable = IsImageDocument(kind) || IsColdReport(kind) || (kind == kExternalDocument && imageView);
    if (!exportable) {
        ui::MsgBox(QStringLiteral("This document type cannot be exported."), ui::vbInformation);
        return false;
    }
    // An image document can have a page list that is not empty and still yields no page, so its
    // count is tested as well.
    if (document.gDocPages.isEmpty() || (IsImageDocument(kind) && ImagePageCount(document) <= 0)) {
        ui::MsgBox(QStringLiteral("There are no pages to export."), ui::vbInformation);
        return false;
    }
    return true;
}

// Gives the new folder with its trailing separator, or an empty string when nothing was made,
// whether through cancelling, a refused name or a failure.
QString CreateExportFolder(const QString& folder)
{
    const QString name = ui::InputBox(QStringLiteral("Enter the directory name to create in location\n") + folder,
                                      QStringLiteral("Create New Directory"))
                             .trimmed()
                             .toUpper();
    if (name.isEmpty()) return {};
    // Runs on the trimmed, upper-cased name: "scans1" is accepted as SCANS1, while a dot, a space
    // or a ninth character is refused. Separators fail too, so the folder lands directly in the
    // given location.
    static const QRegularExpression valid(QStringLiteral("^[A-Z0-9]{1,8}$"));
    if (!valid.match(name).hasMatch()) {
        ui::MsgBox(QStringLiteral("Invalid Directory Name."), ui::vbExclamation);
        return {};
    }
    const QString made = WithSeparator(folder) + name;
    if (FolderExists(made) || FileExists(made)) {
        ui::MsgBox(QStringLiteral("Directory already exists"), ui::vbExclamation);
        return {};
    }
    try {
        MakeFolder(made);
    } catch (const QfError&) {
        return {};
    }
    return WithSeparator(made);
}

// Changes the caller's `form` in place: folder, trimmed base name and, where needed, exchanged
// range texts. `jpegOption` is carried in and out as well.
ExportOutcome RunExport(ExportForm& form, ExportView& view, ExportControl& control, qint32 pageCount, bool& jpegOption)
{
    ExportOutcome out;
    form.folder = WithSeparator(form.folder);
    form.baseName = form.baseName.trimmed();
    // A name holding a separator would put the files outside the chosen folder.
    if (form.baseName.isEmpty() || form.baseName.contains(u'/') || form.baseName.contains(u'\\')) {
        ui::MsgBox(QStringLiteral("Please enter a valid Base Output File Name."), ui::vbInformation);
        out.focus = ExportFocus::FileName;
        return out;
    }
    const PageRangeAnswer range = ChoosePageRange(form.pages, form.fromText, form.toText, pageCount, CurrentDocument.gPageNum);
    if (!range.ok) {
        out.focus = range.focus == RangeFocus::From ? ExportFocus::From : ExportFocus::To;
        return out;
    }
    // Keeps the form's texts in step with the range when its ends were exchanged.
    if (range.exchanged) std::swap(form.fromText, form.toText);

    // "TIF (Multi-Page)" gives TIF and "CALS" gives CAL.
    const QString extension = form.typeText.left(3);
    const QString prefix = form.folder + form.baseName;
    // Asked before the busy pointer is set, so answering No can return without undoing anything.
    if (MatchingFileExists(form.folder, form.baseName, extension) &&
        ui::MsgBox(QStringLiteral("There are files in this directory that are contain the file name ") + form.baseName +
                       QStringLiteral("*.") + extension +
                       QStringLiteral(".  Some (or all) of these files may get overwritten.  Are you sure you wish to "
                                      "continue?"),
                   ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2) == ui::vbNo)
        return out;
    const qint32 type = form.typeCode;
    if (type == kCals &&
        ui::MsgBox(QStringLiteral("The CALS format only supports bitonal (not color or grayscale) images.  Any color "
                                  "or grascale images will be skipped.  Continue?"),
                   ui::vbQuestion | ui::vbYesNo) == ui::vbNo)
        return out;

    control.SetBusyPointer(true);
    // The loop moves the current page, so the starting one is kept for the end.
    const qint16 remembered = CurrentDocument.gPageNum;
    const QString procedure = QStringLiteral("btnOK_Click");
    // False only for Abort. After Ignore the export carries on with what follows the failed step.
    const auto step = [&](const std::function<void()>& f) { return RunStep(procedure, f) != StepResult::Aborted; };
    const auto complete = [&] {
        control.SetBusyPointer(false);
        ui::MsgBox(QStringLiteral("Export Complete."), ui::vbOKOnly);
        out.end = ExportEnd::Complete;
        return out;
    };
    const auto aborted = [&] {
        control.SetBusyPointer(false);
        out.end = ExportEnd::Aborted;
        return out;
    };

    for (qint32 n = range.from; n <= range.to; ++n) {
        // Events run before the stop test, so that a click made during the previous page can be
        // delivered and noticed here.
        control.LetEventsRun();
        if (control.StopAsked()) return complete();
        control.SetCaption(QStringLiteral("Exporting Images - Page ") + QString::number(n));
        if (!step([&] { view.ShowPage(qint16(n)); })) return aborted();
        // Stays 0 for text types, which have no use for it, and when a failed reading is ignored;
        // the tests below then treat the page as not bitonal.
        int depth = 0;
        if (type >= 0 && !step([&] { depth = view.BitDepth(); })) return aborted();
        // Set here but not cleared, so one page of another depth than 8 leaves the option on for
        // the following pages and for the caller.
        if (type == kJpg && depth != 8) jpegOption = true;
        // Folder C:\OUT\, base SCAN and page 7 as BMP give C:\OUT\SCAN-7.BMP; the number is not
        // padded.
        const QString numbered = prefix + u'-' + QString::number(n) + u'.' + extension;
        QString file;
        qint32 code = 0;
        // Pages are sorted by depth into two files, so a mixed document yields both SCAN-BW.TIF
        // and SCAN-COLOR.TIF. Neither is deleted beforehand, because later pages go to the same
        // path.
        if (type == kMultiTif) {
            file = prefix + (depth == 1 ? QStringLiteral("-BW.TIF") : QStringLiteral("-COLOR.TIF"));
            code = depth == 1 ? kTiffG4 : kTiffLzw;
        } else if (type == kMultiTxt) {
            // A form feed closes each page's text and so marks the page boundaries inside the
            // single file.
            if (!step([&] { AppendTextFile(prefix + QStringLiteral(".TXT"), view.Text() + u'\f'); })) return aborted();
            continue;
        } else if (type == kSingleTxt) {
            if (!step([&] { WriteTextFile(numbered, view.Text()); })) return aborted();
            continue;
        } else {
            file = numbered;
            code = type == kSingleTif ? (depth == 1 ? kTiffG4 : kTiffLzw) : SaveCodeOf(type);
            // Removes an earlier file of this name, so the page is saved to a fresh one. This
            // suits only the types with one file per page.
            if (!step([&] {
                    if (FileExists(file)) DeleteFile(file);
                }))
                return aborted();
        }
        if (type == kCals && depth != 1) continue;
        if (!step([&] { view.SavePage(file, code, jpegOption); })) return aborted();
    }
    // Brings back the page shown at the start, if the export moved away from it.
    if (CurrentDocument.gPageNum != remembered && !step([&] { view.ShowPage(remembered); })) return aborted();
    return complete();
}

} // namespace qf
