// Sending a message through an SMTP server with libcurl: the server of the settings, TLS as they
// ask, the user's password given by the caller and never kept here.
#pragma once
#include "platform/mail/mailmessage.h"
#include <QString>

namespace qf::mail {

struct SmtpServer {
    QString host;
    int port = 25;
    QString tls = QStringLiteral("STARTTLS"); // "NONE", "STARTTLS" (required) or "SSL" (from the start)
    QString user;                             // empty: no login
    QString sender;                           // the envelope and From address
};

// The error of a server that cannot be reached or refuses the login: the mail system's logon
// failure. Any other failure of the transfer is 57.
constexpr long kLogonFailed = 32003;

// True for 127.0.0.0/8, ::1 and "localhost": the only servers a password goes to without TLS.
bool IsLoopback(const QString& host);

// Sends the message (built with BuildMimeMessage) to its To and Cc addresses. A login over a
// connection without TLS is refused (kLogonFailed) unless the server is on loopback.
void SendSmtp(const SmtpServer& server, const QString& password, const MailMessage& message);

} // namespace qf::mail
