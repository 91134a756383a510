// qfdb load over every kind: a COLD group, an external group, a disc queue answered by --append and
// a C.A.R. file with --project, each registered in DGINFO with its kind, path and load date.
#include "db/creators.h"
#include "fixtures/loadsources.h"
#include "platform/jet/jet.h"
#include "support/test_env.h"
#include <QDate>
#include <QDir>
#include <gtest/gtest.h>

namespace {

namespace jet = qf::jet;

// The loads of a test share one central folder, so each finds what the earlier ones left there.
// Load() runs the program to its end, and Registered() then reads the group's row from the system
// database.
class QfdbLoadKindsTest : public ::testing::Test {
protected:
    qftest::TempHome home;
    QString central = home.file(QStringLiteral("CENTRAL"));

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(central));
        ASSERT_TRUE(qf::db::CreateSystemDB(central, QStringLiteral("SECRET"), false));
    }
    qftest::RunResult Load(const QString& control, const QStringList& extra = {})
    {
        return qftest::runProgram(qftest::qfdbPath(),
                                  QStringList{QStringLiteral("load"), control, QStringLiteral("--central"), central} + extra);
    }
    // DGINFO's row of `name` as "DGPATH|DGTYPE|LOADDATE|LASTIDNUM".
    QString Registered(const QString& name)
    {
        // Opened anew at each call, after the child process that wrote the row has ended.
        jet::Database sys = jet::Database::open(central + QStringLiteral("/ZRBSYS.MDB"), jet::OpenMode::ReadOnly);
        jet::Recordset rs = sys.openSnapshot(
            QStringLiteral("SELECT DGPATH, DGTYPE, LOADDATE, LASTIDNUM FROM DGINFO WHERE DGNAME = '") + name + QLatin1Char('\''));
        // A missing row gives an empty string, while a row with empty columns still shows its
        // three bars.
        if (rs.noRows()) return QString();
        QStringList cols;
        for (int i = 0; i < rs.fieldCount(); ++i) cols << rs.field(i).toString();
        return cols.join(u'|');
    }
};

} // namespace

TEST_F(QfdbLoadKindsTest, EveryKindLoadsAndRegisters)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("M/d/yyyy"));
    qffixture::ColdSource cold;
    // This first load sets up DOCS as project 1, which the external group names again and the film
    // file is sent to by number, so it has to come first.
    cold.projects[1].entry = QStringLiteral("DOCS");
    cold.projects[1].lines = {QStringLiteral("A|1|00000001"), QStringLiteral("B|2|00000002")};
    const QString coldFile = qffixture::WriteColdGroup(home.file(QStringLiteral("COLD")), cold);
    qftest::RunResult r = Load(coldFile);
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(r.out.endsWith("Result 1 Success\n")) << r.out.constData();
    // LASTIDNUM reads as project=last INDEXID between tabs: two documents in project 1 give 1=2.
    EXPECT_EQ(Registered(QStringLiteral("COLD0001")),
              home.file(QStringLiteral("COLD/")).toUpper() + QStringLiteral("|4|") + today + QStringLiteral("|\t1=2\t"));

    qffixture::ExternalSource external;
    external.projectLine = QStringLiteral("PROJECT=DOCS");
    // The second line lacks its file field, which fails the run.
    external.lines = {QStringLiteral("C|c.pdf"), QStringLiteral("D")};
    r = Load(qffixture::WriteExternalGroup(home.file(QStringLiteral("EXT")), external));
    EXPECT_EQ(r.exitCode, 1) << r.out.constData();
    EXPECT_TRUE(r.out.endsWith("Result 2 Fail\n")) << r.out.constData();
    EXPECT_TRUE(r.err.contains("Line #2 appears to have only 1 fields when 2 are required.")) << r.err.constData();
    // The group is registered in spite of the failure. Its last number is 2 although project 1
    // already holds the COLD group's two documents, so each group counts from 1.
    EXPECT_TRUE(Registered(QStringLiteral("EXTG0042")).endsWith(QStringLiteral("|\t1=2\t")));

    qffixture::DiscSource disc;
    disc.documents = {{{QStringLiteral("E")}, QStringLiteral("00100001")}};
    const QString stamp = qffixture::WriteDiscQueue(home.file(QStringLiteral("QUEUE")), disc);
    // Nobody is there to answer the append-only question, so the load goes on and succeeds. The
    // question's text appears on standard error, which is therefore not empty even at status 0.
    r = Load(stamp, {QStringLiteral("--append")});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(r.err.contains("cannot be loaded with the Append Only option")) << r.err.constData();
    EXPECT_EQ(Registered(QStringLiteral("CD000123")),
              home.file(QStringLiteral("QUEUE/")).toUpper() + QStringLiteral("|2|") + today + QStringLiteral("|"));

    const QString film = home.file(QStringLiteral("FILM.TXT"));
    qffixture::WriteCarFile(film, {QStringLiteral("F|1|2")});
    // The project has to be given by its id, as the film file's lines carry only index values and
    // film positions.
    r = Load(film, {QStringLiteral("--project"), QStringLiteral("1")});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    // The name and path are fixed texts, not taken from FILM.TXT, and LASTIDNUM stays empty.
    EXPECT_EQ(Registered(QStringLiteral("CAR FILE")), QStringLiteral("@CAR FILE|3|") + today + QStringLiteral("|"));
    // A project that is not a number is a wrong call, hence 2 and not the 1 of a failed load.
    EXPECT_EQ(Load(film, {QStringLiteral("--project"), QStringLiteral("x")}).exitCode, 2);
}
