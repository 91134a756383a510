// Page export: whether the current document can be exported, the output types, the checks of the
// dialog's entries and the loop that writes each page, over the document view and the dialog.
#pragma once
#include "core/session.h"
#include "output/pagerange.h"
#include <QString>
#include <QtGlobal>
#include <vector>

namespace qf {

struct ExportType {
    QString text; // the list text; its first three characters are the extension
    qint32 code;
};

// The types offered, sorted by their text as the list keeps them: the seven image types in the
// image view, the two text types otherwise. The first one is the one selected at the start.
std::vector<ExportType> ExportTypes(bool imageView);

// The document's checks before the dialog opens: nothing for no document; "There are no pages to
// export." and "This document type cannot be exported." (information icon) as the kinds say. The
// kind is told before the pages are counted, so that a film reference without pages is named.
bool ExportAllowed(const DocumentRecord& document, bool imageView);

// What the dialog's Create Dir asks and does in `folder` (ending in a separator): the name
// trimmed and upper-cased; empty ends silently; more than 8 characters or any but A-Z and 0-9
// gets "Invalid Directory Name.", an existing folder or file "Directory already exists" (warning
// icon). Returns the folder made (ending in a separator), or empty; a failure to make it is passed over.
QString CreateExportFolder(const QString& folder);

// The page currently shown and what the export reads of it (the document view).
class ExportView {
public:
    virtual ~ExportView() = default;
    // Makes `page` the current page of CurrentDocument and shows it.
    virtual void ShowPage(qint16 page) = 0;
    virtual int BitDepth() const = 0; // of the page held by the imaging control
    // Writes the page held to `path` by the save code; the JPEG option as the control holds it.
    virtual void SavePage(const QString& path, qint32 saveCode, bool jpegOption) = 0;
    virtual QString Text() const = 0; // the text view's text
};

// The dialog while an export runs.
class ExportControl {
public:
    virtual ~ExportControl() = default;
    virtual void LetEventsRun() = 0;
    virtual bool StopAsked() const = 0; // btnCancel's tag not empty
    virtual void SetCaption(const QString& caption) = 0;
    virtual void SetBusyPointer(bool busy) = 0;
};

// The dialog's entries when OK is pressed.
struct ExportForm {
    QString folder; // lblDir
    QString baseName;
    qint32 typeCode = 2;
    QString typeText = QStringLiteral("BMP");
    PagesChoice pages = PagesChoice::All;
    QString fromText, toText;
};

enum class ExportFocus { None, FileName, From, To };

enum class ExportEnd {
    KeptOpen, // an entry was refused or a question answered No: the dialog stays open
    Complete, // "Export Complete." was shown (also after a stop)
    Aborted,  // Abort in an error box: the dialog closes without a message
};

struct ExportOutcome {
    ExportEnd end = ExportEnd::KeptOpen;
    ExportFocus focus = ExportFocus::None;
};

// The OK button: the entries checked (the form's folder gets its separator, the base name is
// trimmed, the range's boxes exchanged when reversed), the overwrite and CALS questions asked,
// then each page shown and written. `jpegOption` is the imaging control's JPEG save option, which
// a JPG export of a page whose bit depth is not 8 turns on for good.
ExportOutcome RunExport(ExportForm& form, ExportView& view, ExportControl& control, qint32 pageCount, bool& jpegOption);

} // namespace qf
