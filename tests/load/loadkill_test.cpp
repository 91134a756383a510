// A first load killed at random moments between its first block and its registration: every file
// stays sound, the documents in the index are whole committed blocks with their pages, and an
// append load afterwards brings every document in exactly once; so does one after a killed reload.
//
// QF_KILL_DOCUMENTS sets the group's size (100000 for the full run), QF_KILL_ROUNDS the number of
// kills and QF_KILL_SEED the seed of the kill moments, which the test prints.
#include "db/creators.h"
#include "fixtures/capturegroup.h"
#include "platform/jet/jet.h"
#include "support/test_env.h"
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <thread>

namespace jet = qf::jet;

namespace {

int Setting(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

struct Contents {
    std::map<qint32, int> indexTable;      // INDEXID -> its index table
    std::map<qint32, std::set<int>> pages; // INDEXID -> the tables of its page rows
    std::vector<QString> names;            // IFIELD1 of every index row
    qint64 indexRows = 0;
    QString lastIds; // LASTIDNUM of the group's DGINFO row; "-" when it has none
};

class LoadKillTest : public ::testing::Test {
protected:
    qftest::TempHome home;
    const int documents = Setting("QF_KILL_DOCUMENTS", 20000);
    QString control;

    QString NewCentral(const QString& name)
    {
        const QString folder = home.file(name);
        QDir().mkpath(folder);
        EXPECT_TRUE(qf::db::CreateSystemDB(folder, QStringLiteral("SECRET"), false));
        return folder;
    }

    QStringList LoadArgs(const QString& central, const char* option)
    {
        return {QStringLiteral("load"), control, QStringLiteral("--central"), central, QLatin1String(option)};
    }

    static void ExpectSound(const QString& folder)
    {
        for (const QString& file : QDir(folder).entryList({QStringLiteral("*.MDB")}, QDir::Files))
            EXPECT_EQ(jet::CheckIntegrity(folder + u'/' + file), QStringList()) << qPrintable(file);
    }

    static Contents Read(const QString& central)
    {
        Contents c;
        jet::Database index = jet::Database::open(central + QStringLiteral("/INDX1.MDB"), jet::OpenMode::ReadOnly);
        jet::Database pages = jet::Database::open(central + QStringLiteral("/PAGE1.MDB"), jet::OpenMode::ReadOnly);
        for (int t = 1; t <= 10; ++t) {
            for (jet::Recordset rs = index.openSnapshot(QStringLiteral("SELECT INDEXID, IFIELD1 FROM INDEX%1").arg(t)); !rs.eof();
                 rs.moveNext()) {
                c.indexTable[qint32(rs.field(0).toInteger())] = t;
                c.names.push_back(rs.field(1).toString());
                ++c.indexRows;
            }
            for (jet::Recordset rs = pages.openSnapshot(QStringLiteral("SELECT INDEXID FROM PAGE%1").arg(t)); !rs.eof();
                 rs.moveNext())
                c.pages[qint32(rs.field(0).toInteger())].insert(t);
        }
        jet::Database sys = jet::Database::open(central + QStringLiteral("/ZRBSYS.MDB"), jet::OpenMode::ReadOnly);
        jet::Recordset dg = sys.openSnapshot(QStringLiteral("SELECT LASTIDNUM FROM DGINFO"));
        c.lastIds = dg.noRows() ? QStringLiteral("-") : dg.field(0).toString();
        return c;
    }

    // What a killed first load may leave: documents 1 to k x 1000 - 1 or all of them, each with its
    // page row in its own table; page rows beyond them only for the block that was not committed.
    void ExpectWholeBlocks(const Contents& c)
    {
        const qint32 loaded = qint32(c.indexTable.size());
        EXPECT_EQ(c.indexRows, loaded); // no INDEXID twice
        if (loaded > 0) {
            EXPECT_EQ(c.indexTable.begin()->first, 1);
            EXPECT_EQ(c.indexTable.rbegin()->first, loaded); // no gap
        }
        EXPECT_TRUE(loaded == 0 || loaded == documents || (loaded + 1) % 1000 == 0) << loaded << " documents";
        for (const auto& [id, table] : c.indexTable) {
            const auto p = c.pages.find(id);
            ASSERT_TRUE(p != c.pages.end()) << "document " << id << " without its page row";
            EXPECT_EQ(p->second, std::set<int>{table}) << "document " << id;
        }
        for (const auto& [id, tables] : c.pages) EXPECT_TRUE(c.indexTable.count(id) || id > loaded) << "page row " << id;
        if (c.lastIds != QLatin1String("-")) {
            EXPECT_EQ(loaded, documents); // registered only at the end
        }
    }

    // Starts a full load and kills it at a random moment up to a little past `span` after its
    // import started; the milliseconds it ran after that start.
    qint64 KillFullLoad(const QString& central, std::mt19937& random, qint64 span)
    {
        QProcess load;
        load.start(qftest::qfdbPath(), LoadArgs(central, "--full"));
        EXPECT_TRUE(load.waitForStarted());
        QByteArray out;
        while (!out.contains("Loading Project") && load.state() != QProcess::NotRunning) {
            load.waitForReadyRead(20);
            out += load.readAllStandardOutput();
        }
        const auto delay = std::uniform_int_distribution<qint64>(0, span + span / 10)(random);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        if (load.state() != QProcess::NotRunning) ::kill(pid_t(load.processId()), SIGKILL);
        load.waitForFinished(-1);
        return delay;
    }

    void Append(const QString& central)
    {
        QProcess append;
        append.start(qftest::qfdbPath(), LoadArgs(central, "--append"));
        ASSERT_TRUE(append.waitForFinished(-1));
        EXPECT_EQ(append.exitCode(), 0) << append.readAllStandardError().constData();
        ExpectSound(central);
        ExpectEveryDocumentOnce(Read(central));
    }

    void ExpectEveryDocumentOnce(const Contents& c)
    {
        EXPECT_EQ(c.indexRows, documents);
        EXPECT_EQ(qint64(c.indexTable.size()), c.indexRows); // no INDEXID twice
        std::set<QString> names(c.names.begin(), c.names.end());
        EXPECT_EQ(qint64(names.size()), qint64(documents));
        EXPECT_TRUE(names.count(QStringLiteral("D1F1")) && names.count(QStringLiteral("D%1F1").arg(documents)));
        for (const auto& [id, table] : c.indexTable) {
            const auto p = c.pages.find(id);
            EXPECT_TRUE(p != c.pages.end() && p->second == std::set<int>{table}) << "document " << id;
        }
        EXPECT_EQ(c.lastIds, QStringLiteral("\t1=%1\t").arg(documents));
    }
};

} // namespace

TEST_F(LoadKillTest, AKilledFirstLoadLeavesWholeBlocksAndAnAppendCompletesIt)
{
    const int rounds = Setting("QF_KILL_ROUNDS", 4);
    const unsigned seed = unsigned(Setting("QF_KILL_SEED", int(std::random_device{}() & 0x7fffffff)));
    std::cout << "kill moments from seed " << seed << " (QF_KILL_SEED), " << documents << " documents, " << rounds << " rounds\n";
    RecordProperty("seed", int(seed));
    std::mt19937 random(seed);

    QDir().mkpath(home.file(QStringLiteral("GROUP")));
    qffixture::CaptureGroup group;
    qffixture::CaptureProject p;
    p.fields = {{1, {qf::ftText, QStringLiteral("NAME")}}, {2, {qf::ftNumber, QStringLiteral("AMOUNT")}}};
    p.documents = documents;
    p.fullText = true;
    group.projects = {p};
    control = qffixture::WriteCaptureGroup(home.file(QStringLiteral("GROUP")), group);

    // A load that is not killed shows how long the part after the first block's start takes.
    const QString reference = NewCentral(QStringLiteral("REFERENCE"));
    QElapsedTimer clock;
    QProcess first;
    first.start(qftest::qfdbPath(), LoadArgs(reference, "--full"));
    ASSERT_TRUE(first.waitForStarted());
    qint64 importStart = -1;
    QByteArray seen;
    clock.start();
    while (first.state() != QProcess::NotRunning) {
        first.waitForReadyRead(20);
        seen += first.readAllStandardOutput();
        if (importStart < 0 && seen.contains("Loading Project")) importStart = clock.elapsed();
    }
    const qint64 span = std::max<qint64>(clock.elapsed() - std::max<qint64>(importStart, 0), 1);
    ASSERT_EQ(first.exitCode(), 0) << first.readAllStandardError().constData();
    ExpectEveryDocumentOnce(Read(reference));

    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const QString central = NewCentral(QStringLiteral("CENTRAL%1").arg(round));
        const qint64 delay = KillFullLoad(central, random, span);

        ExpectSound(central);
        ExpectSound(home.path());
        const Contents left = Read(central);
        std::cout << "round " << round << ": killed " << delay << " ms into the import, " << left.indexTable.size()
                  << " documents in the index, " << left.pages.size() << " with page rows"
                  << (left.lastIds == QLatin1String("-") ? "" : ", registered") << "\n";
        ExpectWholeBlocks(left);

        Append(central);

        // A full reload killed at a random moment, its deletion included: the group's register
        // entry no longer promises what it deleted, so an append brings every document back.
        const qint64 reloadDelay = KillFullLoad(central, random, span);
        ExpectSound(central);
        std::cout << "round " << round << ": reload killed " << reloadDelay << " ms into the import, "
                  << Read(central).indexTable.size() << " documents in the index\n";
        Append(central);
    }
}
