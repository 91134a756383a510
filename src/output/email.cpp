// E-mail without its window: the note, the range the dialog opens with, the attachments' choice
// and the preparation loop over the document view, with the temporary files always removed.
#include "output/email.h"
#include "core/doctype.h"
#include "core/errors.h"
#include "output/pagecount.h"
#include "platform/files/fileio.h"
#include "platform/files/programfolder.h"
#include "platform/ui/prompts.h"
#include "viewer/documentrecord.h"
#include <functional>

namespace qf {
namespace {

// Turns a range of the shown document's pages into temporary files and passes them to the mail
// sender with a note of the index values. PrepareEmail shows each page in turn and saves it to the
// text, bitonal or colour file; EmailAttachments then decides what to attach by looking at which
// files exist. The files on disk are thus the state the steps share, which is why they are removed
// before the first page as well as at the end.
constexpr qint32 kTiffG4 = 262184, kTiffLzw = 40;

// Each file has its own try, so one that cannot be deleted does not keep the others from being
// removed, and a QfError here does not disturb the clean-up.
void DeleteTemporaryFiles()
{
    for (const QString& f : {EmailColourFile(), EmailBitonalFile(), EmailTextFile()}) {
        try {
            if (FileExists(f)) DeleteFile(f);
        } catch (const QfError&) {}
    }
}

} // namespace

QString EmailNote(const ProjectRecord& project, const DocumentRecord& document)
{
    QString note;
    // Field slots count from 1, and a slot whose type is not above 0 is left out of the note.
    for (int k = 1; k <= kProjectFieldSlots; ++k)
        if (project.gIDType[size_t(k)] > 0)
            note += project.gIDName[size_t(k)] + QStringLiteral(": ") + document.gDocValue[size_t(k)] + QStringLiteral("\r\n");
    // The trailing spaces give the attachments positions of their own after the text;
    // EmailAttachments uses the last one and the one four before it.
    return note + QStringLiteral("\r\n\r\n") + QString(24, u' ');
}

std::optional<std::pair<qint32, qint32>> EmailRange(const DocumentRecord& document, bool imageView, int imagingCurrentPage)
{
    if (document.gDocPages.isEmpty() || document.gDocID < 1) return std::nullopt;
    const qint32 kind = document.gDocType;
    qint32 to = 0;
    if (kind == kExternalDocument && imageView) {
        to = imagingCurrentPage;
    } else if (IsImageDocument(kind) || IsColdReport(kind)) {
        // A count that cannot be had becomes 0, which the test below turns into no range.
        to = OutputPageCount(document, imageView, 0).value_or(0);
    } else {
        ui::MsgBox(QStringLiteral("This document cannot be Emailed."), ui::vbInformation);
        return std::nullopt;
    }
    if (to < 1) return std::nullopt;
    return std::make_pair(qint32(document.gPageNum), to);
}

QString EmailBitonalFile() { return ProgramFile(QStringLiteral("EMAILBW.TIF")); }
QString EmailColourFile() { return ProgramFile(QStringLiteral("EMAILCL.TIF")); }
QString EmailTextFile() { return ProgramFile(QStringLiteral("EMAILTX.TXT")); }

std::vector<mail::MailAttachment> EmailAttachments(const QString& note)
{
    // Index of the note's final space. A note without fields has 4 + 24 = 28 characters, so `last`
    // is 27 and `last - 4` is 23, both within the spaces at 4 to 27.
    const int last = int(note.size()) - 1;
    if (FileExists(EmailTextFile())) return {{EmailTextFile(), QStringLiteral("ATTACH.TXT"), last}};
    std::vector<mail::MailAttachment> attachments;
    if (FileExists(EmailBitonalFile())) {
        attachments.push_back({EmailBitonalFile(), QStringLiteral("BW.TIF"), last});
        if (FileExists(EmailColourFile())) attachments.push_back({EmailColourFile(), QStringLiteral("CG.TIF"), last - 4});
    }
    return attachments;
}

EmailOutcome PrepareEmail(EmailForm& form, bool imageView, ExportView& view, ExportControl& control, qint32 pageCount,
                          MailSender& sender)
{
    EmailOutcome out;
    const PageRangeAnswer range = ChoosePageRange(form.pages, form.fromText, form.toText, pageCount, CurrentDocument.gPageNum);
    if (!range.ok) {
        out.focus = range.focus;
        return out;
    }
    // The form's own texts follow the exchange, so that they agree with the range being used.
    if (range.exchanged) std::swap(form.fromText, form.toText);
    // From here on the outcome is Done, also after a stop or an Abort; only a refused range
    // returns earlier, with the field to focus.
    out.end = EmailEnd::Done;
    // Text pages are appended and attachments are chosen by existence, so a file left from an
    // earlier run would end up in this message.
    DeleteTemporaryFiles();
    control.SetBusyPointer(true);
    const qint16 remembered = CurrentDocument.gPageNum;
    const QString procedure = QStringLiteral("btnStart_Click");
    // Deletes the files the message refers to, so it may run only once Send has returned.
    const auto cleanUp = [&] {
        control.SetBusyPointer(false);
        DeleteTemporaryFiles();
        control.SetCaption(QStringLiteral("Email Document"));
        return out;
    };
    const auto step = [&](const std::function<void()>& f) { return RunStep(procedure, f) != StepResult::Aborted; };

    for (qint32 n = range.from; n <= range.to; ++n) {
        control.LetEventsRun();
        if (control.StopAsked()) return cleanUp();
        control.SetCaption(QStringLiteral("Preparing Images - Page ") + QString::number(n));
        if (!step([&] { view.ShowPage(qint16(n)); })) return cleanUp();
        const bool saved = step([&] {
            if (imageView) {
                // Group 4 compression holds only 1-bit images, so pages of greater depth go to a
                // second file with LZW. A document with both kinds is split over the two files.
                const bool bitonal = view.BitDepth() == 1;
                view.SavePage(bitonal ? EmailBitonalFile() : EmailColourFile(), bitonal ? kTiffG4 : kTiffLzw, false);
            } else {
                // The form feed ends each page, which keeps the pages apart in the single text
                // file.
                AppendTextFile(EmailTextFile(), view.Text() + u'\f');
            }
        });
        if (!saved) return cleanUp();
    }
    // The loop has moved the view, so the page shown before is brought back before the message is
    // composed.
    if (CurrentDocument.gPageNum != remembered && !step([&] { view.ShowPage(remembered); })) return cleanUp();
    control.SetCaption(QStringLiteral("Composing Email"));
    mail::MailMessage message;
    message.note = EmailNote(CurrentProject, CurrentDocument);
    message.attachments = EmailAttachments(message.note);
    // The result is not tested, as the clean-up follows whether or not the message was sent. The
    // inner try keeps a cancelled dialog from reaching RunStep as an error.
    step([&] {
        try {
            sender.Send(message);
        } catch (const QfError& e) {
            // The user cancelled the mail system's send dialog: straight to the clean-up.
            if (e.number() != mail::kUserCancelled) throw;
        }
    });
    return cleanUp();
}

} // namespace qf
