// Kind detection over folder trees: the control files of the folder itself decide when it holds
// any; only a folder without one is looked into, ORBISET first, then DATAGRP beside it.
#include "load/detectkind.h"
#include "platform/files/paths.h"
#include "support/test_env.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class DetectKindTest : public ::testing::Test {
protected:
    qftest::TempHome home;

    // Makes the files (paths relative to the test's folder; a name ending in "/" is a folder).
    void Make(const QStringList& entries)
    {
        for (const QString& e : entries) {
            const QString path = home.file(e);
            if (e.endsWith(u'/')) {
                QDir().mkpath(path);
                continue;
            }
            QDir().mkpath(QFileInfo(path).path());
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
};

} // namespace

TEST_F(DetectKindTest, FolderTrees)
{
    const struct {
        const char* what;
        QStringList files;
        qint16 kind;
        const char* found;
    } cases[] = {
        {"nothing", {QStringLiteral("G/")}, 0, ""},
        {"a capture group", {QStringLiteral("G/DATAGRP.MDB")}, 1, "DATAGRP.MDB"},
        {"COLD and a disc queue", {QStringLiteral("G/COLDGRP.DAT"), QStringLiteral("G/CDSTAMP.MDB")}, 2, "CDSTAMP.MDB"},
        {"capture and external", {QStringLiteral("G/DATAGRP.MDB"), QStringLiteral("G/DATAGRP.EXT")}, 11, "DATAGRP.EXT"},
        {"COLD and capture", {QStringLiteral("G/COLDGRP.DAT"), QStringLiteral("G/DATAGRP.MDB")}, 5, "DATAGRP.MDB"},
        {"COLD and external", {QStringLiteral("G/COLDGRP.DAT"), QStringLiteral("G/DATAGRP.EXT")}, 14, "DATAGRP.EXT"},
        {"all three",
         {QStringLiteral("G/COLDGRP.DAT"), QStringLiteral("G/DATAGRP.MDB"), QStringLiteral("G/DATAGRP.EXT")},
         15,
         "DATAGRP.EXT"},
        {"only the DATAGRP sub-folder", {QStringLiteral("G/DATAGRP/DATAGRP.MDB")}, 1, "DATAGRP/DATAGRP.MDB"},
        {"a disc queue in ORBISET", {QStringLiteral("G/ORBISET/CDSTAMP.MDB")}, 2, "ORBISET/CDSTAMP.MDB"},
        // One capture group at two levels is one capture group, never a disc queue.
        {"DATAGRP.MDB at both levels",
         {QStringLiteral("G/DATAGRP.MDB"), QStringLiteral("G/DATAGRP/DATAGRP.MDB")},
         1,
         "DATAGRP.MDB"},
        {"COLD here, capture below",
         {QStringLiteral("G/COLDGRP.DAT"), QStringLiteral("G/DATAGRP/DATAGRP.MDB")},
         4,
         "COLDGRP.DAT"},
        // DATAGRP is looked for beside an ORBISET folder without a queue, not inside it.
        {"ORBISET without a queue, DATAGRP beside it",
         {QStringLiteral("G/ORBISET/"), QStringLiteral("G/DATAGRP/DATAGRP.MDB")},
         1,
         "DATAGRP/DATAGRP.MDB"},
        {"DATAGRP inside ORBISET", {QStringLiteral("G/ORBISET/DATAGRP/DATAGRP.MDB")}, 0, ""},
        {"names in lower case", {QStringLiteral("G/datagrp.mdb"), QStringLiteral("G/Datagrp.Ext")}, 11, "DATAGRP.EXT"},
        {"a hidden file", {QStringLiteral("G/.DATAGRP.MDB")}, 0, ""},
        {"a folder of a control file's name", {QStringLiteral("G/DATAGRP.MDB/")}, 0, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString root = QStringLiteral("T%1").arg(++n);
        QStringList files;
        for (const QString& f : c.files) files << root + u'/' + f;
        Make(files);
        const QString folder = home.file(root + QStringLiteral("/G"));
        for (const QString& given : {folder, folder + u'/'}) {
            qint16 kind = -1;
            const QString path = qf::DetectDataGroupKind(given, kind);
            EXPECT_EQ(kind, c.kind);
            EXPECT_EQ(path, *c.found ? folder + u'/' + QLatin1String(c.found) : QString());
        }
    }
}

TEST_F(DetectKindTest, WindowsPathsAndDrivesAreResolved)
{
    Make({QStringLiteral("CD/DATAGRP/datagrp.mdb")});
    qf::SetDriveMount(u'E', home.file(QStringLiteral("CD")));
    qint16 kind = 0;
    EXPECT_EQ(qf::DetectDataGroupKind(QStringLiteral("E:\\"), kind), QStringLiteral("E:\\DATAGRP\\DATAGRP.MDB"));
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(qf::DetectDataGroupKind(QStringLiteral("F:\\"), kind), QString()); // a drive without a folder
    EXPECT_EQ(kind, 0);
    qf::ClearDriveMounts();
}
