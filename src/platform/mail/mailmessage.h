// A mail message as the program composes it: the note (the message text), its attachments with
// the names they are shown by, and the recipients and subject the user adds.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace qf::mail {

struct MailAttachment {
    QString path;        // the file attached
    QString displayName; // the name the message shows ("BW.TIF")
    int position = 0;    // the character of the note the attachment stands at
};

struct MailMessage {
    QString note;
    std::vector<MailAttachment> attachments;
    QStringList to, cc;
    QString subject;
};

// The error a mail system raises when the user cancels its send dialog.
constexpr long kUserCancelled = 32001;

} // namespace qf::mail
