// The single-instance lock, held by a second process (this test program run again with a filter
// that selects only the holder below) while this one tries to take it.
#include "app/instance.h"
#include "support/test_env.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

namespace {

const char* const kHolderSwitch = "QF_TEST_HOLD_INSTANCE_LOCK";

// Not a test of its own: run by the tests below in a second process, it takes the lock, says so
// on its output and keeps the lock until its input is closed.
TEST(InstanceLockHolder, HoldsTheLockUntilItsInputCloses)
{
    if (!qEnvironmentVariableIsSet(kHolderSwitch)) GTEST_SKIP() << "runs only as the second process of InstanceLock";
    ASSERT_TRUE(qf::AcquireInstanceLock());
    std::printf("LOCKED\n");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {}
}

// The second process, holding the lock of the program folder that QUILLFILE_HOME names.
class Holder {
public:
    Holder()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kHolderSwitch, "1");
        process_.setProcessEnvironment(env);
        process_.start(QCoreApplication::applicationFilePath(),
                       {"--gtest_filter=InstanceLockHolder.HoldsTheLockUntilItsInputCloses"});
    }
    ~Holder() { stop(); }

    // True once the holder has reported the lock taken.
    bool waitUntilLocked()
    {
        QByteArray out;
        while (!out.contains("LOCKED\n")) {
            if (!process_.waitForReadyRead(20000)) return false;
            out += process_.readAllStandardOutput();
        }
        return true;
    }

    void stop()
    {
        if (process_.state() == QProcess::NotRunning) return;
        process_.closeWriteChannel();
        if (!process_.waitForFinished(20000)) process_.kill();
        process_.waitForFinished(5000);
    }

private:
    QProcess process_;
};

class InstanceLock : public ::testing::Test {
protected:
    QTemporaryDir runtime; // the user's runtime folder, for the case the program folder cannot hold the lock
    QByteArray previousRuntime = qgetenv("XDG_RUNTIME_DIR");
    qftest::TempHome home;

    InstanceLock()
    {
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        qf::ReleaseInstanceLock();
    }
    ~InstanceLock() override
    {
        qf::ReleaseInstanceLock();
        qputenv("XDG_RUNTIME_DIR", previousRuntime);
    }
};

TEST_F(InstanceLock, ASecondProgramOfTheSameFolderIsRefusedUntilTheFirstEnds)
{
    struct Case {
        const char* what;
        bool folderCannotHoldTheLock;
    };
    const Case cases[] = {{"lock in the program folder", false}, {"lock in the runtime folder", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qftest::TempHome folder;
        // A folder standing where the lock file would be: the program folder cannot hold it.
        if (c.folderCannotHoldTheLock) {
            ASSERT_TRUE(QDir(folder.path()).mkdir("QUILLFILE.LCK"));
        }

        Holder holder;
        ASSERT_TRUE(holder.waitUntilLocked());
        const QStringList runtimeLocks = QDir(runtime.path()).entryList({"quillfile-*.lck"}, QDir::Files);
        EXPECT_EQ(runtimeLocks.size(), c.folderCannotHoldTheLock ? 1 : 0);
        EXPECT_EQ(QFileInfo(folder.file("QUILLFILE.LCK")).isFile(), !c.folderCannotHoldTheLock);
        EXPECT_FALSE(qf::AcquireInstanceLock());
        {
            qftest::TempHome otherFolder; // another program folder is not affected
            EXPECT_TRUE(qf::AcquireInstanceLock());
            qf::ReleaseInstanceLock();
        }
        EXPECT_FALSE(qf::AcquireInstanceLock());
        holder.stop();
        EXPECT_TRUE(qf::AcquireInstanceLock());
        EXPECT_TRUE(qf::AcquireInstanceLock()) << "taking it again in the same process";
        qf::ReleaseInstanceLock();
    }
}

TEST(InstanceMessage, NamesTheProduct)
{
    EXPECT_EQ(qf::AlreadyRunningMessage("Quillfile"), "Quillfile is already running on this computer.");
}

} // namespace
