// qfdb load: the unattended road run without a window, its result as the last line and the exit
// status, the error-log lines of the run (and only those) shown on standard error as well, and a
// relative control file registered by its whole folder.
#include "db/creators.h"
#include "fixtures/capturegroup.h"
#include "platform/jet/jet.h"
#include "support/test_env.h"
#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Runs the real program as a child process against a fresh central folder and judges it by its
// exit status, its two output streams and the files it leaves. The tests expect status 0 for a
// load that succeeded, 1 for one that failed and 2 for a wrong call. Tests may change `group`
// until it is written out.
class QfdbLoadTest : public ::testing::Test {
protected:
    qftest::TempHome home;
    // Built from `home`, which must therefore stay declared before it.
    QString central = home.file(QStringLiteral("CENTRAL"));
    qffixture::CaptureGroup group;

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(central));
        ASSERT_TRUE(qf::db::CreateSystemDB(central, QStringLiteral("SECRET"), false));
        ASSERT_TRUE(QDir().mkpath(home.file(QStringLiteral("GROUP"))));
        qffixture::CaptureProject p;
        // The second field is a currency so that a test can overflow it.
        p.fields = {{1, {qf::ftText}}, {2, {qf::ftCurrency}}};
        p.documents = 12;
        group.projects = {p};
    }

    qftest::RunResult Load(const QStringList& extra = {})
    {
        const QString control = qffixture::WriteCaptureGroup(home.file(QStringLiteral("GROUP")), group);
        return qftest::runProgram(qftest::qfdbPath(),
                                  QStringList{QStringLiteral("load"), control, QStringLiteral("--central"), central} + extra);
    }
};

} // namespace

TEST_F(QfdbLoadTest, ALoadThatRanToItsEndSucceeds)
{
    const qftest::RunResult r = Load({QStringLiteral("--full")});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    // Matched at the end of the output, because the result must be the last line printed.
    EXPECT_TRUE(r.out.endsWith("Result 1 Success\n")) << r.out.constData();
    EXPECT_TRUE(r.out.contains("Loading Project AB120001-1\n"));
    EXPECT_TRUE(r.err.isEmpty()) << r.err.constData();
    EXPECT_TRUE(QFile::exists(central + QStringLiteral("/INDX1.MDB")));
}

TEST_F(QfdbLoadTest, AFailedLoadSaysSoAndShowsItsLogLines)
{
    // Document 5 puts 9E20 into the currency field, which holds no more than about 9.2E14. The "1"
    // used everywhere else fits both fields.
    group.projects[0].value = [](int d, int k) { return k == 2 && d == 5 ? QStringLiteral("9E20") : QStringLiteral("1"); };
    const qftest::RunResult r = Load();
    EXPECT_EQ(r.exitCode, 1);
    // The printed result number is not the exit status: a failed load prints 2 but exits with 1.
    EXPECT_TRUE(r.out.endsWith("Result 2 Fail\n")) << r.out.constData();
    // The tab belongs to the log's line format, where it separates the time from the error text.
    EXPECT_TRUE(r.err.contains("\tError 3349: ")) << r.err.constData();
}

TEST_F(QfdbLoadTest, WrongCallsAreUsageErrors)
{
    const QString control = qffixture::WriteCaptureGroup(home.file(QStringLiteral("GROUP")), group);
    // In turn: no central folder, --central without its value, two options that exclude each
    // other, and no control file.
    const QStringList calls[] = {
        {QStringLiteral("load"), control},
        {QStringLiteral("load"), control, QStringLiteral("--central")},
        {QStringLiteral("load"), control, QStringLiteral("--central"), central, QStringLiteral("--full"),
         QStringLiteral("--append")},
        {QStringLiteral("load"), QStringLiteral("--central"), central},
    };
    for (const QStringList& args : calls)
        EXPECT_EQ(qftest::runProgram(qftest::qfdbPath(), args).exitCode, 2) << qPrintable(args.join(u' '));
    // A central folder without its central database is no place to load into.
    const qftest::RunResult r = qftest::runProgram(
        qftest::qfdbPath(), {QStringLiteral("load"), control, QStringLiteral("--central"), home.file(QStringLiteral("GROUP"))});
    // The arguments are well formed here, so the status is 1 and not 2. The error starts the line,
    // without the time and tab of a log line.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith("Error 3024: ")) << r.err.constData();
}

TEST_F(QfdbLoadTest, ARelativeControlFileIsRegisteredByItsWholeFolder)
{
    qffixture::WriteCaptureGroup(home.file(QStringLiteral("GROUP")), group);
    QProcess load;
    // Set for the child alone, so the relative path below resolves against the home folder while
    // the test's own directory stays as it is.
    load.setWorkingDirectory(home.path());
    load.start(qftest::qfdbPath(),
               {QStringLiteral("load"), QStringLiteral("GROUP/DATAGRP.MDB"), QStringLiteral("--central"), central});
    ASSERT_TRUE(load.waitForFinished(60000));
    EXPECT_EQ(load.exitCode(), 0) << load.readAllStandardError().constData();
    qf::jet::Database sys = qf::jet::Database::open(central + QStringLiteral("/ZRBSYS.MDB"), qf::jet::OpenMode::ReadOnly);
    qf::jet::Recordset row = sys.openSnapshot(QStringLiteral("SELECT DGPATH FROM DGINFO"));
    ASSERT_FALSE(row.noRows());
    // DGPATH holds the absolute folder in capitals with its closing slash, not the "GROUP/" that
    // was typed.
    EXPECT_EQ(row.field(0).toString(), home.file(QStringLiteral("GROUP/")).toUpper());
}

TEST_F(QfdbLoadTest, OnlyTheLoadsOwnLogLinesAreShown)
{
    // Another process writes to the shared log all the while this load runs.
    const QString control = qffixture::WriteCaptureGroup(home.file(QStringLiteral("GROUP")), group);
    QProcess load;
    load.start(qftest::qfdbPath(), {QStringLiteral("load"), control, QStringLiteral("--central"), central});
    ASSERT_TRUE(load.waitForStarted());
    QFile log(home.file(QStringLiteral("ERRORS.LOG")));
    // Append mode puts each line at the end of the shared log and creates the file if the load has
    // not done so yet.
    ASSERT_TRUE(log.open(QIODevice::Append));
    int written = 0;
    // Each wait lasts at most a millisecond, so lines keep arriving until the load ends. The flush
    // takes each one out of this process's buffer while the load can still meet it.
    while (!load.waitForFinished(1)) {
        log.write("12/27/2026 10:00:00\tError -1001: another load's line\r\n");
        log.flush();
        ++written;
    }
    // Without a foreign line written during the run, the empty standard error below would prove
    // nothing.
    ASSERT_GT(written, 0);
    EXPECT_EQ(load.exitCode(), 0);
    EXPECT_TRUE(load.readAllStandardOutput().endsWith("Result 1 Success\n"));
    EXPECT_EQ(load.readAllStandardError(), QByteArray());
}
