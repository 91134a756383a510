// SMTP through libcurl: the URL and TLS options from the settings, the message read from memory,
// and curl's results told apart into a logon failure and any other failure.
#include "platform/mail/smtp.h"
#include "platform/error.h"
#include "platform/mail/mime.h"
#include <QRegularExpression>
#include <cstring>
#include <curl/curl.h>
#include <mutex>

namespace qf::mail {
namespace {

// Delivers a message in one blocking libcurl transfer. SendSmtp first checks the login against the
// TLS setting, using IsLoopback, then builds the whole message into an Upload, which curl drains
// through ReadUpload while curl_easy_perform runs. The curl result is finally turned into a plain
// return or one of two QfError codes.
struct Upload {
    QByteArray bytes;
    qsizetype at = 0;
};

// Called by curl repeatedly; each call copies at most size * count bytes and moves the position
// on. Once nothing is left it returns 0, which curl takes as the end of the message.
size_t ReadUpload(char* buffer, size_t size, size_t count, void* user)
{
    auto* up = static_cast<Upload*>(user);
    const size_t left = size_t(up->bytes.size() - up->at);
    const size_t n = std::min(left, size * count);
    std::memcpy(buffer, up->bytes.constData() + up->at, n);
    up->at += qsizetype(n);
    return n;
}

} // namespace

bool IsLoopback(const QString& host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
    if (host == QStringLiteral("::1") || host == QStringLiteral("[::1]")) return true;
    static const QRegularExpression v4(QStringLiteral("^127\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch m = v4.match(host);
    if (!m.hasMatch()) return false;
    // The pattern admits up to three digits, so 256 to 999 must still be ruled out by value.
    for (int i = 1; i <= 3; ++i)
        if (m.captured(i).toInt() > 255) return false;
    return true;
}

void SendSmtp(const SmtpServer& server, const QString& password, const MailMessage& message)
{
    // Case is ignored, and a setting that is neither SSL nor NONE is treated as STARTTLS.
    const bool ssl = server.tls.compare(QStringLiteral("SSL"), Qt::CaseInsensitive) == 0;
    const bool plain = server.tls.compare(QStringLiteral("NONE"), Qt::CaseInsensitive) == 0;
    // A password never travels in the clear beyond this machine.
    if (plain && !server.user.isEmpty() && !IsLoopback(server.host))
        throw QfError(kLogonFailed, QStringLiteral("The mail server is to be reached without TLS."));
    static std::once_flag once;
    // The global setup runs once per process, even when several threads send their first message
    // together.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl) throw QfError(fileerr::DeviceIO, QStringLiteral("The mail transfer could not be started."));
    Upload upload{BuildMimeMessage(message, server.sender, QDateTime::currentDateTime())};
    const QByteArray url =
        ((ssl ? QStringLiteral("smtps://") : QStringLiteral("smtp://")) + server.host + u':' + QString::number(server.port))
            .toUtf8();
    const QByteArray from = ("<" + server.sender + ">").toUtf8();
    const QByteArray user = server.user.toUtf8();
    QByteArray secret = password.toUtf8();
    curl_slist* recipients = nullptr;
    // curl_slist_append copies the text, so the temporary may go. Cc addresses must be listed too:
    // the server delivers to these recipients, not to the header's.
    for (const QString& r : message.to + message.cc)
        recipients = curl_slist_append(recipients, ("<" + r + ">").toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadUpload);
    // Curl keeps only this pointer, so the upload must live until the transfer ends.
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    // Both limits are in seconds; the 300 cover the whole transfer, connecting included.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 300L);
    // CURLUSESSL_ALL makes the transfer fail when the server offers no STARTTLS, rather than go on
    // unencrypted.
    if (!plain && !ssl) curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (!server.user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, secret.constData());
    }
    const CURLcode result = curl_easy_perform(curl);
    // Curl does not copy the recipient list, so it is freed only after the transfer.
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    secret.fill('\0');
    switch (result) {
    case CURLE_OK: return;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_LOGIN_DENIED:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION: throw QfError(kLogonFailed, QString::fromUtf8(curl_easy_strerror(result)));
    default: throw QfError(fileerr::DeviceIO, QString::fromUtf8(curl_easy_strerror(result)));
    }
}

} // namespace qf::mail
