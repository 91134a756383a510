// Text notes: the .DAT file of the page's annotation number, read and written whole, with the
// number looked up for the page shown on every opening, saving and removal.
#include "viewer/annotenotes.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/rights.h"
#include "core/session.h"
#include "platform/files/cp1252.h"
#include "platform/files/fileio.h"
#include "viewer/annotestore.h"

namespace qf {
namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");
const QString kCrLf = QStringLiteral("\r\n");

// One character outside the code page is enough to send the whole note to UTF-8; an empty text
// fits.
bool FitsCp1252(const QString& text)
{
    for (const QChar c : text)
        if (!IsCp1252(c)) return false;
    return true;
}

// ProcAnotBtn off for the life of the scope, then as it was.
class QuietTools {
public:
    // The flag is read before it is switched off, so a scope opened while it is already off leaves
    // it off at its end.
    explicit QuietTools(ViewerWindow& window)
        : window_(window),
          kept_(window.ProcAnotBtnOn())
    {
        window_.SetProcAnotBtn(false);
    }
    ~QuietTools() { window_.SetProcAnotBtn(kept_); }
    // A copy would put the flag back a second time, possibly while another scope still needs it
    // off.
    QuietTools(const QuietTools&) = delete;
    QuietTools& operator=(const QuietTools&) = delete;

private:
    ViewerWindow& window_;
    bool kept_;
};

} // namespace

QByteArray EncodeNote(const QString& text)
{
    // The CR LF is added before the encoding is chosen: "Hi" is stored as the four bytes 48 69 0D
    // 0A, without a mark.
    const QString whole = text + kCrLf;
    return FitsCp1252(whole) ? ToCp1252(whole) : kUtf8Mark + whole.toUtf8();
}

QString DecodeNote(const QByteArray& bytes)
{
    QString text = bytes.startsWith(kUtf8Mark) ? QString::fromUtf8(bytes.mid(kUtf8Mark.size())) : FromCp1252(bytes);
    // One CR LF goes, the one EncodeNote added, so a line end that belongs to the note itself
    // survives the round trip.
    if (text.endsWith(kCrLf)) text.chop(2);
    return text;
}

QString StampedNote(const QString& text, const QDate& date, const QString& userName)
{
    QString stamped = text;
    // "Hi" stamped on 5 March 2024 for USER gives "Hi", CR LF, "03/05/2024 (USER):"; an empty note
    // starts with the stamp.
    if (!stamped.isEmpty() && !stamped.endsWith(kCrLf)) stamped += kCrLf;
    return stamped + date.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" (") + userName + QStringLiteral("):");
}

void UpdateTextAnnoteButton(ViewerWindow& window)
{
    const qint32 number = LookUpAnnoteID();
    // A number alone proves no note, since the row may be there for marks only; the file decides.
    const bool hasNote = number > 0 && FileExists(AnnoteFilePath(number, kNoteExtension, false));
    const QuietTools quiet(window);
    window.SetShowTextDown(hasNote);
}

std::optional<QString> LoadTextAnnote()
{
    const QString procedure = QStringLiteral("LoadTextAnnote");
    const qint32 number = LookUpAnnoteID();
    if (number == 0) return std::nullopt;
    QString path;
    if (RunStep(procedure, [&] { path = AnnoteFilePath(number, kNoteExtension, true); }) == StepResult::Aborted)
        return std::nullopt;
    if (!FileExists(path)) return std::nullopt;
    std::optional<QString> text;
    if (RunStep(procedure, [&] { text = DecodeNote(ReadFileBytes(path)); }) == StepResult::Aborted) return std::nullopt;
    return text;
}

void SaveTextAnnote(ViewerWindow& window, const QString& typed)
{
    const QString procedure = QStringLiteral("SaveTextAnnote");
    // Held to the end of the function, so every return below puts ProcAnotBtn back.
    const QuietTools quiet(window);
    const QString text = TrimSpaces(typed);
    qint32 number = LookUpAnnoteID();
    if (!text.isEmpty()) {
        if (number == 0) {
            number = NewAnnoteID();
            CurrentDocument.gAnnoteID = number;
            // No number could be taken, so nothing is written and the button shows no note.
            if (number == 0) {
                window.SetShowTextDown(false);
                return;
            }
        }
        QString path;
        if (RunStep(procedure, [&] { path = AnnoteFilePath(number, kNoteExtension, true); }) == StepResult::Aborted) return;
        if (RunStep(procedure, [&] { WriteFileBytes(path, EncodeNote(text)); }) == StepResult::Aborted) return;
        window.SetShowTextDown(true);
        return;
    }
    window.SetShowTextDown(false);
    if (number == 0) return;
    // The row goes too unless a marks file still needs the number.
    RemoveAnnoteFile(number, kNoteExtension);
}

std::optional<TextNoteView> PrepareTextAnnote(ViewerWindow& window, const QDate& today)
{
    window.ResetIdleCount();
    const qint32 number = LookUpAnnoteID();
    {
        // The block ends this scope before the note is read, so ProcAnotBtn is already restored on
        // each return below.
        const QuietTools quiet(window);
        window.SetShowTextDown(number > 0);
    }
    if (!window.EntryEnabled(ViewEntry::ShowTextAnnote) || !window.EntryEnabled(ViewEntry::Text)) return std::nullopt;
    TextNoteView view;
    view.text = LoadTextAnnote().value_or(QString());
    view.editable = UserHasRight(rightEditAnnotations);
    // Only the view is stamped; the file changes when SaveTextAnnote is called.
    if (view.editable) view.text = StampedNote(view.text, today, CurrentUser.gUserName);
    return view;
}

} // namespace qf
