// qfdb create, upgrade and repair as fixtures and administrators call them: the creators' messages
// on standard error, error boxes answered Abort, the exit status, and the password from standard input.
#include "core/password.h"
#include "db/creators.h"
#include "db/db_support.h"
#include "fixtures/olddb.h"
#include <gtest/gtest.h>

namespace {

using namespace dbtest;

// Each test starts the real qfdb program and judges it by exit status, output and files. Status 2
// stands for arguments or a password that cannot be used, 1 for an operation that failed, and 0
// for success. The helper does not check the status itself, since many of the runs are meant to
// fail.
class QfdbCreate : public DbTest {
protected:
    qftest::RunResult Qfdb(const QStringList& args, const QByteArray& input = {})
    {
        return qftest::runProgram(qftest::qfdbPath(), args, input);
    }
    QString system = centralFile("ZRBSYS.MDB");
};

TEST_F(QfdbCreate, ThePasswordIsTheFirstInputLineCleanedAsTypedPasswordsAre)
{
    // The input holds every kind of thing to be cleaned: leading blanks, a hyphen, small letters,
    // a CRLF line end and a further line. What remains is OPENSESAME 7, with the inner blank kept.
    const qftest::RunResult r = Qfdb({"create", "system", central, "--admin-password-stdin"}, "  Open-Sesame 7\r\nsecond line\n");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty());
    // With no ADMIN row, value(0) gives an empty string, so the checks below fail instead of
    // reading past the end of the list.
    const QString stored = Rows(system, "SELECT PASSWORD FROM USERINFO WHERE USERNAME = 'ADMIN'").value(0);
    EXPECT_TRUE(qf::PasswordMatches(QStringLiteral("OPENSESAME 7"), stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("SESAME")));
    // The program's own hashing runs at the interactive limits (64 MiB, two passes).
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$"))) << stored.toStdString();
}

TEST_F(QfdbCreate, NoCentralDatabaseWithoutAPassword)
{
    // No input, an empty line and a line of which the cleaning leaves nothing are all treated as
    // no password, and the run stops before the database file is made.
    for (const QByteArray& input : {QByteArray(), QByteArray("\n"), QByteArray("!!!\n")}) {
        SCOPED_TRACE(input.toStdString());
        const qftest::RunResult r = Qfdb({"create", "system", central, "--admin-password-stdin"}, input);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains("password")) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(system));
    }
    EXPECT_EQ(Qfdb({"create", "system", central}, "SECRET\n").exitCode, 2); // the password has no other way in
    EXPECT_FALSE(QFile::exists(system));
}

TEST_F(QfdbCreate, MessagesGoToStandardErrorAndErrorBoxesAreAnsweredAbort)
{
    // Both files hold plain bytes instead of a database, so their contents at the end show whether
    // a refused creation touched them.
    WriteFile(centralFile("PAGE2.MDB"), "kept");
    WriteFile(home.file("MIGRATDB.MDB"), "kept");
    const struct {
        QStringList args;
        QByteArray err;
    } cases[] = {
        {{"create", "page", "2", central}, ("The database " + centralFile("PAGE2.MDB") + " already exists.\n").toUtf8()},
        {{"create", "migrate", home.file("MIGRATDB.MDB")}, ErrorBox(jet::err::DatabaseExists).toUtf8()},
        {{"create", "index", "3", home.file("nowhere")}, ErrorBox(jet::err::InvalidPath).toUtf8()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const qftest::RunResult r = Qfdb(c.args);
        EXPECT_EQ(r.exitCode, 1);
        // The prefix check alone would let further messages through; together with the count of
        // line ends it limits standard error to the one expected line.
        EXPECT_TRUE(r.err.startsWith(c.err)) << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString(); // Abort: no later step is tried
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_EQ(FileBytes(centralFile("PAGE2.MDB")), QByteArray("kept"));
    EXPECT_EQ(FileBytes(home.file("MIGRATDB.MDB")), QByteArray("kept"));
    EXPECT_FALSE(QFile::exists(home.file("nowhere/INDX3.MDB")));
}

TEST_F(QfdbCreate, WrongArgumentsAreUsageErrors)
{
    // The cases cover a missing or unknown kind, a project number that is no number, a type list
    // that is too short or ends in a letter, two malformed data group names, and too few or too
    // many arguments.
    const QStringList cases[] = {
        {"create"},
        {"create", "thing", central},
        {"create", "index", "x", central},
        {"create", "index", "1", central, "10,4"},
        {"create", "index", "1", central, "10,4,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,y"},
        {"create", "datagroup", central, "AB12007X"},
        {"create", "datagroup", central, "ABCDE0001"},
        {"upgrade"},
        {"repair", "a", "b"},
    };
    for (const QStringList& args : cases) EXPECT_EQ(Qfdb(args).exitCode, 2) << args.join(' ').toStdString();
    // Arguments are checked before anything is written, so the central folder is still empty after
    // all the runs.
    EXPECT_TRUE(QDir(central).entryList(QDir::Files).isEmpty());
}

TEST_F(QfdbCreate, UpgradeAndRepairOfACentralFolder)
{
    qffixture::MakeOldCentralDb(central, {2, false, true, {1}, {}});
    qftest::RunResult r = Qfdb({"upgrade", central});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(Rows(system, "SELECT DBVERSION FROM SYSINFO"), QStringList{"5"});
    // The database object is a temporary that ends with this statement, unlike the one named held
    // further down, which is meant to stay open during a run.
    EXPECT_TRUE(jet::Database::open(centralFile("INDX1.MDB"), jet::OpenMode::ReadOnly).fieldNames("INDEX1").contains("FULLTEXT"));

    // This folder has no central database in it, so the upgrade ends with the file-not-found box
    // and status 1.
    r = Qfdb({"upgrade", home.file("empty")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith(ErrorBox(jet::err::FileNotFound).toUtf8())) << r.err.toStdString();

    r = Qfdb({"repair", system});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty());
    EXPECT_FALSE(QFile::exists(home.file("REPAIR.MDB")));

    // The variable has to live until the run is over: a shared opening in this process is enough
    // to keep the repair from copying the file.
    jet::Database held = jet::Database::open(system, jet::OpenMode::Shared);
    r = Qfdb({"repair", system});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(
        r.err,
        QByteArray(
            "The ZRBSYS.MDB database could not be copied.  Please make sure it is not in use by another user or application.\n"));
}

TEST_F(QfdbCreate, AFileMadeHereIsOpenedByAnotherProcessAtOnce)
{
    ASSERT_TRUE(qf::db::CreateSystemDB(central, QStringLiteral("SECRET"), false));
    const qftest::RunResult r = Qfdb({"sql", system, "SELECT USERNAME, USERID FROM USERINFO"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The output has one line per row with tabs between the columns and no heading; the first user
    // made is ADMIN with number 1.
    EXPECT_EQ(r.out, QByteArray("ADMIN\t1\n"));
}

} // namespace
