// E-mail of pages: the checks and page range of the command, the message text built from the
// index values, and the preparation of the attachments page by page and their hand-over.
#pragma once
#include "core/session.h"
#include "output/pageexport.h"
#include "platform/mail/mailmessage.h"
#include <QString>
#include <optional>
#include <utility>

namespace qf {

// The note: for each defined field (type above 0), in order, its name, ": ", the document's
// value and CR LF; then CR LF twice and 24 spaces.
QString EmailNote(const ProjectRecord& project, const DocumentRecord& document);

// The command's checks: nothing for no document or an empty page list; "This document cannot be
// Emailed." (information icon) for a kind without pages to send, told before the pages are
// counted. Otherwise the From and To values for the dialog: the current page and the page count,
// or for an external image shown in the image view the imaging control's page shown (twice);
// nullopt also for a To below 1.
std::optional<std::pair<qint32, qint32>> EmailRange(const DocumentRecord& document, bool imageView, int imagingCurrentPage);

// The temporary files in the program folder and the names they are attached under.
QString EmailBitonalFile(); // EMAILBW.TIF, "BW.TIF"
QString EmailColourFile();  // EMAILCL.TIF, "CG.TIF"
QString EmailTextFile();    // EMAILTX.TXT, "ATTACH.TXT"

// The attachments of the prepared files: the text file alone when there is one, else the
// bitonal file at the note's last character and the colour file four characters before it.
std::vector<mail::MailAttachment> EmailAttachments(const QString& note);

// Hands the composed message to the mail system; a QfError 32001 means the user cancelled it.
class MailSender {
public:
    virtual ~MailSender() = default;
    virtual void Send(const mail::MailMessage& message) = 0;
};

struct EmailForm {
    PagesChoice pages = PagesChoice::All;
    QString fromText, toText;
};

enum class EmailEnd { KeptOpen, Done };

struct EmailOutcome {
    EmailEnd end = EmailEnd::KeptOpen;
    RangeFocus focus = RangeFocus::None;
};

// Start: the range checked (the boxes exchanged when reversed), leftovers deleted, each page shown
// and saved (bitonal pages into EMAILBW.TIF, the others into EMAILCL.TIF, text pages appended to
// EMAILTX.TXT with a form feed and a line end), the page shown before set back, the message
// composed and sent. Whatever the outcome the temporary files are deleted at the end.
EmailOutcome PrepareEmail(EmailForm& form, bool imageView, ExportView& view, ExportControl& control, qint32 pageCount,
                          MailSender& sender);

} // namespace qf
