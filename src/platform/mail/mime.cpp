// The MIME form of a message: headers (non-ASCII words encoded), a multipart body holding the
// note as windows-1252 quoted-printable and the attachments as base64.
#include "platform/mail/mime.h"
#include "platform/files/cp1252.h"
#include "platform/files/fileio.h"
#include <QLocale>
#include <QUuid>

namespace qf::mail {
namespace {

// Turns a MailMessage into one byte array ready for transfer. BuildMimeMessage writes the headers,
// then the note as the first part and a part for each attachment, separated by a boundary made for
// that message. HeaderWord encodes the subject, QuotedPrintable the note and Base64Lines the
// attachments, whose files are read whole into memory.
QByteArray HeaderWord(const QString& text)
{
    // Control characters count as non-ASCII here, so a line break in the subject gets encoded and
    // cannot begin a new header.
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() < 32 || c.unicode() > 126) ascii = false;
    if (ascii) return text.toLatin1();
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

QByteArray Base64Lines(const QByteArray& bytes)
{
    const QByteArray b = bytes.toBase64();
    QByteArray out;
    // 100 bytes become 136 base64 characters, written as lines of 76 and 60. Empty input gives no
    // line.
    for (qsizetype i = 0; i < b.size(); i += 76) out += b.mid(i, 76) + "\r\n";
    return out;
}

} // namespace

// Collects output in a pending line; flush ends it either with a soft break, which the decoder
// removes, or with a real line end.
QByteArray QuotedPrintable(const QByteArray& bytes)
{
    QByteArray out, line;
    const auto flush = [&](bool soft) {
        out += line + (soft ? "=\r\n" : "\r\n");
        line.clear();
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar c = uchar(bytes[i]);
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            // A space or tab just before a line end would be dropped on the way.
            if (!line.isEmpty() && (line.endsWith(' ') || line.endsWith('\t'))) {
                const char last = line.back();
                line.chop(1);
                line += last == ' ' ? "=20" : "=09";
            }
            flush(false);
            ++i;
            continue;
        }
        // A piece is one character or a whole escape: "=" becomes "=3D", and a line feed without
        // its carriage return "=0A".
        QByteArray piece;
        if ((c >= 33 && c <= 126 && c != '=') || c == ' ' || c == '\t')
            piece = QByteArray(1, char(c));
        else
            piece = "=" + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
        // Breaking before the piece keeps an escape in one line; 75 characters plus the soft
        // break's "=" make 76.
        if (line.size() + piece.size() > 75) flush(true);
        line += piece;
    }
    // The last line gets no line end, so the caller has to add one.
    if (!line.isEmpty()) {
        if (line.endsWith(' ') || line.endsWith('\t')) {
            const char last = line.back();
            line.chop(1);
            line += last == ' ' ? "=20" : "=09";
        }
        out += line;
    }
    return out;
}

QByteArray BuildMimeMessage(const MailMessage& message, const QString& sender, const QDateTime& date)
{
    // "=_" cannot occur in either encoding: quoted-printable follows "=" with hex digits or a line
    // break, and base64 has no underscore.
    const QByteArray boundary = "=_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray m;
    m += "From: " + sender.toUtf8() + "\r\n";
    if (!message.to.isEmpty()) m += "To: " + message.to.join(QStringLiteral(", ")).toUtf8() + "\r\n";
    if (!message.cc.isEmpty()) m += "Cc: " + message.cc.join(QStringLiteral(", ")).toUtf8() + "\r\n";
    m += "Subject: " + HeaderWord(message.subject) + "\r\n";
    m += "Date: " + QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1() +
        date.toString(QStringLiteral("t")).toLatin1().replace(":", "") + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    m += "--" + boundary + "\r\n";
    m += "Content-Type: text/plain; charset=windows-1252\r\n";
    m += "Content-Transfer-Encoding: quoted-printable\r\n\r\n";
    m += QuotedPrintable(ToCp1252(message.note)) + "\r\n";
    for (const MailAttachment& a : message.attachments) {
        const QByteArray name = a.displayName.toLatin1();
        m += "--" + boundary + "\r\n";
        m += "Content-Type: application/octet-stream; name=\"" + name + "\"\r\n";
        m += "Content-Transfer-Encoding: base64\r\n";
        m += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
        m += Base64Lines(ReadFileBytes(a.path));
    }
    m += "--" + boundary + "--\r\n";
    return m;
}

} // namespace qf::mail
