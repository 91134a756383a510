// Tagging and the migration writer on the migration source: the forms values travel in, the
// project found or added in the data group, counters, size limit, Stop, stale files, failures,
// and the round trip through the capture loader into a fresh central folder.
#include "migration_support.h"
#include "platform/files/paths.h"
#include "support/test_env.h"
#include <QFile>

using namespace migrationtest;
using qf::ui::vbCancel;
using qf::ui::vbNo;
using qf::ui::vbOK;
using qf::ui::vbYes;

namespace {

// Checks the size and name helpers on their own, then tagging, then a whole migration whose result
// is loaded into a fresh central folder and compared with the source. A run takes its documents
// from the MIGRATEDB rows that tagging writes, so tagging comes first. The fixture tests share the
// project, request and progress that SetUp prepares. Answers to prompts are queued before the call
// that shows them, and the texts are compared afterwards. Bytes yields "<missing>" for a file it
// cannot open, so a page absent on one side shows up as a difference.
QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(MigrationNumbers, SizeInMegabytesAndImageNames)
{
    // Exact halves go to the even neighbour: 1572864 bytes are 1.5 MB and give 2, 2621440 are 2.5
    // MB and also give 2, 3670016 are 3.5 MB and give 4. One byte short of a megabyte gives 1, so
    // the value is rounded, not cut.
    const struct {
        float bytes;
        qint64 mb;
    } sizes[] = {{1572864.0f, 2}, {2621440.0f, 2}, {0.0f, 0}, {3670016.0f, 4}, {1048575.0f, 1}};
    for (const auto& s : sizes) EXPECT_EQ(qf::SizeInMB(s.bytes), s.mb) << s.bytes;
    // Names are padded with zeros to eight digits. A longer number keeps its last eight, so
    // 123456789 becomes 23456789.
    const struct {
        qint32 number;
        const char* name;
    } names[] = {{42, "00000042"}, {1000, "00001000"}, {99999999, "99999999"}, {123456789, "23456789"}};
    for (const auto& n : names) EXPECT_EQ(qf::ImageName(n.number).toStdString(), n.name);
}

TEST_F(MigrationTest, TaggingWritesStoredValuesInTheLoadersForms)
{
    Tag({1});
    // Page names stand end to end in IMAGELIST without extension or separator, eight characters
    // each: ABCDE001ABCDE002 is two pages.
    EXPECT_EQ(TagRows(QStringLiteral("SELECT PROJNAME, PROJID, IFIELD1, IFIELD2, IFIELD3, IFIELD4, INDEXID, TYPE, DATAGROUP, "
                                     "IMAGELIST, MIGRATED FROM MIGRATEDB")),
              QStringList{"SOURCE|1|ALPHA O'NEIL|03/07/1999|YES|0.125|1|-1|AB120001|ABCDE001ABCDE002|False"});
    // The 300 characters must come back whole, past the 255 that a Jet text field can hold.
    EXPECT_EQ(TagRows(QStringLiteral("SELECT IFIELD5, IFIELD6 FROM MIGRATEDB")), QStringList{QString(300, 'M') + "|"});

    // The same document again: No passes it over, Yes adds a second row, Cancel stops the batch.
    prompts.answer(vbNo).answer(vbYes).answer(vbCancel);
    // The result tells the caller whether to go on with the batch, so passing a duplicate over
    // still returns true.
    EXPECT_TRUE(qf::TagDocumentForMigration(1));
    EXPECT_TRUE(qf::TagDocumentForMigration(1));
    EXPECT_FALSE(qf::TagDocumentForMigration(1));
    EXPECT_EQ(prompts.messageTexts()[0],
              QStringLiteral("The selected document may already exist in the migration database.  "
                             "Are you sure you wish to add document ID 1?"));
    // One row comes from Tag above and one from the Yes answer.
    EXPECT_EQ(TagRows(QStringLiteral("SELECT INDEXID FROM MIGRATEDB")).size(), 2);

    // Only image documents are tagged; an unknown id stops the batch.
    qffixture::AddDocuments(source.project, {{9, 1, {}, QStringLiteral("EXTG0042"), 4}});
    prompts.reset();
    // Answers are used in order: Yes and No for the two calls with document 9, then one OK for
    // each of the two messages about document 77.
    prompts.answer(vbYes).answer(vbNo).answer(vbOK).answer(vbOK); // the loader warns first
    // Yes lets the batch go on but does not tag the document: the row count at the end is still 2.
    EXPECT_TRUE(qf::TagDocumentForMigration(9));
    EXPECT_FALSE(qf::TagDocumentForMigration(9));
    EXPECT_FALSE(qf::TagDocumentForMigration(77));
    ASSERT_EQ(prompts.messageTexts().size(), 4);
    EXPECT_EQ(prompts.messageTexts()[2], QStringLiteral("Unable to locate Document ID 77 in the index database."));
    EXPECT_EQ(prompts.messageTexts()[0],
              QStringLiteral("The document type for document ID 9 is not capable of being migrated "
                             "into a data group.  Continue with migration?"));
    EXPECT_EQ(prompts.messageTexts()[3], QStringLiteral("Unable to load document 77"));
    EXPECT_EQ(TagRows(QStringLiteral("SELECT INDEXID FROM MIGRATEDB")).size(), 2);
}

TEST_F(MigrationTest, MigratedGroupLoadsBackWithEveryValueAndPage)
{
    Tag({1, 2, 3, 4});
    const qf::MigrationOutcome outcome = qf::MigrateToDataGroup(request, progress);
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.migrated, 4);
    EXPECT_TRUE(prompts.messageTexts().isEmpty());
    // SetUp asks for RemoveFromMigDB, so each migrated document loses its tag row.
    EXPECT_TRUE(TagRows(QStringLiteral("SELECT INDEXID FROM MIGRATEDB")).isEmpty());
    EXPECT_EQ(progress.captions.first(), QStringLiteral("Adding Project to Data Group..."));
    EXPECT_EQ(progress.captions.last(), QStringLiteral("Migrating Doc 4 of 4"));

    const QString central = home.file(QStringLiteral("FRESH")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(central));
    ASSERT_TRUE(qf::db::CreateSystemDB(central, QStringLiteral("SECRET"), false));
    const qftest::RunResult r = qftest::runProgram(
        qftest::qfdbPath(),
        {QStringLiteral("load"), target + QStringLiteral("DATAGRP.MDB"), QStringLiteral("--central"), central});
    ASSERT_EQ(r.exitCode, 0) << r.out.constData() << r.err.constData();

    // The loader picks the project number in the fresh folder. It is read back here because it is
    // part of the INDX and PAGE file names.
    const QStringList project = RowsOf(central + QStringLiteral("ZRBSYS.MDB"),
                                       QStringLiteral("SELECT PROJID FROM PROJECTSETUP WHERE PROJNAME = 'MIGRATED'"));
    ASSERT_EQ(project.size(), 1);
    const QStringList dgPath =
        RowsOf(central + QStringLiteral("ZRBSYS.MDB"), QStringLiteral("SELECT DGPATH FROM DGINFO WHERE DGNAME = 'MG120007'"));
    ASSERT_EQ(dgPath.size(), 1);
    jet::Database before = jet::Database::open(qf::gCentralDbPath + QStringLiteral("INDX1.MDB"), jet::OpenMode::ReadOnly);
    jet::Database loaded =
        jet::Database::open(central + QStringLiteral("INDX") + project[0] + QStringLiteral(".MDB"), jet::OpenMode::ReadOnly);
    jet::Database loadedPages =
        jet::Database::open(central + QStringLiteral("PAGE") + project[0] + QStringLiteral(".MDB"), jet::OpenMode::ReadOnly);
    QStringList ids;
    // Loaded documents may lie in any of ten index tables, so each is kept as "table:id", for
    // example "1:3". The table number also selects the matching PAGE table below.
    for (int t = 1; t <= 10; ++t)
        for (jet::Recordset rs = loaded.openSnapshot(QStringLiteral("SELECT INDEXID FROM INDEX%1").arg(t)); !rs.eof();
             rs.moveNext())
            ids << QStringLiteral("%1:%2").arg(t).arg(rs.field(0).toInteger());
    ASSERT_EQ(ids.size(), 4);
    const QString groupFolder = qf::ResolvePath(dgPath[0] + QStringLiteral("MG120007\\IMG1\\")).value_or(QString());
    int doc = 0;
    for (const QString& entry : ids) {
        ++doc;
        SCOPED_TRACE(doc);
        const QStringList parts = entry.split(u':');
        jet::Recordset back =
            loaded.openSnapshot(QStringLiteral("SELECT * FROM INDEX%1 WHERE INDEXID = %2").arg(parts[0], parts[1]));
        jet::Recordset original = before.openSnapshot(QStringLiteral("SELECT * FROM INDEX1 WHERE INDEXID = %1").arg(doc));
        EXPECT_EQ(back.field(QStringLiteral("TYPE")).toInteger(), -1);
        for (int k = 1; k <= 5; ++k) {
            const jet::Value a = original.field(QStringLiteral("IFIELD%1").arg(k));
            const jet::Value b = back.field(QStringLiteral("IFIELD%1").arg(k));
            // The values travelled as text, so the kind is checked too: a date that came back as
            // text would fail here.
            EXPECT_EQ(a.kind(), b.kind()) << k;
            EXPECT_TRUE(a == b) << k << ": " << a.toString().toStdString() << " came back as " << b.toString().toStdString();
        }
        jet::Recordset pages =
            loadedPages.openSnapshot(QStringLiteral("SELECT IMAGELIST FROM PAGE%1 WHERE INDEXID = %2").arg(parts[0], parts[1]));
        ASSERT_FALSE(pages.noRows());
        const QString list = pages.field(0).toString();
        const QStringList& files = source.pageFiles[doc];
        // The loop below cuts the list into pieces of eight characters, so its length must fit
        // first.
        ASSERT_EQ(list.size(), files.size() * 8) << list.toStdString();
        for (int p = 0; p < files.size(); ++p) {
            const QString name = list.mid(p * 8, 8);
            // The first five digits of an image name are its folder, so image 00000001 lies in
            // 00000.
            EXPECT_EQ(Bytes(groupFolder + name.left(5) + u'/' + name + QStringLiteral(".TIF")), Bytes(files[p]))
                << name.toStdString();
        }
    }
}

} // namespace
