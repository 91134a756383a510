// CreateNewDB and the one sequence of schema steps: an existing file refused and left as it was,
// the format the caller chooses, creation errors, and Abort, Ignore and a failed exclusive open.
#include "db/creation.h"
#include "db/creators.h"
#include "db/db_support.h"
#include <gtest/gtest.h>

namespace {

using namespace dbtest;
namespace db = qf::db;
using qf::ui::vbAbort;
using qf::ui::vbIgnore;
using qf::ui::vbOK;

// Runs the functions that create database files against a fresh central folder, with scripted
// answers standing in for the message boxes. A test queues its answers before the call, then
// compares the return value, the boxes recorded and what is on disk. CreateNewDB makes an empty
// file and BuildSchema adds tables to it one step at a time, so a failure can fall before, between
// or after tables. In a schema step Abort ends the run with false, while Ignore passes to the next
// step.
class Creation : public DbTest {};

TEST_F(Creation, AnExistingFileIsRefusedByNameAndLeftUnchanged)
{
    // Plain text, so a creator that tried to open the file would report an engine error instead of
    // the expected "already exists" box. The refusal therefore rests on the file's presence alone.
    const QByteArray notADatabase("not a database at all\n");
    const struct {
        const char* what;
        QString path;
        std::function<bool()> create;
    } cases[] = {
        {"CreateNewDB", centralFile("ANY.MDB"), [&] { return db::CreateNewDB(centralFile("ANY.MDB"), false); }},
        {"CreateSystemDB", centralFile("ZRBSYS.MDB"),
         [&] { return db::CreateSystemDB(central, QStringLiteral("SECRET"), false); }},
        {"CreatePageDB", centralFile("PAGE3.MDB"), [&] { return db::CreatePageDB(central, 3, false); }},
        {"CreateAnnoteDB", centralFile("ANNT3.MDB"), [&] { return db::CreateAnnoteDB(central, 3, false); }},
        {"CreateIndexDB", centralFile("INDX3.MDB"), [&] { return db::CreateIndexDB(central, 3, false, {}, {}, {}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(c.path, notADatabase);
        // Drops the boxes of the case before, so that the count of one and recorded()[0] belong to
        // this creator.
        prompts.reset();
        prompts.answer(vbOK);
        EXPECT_FALSE(c.create());
        ASSERT_EQ(prompts.recorded().size(), 1u);
        EXPECT_EQ(prompts.recorded()[0].text, QStringLiteral("The database ") + c.path + QStringLiteral(" already exists."));
        EXPECT_EQ(prompts.recorded()[0].style, qf::ui::vbExclamation | qf::ui::vbOKOnly);
        EXPECT_EQ(FileBytes(c.path), notADatabase);
    }
}

// The first call passes the folder with a slash and the second without. The second is refused only
// if both build the same path, and the message must show that path with a single separator.
TEST_F(Creation, TheFolderWithOrWithoutItsSeparatorNamesTheSameFile)
{
    ASSERT_TRUE(db::CreateSystemDB(central + u'/', QStringLiteral("SECRET"), false));
    EXPECT_TRUE(QFile::exists(centralFile("ZRBSYS.MDB")));
    prompts.answer(vbOK);
    EXPECT_FALSE(db::CreateSystemDB(central, QStringLiteral("SECRET"), false));
    EXPECT_EQ(prompts.messageTexts(),
              QStringList{QStringLiteral("The database ") + centralFile("ZRBSYS.MDB") + QStringLiteral(" already exists.")});

    // The fixture set this path with a trailing slash; its destructor puts the value from before
    // the test back.
    qf::gCentralDbPath = central; // the central folder without its separator
    ASSERT_TRUE(db::CreatePageDB(central, 4, false));
    EXPECT_TRUE(QFile::exists(centralFile("PAGE4.MDB")));
}

TEST_F(Creation, TheFormatFollowsTheFlagAndEveryFileIsEncryptedWithTheGeneralOrder)
{
    for (const bool format16 : {false, true}) {
        SCOPED_TRACE(format16);
        const QString path = centralFile(format16 ? "SIXTEEN.MDB" : "CURRENT.MDB");
        ASSERT_TRUE(db::CreateNewDB(path, format16));
        // An exclusive open fails while another handle is on the file, so success here also shows
        // that CreateNewDB released its own.
        jet::Database file = jet::Database::open(path, jet::OpenMode::Exclusive); // closed again: nothing holds it
        EXPECT_EQ(file.is16Bit(), format16);
        EXPECT_TRUE(file.isEncrypted());
        EXPECT_EQ(file.locale(), QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0"));
        // CreateNewDB adds no tables itself; they come from the schema steps that follow it.
        EXPECT_TRUE(file.tableNames().isEmpty());
    }
}

TEST_F(Creation, AFolderThatDoesNotExistIsReportedAndLeavesNoFile)
{
    const QString path = home.file("missing/PAGE1.MDB");
    // Ignore gives false here just as Abort does: without a file there is no next step to go on
    // with, unlike a failed table inside BuildSchema.
    for (const qf::ui::MsgAnswer answer : {vbAbort, vbIgnore}) {
        SCOPED_TRACE(answer);
        prompts.reset();
        prompts.answer(answer);
        EXPECT_FALSE(db::CreateNewDB(path, false));
        ASSERT_EQ(prompts.messageTexts().size(), 1);
        EXPECT_TRUE(prompts.messageTexts()[0].startsWith(ErrorBox(jet::err::InvalidPath)))
            << prompts.messageTexts()[0].toStdString();
        // The low three bits of a message style hold the button set; masking with 7 leaves the
        // icon out of the comparison.
        EXPECT_EQ(prompts.recorded()[0].style & 7, qf::ui::vbAbortRetryIgnore);
        EXPECT_FALSE(QFile::exists(path));
    }
}

// A fourth table that cannot be appended (its name is taken) stops or skips at that step.
db::FileSchema PagesWithABrokenFourth()
{
    db::FileSchema schema = db::PageSchema();
    // Index 3 is the fourth table, normally PAGE4. Renamed to PAGE3 it collides with the table
    // appended just before it, so exactly one step fails and three tables already stand.
    schema[3].def.name = QStringLiteral("PAGE3");
    return schema;
}

TEST_F(Creation, AbortHalfwayLeavesTheTablesBuiltSoFarAndASecondRunStopsAtTheFile)
{
    const QString path = centralFile("PAGE9.MDB");
    ASSERT_TRUE(db::CreateNewDB(path, false));
    prompts.answer(vbAbort);
    EXPECT_FALSE(db::BuildSchema(QStringLiteral("CreatePageDB"), path, PagesWithABrokenFourth()));
    ASSERT_EQ(prompts.messageTexts().size(), 1);
    EXPECT_TRUE(prompts.messageTexts()[0].startsWith(ErrorBox(jet::err::TableExists)));
    // Nothing is rolled back on Abort: the tables appended before the failing step stay in the
    // file.
    EXPECT_EQ(TableNames(path), (QStringList{"PAGE1", "PAGE2", "PAGE3"}));

    prompts.reset();
    prompts.answer(vbOK);
    // The half-built file counts as existing, so a second run neither completes nor replaces it.
    EXPECT_FALSE(db::CreatePageDB(central, 9, false));
    EXPECT_EQ(prompts.messageTexts(), QStringList{QStringLiteral("The database ") + path + QStringLiteral(" already exists.")});
    EXPECT_EQ(TableNames(path), (QStringList{"PAGE1", "PAGE2", "PAGE3"}));
}

TEST_F(Creation, IgnoreGoesOnWithTheNextStepAndEndsTrue)
{
    const QString path = centralFile("PAGE9.MDB");
    ASSERT_TRUE(db::CreateNewDB(path, false));
    prompts.answer(vbIgnore);
    // True means the run reached its last step, not that every step succeeded: nine of the ten
    // tables exist afterwards and PAGE4 is the gap.
    EXPECT_TRUE(db::BuildSchema(QStringLiteral("CreatePageDB"), path, PagesWithABrokenFourth()));
    EXPECT_EQ(TableNames(path), (QStringList{"PAGE1", "PAGE2", "PAGE3", "PAGE5", "PAGE6", "PAGE7", "PAGE8", "PAGE9", "PAGE10"}));
}

TEST_F(Creation, AFailedExclusiveOpenIsReportedAndEveryLaterStepInTurn)
{
    const QString folder = home.file("AB120001");
    QDir().mkpath(folder);
    ASSERT_TRUE(db::CreateDataGroupDB(folder, QStringLiteral("NORTH"), QStringLiteral("AB12"), QStringLiteral("0001")));
    const QString path = folder + QStringLiteral("/DATAGRP.MDB");
    db::FieldTypeCodes types{};
    // Slots count from 1, so entry 1 describes IFIELD1; entries left at zero produce no column.
    types[1] = 10;
    const QByteArray before = FileBytes(path);
    {
        // This handle must live through both calls below and be closed by the end of the block,
        // before the file is read again.
        jet::Database other = jet::Database::open(path, jet::OpenMode::Shared); // the caller forgot to close its own
        prompts.answer(vbIgnore).answer(vbIgnore);
        // The failed open does not end the run when ignored. The table step then runs without a
        // database and fails too, which is why two answers are queued; the result is still true.
        EXPECT_TRUE(db::CreateDGIndexTable(path, {}, types, 1));
        ASSERT_EQ(prompts.messageTexts().size(), 2);
        EXPECT_TRUE(prompts.messageTexts()[0].startsWith(ErrorBox(jet::err::FileInUse)));       // the open
        EXPECT_TRUE(prompts.messageTexts()[1].startsWith(ErrorBox(jet::err::InvalidArgument))); // the table, without a database

        prompts.reset();
        prompts.answer(vbAbort);
        // Abort at the open ends the run there, so the table step is not reached and a single box
        // appears.
        EXPECT_FALSE(db::CreateDGIndexTable(path, {}, types, 1));
        EXPECT_EQ(prompts.messageTexts().size(), 1);
    }
    // Neither run got as far as writing, so the file is the same byte for byte.
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_FALSE(TableNames(path).contains(QStringLiteral("INDEXDB1")));
}

TEST_F(Creation, AnExistingIndexTableIsRefusedByTheEngineAndKept)
{
    const QString folder = home.file("AB120002");
    QDir().mkpath(folder);
    ASSERT_TRUE(db::CreateDataGroupDB(folder, QStringLiteral("NORTH"), QStringLiteral("AB12"), QStringLiteral("0002")));
    const QString path = folder + QStringLiteral("/DATAGRP.MDB");
    db::FieldTypeCodes first{};
    first[1] = 10;
    ASSERT_TRUE(db::CreateDGIndexTable(path, {}, first, 2));
    // A different layout from the first: slot 2 is filled as well. Had the table been replaced,
    // IFIELD2 would show up in the field list below.
    db::FieldTypeCodes second{};
    second[1] = 12;
    second[2] = 4;
    prompts.answer(vbAbort);
    EXPECT_FALSE(db::CreateDGIndexTable(path, {}, second, 2));
    ASSERT_EQ(prompts.messageTexts().size(), 1);
    EXPECT_TRUE(prompts.messageTexts()[0].startsWith(ErrorBox(jet::err::TableExists)));
    // The last argument, 2, gives the table name INDEXDB2. IFIELD1 without IFIELD2 proves the
    // first layout survived.
    EXPECT_EQ(jet::Database::open(path, jet::OpenMode::ReadOnly).fieldNames(QStringLiteral("INDEXDB2")),
              (QStringList{"IDNUM", "IFIELD1", "CONVSTATUS", "DUPEID", "IMAGELIST"}));
}

} // namespace
