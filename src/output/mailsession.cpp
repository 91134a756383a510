// The mail session: the settings of section MAIL, the send dialog through the prompts seam, the
// password kept only in memory, and the hand-over to the desktop client or the SMTP server.
#include "output/mailsession.h"
#include "core/ini.h"
#include "platform/error.h"
#include "platform/mail/handoff.h"
#include "platform/ui/prompts.h"
#include <QRegularExpression>

namespace qf {
namespace {

QStringList Addresses(const QString& text)
{
    QStringList out;
    for (const QString& a : text.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts))
        if (!a.trimmed().isEmpty()) out << a.trimmed();
    return out;
}

[[noreturn]] void LogonFailed()
{
    ui::MsgBox(QStringLiteral("MAPI Session Logon Failure."), ui::vbExclamation);
    // The box is the whole report: the message is dropped as a cancelled one is.
    throw QfError(mail::kUserCancelled, QStringLiteral("Logon failure"));
}

// A key of section MAIL in its letter case; `otherwise` when it is missing or empty.
QString MailKey(const char* key, const QString& otherwise = {})
{
    const QString value = ReadIniAsWritten(QStringLiteral("MAIL"), QLatin1String(key));
    return value.isEmpty() ? otherwise : value;
}

} // namespace

MailSettings ReadMailSettings()
{
    MailSettings s;
    s.smtp = MailKey("MODE").compare(QStringLiteral("SMTP"), Qt::CaseInsensitive) == 0;
    s.server.host = MailKey("SERVER");
    s.server.port = MailKey("PORT", QStringLiteral("25")).toInt();
    s.server.tls = MailKey("TLS", QStringLiteral("STARTTLS")).toUpper();
    s.server.user = MailKey("USER");
    s.server.sender = MailKey("SENDER");
    return s;
}

MailSession::MailSession(QString messagesFolder)
    : messagesFolder_(std::move(messagesFolder))
{}

void MailSession::Send(const mail::MailMessage& composed)
{
    const MailSettings settings = ReadMailSettings();
    if (!settings.smtp) {
        mail::HandToDesktopClient(composed, messagesFolder_);
        return;
    }
    ui::MailSendRequest request;
    request.note = composed.note;
    for (const mail::MailAttachment& a : composed.attachments) request.attachments << a.displayName;
    const std::optional<ui::MailSendAnswer> answer = ui::prompts().sendMail(request);
    if (!answer) throw QfError(mail::kUserCancelled, QStringLiteral("The send dialog was cancelled."));
    mail::MailMessage message = composed;
    message.to = Addresses(answer->to);
    message.cc = Addresses(answer->cc);
    message.subject = answer->subject;
    if (!settings.server.user.isEmpty() && password_.isEmpty()) {
        ui::PasswordRequest ask;
        ask.title = QStringLiteral("Mail Server Logon");
        ask.prompt = QStringLiteral("Password of %1 on %2:").arg(settings.server.user, settings.server.host);
        const std::optional<QString> typed = ui::prompts().password(ask);
        if (!typed || typed->isEmpty()) LogonFailed();
        password_ = *typed;
    }
    try {
        mail::SendSmtp(settings.server, password_, message);
    } catch (const QfError& e) {
        if (e.number() != mail::kLogonFailed) throw;
        End();
        LogonFailed();
    }
}

void MailSession::End()
{
    password_.fill(u'\0');
    password_.clear();
}

} // namespace qf
