// Handing a message to the desktop's mail client (xdg-email), which shows it for the user to
// complete and send. The client sees copies of the attachments under their display names.
#pragma once
#include "platform/mail/mailmessage.h"
#include <QDateTime>
#include <QString>

namespace qf::mail {

// Copies each attachment under its display name into a new folder of its own inside
// `messagesFolder` (made when missing), then runs xdg-email with the note as the body and the
// copies attached. The copies stay for the client, which may read them after xdg-email returns.
// Returns the message's folder. Failures throw QfError: the file layer's errors, 53 when
// xdg-email is not there, 57 when it fails.
QString HandToDesktopClient(const MailMessage& message, const QString& messagesFolder);

// Removes the message folders inside `messagesFolder` last changed more than a day before `now`.
void RemoveOldMessageFolders(const QString& messagesFolder, const QDateTime& now);

} // namespace qf::mail
