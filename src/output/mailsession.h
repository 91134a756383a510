// The run's mail session: how messages leave (the desktop's mail client, or the SMTP server of
// section MAIL of ZRB.INI), the send dialog, and the SMTP password asked once and kept in memory.
#pragma once
#include "output/email.h"
#include "platform/mail/smtp.h"

namespace qf {

// Section MAIL: MODE ("SMTP"; anything else hands messages to the desktop's client), SERVER,
// PORT (25), TLS ("NONE", "STARTTLS" or "SSL"; STARTTLS when missing), USER and SENDER, read in
// their letter case.
struct MailSettings {
    bool smtp = false;
    mail::SmtpServer server;
};
MailSettings ReadMailSettings();

class MailSession : public MailSender {
public:
    // Desktop mode hands the message over as it is. SMTP mode shows the send dialog (Cancel is the
    // user's cancel, 32001), asks the password at the first message of the run, and sends; a server
    // that cannot be reached or refuses the login gives "MAPI Session Logon Failure." (warning
    // icon) and forgets the password. `messagesFolder` holds the desktop client's copies.
    explicit MailSession(QString messagesFolder);
    void Send(const mail::MailMessage& message) override;
    // Forgets the password (the main window's closing steps).
    void End();
    bool PasswordKept() const { return !password_.isEmpty(); }

private:
    QString messagesFolder_;
    QString password_;
};

} // namespace qf
