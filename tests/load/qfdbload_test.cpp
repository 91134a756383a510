// qfdb load: the unattended road run without a window, its result as the last line and the exit
// status, and the error-log lines of the run shown on standard error as well.
#include "db/creators.h"
#include "fixtures/capturegroup.h"
#include "support/test_env.h"
#include <QDir>
#include <gtest/gtest.h>

namespace {

class QfdbLoadTest : public ::testing::Test {
protected:
    qftest::TempHome home;
    QString central = home.file(QStringLiteral("CENTRAL"));
    qffixture::CaptureGroup group;

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(central));
        ASSERT_TRUE(qf::db::CreateSystemDB(central, QStringLiteral("SECRET"), false));
        ASSERT_TRUE(QDir().mkpath(home.file(QStringLiteral("GROUP"))));
        qffixture::CaptureProject p;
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
    EXPECT_TRUE(r.out.endsWith("Result 1 Success\n")) << r.out.constData();
    EXPECT_TRUE(r.out.contains("Loading Project AB120001-1\n"));
    EXPECT_TRUE(r.err.isEmpty()) << r.err.constData();
    EXPECT_TRUE(QFile::exists(central + QStringLiteral("/INDX1.MDB")));
}

TEST_F(QfdbLoadTest, AFailedLoadSaysSoAndShowsItsLogLines)
{
    group.projects[0].value = [](int d, int k) { return k == 2 && d == 5 ? QStringLiteral("9E20") : QStringLiteral("1"); };
    const qftest::RunResult r = Load();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.endsWith("Result 2 Fail\n")) << r.out.constData();
    EXPECT_TRUE(r.err.contains("\tError 3349: ")) << r.err.constData();
}

TEST_F(QfdbLoadTest, WrongCallsAreUsageErrors)
{
    const QString control = qffixture::WriteCaptureGroup(home.file(QStringLiteral("GROUP")), group);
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
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith("Error 3024: ")) << r.err.constData();
}
