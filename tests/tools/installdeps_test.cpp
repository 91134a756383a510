// scripts/install-deps against a stand-in apt-get: a lock held by another installation is waited
// for, a lock held past the wait fails the script, and any other failure fails it at once.
#include "support/test_env.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

class InstallDepsTest : public ::testing::Test {
protected:
    qftest::TempHome home;

    // Stand-ins: every package missing, sudo running its command, and an apt-get that counts its
    // calls and is refused by the lock for its first `lockedCalls` calls, then ends with `status`.
    void SetUp() override
    {
        Script(QStringLiteral("dpkg-query"), "exit 1\n");
        Script(QStringLiteral("sudo"), "exec \"$@\"\n");
    }

    void AptGet(int lockedCalls, int status)
    {
        Script(QStringLiteral("apt-get"),
               QStringLiteral("echo \"$*\" >> '%1'\n"
                              "n=$(wc -l < '%1')\n"
                              "if [ \"$n\" -le %2 ]; then\n"
                              "  echo 'E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by "
                              "process 4242 (apt-get)' >&2\n"
                              "  exit 100\n"
                              "fi\n"
                              "[ %3 -eq 0 ] || echo 'E: Unable to locate package x' >&2\n"
                              "exit %3\n")
                   .arg(home.file(QStringLiteral("calls")))
                   .arg(lockedCalls)
                   .arg(status)
                   .toUtf8());
    }

    void Script(const QString& name, const QByteArray& body)
    {
        QFile f(home.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + body);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    qftest::RunResult Run(int waitSeconds)
    {
        qputenv("PATH", home.path().toUtf8() + ':' + qgetenv("PATH"));
        qputenv("QF_APT_LOCK_WAIT", QByteArray::number(waitSeconds));
        qputenv("QF_APT_LOCK_RETRY", "0.1");
        return qftest::runProgram(QStringLiteral("bash"), {QStringLiteral(QF_SOURCE_DIR "/scripts/install-deps")});
    }

    QStringList Calls()
    {
        QFile f(home.file(QStringLiteral("calls")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts) : QStringList();
    }

    QByteArray path_ = qgetenv("PATH");
    void TearDown() override
    {
        qputenv("PATH", path_);
        qunsetenv("QF_APT_LOCK_WAIT");
        qunsetenv("QF_APT_LOCK_RETRY");
    }
};

} // namespace

TEST_F(InstallDepsTest, ALockHeldByAnotherInstallationIsWaitedFor)
{
    AptGet(3, 0);
    const qftest::RunResult r = Run(60);
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    const QStringList calls = Calls();
    ASSERT_EQ(calls.size(), 5); // update refused three times, then update and install
    EXPECT_TRUE(calls[3].startsWith(QLatin1String("update")));
    EXPECT_TRUE(calls[4].startsWith(QLatin1String("install")));
    EXPECT_TRUE(calls[4].contains(QLatin1String("adwaita-icon-theme")));
}

TEST_F(InstallDepsTest, ALockHeldPastTheWaitOrAnotherFailureFails)
{
    AptGet(1000000, 0);
    qftest::RunResult r = Run(1);
    EXPECT_EQ(r.exitCode, 100);
    EXPECT_GT(Calls().size(), 1);
    EXPECT_TRUE(r.err.contains("Could not get lock"));

    QFile::remove(home.file(QStringLiteral("calls")));
    AptGet(0, 100);
    r = Run(60);
    EXPECT_EQ(r.exitCode, 100);
    EXPECT_EQ(Calls().size(), 1); // not tried again
}
