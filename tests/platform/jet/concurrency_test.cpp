// Several workstations use one file at once: processes that open and close it, read it and write
// to it at the same time, each open and each committed row arriving without an error.
#include "jet_support.h"
#include <chrono>
#include <cstring>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace jettest;

namespace {

using Clock = std::chrono::steady_clock;

// How long the busy processes run: QF_CONCURRENCY_SECONDS, or 8 seconds. A longer run (30 seconds
// and more) finds rarer collisions; the default keeps the suite, which also runs under the address
// checker, quick.
Clock::time_point endOfRun()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("QF_CONCURRENCY_SECONDS", &ok);
    return Clock::now() + std::chrono::seconds(ok && seconds > 0 ? seconds : 8);
}

// What one child process did: how many opens (or batches) it tried, how many of them failed and
// why the first one did, and for a writer how many rows it committed.
struct ChildReport {
    int tries = 0;
    int failures = 0;
    int committed = 0;
    char firstError[256] = {};

    void fail(const qf::QfError& e)
    {
        const QByteArray why = QStringLiteral("Error %1: %2").arg(e.number()).arg(e.description()).toUtf8();
        if (failures++ == 0) std::strncpy(firstError, why.constData(), sizeof firstError - 1);
    }

    // Repeats `step` until `end`, counting its tries and failures; a failure inside a transaction
    // rolls it back before the next try. Between tries the process is busy elsewhere for one to four
    // times `pause`, as a workstation is, so that the file is often left by everyone for a moment
    // and the processes' opens and closes fall at every point of each other's.
    template <typename Step>
    ChildReport& repeat(Clock::time_point end, std::chrono::microseconds pause, Step&& step)
    {
        while (Clock::now() < end) {
            ++tries;
            try {
                step();
            } catch (const qf::QfError& e) {
                if (jet::InTransaction()) jet::Rollback();
                fail(e);
            }
            std::this_thread::sleep_for(pause * (tries % 4 + 1));
        }
        return *this;
    }
};

// Runs `work` in `count` processes at once, each a fork of this one, and gathers their reports.
// A child that dies before it reports counts as one failure.
std::vector<ChildReport> inProcesses(int count, const std::function<ChildReport(int)>& work)
{
    std::vector<std::pair<pid_t, int>> children;
    for (int i = 0; i < count; ++i) {
        int fds[2];
        if (::pipe(fds) != 0) {
            ADD_FAILURE() << "no pipe for child " << i;
            break;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            const ChildReport r = work(i);
            const ssize_t written = ::write(fds[1], &r, sizeof r);
            ::_exit(written == ssize_t(sizeof r) ? 0 : 1); // no exit handlers: they belong to the parent
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            ADD_FAILURE() << "no child process " << i;
            break;
        }
        children.emplace_back(pid, fds[0]);
    }
    std::vector<ChildReport> reports;
    for (const auto& [pid, fd] : children) {
        ChildReport r;
        size_t got = 0;
        while (got < sizeof r) {
            const ssize_t n = ::read(fd, reinterpret_cast<char*>(&r) + got, sizeof r - got);
            if (n <= 0) break;
            got += size_t(n);
        }
        ::close(fd);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (got != sizeof r) {
            r = ChildReport();
            r.fail(qf::QfError(0, QStringLiteral("the child process ended without a report (status %1)").arg(status)));
        }
        reports.push_back(r);
    }
    return reports;
}

void expectNoFailures(const std::vector<ChildReport>& reports)
{
    for (size_t i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE(QStringLiteral("process %1").arg(i).toStdString());
        EXPECT_GT(reports[i].tries, 0);
        EXPECT_EQ(reports[i].failures, 0) << "of " << reports[i].tries << "; first: " << reports[i].firstError;
    }
}

class ConcurrencyTest : public ::testing::Test {
protected:
    static constexpr std::chrono::microseconds kPause{2500}; // readers and writers between their tries

    qftest::TempHome home;
    QString path = home.file(QStringLiteral("SHARED.MDB"));

    void SetUp() override
    {
        jet::Database made = jet::Database::create(path);
        made.createTable({QStringLiteral("T"),
                          {field("ID", jet::FieldType::Long, 0, true), field("WHO", jet::FieldType::Text, 10)},
                          {index(QStringLiteral("PK"), QStringLiteral("ID"), true)}});
    }

    ChildReport readUntil(Clock::time_point end) const
    {
        ChildReport r;
        return r.repeat(end, kPause, [&] {
            jet::Database db = jet::Database::open(path);
            countOf(db, QStringLiteral("ID > 0"));
        });
    }

    // Batches of rows, each in a transaction of a connection of its own, with IDs from `firstId` up.
    ChildReport writeUntil(Clock::time_point end, int firstId) const
    {
        constexpr int kBatch = 5;
        ChildReport r;
        return r.repeat(end, kPause, [&] {
            jet::Database db = jet::Database::open(path);
            jet::BeginTrans();
            for (int k = 0; k < kBatch; ++k)
                db.execute(QStringLiteral("INSERT INTO T (ID, WHO) VALUES (%1, 'w')").arg(firstId + r.committed + k), true);
            jet::CommitTrans();
            r.committed += kBatch;
        });
    }
};

} // namespace

TEST_F(ConcurrencyTest, TwoProcessesWriteTheSameFileAtOnce)
{
    constexpr int kRowsEach = 300;
    const auto script = [](int first, const char* who) {
        QByteArray lines;
        for (int id = first; id < first + kRowsEach; ++id)
            lines += QByteArray("INSERT INTO T (ID, WHO) VALUES (") + QByteArray::number(id) + ", '" + who + "')\n";
        return lines;
    };
    const QByteArray inputs[] = {script(1, "one"), script(1 + kRowsEach, "two")};
    qftest::RunResult results[2];
    {
        std::thread writers[2];
        for (int i = 0; i < 2; ++i)
            writers[i] = std::thread([&, i] {
                results[i] =
                    qftest::runProgram(qftest::qfdbPath(), {QStringLiteral("sql"), path, QStringLiteral("-")}, inputs[i], 120000);
            });
        for (std::thread& t : writers) t.join();
    }
    for (const qftest::RunResult& r : results) {
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QByteArray("1\n").repeated(kRowsEach)); // each statement wrote its row
    }
    jet::Database db = jet::Database::open(path, jet::OpenMode::ReadOnly);
    EXPECT_EQ(countOf(db, QStringLiteral("WHO = 'one'")), kRowsEach);
    EXPECT_EQ(countOf(db, QStringLiteral("WHO = 'two'")), kRowsEach);
    EXPECT_EQ(firstColumn(db, QStringLiteral("SELECT MAX(ID) FROM T")), QStringList{QString::number(2 * kRowsEach)});
}

// Every open is shared, so none may be refused, however the opens and closes of the others fall.
TEST_F(ConcurrencyTest, TwelveProcessesOpenAndCloseOneFileWithoutAFailedOpen)
{
    const Clock::time_point end = endOfRun();
    const auto reports = inProcesses(12, [&](int) {
        ChildReport r;
        return r.repeat(end, std::chrono::microseconds(250), [&] { jet::Database::open(path).close(); });
    });
    ASSERT_EQ(reports.size(), 12u);
    expectNoFailures(reports);
}

TEST_F(ConcurrencyTest, ReadersAndWritersInTransactionsLoseNothing)
{
    constexpr int kWriters = 2;
    constexpr int kReaders = 6;
    constexpr int kIdsEach = 10000000;
    const Clock::time_point end = endOfRun();
    const auto reports = inProcesses(kWriters + kReaders,
                                     [&](int i) { return i < kWriters ? writeUntil(end, 1 + i * kIdsEach) : readUntil(end); });
    ASSERT_EQ(reports.size(), size_t(kWriters + kReaders));
    expectNoFailures(reports);

    jet::Database db = jet::Database::open(path, jet::OpenMode::ReadOnly);
    long total = 0;
    for (int w = 0; w < kWriters; ++w) {
        SCOPED_TRACE(w);
        const int committed = reports[size_t(w)].committed;
        EXPECT_GT(committed, 0);
        const int first = 1 + w * kIdsEach;
        // Every committed row is there, in the IDs the writer gave them one after another.
        EXPECT_EQ(countOf(db, QStringLiteral("ID BETWEEN %1 AND %2").arg(first).arg(first + committed - 1)), committed);
        total += committed;
    }
    EXPECT_EQ(countOf(db, QStringLiteral("ID > 0")), total);
}
