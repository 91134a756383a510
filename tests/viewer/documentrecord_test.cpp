// The current-document record loaded from a project's index and page tables and DGINFO: which
// table's row and pages are read, the data-group name and folder, the field values, the failures.
#include "core/doctype.h"
#include "core/session.h"
#include "fixtures/central_db_fixture.h"
#include "fixtures/datagroups.h"
#include "fixtures/projectdb.h"
#include "viewer/documentrecord.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace qffixture;
using qf::CurrentDocument;
using qf::jet::Value;

// Writes index, page and data-group rows into a test database, loads one document by id and checks
// the global CurrentDocument field by field. The loader takes its input from two globals, the id
// in CurrentDocument and the project in CurrentProject, so both must be set before the call. Load
// sets the first and SetUp the second; a test that makes further projects has to switch
// CurrentProject itself. StaleRecord and ExpectEmpty work as a pair: one fills the record
// beforehand, the other proves that a failed load emptied it.
class DocumentRecordTest : public qftest::CentralDbTest {
protected:
    // DUE and SENT are both dates but only DUE has a display format, so the two ways of showing a
    // date can be compared on the same value.
    ProjectDefinition project{4,
                              QStringLiteral("INVOICES"),
                              false,
                              {{1, {qf::ftText, QStringLiteral("NAME")}},
                               {2, {qf::ftDate, QStringLiteral("DUE"), QStringLiteral("mm/dd/yyyy")}},
                               {3, {qf::ftDate, QStringLiteral("SENT")}},
                               {4, {qf::ftNumber, QStringLiteral("AMOUNT"), QStringLiteral("0.00")}},
                               {5, {qf::ftText, QStringLiteral("NOTE")}},
                               {6, {qf::ftBoolean, QStringLiteral("PAID")}}}};

    void SetUp() override
    {
        // The base class goes first, since the project is created in the central database it
        // prepares.
        CentralDbTest::SetUp();
        ASSERT_TRUE(CreateProject(project));
        qf::CurrentProject = ProjectRecordOf(project);
    }

    // The id travels in the record itself. A successful load keeps it and replaces the rest; a
    // failed one resets it to 0 as well.
    bool Load(qint32 id)
    {
        CurrentDocument.gDocID = id;
        return qf::LoadDocumentRecord();
    }

    QString IndexFile(const char* prefix) const
    {
        return qf::db::ProjectFilePath(qf::gCentralDbPath, QLatin1String(prefix), project.id);
    }
};

// A record that a failed load must not leave behind.
qf::DocumentRecord StaleRecord()
{
    // Every field that ExpectEmpty looks at gets a value here except gDocID, which Load sets just
    // before the call.
    qf::DocumentRecord stale;
    stale.gDocDataGroup = QStringLiteral("OLD00001");
    stale.gDocDGPath = QStringLiteral("/old/");
    stale.gDocType = -2;
    stale.gDocValue[1] = QStringLiteral("OLD");
    stale.gDocPages = {QStringLiteral("OLDPAGE1")};
    stale.gAnnoteID = 7;
    stale.gPageNum = 3;
    return stale;
}

// gDocID is included: after a failure not even the id that was asked for may remain, or later code
// could take the record for a loaded document.
void ExpectEmpty(const qf::DocumentRecord& doc)
{
    EXPECT_EQ(doc.gDocID, 0);
    EXPECT_TRUE(doc.gDocDataGroup.isEmpty());
    EXPECT_TRUE(doc.gDocDGPath.isEmpty());
    EXPECT_EQ(doc.gDocType, 0);
    for (const QString& value : doc.gDocValue) EXPECT_TRUE(value.isEmpty());
    EXPECT_TRUE(doc.gDocPages.isEmpty());
    EXPECT_EQ(doc.gAnnoteID, 0);
    EXPECT_EQ(doc.gPageNum, 0);
}

TEST_F(DocumentRecordTest, TheDocumentsRowPagesAndDataGroupFolderAreRead)
{
    // Document 5 is the one loaded in each case. Rows of document 6, and page rows whose table
    // number differs from that of the index row, are there to be passed over.
    const struct {
        const char* what;
        // Each row gives id, table number, field values, data group and type.
        std::vector<DocumentRow> documents;
        // Each row gives id, table number, data group and page list.
        std::vector<PageRow> pages;
        std::vector<DataGroupRow> groups;
        qint32 type;
        const char* dataGroup;
        QStringList pageLists;
        const char* folder;
    } cases[] = {
        {"a row of INDEX7 takes its pages from PAGE7 only",
         {{5, 7, {}, "AB120001", -1}},
         {{5, 1, "AB120001", "WRONGPG1"}, {5, 7, "AB120001", "ABCDEFGH"}, {6, 7, "AB120001", "OTHERDOC"}},
         {{"AB120001", "\\groups\\capture\\"}},
         -1,
         "AB120001",
         {"ABCDEFGH"},
         "\\groups\\capture\\"},
        {"of two tables holding the id the lower one wins",
         {{5, 5, {}, "CD000002", 2}, {5, 2, {}, "AB120003", -3}},
         {{5, 5, "CD000002", "FIVEFIVE"}, {5, 2, "AB120003", "TWOTWO01"}},
         {{"CD000002", "\\discs\\"}, {"AB120003", "\\captures\\"}},
         -3,
         "AB120003",
         {"TWOTWO01"},
         "\\captures\\"},
        {"a document without page rows has no page list",
         {{5, 1, {}, "AB120001", -1}},
         {{6, 1, "AB120001", "OTHERDOC"}},
         {},
         -1,
         "AB120001",
         {},
         ""},
        {"page rows in PAGEID order, each trimmed",
         {{5, 1, {}, "AB120001", -1}},
         {{5, 1, "AB120001", "  CCCCCCCC"},
          {6, 1, "AB120001", "OTHERDOC"},
          {5, 1, "AB120001", "AAAAAAAA  "},
          {5, 1, "AB120001", "BBBBBBBB"}},
         {},
         -1,
         "AB120001",
         {"CCCCCCCC", "AAAAAAAA", "BBBBBBBB"},
         ""},
        {"a COLD report's data group is the first 8 characters",
         {{5, 1, {}, "COLD0001-10003", 10003}},
         {{5, 1, "COLD0001-10003", "3|00000042"}},
         {{"COLD0001", "\\cold\\groups"}},
         10003,
         "COLD0001",
         {"3|00000042"},
         "\\cold\\groups/"},
        {"any other kind keeps the whole name",
         {{5, 1, {}, "@R12@F345", 3}},
         {},
         {{"@R12@F34", "\\film\\"}},
         3,
         "@R12@F345",
         {},
         ""},
        {"a blank DGPATH becomes a lone separator",
         {{5, 1, {}, "EXTG0042", 4}},
         {{5, 1, "EXTG0042", "Docs\\Scan3.TIF"}},
         {{"EXTG0042", "   "}},
         4,
         "EXTG0042",
         {"Docs\\Scan3.TIF"},
         "/"},
        {"the name is compared literally, letter case aside",
         {{5, 1, {}, "ab1?0001", -1}},
         {},
         {{"AB120001", "\\not\\this\\one\\"}, {"AB1?0001", "  \\groups\\  "}},
         -1,
         "ab1?0001",
         {},
         "\\groups\\"},
    };
    // Raised before use, so the cases get projects 11, 12 and so on, clear of the fixture's
    // project 4.
    qint32 projectId = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case in a project of its own, with only its own data groups registered.
        ProjectDefinition own = project;
        // The project's id selects its database files, so a new id gives each case empty index and
        // page tables.
        own.id = ++projectId;
        own.name = QStringLiteral("CASE%1").arg(own.id);
        ASSERT_TRUE(CreateProject(own));
        AddDocuments(own, c.documents);
        AddPages(own, c.pages);
        // The data-group table is shared by the projects. Without this, the folder registered for
        // AB120001 in the first case would turn up in the third, which expects none.
        Exec(QStringLiteral("DELETE FROM DGINFO"));
        for (const DataGroupRow& group : c.groups) AddDataGroupRow(group);
        // The loader reads the project from this global and would otherwise search the fixture's
        // own project, which has no document 5.
        qf::CurrentProject = ProjectRecordOf(own);
        ASSERT_TRUE(Load(5));
        EXPECT_EQ(CurrentDocument.gDocID, 5);
        EXPECT_EQ(CurrentDocument.gDocType, c.type);
        EXPECT_EQ(CurrentDocument.gDocDataGroup, QLatin1String(c.dataGroup));
        EXPECT_EQ(CurrentDocument.gDocPages, c.pageLists);
        EXPECT_EQ(CurrentDocument.gDocDGPath, QLatin1String(c.folder));
    }
}

TEST_F(DocumentRecordTest, DocumentsOfDataGroupsOfEveryKindLoad)
{
    const QString parent = home.file(QStringLiteral("groups"));
    // The builders run while this array is being initialised, so the groups of all the kinds are
    // in the database together before the first load.
    const struct {
        const char* kind;
        BuiltDataGroup group;
        qint32 type;
        QStringList dataGroups; // per document
        QStringList pageLists;  // per document; none: no page rows
        const char* label;
    } cases[] = {
        {"capture",
         AddCaptureGroup(project, {parent, {}, 2, 1, 7}),
         -2,
         {"AB120001", "AB120001"},
         {"ABCDE001ABCDE002", "FGHIJ001"},
         "CAPTURE"},
        {"disc", AddDiscGroup(project, {parent, {}, 1, 10, 3}), 2, {"CD000123"}, {"0010000100099001"}, "DISC"},
        {"COLD",
         AddColdGroup(project, {parent, {}, 3, 20, 10}),
         10003,
         {"COLD0001", "COLD0001"},
         {"3|00000001", "2|00000002"},
         "COLD"},
        {"external",
         AddExternalGroup(project, {parent + "/ext", {}, 1, 30}),
         4,
         {"EXTG0042", "EXTG0042", "EXTG0042", "EXTG0042"},
         {"Docs\\Scan3.TIF", "DOCS\\Photo.PNG", "Notes\\Readme.txt", "Notes\\License"},
         "EXTERNAL"},
        {"film", AddFilmReferences(project, {{}, {}, 1, 40}), 3, {"@R12@F345", "@RAB7"}, {}, "FILM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Fatal, because the ids' index is also used for the lists of expected names and pages.
        ASSERT_EQ(c.group.ids.size(), size_t(c.dataGroups.size()));
        for (size_t i = 0; i < c.group.ids.size(); ++i) {
            ASSERT_TRUE(Load(c.group.ids[i]));
            EXPECT_EQ(CurrentDocument.gDocType, c.type);
            EXPECT_EQ(CurrentDocument.gDocDataGroup, c.dataGroups[qsizetype(i)]);
            EXPECT_EQ(CurrentDocument.gDocPages, c.pageLists.isEmpty() ? QStringList() : QStringList{c.pageLists[qsizetype(i)]});
            // A film reference has no folder on disk; the other kinds must give back the path
            // exactly as the builder registered it.
            EXPECT_EQ(CurrentDocument.gDocDGPath, c.type == qf::kFilmReference ? QString() : c.group.registeredPath);
            // The builders number their titles from 1 while the loop counts from 0.
            EXPECT_EQ(CurrentDocument.gDocValue[1], QStringLiteral("%1 %2").arg(QLatin1String(c.label)).arg(i + 1));
        }
    }
}

TEST_F(DocumentRecordTest, FieldValuesAreShownInTheirFormatsAndOnlyForDefinedFields)
{
    // Fields 2 and 3 hold the same date, so a difference in the shown text can come only from
    // their formats.
    AddDocuments(project,
                 {{8,
                   3,
                   {{1, Value::text("SMITH")},
                    {2, Value::date(qf::jet::serialFromParts(1999, 1, 2))},
                    {3, Value::date(qf::jet::serialFromParts(1999, 1, 2))},
                    {4, Value::integer(12)},
                    {5, Value::text("KEPT OUT")},
                    {6, Value::boolean(true)}},
                   "AB120001",
                   -1}});
    qf::CurrentProject.gIDType[5] = qf::ftNoField; // the column outlived its field
    // The old values are put in place so that a field the loader forgets to reset shows up below.
    CurrentDocument = StaleRecord();
    ASSERT_TRUE(Load(8));
    const auto& v = CurrentDocument.gDocValue;
    EXPECT_EQ(v[1], "SMITH");
    EXPECT_EQ(v[2], "01/02/1999");
    EXPECT_EQ(v[3], "1/2/1999") << "no display format: the stored value's text";
    EXPECT_EQ(v[4], "12.00");
    EXPECT_EQ(v[5], "");
    EXPECT_EQ(v[6], "True");
    // Slots are numbered from 1 up to and including kProjectFieldSlots, and those beyond the six
    // defined fields must stay empty.
    for (int i = 7; i <= qf::kProjectFieldSlots; ++i) EXPECT_TRUE(v[size_t(i)].isEmpty()) << i;
    EXPECT_EQ(CurrentDocument.gAnnoteID, 0) << "nothing of the record before stays";
    EXPECT_EQ(CurrentDocument.gPageNum, 0);
}

TEST_F(DocumentRecordTest, AnIdThatNoTableHoldsIsReportedAndLeavesNoRecord)
{
    // One document does exist, so the id is missed in a table that has rows and not merely in an
    // empty one.
    AddDocuments(project, {{5, 1, {}, "AB120001", -1}});
    CurrentDocument = StaleRecord();
    prompts.answer(qf::ui::vbOK);
    EXPECT_FALSE(Load(99));
    ASSERT_EQ(prompts.recorded().size(), 1u);
    EXPECT_EQ(prompts.recorded()[0].text, "Unable to locate Document ID 99 in the index database.");
    EXPECT_EQ(prompts.recorded()[0].style, qf::ui::vbExclamation | qf::ui::vbOKOnly);
    ExpectEmpty(CurrentDocument);

    // No answer is queued for these ids, as the load is expected to refuse them without a message.
    for (qint32 id : {0, -5}) {
        CurrentDocument = StaleRecord();
        EXPECT_FALSE(Load(id)) << id;
        ExpectEmpty(CurrentDocument);
    }
    EXPECT_EQ(prompts.recorded().size(), 1u) << "an id below 1 shows nothing";
}

TEST_F(DocumentRecordTest, AnErrorAbortedClearsTheRecordAndOneIgnoredGoesOn)
{
    AddDocuments(project, {{5, 2, {{1, Value::text("SMITH")}}, "AB120001", -1}});
    AddDataGroupRow({"AB120001", "\\groups\\"});
    // Only the page file goes. The index row and the data group stay readable, which lets the
    // second half show what is still loaded after the error is ignored.
    ASSERT_TRUE(QFile::remove(IndexFile("PAGE")));

    prompts.answer(qf::ui::vbAbort);
    EXPECT_FALSE(Load(5));
    ASSERT_EQ(prompts.messageTexts().size(), 1);
    // The number alone is compared, leaving the wording that follows it open.
    EXPECT_TRUE(prompts.messageTexts()[0].startsWith("Error 3024: ")) << prompts.messageTexts()[0].toStdString();
    ExpectEmpty(CurrentDocument);

    // Ignore passes over the missing file and the snapshot that needed it.
    prompts.reset();
    // One answer for each of the two errors: the file that can't be opened, then the page rows
    // that can't be read from it.
    prompts.answer(qf::ui::vbIgnore).answer(qf::ui::vbIgnore);
    EXPECT_TRUE(Load(5));
    EXPECT_EQ(prompts.messageTexts().size(), 2);
    // The values and the folder don't depend on the page file, so they are filled in and the load
    // counts as a success, only without pages.
    EXPECT_EQ(CurrentDocument.gDocValue[1], "SMITH");
    EXPECT_TRUE(CurrentDocument.gDocPages.isEmpty());
    EXPECT_EQ(CurrentDocument.gDocDGPath, "\\groups\\");
}

TEST_F(DocumentRecordTest, AnImageDocumentWithABlankPageListLoadsWithoutPages)
{
    AddDocuments(project, {{5, 1, {}, "AB120001", -1}});
    AddPages(project, {{5, 1, "AB120001", "    "}});
    ASSERT_TRUE(Load(5));
    // The blank row still makes an entry, trimmed to an empty string. This differs from a document
    // without page rows, whose list is empty, so code must go by the page count and not by the
    // size of the list.
    EXPECT_EQ(CurrentDocument.gDocPages, QStringList{""});
    EXPECT_EQ(qf::ImagePageCount(CurrentDocument), 0);
    EXPECT_EQ(qf::ImagePageName(CurrentDocument, 1), "");
}

// Works on a record filled by hand, without a database. Names are cut from the first list only:
// its 16 characters make 2 pages, and the second list adds none. The count is length / 8 rounded
// to the nearest whole number, with halves going to the even one, so 12 characters give a second
// name of just four, and the last four of 20 belong to no page.
TEST(ImagePageList, CountsPagesOfEightCharactersAndNamesOnlyThoseThere)
{
    const struct {
        QStringList pages;
        qint32 count;
        QStringList names; // pages 0 to count + 1
    } cases[] = {
        {{}, 0, {"", ""}},
        {{"ABCDEFGH"}, 1, {"", "ABCDEFGH", ""}},
        {{"ABCDEFGHIJKLMNOP", "ZZZZZZZZ"}, 2, {"", "ABCDEFGH", "IJKLMNOP", ""}},
        {{"ABCD"}, 0, {"", ""}},                                   // half a page rounds to the even 0
        {{"ABCDEFGHIJKL"}, 2, {"", "ABCDEFGH", "IJKL", ""}},       // one and a half rounds to 2
        {{QString(20, 'X')}, 2, {"", "XXXXXXXX", "XXXXXXXX", ""}}, // two and a half to 2
    };
    for (const auto& c : cases) {
        qf::DocumentRecord doc;
        doc.gDocPages = c.pages;
        SCOPED_TRACE(c.pages.join(',').toStdString());
        EXPECT_EQ(qf::ImagePageCount(doc), c.count);
        QStringList names;
        // Runs one page past each end, since a number outside the document must give an empty name
        // and not a piece of the list.
        for (qint32 page = 0; page <= c.count + 1; ++page) names << qf::ImagePageName(doc, page);
        EXPECT_EQ(names, c.names);
    }
}

} // namespace
