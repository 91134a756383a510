// A private SMTP server for the mail tests: aiosmtpd on 127.0.0.1 at a free port, one user and
// password, each message it receives written to a folder (the bytes, and the recipients beside).
#pragma once
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <stdexcept>

namespace qftest {

// Runs a Python mail server as a child process for as long as the object lives. The constructor
// writes the script, starts it and waits for the port it prints; the destructor ends it by closing
// its input. Messages pass through the folder "in": the server writes numbered files there, and
// Received and Recipients read them back from disk.
class SmtpServer {
public:
    SmtpServer(const QString& folder, const QString& user, const QString& password)
        : folder_(folder)
    {
        if (!QDir().mkpath(folder_ + QStringLiteral("/in"))) throw std::runtime_error("cannot make the server's folder");
        const QString script = folder_ + QStringLiteral("/server.py");
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the server's script");
        // The script gets the folder, user and password as arguments. Binding to port 0 lets the
        // system pick a free port, which is then handed to the controller. Login is required but
        // TLS is not, so a test can sign in over a plain connection.
        f.write(R"py(import os, socket, sys
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword
out, user, password = sys.argv[1:4]
class Keep:
    async def handle_DATA(self, server, session, envelope):
        n = len([f for f in os.listdir(out) if f.endswith(".eml")]) + 1
        with open(os.path.join(out, "%d.eml" % n), "wb") as f:
            f.write(envelope.original_content)
        with open(os.path.join(out, "%d.rcpt" % n), "w") as f:
            f.write("\n".join(envelope.rcpt_tos))
        return "250 OK"
def check(server, session, envelope, mechanism, data):
    ok = isinstance(data, LoginPassword) and data.login == user.encode() and data.password == password.encode()
    return AuthResult(success=ok, handled=False, message=None if ok else "535 5.7.8 Authentication credentials invalid")
s = socket.socket()
s.bind(("127.0.0.1", 0))
port = s.getsockname()[1]
s.close()
c = Controller(Keep(), hostname="127.0.0.1", port=port, authenticator=check, auth_required=True,
               auth_require_tls=False)
c.start()
print(port, flush=True)
sys.stdin.read()
c.stop()
)py");
        f.close();
        process_.start(QStringLiteral("/usr/bin/python3"), {script, folder_ + QStringLiteral("/in"), user, password});
        // The port is printed only after the controller has started, so once output arrives a
        // client can connect.
        if (!process_.waitForStarted(10000) || !process_.waitForReadyRead(20000))
            throw std::runtime_error("the SMTP server did not start");
        // Text that is not a number gives 0, which the next check refuses.
        port_ = process_.readLine().trimmed().toInt();
        if (port_ <= 0) throw std::runtime_error("the SMTP server told no port");
    }
    ~SmtpServer()
    {
        // End of input lets the script's sys.stdin.read() return, so it stops the controller and
        // exits by itself; kill is for a script that does not.
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10000)) process_.kill();
        process_.waitForFinished(5000);
    }
    SmtpServer(const SmtpServer&) = delete;
    SmtpServer& operator=(const SmtpServer&) = delete;

    int Port() const { return port_; }
    // The messages received, in order, as their bytes.
    QList<QByteArray> Received() const
    {
        QList<QByteArray> messages;
        // The server numbers messages from 1 without gaps, so the first number that cannot be
        // opened ends the list.
        for (int n = 1;; ++n) {
            QFile f(QStringLiteral("%1/in/%2.eml").arg(folder_).arg(n));
            if (!f.open(QIODevice::ReadOnly)) break;
            messages << f.readAll();
        }
        return messages;
    }
    // Recipients of message n, one to a line. It counts from 1, so n = 1 belongs to Received()[0];
    // empty when there is no such file.
    QByteArray Recipients(int n) const
    {
        QFile f(QStringLiteral("%1/in/%2.rcpt").arg(folder_).arg(n));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QString folder_;
    QProcess process_;
    int port_ = 0;
};

} // namespace qftest
