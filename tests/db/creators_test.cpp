// What the created files hold and accept: the central database's three first rows and its keys,
// the data-group identity row, the keys of the project files, and the workstation files' refusals.
#include "core/password.h"
#include "db/creators.h"
#include "db/db_support.h"
#include <gtest/gtest.h>

namespace {

using namespace dbtest;
namespace db = qf::db;
using qf::ui::vbAbort;

// Creates each kind of database file and then probes it with plain SQL to learn what it holds and
// which rows its keys accept. Rows reads values back as text joined by bars, and Execute returns
// the number of rows a statement affected, so a refused insert shows up as 0 instead of an
// exception. The case tables run in order against one file, and later cases often depend on rows
// that earlier ones inserted. The last test covers the workstation files, which take just a path.
class Creators : public DbTest {
protected:
    // Built from the central folder of the base class, which is complete before this member is
    // initialized.
    QString system = centralFile("ZRBSYS.MDB");
};

TEST_F(Creators, ANewCentralDatabaseHoldsItsThreeFirstRowsInTheFormatAsked)
{
    for (const bool format16 : {true, false}) {
        SCOPED_TRACE(format16);
        // CreateSystemDB refuses an existing file, so the second round needs the first round's
        // file gone.
        QFile::remove(system);
        ASSERT_TRUE(db::CreateSystemDB(central, QStringLiteral("OPEN SESAME"), format16));

        // The format is also written down as data: DBINFO must agree with the flag the file was
        // created with.
        EXPECT_EQ(Rows(system, "SELECT DB16BIT FROM DBINFO"), QStringList{format16 ? "True" : "False"});
        EXPECT_EQ(Rows(system, "SELECT DBVERSION FROM SYSINFO"), QStringList{"5"});
        // The empty text between two bars is an empty MEMBERS value; a Null would read "<null>".
        EXPECT_EQ(Rows(system, "SELECT USERNAME, USERADMIN, MEMBERS, USERID FROM USERINFO"), QStringList{"ADMIN|1||1"});
        for (const char* table : {"PROJECTSETUP", "RIGHTSINFO", "DGINFO", "DOCSECINFO"})
            EXPECT_TRUE(Rows(system, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table))).isEmpty()) << table;

        // Only the scrambled form is stored, and it is the one the login accepts.
        const QString stored = Rows(system, "SELECT PASSWORD FROM USERINFO").value(0);
        EXPECT_FALSE(stored.contains(QStringLiteral("SESAME")));
        EXPECT_TRUE(qf::PasswordMatches(QStringLiteral("OPEN SESAME"), stored));
        // Differs from the real password just in the case of its last letter, so the comparison
        // must not fold case.
        EXPECT_FALSE(qf::PasswordMatches(QStringLiteral("OPEN SESAMe"), stored));
    }
}

TEST_F(Creators, TheCentralKeysRefuseSecondRowsWhereTheyAreUnique)
{
    ASSERT_TRUE(db::CreateSystemDB(central, QStringLiteral("SECRET"), false));
    // These two rows, with the ADMIN row that creation inserts, are what the cases below collide
    // with.
    Execute(system,
            "INSERT INTO DGINFO (DGNAME, ASSOCPROJS, DGPATH, DGTYPE, LOADDATE, LASTIDNUM) VALUES ('AB120001', '1', '/g/', 1, "
            "#1/2/2003#, '')");
    Execute(system,
            "INSERT INTO DOCSECINFO (LEVELNAME, LEVELID, PROJID, MEMBERS, AUTOFROM, AUTOTO) VALUES ('SECRET', 1, 1, '', '', '')");
    // Each refused row repeats one key value and changes the others, so the refusal can be put
    // down to that key. The lower-case 'ab120001' is refused against 'AB120001', which shows that
    // the unique key ignores case. USERNAME and LEVELNAME may repeat as long as the ID differs.
    const struct {
        const char* what;
        const char* sql;
        long affected;
    } cases[] = {
        {"second DGNAME",
         "INSERT INTO DGINFO (DGNAME, ASSOCPROJS, DGPATH, DGTYPE, LOADDATE, LASTIDNUM) VALUES ('ab120001', '2', '/h/', 1, "
         "#1/3/2003#, '')",
         0},
        {"second USERID", "INSERT INTO USERINFO (USERNAME, PASSWORD, USERADMIN, MEMBERS, USERID) VALUES ('JOE', '', 0, '', 1)",
         0},
        {"second LEVELID",
         "INSERT INTO DOCSECINFO (LEVELNAME, LEVELID, PROJID, MEMBERS, AUTOFROM, AUTOTO) VALUES ('OTHER', 1, 2, '', '', '')", 0},
        {"same USERNAME", "INSERT INTO USERINFO (USERNAME, PASSWORD, USERADMIN, MEMBERS, USERID) VALUES ('ADMIN', '', 0, '', 2)",
         1},
        {"same LEVELNAME",
         "INSERT INTO DOCSECINFO (LEVELNAME, LEVELID, PROJID, MEMBERS, AUTOFROM, AUTOTO) VALUES ('SECRET', 2, 1, '', '', '')", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(Execute(system, QLatin1String(c.sql)), c.affected) << c.what;
    // Two users named ADMIN now exist, told apart by USERID alone.
    EXPECT_EQ(Rows(system, "SELECT USERID FROM USERINFO WHERE USERNAME = 'ADMIN' ORDER BY USERID"), (QStringList{"1", "2"}));
}

// A PROJECTSETUP row for project 1 with every slot filled, leaving out the columns named.
QString ProjectRow(const QStringList& leaveOut)
{
    // Two parallel lists: a column and its value share an index. The 4 fixed columns and 25 slots
    // of 4 make 104 entries before any are left out. IDOPTIONS is not among them, so it stays Null
    // in every row built here.
    QStringList columns{"PROJNAME", "PROJID", "APPENDONLY", "FULLTEXT"};
    QStringList values{"'P'", "1", "False", "False"};
    for (int n = 1; n <= 25; ++n) {
        const QString k = QString::number(n);
        columns << "IDNAME" + k << "IDTYPE" + k << "IDINDEXED" + k << "IDFORMAT" + k;
        values << "''"
               << "0"
               << "False"
               << "''";
    }
    for (const QString& c : leaveOut) {
        // Removing the same index from both lists keeps columns and values paired. A name that is
        // not in the list would give -1, which is no valid index, so callers must spell the column
        // exactly.
        const qsizetype i = columns.indexOf(c);
        columns.removeAt(i);
        values.removeAt(i);
    }
    return QStringLiteral("INSERT INTO PROJECTSETUP (%1) VALUES (%2)").arg(columns.join(", "), values.join(", "));
}

TEST_F(Creators, AProjectRowMustFillEverySlotButItsOptions)
{
    ASSERT_TRUE(db::CreateSystemDB(central, QStringLiteral("SECRET"), false));
    // One slot from the middle and the last one, each missing a different column, stand for all
    // the slots: a column left out is Null, and the row is refused.
    EXPECT_EQ(Execute(system, ProjectRow({"IDNAME5"})), 0);
    EXPECT_EQ(Execute(system, ProjectRow({"IDTYPE25"})), 0);
    EXPECT_EQ(Execute(system, ProjectRow({})), 1); // IDOPTIONS1..25 left Null
    EXPECT_EQ(Rows(system, "SELECT IDOPTIONS25 FROM PROJECTSETUP"), QStringList{"<null>"});
}

TEST_F(Creators, TheDataGroupIdentityRow)
{
    // The expected row ends in DGNAME, which is the id followed by the number: "AB12" and "0007"
    // give "AB120007". The cases also cover a folder with a trailing separator, an apostrophe that
    // would end an SQL literal early, and percent markers that a chain of arg() calls would
    // replace.
    const struct {
        const char* folder;
        const char* name;
        const char* id;
        const char* number;
        QString row;
    } cases[] = {
        {"g1", "NORTH OFFICE", "AB12", "0007", "AB12|NORTH OFFICE|4|0|AB120007"},
        {"g2/", "SOUTH", "K", "0012", "K|SOUTH|4|0|K0012"},
        {"g3", "O'BRIEN & SONS", "OB", "0001", "OB|O'BRIEN & SONS|4|0|OB0001"},
        {"g4", "x%1%2", "C%3", "0002", "C%3|x%1%2|4|0|C%30002"}, // markers inside values stay text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const QString folder = home.file(QLatin1String(c.folder));
        QDir().mkpath(folder);
        ASSERT_TRUE(db::CreateDataGroupDB(folder, QLatin1String(c.name), QLatin1String(c.id), QLatin1String(c.number)));
        // filePath adds a separator only where one is needed, so "g2/" and "g1" both lead to a
        // proper path.
        const QString path = QDir(folder).filePath(QStringLiteral("DATAGRP.MDB"));
        EXPECT_EQ(Rows(path, "SELECT DEPTID, DEPTNAME, DBVERSION, DGSIZE, DGNAME FROM DATAGROUPINFO"), QStringList{c.row});
        const QStringList tables = TableNames(path);
        EXPECT_EQ(tables.size(), 12);
        // Skips the first table, DATAGROUPINFO, which holds the identity row. This relies on the
        // table list starting with it.
        for (const QString& t : tables.mid(1)) EXPECT_TRUE(Rows(path, "SELECT * FROM " + t).isEmpty()) << t.toStdString();
        // The function takes no format argument and the fixture sets gDB16Bit to false, yet the
        // data-group file is in the 16-bit format.
        EXPECT_TRUE(jet::Database::open(path, jet::OpenMode::ReadOnly).is16Bit());
    }
}

TEST_F(Creators, TheDataGroupTablesKeys)
{
    const QString folder = home.file("AB120007");
    QDir().mkpath(folder);
    ASSERT_TRUE(db::CreateDataGroupDB(folder, "NORTH", "AB12", "0007"));
    const QString path = folder + "/DATAGRP.MDB";
    // The same slot number replaces %1 in all five names, so 25 slots add 125 columns. The values
    // built below must follow the same order, five for each slot.
    QString slotColumns;
    for (int n = 1; n <= 25; ++n)
        slotColumns += QStringLiteral(", IDNAME%1, IDTYPE%1, IDINDEXED%1, DOUBLEKEY%1, AUTOFILL%1").arg(n);
    const auto project = [&](const char* projName, const char* firstName) {
        QString values;
        // Only slot 1 receives firstName; the other 24 get an empty name. The empty-name case
        // therefore gives a row in which no slot has a name.
        for (int n = 1; n <= 25; ++n)
            values += QStringLiteral(", '%1', 0, False, False, False").arg(n == 1 ? QLatin1String(firstName) : QLatin1String(""));
        // The three texts go in through one arg() call, which replaces all markers in a single
        // pass, so text inserted for one marker is not searched for the next.
        return QStringLiteral("INSERT INTO PROJECTSETUP (DEPTID, PROJNAME, PROJID, PROJNOTES, LASTIMAGE, IMAGECOUNT, LASTINDEX, "
                              "MAXDGSIZE, POSTSTART%1) "
                              "VALUES ('AB12', '%2', 1, '', 0, 0, 0, 0, 0%3)")
            .arg(slotColumns, QLatin1String(projName), values);
    };
    // The same project is accepted twice, so neither PROJNAME nor PROJID is unique here. An empty
    // field name passes while an empty project name does not. The two OPERATOR inserts differ only
    // in DEPTID: 'AB123' has five characters and is refused, 'AB12' has four and goes in.
    const struct {
        const char* what;
        QString sql;
        long affected;
    } cases[] = {
        {"second DEPTID",
         "INSERT INTO DATAGROUPINFO (DEPTID, DEPTNAME, DBVERSION, DGSIZE, DGNAME) VALUES ('AB12', 'X', 4, 0, 'AB120008')", 0},
        {"project", project("CLAIMS", "NAME"), 1},
        {"same project again", project("CLAIMS", "NAME"), 1},
        {"empty field name", project("OTHER", ""), 1},
        {"empty project name", project("", "NAME"), 0},
        {"a Null column", "INSERT INTO OTHER1SETUP (DEPTID, PROJNAME) VALUES ('AB12', 'CLAIMS')", 0},
        {"DEPTID too long",
         "INSERT INTO OPERATOR (DEPTID, PROJNAME, USERNAME, LOGINDATE, LOGGEDTIME, SCANSTARTIMG, SCANENDIMG, SCANCOUNT, "
         "INDEXSTARTDOC, INDEXENDDOC, INDEXCOUNT) VALUES ('AB123', 'P', '', '', 0, 0, 0, 0, 0, 0, 0)",
         0},
        {"operator",
         "INSERT INTO OPERATOR (DEPTID, PROJNAME, USERNAME, LOGINDATE, LOGGEDTIME, SCANSTARTIMG, SCANENDIMG, SCANCOUNT, "
         "INDEXSTARTDOC, INDEXENDDOC, INDEXCOUNT) VALUES ('AB12', 'P', '', '', 0, 0, 0, 0, 0, 0, 0)",
         1},
    };
    for (const auto& c : cases) EXPECT_EQ(Execute(path, c.sql), c.affected) << c.what;
}

TEST_F(Creators, AnExistingDataGroupFileIsRefusedByTheEngineAndKept)
{
    const QString folder = home.file("AB120007");
    QDir().mkpath(folder);
    // Plain text again, so any write by the creator would show in the comparison at the end.
    WriteFile(folder + "/DATAGRP.MDB", "capture data");
    prompts.answer(vbAbort);
    EXPECT_FALSE(db::CreateDataGroupDB(folder, "NORTH", "AB12", "0007"));
    ASSERT_EQ(prompts.messageTexts().size(), 1);
    // Unlike the central files, whose creators show their own "already exists" message, this
    // refusal arrives as a numbered engine error with Abort among its answers.
    EXPECT_TRUE(prompts.messageTexts()[0].startsWith(ErrorBox(jet::err::DatabaseExists)));
    EXPECT_EQ(FileBytes(folder + "/DATAGRP.MDB"), QByteArray("capture data"));
}

TEST_F(Creators, ProjectFileKeys)
{
    db::FieldTypeCodes types{};
    types[1] = 10;
    db::FieldFlags indexed{};
    indexed[1] = true;
    ASSERT_TRUE(db::CreatePageDB(central, 5, false));
    ASSERT_TRUE(db::CreateAnnoteDB(central, 5, false));
    // The name list has no effect on the columns: the inserts below use IFIELD1, not IGNORED. Type
    // and index flag are both given for slot 1.
    ASSERT_TRUE(db::CreateIndexDB(central, 5, false, types, {"IGNORED"}, indexed));
    const QString index = centralFile("INDX5.MDB"), page = centralFile("PAGE5.MDB"), annote = centralFile("ANNT5.MDB");
    // File number and table number are independent: project 5's files hold INDEX4 and PAGE4.
    // INDEXID is unique in the index table even across data groups, but repeats freely in the page
    // table, where a document may have several rows. An annotation's IMAGE may recur in another
    // group but may not be Null.
    const struct {
        const char* what;
        QString path;
        const char* sql;
        long affected;
    } cases[] = {
        {"document", index, "INSERT INTO INDEX4 (INDEXID, DATAGROUP, TYPE, SECURE, IFIELD1) VALUES (1, 'AB120001', -1, 0, '')",
         1},
        {"same INDEXID", index,
         "INSERT INTO INDEX4 (INDEXID, DATAGROUP, TYPE, SECURE, IFIELD1) VALUES (1, 'AB120002', -1, 0, 'X')", 0},
        {"a field left Null", index, "INSERT INTO INDEX4 (INDEXID, DATAGROUP, TYPE, SECURE) VALUES (2, 'AB120001', -1, 0)", 0},
        {"page", page, "INSERT INTO PAGE4 (INDEXID, DATAGROUP, IMAGELIST) VALUES (1, 'AB120001', 'A')", 1},
        {"page of the same document", page, "INSERT INTO PAGE4 (INDEXID, DATAGROUP, IMAGELIST) VALUES (1, 'AB120001', 'B')", 1},
        {"annotation", annote, "INSERT INTO ANNOTE (IMAGE, DATAGROUP, ANNOTE) VALUES ('00000001', 'AB120001', 1)", 1},
        {"same page key in another group", annote,
         "INSERT INTO ANNOTE (IMAGE, DATAGROUP, ANNOTE) VALUES ('00000001', 'AB120002', 2)", 1},
        {"no page key", annote, "INSERT INTO ANNOTE (DATAGROUP, ANNOTE) VALUES ('AB120002', 3)", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Execute(c.path, QLatin1String(c.sql)), c.affected) << c.what;
    // The inserts gave no PAGEID, so the table numbered the rows itself, in the order they were
    // added.
    EXPECT_EQ(Rows(page, "SELECT PAGEID, IMAGELIST FROM PAGE4 ORDER BY PAGEID"), (QStringList{"1|A", "2|B"}));
}

TEST_F(Creators, WorkstationFilesAreCurrentAndAnExistingOneIsReportedAndKept)
{
    const struct {
        const char* file;
        // Both creators share this signature, with no format flag; the files always come out in
        // the current format.
        bool (*create)(const QString&);
    } cases[] = {
        {"MIGRATDB.MDB", db::CreateMigrateDB},
        {"AUTOLOAD.MDB", db::CreateAutoLoadDB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = home.file(QLatin1String(c.file));
        ASSERT_TRUE(c.create(path));
        EXPECT_FALSE(jet::Database::open(path, jet::OpenMode::ReadOnly).is16Bit());

        const QByteArray before = FileBytes(path);
        prompts.reset();
        prompts.answer(vbAbort);
        // The second call meets the file the first one made. It must fail without touching it,
        // hence the byte comparison below.
        EXPECT_FALSE(c.create(path));
        ASSERT_EQ(prompts.messageTexts().size(), 1);
        EXPECT_TRUE(prompts.messageTexts()[0].startsWith(ErrorBox(jet::err::DatabaseExists)));
        EXPECT_EQ(FileBytes(path), before);
    }
}

} // namespace
