// A mail message as MIME text: the note in windows-1252, quoted-printable so that its trailing
// spaces arrive, and each attachment in base64 under its display name.
#pragma once
#include "platform/mail/mailmessage.h"
#include <QByteArray>
#include <QDateTime>

namespace qf::mail {

// The whole message, header and body, with CR LF line ends. Attachments are read from their
// paths (the file layer's errors when one cannot be read).
QByteArray BuildMimeMessage(const MailMessage& message, const QString& sender, const QDateTime& date);

// Quoted-printable text: lines of at most 76 characters, "=" and bytes above 126 encoded, a space
// or tab before a line end encoded, CR LF kept as the line end.
QByteArray QuotedPrintable(const QByteArray& bytes);

} // namespace qf::mail
