// The migration writer's paths beside the round trip: counters continued in a known project, the
// project number of a new one, the size limit, Stop, stale files, image numbers running out, a
// missing page, nothing to migrate, and the capture set-up defaults.
#include "datagroups/capturesetup.h"
#include "migration_support.h"
#include <QFile>
#include <sqlite3.h>

using namespace migrationtest;
using qf::ui::vbOK;

namespace {

// Brings the data group, the request or the progress into a special state, runs the migration and
// reads back the rows, files and messages it leaves. Group states are written straight into
// DATAGRP.MDB, and that connection is closed before the run uses the same file. The capture set-up
// tests call AddProjectToCaptureSetup directly and compare the rows of its tables. Bytes yields
// "<missing>" for a file it cannot open, so an absent copy differs from its source page.
QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST_F(MigrationTest, AKnownProjectContinuesItsCounters)
{
    // The first run adds the project and its INDEXDB1 table, and stores document 2 with its single
    // page as document 1, image 1.
    Tag({2});
    ASSERT_TRUE(qf::MigrateToDataGroup(request, progress).completed);
    jet::Database group = jet::Database::open(target + QStringLiteral("DATAGRP.MDB"));
    // Three different values, so that each counter can be followed by itself. Document 1 has two
    // pages: LASTINDEX goes from 10 to 11, LASTIMAGE from 20 to 22 and IMAGECOUNT from 5 to 7.
    group.execute(QStringLiteral("UPDATE PROJECTSETUP SET LASTINDEX = 10, LASTIMAGE = 20, IMAGECOUNT = 5"), true);
    group.close();
    Tag({1});
    request.DGProjName = QStringLiteral("migrated"); // found whatever its letter case
    // The first run did show the caption for adding a project, so its captions must go before the
    // check below.
    progress.captions.clear();
    ASSERT_TRUE(qf::MigrateToDataGroup(request, progress).completed);
    EXPECT_FALSE(progress.captions.contains(QStringLiteral("Adding Project to Data Group...")));
    // A single row also shows that no second project was added and that the stored name kept its
    // capitals.
    EXPECT_EQ(GroupRows(QStringLiteral("SELECT PROJNAME, PROJID, LASTINDEX, LASTIMAGE, IMAGECOUNT FROM PROJECTSETUP")),
              QStringList{"MIGRATED|1|11|22|7"});
    // The new document takes LASTINDEX + 1 and its pages LASTIMAGE + 1 and + 2, listed in page
    // order.
    EXPECT_EQ(GroupRows(QStringLiteral("SELECT IDNUM, IMAGELIST FROM INDEXDB1 ORDER BY IDNUM")),
              (QStringList{"1|00000001", "11|0000002100000022"}));
    EXPECT_EQ(Bytes(GroupFolder() + QStringLiteral("IMG1/00000/00000021.TIF")), Bytes(source.pageFiles[1][0]));
}

TEST_F(MigrationTest, ANewProjectTakesTheNextNumberAndItsRows)
{
    // Two projects of the group written as a capture product would: only their numbers matter here.
    jet::Database g = jet::Database::open(target + QStringLiteral("DATAGRP.MDB"));
    jet::Recordset rs = g.openAppendOnly(QStringLiteral("SELECT TOP 1 * FROM PROJECTSETUP"));
    // Numbers 1 and 3 leave a gap. The 4 expected below is the highest number plus one, not the
    // free 2 and not the row count plus one, which would be 3.
    for (int id : {1, 3}) {
        rs.addNew();
        // Gives each column a filler of its type. PROJID and PROJNAME are columns too, so their
        // real values have to be set after this loop.
        for (const jet::FieldDef& f : g.fields(QStringLiteral("PROJECTSETUP")))
            rs.setField(f.name,
                        f.type == jet::FieldType::Text || f.type == jet::FieldType::Memo ? jet::Value::text(QStringLiteral("P"))
                            : f.type == jet::FieldType::Boolean                          ? jet::Value::boolean(false)
                                                                                         : jet::Value::integer(0));
        rs.setField(QStringLiteral("PROJID"), jet::Value::integer(id));
        rs.setField(QStringLiteral("PROJNAME"), jet::Value::text(QStringLiteral("OTHER%1").arg(id)));
        rs.update();
    }
    rs.close();
    g.close();
    Tag({2});
    ASSERT_TRUE(qf::MigrateToDataGroup(request, progress).completed);
    // The row takes its values from two sides: MG12 and 600 match the request's ClientID and
    // MaxSizeMB, while the ID columns describe the fields of the source project.
    EXPECT_EQ(GroupRows(QStringLiteral("SELECT PROJID, DEPTID, MAXDGSIZE, IDNAME2, IDTYPE2, IDINDEXED2, IDINDEXED5, "
                                       "IDINDEXED6, AUTOFILL6 FROM PROJECTSETUP WHERE PROJNAME = 'MIGRATED'")),
              QStringList{"4|MG12|600|FILED|8|True|False|False|True"});
    // Read as six columns: fields 2, 3 and 4 have a format, while fields 1, 5 and 6 have an empty
    // one.
    EXPECT_EQ(GroupRows(QStringLiteral("SELECT FIELDFORMAT1, FIELDFORMAT2, FIELDFORMAT3, FIELDFORMAT4, FIELDFORMAT5, "
                                       "FIELDFORMAT6 FROM LIMITSETUP WHERE PROJNAME = 'MIGRATED'")),
              QStringList{"|mm/dd/yyyy|Yes/No|General Number||"});
    // The project number is part of the table name and of the image folder. Document and image
    // numbers start at 1 in a new project, even though the group already holds others.
    EXPECT_EQ(GroupRows(QStringLiteral("SELECT IDNUM FROM INDEXDB4")), QStringList{"1"});
    EXPECT_TRUE(QFile::exists(GroupFolder() + QStringLiteral("IMG4/00000/00000001.TIF")));
}

TEST_F(MigrationTest, ProjectWithoutItsIndexTableGetsItFirst)
{
    Tag({2});
    ASSERT_TRUE(qf::MigrateToDataGroup(request, progress).completed);
    jet::Database group = jet::Database::open(target + QStringLiteral("DATAGRP.MDB"), jet::OpenMode::Exclusive);
    // The PROJECTSETUP row stays, so the next run finds the project but not its table.
    group.dropTable(QStringLiteral("INDEXDB1"));
    group.close();
    Tag({4});
    EXPECT_TRUE(qf::MigrateToDataGroup(request, progress).completed);
    // The counters are kept in PROJECTSETUP and survive the drop. Numbering therefore goes on at
    // 2, although the new table is empty.
    EXPECT_EQ(GroupRows(QStringLiteral("SELECT IDNUM, IMAGELIST FROM INDEXDB1")), QStringList{"2|00000002"});
}

TEST_F(MigrationTest, SizeLimitIsCheckedBeforeEachDocument)
{
    // The run stops once the rounded size reaches the limit: 2 against 2 stops, 2 against 3 goes
    // on. A limit of 0 does not mean unlimited, since an empty group already reaches it.
    const struct {
        double bytes;
        qint32 limit;
        int migrated;
        QString message;
    } cases[] = {
        {1572864, 2, 0, "The maximum data group size of 2 has been exceeded."}, // 1.5 MB rounds to 2
        {2621440, 3, 1, {}},                                                    // 2.5 MB rounds to 2
        {0, 0, 0, "The maximum data group size of 0 has been exceeded."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        jet::Database group = jet::Database::open(target + QStringLiteral("DATAGRP.MDB"));
        // The format 'f' with no decimals writes plain digits, such as 1572864, with no exponent
        // in the SQL text.
        group.execute(QStringLiteral("UPDATE DATAGROUPINFO SET DGSIZE = %1").arg(c.bytes, 0, 'f', 0), true);
        group.close();
        jet::Database tags = jet::Database::open(qf::ProgramFile(QStringLiteral("MIGRATDB.MDB")));
        // A case that was stopped leaves document 2 tagged. Without this, the next Tag would meet
        // the duplicate prompt with no answer queued.
        tags.execute(QStringLiteral("DELETE FROM MIGRATEDB"), true);
        tags.close();
        Tag({2});
        prompts.reset();
        // An answer is queued only where a message is expected.
        if (!c.message.isEmpty()) prompts.answer(vbOK);
        request.MaxSizeMB = c.limit;
        const qf::MigrationOutcome outcome = qf::MigrateToDataGroup(request, progress);
        EXPECT_EQ(outcome.migrated, c.migrated);
        EXPECT_EQ(outcome.completed, c.migrated == 1);
        EXPECT_EQ(prompts.messageTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

TEST_F(MigrationTest, StopEndsTheRunBeforeTheNextDocument)
{
    Tag({1, 2, 3});
    // LetEventsRun counts first and then asks this function, so its second call sets the stop. By
    // then one document has been migrated, and the stop stays set for the rest of the run.
    progress.stopWhen = [](const RecordingProgress& p) { return p.eventRuns == 2; };
    const qf::MigrationOutcome outcome = qf::MigrateToDataGroup(request, progress);
    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(outcome.migrated, 1);
    // Selected counts the documents the run set out to migrate, not those it reached.
    EXPECT_EQ(outcome.selected, 3);
    // Documents that were not reached keep their tags, so a later run can take them.
    EXPECT_EQ(TagRows(QStringLiteral("SELECT INDEXID FROM MIGRATEDB ORDER BY INDEXID")), (QStringList{"2", "3"}));
    EXPECT_EQ(GroupRows(QStringLiteral("SELECT IDNUM FROM INDEXDB1")), QStringList{"1"});
}

TEST_F(MigrationTest, AStaleFileAtTheImageNameIsReplaced)
{
    // This is the exact place of the first image of project 1: the group folder is client ID plus
    // number, MG12 and 0007, and image 00000001 belongs in 00000.
    ASSERT_TRUE(QDir().mkpath(GroupFolder() + QStringLiteral("IMG1/00000")));
    QFile stale(GroupFolder() + QStringLiteral("IMG1/00000/00000001.TIF"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("left by a stopped run");
    stale.close();
    Tag({2});
    ASSERT_TRUE(qf::MigrateToDataGroup(request, progress).completed);
    EXPECT_EQ(Bytes(stale.fileName()), Bytes(source.pageFiles[2][0]));
    // DGSIZE is counted in bytes and equals the new page alone, so the replaced file adds nothing
    // to it.
    EXPECT_EQ(GroupRows(QStringLiteral("SELECT DGSIZE FROM DATAGROUPINFO")),
              QStringList{QString::number(QFileInfo(source.pageFiles[2][0]).size())});
}

TEST_F(MigrationTest, FailuresStopTheRunAndLeaveTheirTags)
{
    // A missing page: the locator's message, then the writer's; nothing of the document is kept.
    Tag({5});
    prompts.answer(vbOK).answer(vbOK);
    qf::MigrationOutcome outcome = qf::MigrateToDataGroup(request, progress);
    EXPECT_FALSE(outcome.completed);
    ASSERT_EQ(prompts.messageTexts().size(), 2);
    EXPECT_TRUE(prompts.messageTexts()[0].startsWith(QStringLiteral("Unable to locate image:\n")));
    EXPECT_EQ(prompts.messageTexts()[1], QStringLiteral("Unable to locate image ZZZZZ001.TIF in data group AB120001."));
    // The tag stays, unmarked, although the request has RemoveFromMigDB set: removal depends on
    // the document having been migrated.
    EXPECT_EQ(TagRows(QStringLiteral("SELECT INDEXID, MIGRATED FROM MIGRATEDB")), QStringList{"5|False"});

    // Image numbers run out: the run stops before the document.
    jet::Database group = jet::Database::open(target + QStringLiteral("DATAGRP.MDB"));
    // The failed run has already added the project, so there is a row to update. 99999999 is the
    // last number of eight digits; the next one would be shortened by ImageName to 00000000.
    group.execute(QStringLiteral("UPDATE PROJECTSETUP SET LASTIMAGE = 99999999"), true);
    group.close();
    Tag({2});
    prompts.reset();
    prompts.answer(vbOK);
    request.RemoveFromMigDB = false;
    outcome = qf::MigrateToDataGroup(request, progress);
    // Document 5 is still tagged as well, yet this is the only message: the run ends before it
    // looks for the missing page.
    EXPECT_EQ(prompts.messageTexts(), QStringList{"The data group has no image numbers left."});
    EXPECT_EQ(outcome.migrated, 0);
    // The empty table covers both runs: the document with the missing page left no index row
    // either.
    EXPECT_TRUE(GroupRows(QStringLiteral("SELECT IDNUM FROM INDEXDB1")).isEmpty());
}

TEST_F(MigrationTest, NothingToMigrateChangesNoDatabase)
{
    Tag({2});
    request.RemoveFromMigDB = false;
    ASSERT_TRUE(qf::MigrateToDataGroup(request, progress).completed);
    // Without removal the row is kept and marked. That mark is why the next run selects nothing.
    EXPECT_EQ(TagRows(QStringLiteral("SELECT INDEXID, MIGRATED FROM MIGRATEDB")), QStringList{"2|True"});
    prompts.answer(vbOK);
    const qf::MigrationOutcome again = qf::MigrateToDataGroup(request, progress);
    EXPECT_EQ(again.selected, 0);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"There are no documents in this project to migrate."});
    // Rows already migrated are taken again when asked: new numbers, nothing replaced.
    request.ReUseProcessed = true;
    EXPECT_TRUE(qf::MigrateToDataGroup(request, progress).completed);
    EXPECT_EQ(GroupRows(QStringLiteral("SELECT IDNUM, IMAGELIST FROM INDEXDB1 ORDER BY IDNUM")),
              (QStringList{"1|00000001", "2|00000002"}));
}

// Adds one summary text per set-up table, so that a test can compare the state of all of them at
// once.
class CaptureSetupTest : public MigrationTest {
protected:
    // The rows of each set-up table as "DEPTID/PROJNAME".
    QStringList SetupRows()
    {
        // An entry reads like "ZONESETUP=MG12|PA", with further rows after a comma, and a table
        // without rows ends at the equals sign. Entries follow the order of kCaptureSetupTables,
        // and the next test relies on that for its indexes.
        QStringList rows;
        for (const char* table : qf::kCaptureSetupTables)
            rows << QLatin1String(table) + u'=' +
                    GroupRows(
                        QStringLiteral("SELECT DEPTID, PROJNAME FROM %1 ORDER BY DEPTID, PROJNAME").arg(QLatin1String(table)))
                        .join(u',');
        return rows;
    }
};

TEST_F(CaptureSetupTest, DefaultsReplaceOnlyTheProjectsOwnRows)
{
    jet::Database db = jet::Database::open(target + QStringLiteral("DATAGRP.MDB"));
    // As a pattern, "P*" would match PA as well. PA is added twice to show that the second call
    // replaces the first row instead of doubling it.
    for (const QString& name : {QStringLiteral("P*"), QStringLiteral("PA"), QStringLiteral("PA")})
        ASSERT_TRUE(qf::AddProjectToCaptureSetup(db, name, QStringLiteral("MG12")));
    // The same project name under another DEPTID is a separate row and must not displace the one
    // of MG12.
    ASSERT_TRUE(qf::AddProjectToCaptureSetup(db, QStringLiteral("PA"), QStringLiteral("ZZ99")));
    // Added again after PA: if the name were matched as a pattern, this call would also delete
    // MG12|PA.
    ASSERT_TRUE(qf::AddProjectToCaptureSetup(db, QStringLiteral("P*"), QStringLiteral("MG12")));
    db.close();
    // Five calls leave three rows per table, because the second PA and the second P* each replaced
    // their predecessor.
    for (const QString& rows : SetupRows())
        EXPECT_TRUE(rows.endsWith(QStringLiteral("=MG12|P*,MG12|PA,ZZ99|PA"))) << rows.toStdString();
    // Two rows, one for each DEPTID that has the project PA.
    EXPECT_EQ(GroupRows(QStringLiteral("SELECT ITPROCESS, ITUSE, ITWHITEAMOUNT FROM IMAGETOOLSSETUP WHERE PROJNAME = 'PA'")),
              (QStringList{"0|0|0", "0|0|0"}));
    // The text defaults are empty, the flag is False and the number 0, which joins to "||False|0".
    EXPECT_EQ(
        GroupRows(QStringLiteral("SELECT DEFVALUE1, DEFVALUE25, OVERWRITE7, AUTOINCVAL3 FROM AUTOICSETUP WHERE DEPTID = 'ZZ99'")),
        QStringList{"||False|0"});
    EXPECT_EQ(GroupRows(QStringLiteral("SELECT AUTOMARKVAL, SCANDUPLEX FROM SCANSETUP WHERE DEPTID = 'ZZ99'")),
              QStringList{"|False"});
}

TEST_F(CaptureSetupTest, AnInsertThatAddsNoRowStops)
{
    jet::Database db = jet::Database::open(target + QStringLiteral("DATAGRP.MDB"));
    // Fills every table first, so that the state after the refused insert can be told from one
    // that never had rows.
    ASSERT_TRUE(qf::AddProjectToCaptureSetup(db, QStringLiteral("PA"), QStringLiteral("MG12")));
    db.close();
    // A trigger of the file refuses AUTOICSETUP rows without an error, so the insert adds none.
    sqlite3* raw = nullptr;
    // The database file is in SQLite format despite its extension, so the trigger can be added
    // through the plain SQLite interface.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(target + QStringLiteral("DATAGRP.MDB")).constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TRIGGER refuse BEFORE INSERT ON AUTOICSETUP BEGIN SELECT RAISE(IGNORE); END;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    db = jet::Database::open(target + QStringLiteral("DATAGRP.MDB"));
    prompts.answer(vbOK);
    EXPECT_FALSE(qf::AddProjectToCaptureSetup(db, QStringLiteral("PA"), QStringLiteral("MG12")));
    db.close();
    EXPECT_EQ(prompts.messageTexts(), QStringList{"There was an error adding the project to the AutoIC Setup Database."});
    const QStringList rows = SetupRows();
    EXPECT_EQ(rows[0], QStringLiteral("ZONESETUP=MG12|PA"));
    // The project's earlier row is gone too: it was deleted before the insert that then added
    // nothing.
    EXPECT_EQ(rows[1], QStringLiteral("AUTOICSETUP="));
    // The other six tables hold exactly one row. The equals sign directly before MG12 rules out a
    // second row ahead of it.
    for (int t = 2; t < 8; ++t) EXPECT_TRUE(rows[t].endsWith(QStringLiteral("=MG12|PA"))) << rows[t].toStdString();
}

} // namespace

namespace {

TEST_F(MigrationTest, MigratedDocumentsLeaveTheCentralProjectWhenAsked)
{
    Tag({2, 3});
    request.RemoveFromCentral = true;
    ASSERT_TRUE(qf::MigrateToDataGroup(request, progress).completed);
    const QString index = qf::gCentralDbPath + QStringLiteral("INDX1.MDB");
    // The index rows and the page rows of documents 2 and 3 go together; the untagged documents
    // stay in both databases.
    EXPECT_EQ(RowsOf(index, QStringLiteral("SELECT INDEXID FROM INDEX1 ORDER BY INDEXID")), (QStringList{"1", "4", "5"}));
    EXPECT_EQ(
        RowsOf(qf::gCentralDbPath + QStringLiteral("PAGE1.MDB"), QStringLiteral("SELECT INDEXID FROM PAGE1 ORDER BY INDEXID")),
        (QStringList{"1", "4", "5"}));
    // The group numbers its documents itself: central documents 2 and 3 become 1 and 2.
    EXPECT_EQ(GroupRows(QStringLiteral("SELECT IDNUM FROM INDEXDB1 ORDER BY IDNUM")), (QStringList{"1", "2"}));
}

} // namespace
