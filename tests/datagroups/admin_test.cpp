// The administration of registered data groups without windows: the list lines, the information
// read for the dialog, relocation over folders of every kind, and the purge of one group's rows.
#include "core/session.h"
#include "datagroups/datagrouplist.h"
#include "datagroups/dginfo.h"
#include "datagroups/purge.h"
#include "fixtures/central_db_fixture.h"
#include "fixtures/registeredgroups.h"
#include "platform/jet/jet.h"
#include <QFile>

namespace jet = qf::jet;
using qf::ui::vbOK;

namespace {

// Drives the data group functions directly and compares what they return with what they leave in
// the databases. The fixture writes a set of registered groups into a temporary home, and its
// helpers read back a project's index and page rows and a group's stored path. Messages are
// answered by script: the answer is queued before the call that shows the message, and the
// recorded texts are compared afterwards. The purge tests build on their own earlier steps, so a
// later expectation counts the rows that earlier purges in the same test have already taken.
TEST(DataGroupList, LinesAndTheNameReadBack)
{
    // The time of day is there to be dropped: 14:30 must not show in the line, which ends in the
    // bare date.
    const jet::Value march7 = jet::Value::date(jet::serialFromParts(1999, 3, 7, 14, 30));
    // The name fills exactly 20 columns and the date follows at once. DG000123 has 8 characters
    // and gets 12 spaces; the 22-letter name loses its last two, so the name read back is the cut
    // one and would not find its own row. A null date leaves the padded name with nothing after
    // it.
    const struct {
        QString name;
        jet::Value date;
        QString line;
        QString nameBack;
    } cases[] = {
        {QStringLiteral("DG000123"), march7, QStringLiteral("DG000123            03/07/1999"), QStringLiteral("DG000123")},
        {QStringLiteral("AB"), march7, QStringLiteral("AB                  03/07/1999"), QStringLiteral("AB")},
        {QStringLiteral("CAR FILE"), march7, QStringLiteral("CAR FILE            03/07/1999"), QStringLiteral("CAR FILE")},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUV"), march7, QStringLiteral("ABCDEFGHIJKLMNOPQRST03/07/1999"),
         QStringLiteral("ABCDEFGHIJKLMNOPQRST")},
        {QStringLiteral("DG1"), jet::Value::null(), QStringLiteral("DG1                 "), QStringLiteral("DG1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString line = qf::DataGroupListLine(c.name, c.date);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(qf::DataGroupNameFromLine(line), c.nameBack);
    }
}

class AdminTest : public qftest::CentralDbTest {
protected:
    // Folder paths of the prepared groups. They are filled in SetUp, so a test body can use them
    // but a member initializer cannot.
    qffixture::RegisteredGroups groups;
    void SetUp() override
    {
        CentralDbTest::SetUp();
        groups = qffixture::WriteRegisteredGroups(home.path());
    }
    // The INDEXIDs of a project's INDEX1 rows and, after "/", of its PAGE1 rows.
    QString Rows(qint32 projectId)
    {
        // Gives one text for both databases, such as "3,4,5/3,4". A table without rows leaves its
        // side empty but keeps the slash. This method hides the base class's Rows, which takes an
        // SQL text.
        QStringList ids;
        for (const char* file : {"INDX", "PAGE"}) {
            // The project number is part of the file name, so project 2 is read from INDX2.MDB and
            // PAGE2.MDB.
            jet::Database db = jet::Database::open(home.file(QStringLiteral("%1%2.MDB").arg(QLatin1String(file)).arg(projectId)));
            // The table names end in 1 for every project; that digit is not the project number.
            // Sorting by INDEXID keeps the expected texts independent of the storage order.
            jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT INDEXID FROM %1 ORDER BY INDEXID")
                                                    .arg(QLatin1String(file[0] == 'I' ? "INDEX1" : "PAGE1")));
            QStringList part;
            for (; !rs.eof(); rs.moveNext()) part << rs.field(0).toString();
            ids << part.join(QLatin1Char(','));
        }
        return ids.join(QLatin1Char('/'));
    }
    QString StoredPath(const QString& name)
    {
        // The base class must be named here, because the Rows declared above hides its overload
        // that takes a query.
        const QStringList rows =
            CentralDbTest::Rows(QStringLiteral("SELECT DGPATH FROM DGINFO WHERE DGNAME = ") + qf::SqlText(name));
        // The marker tells a group without a row from one whose stored path is empty.
        return rows.isEmpty() ? QStringLiteral("<none>") : rows.first();
    }
};

TEST_F(AdminTest, ListHoldsEveryRegisteredGroup)
{
    QStringList names;
    for (const QString& line : qf::ReadDataGroupLines()) {
        // The date starts at offset 20, right behind the name column.
        EXPECT_EQ(line.mid(20), QStringLiteral("01/02/2003")) << line.toStdString();
        names << qf::DataGroupNameFromLine(line);
    }
    // Sorted here because this test does not pin the order in which the lines are read.
    names.sort();
    EXPECT_EQ(names, (QStringList{"CAR FILE", "CD000123", "COLD0001", "DG0001", "DG00012"}));
}

TEST_F(AdminTest, DetailsNameTheExistingProjectsAndTheKind)
{
    // Each project number stands between its own pair of commas, so this list holds 2, 9 and 1.
    // The names come back in that order, not by number.
    Exec(QStringLiteral("UPDATE DGINFO SET ASSOCPROJS = ',2,,9,,1,' WHERE DGNAME = 'DG0001'"));
    qf::DataGroupDetails details;
    ASSERT_TRUE(qf::ReadDataGroupDetails(QStringLiteral("dg0001"), details)); // letter case ignored
    EXPECT_EQ(details.projectNames, (QStringList{"SECOND", "FIRST"}));        // project 9 is gone
    EXPECT_EQ(details.type, 1);
    // The location is shown with backslashes, whatever separators the fixture's path has.
    EXPECT_EQ(details.location, QString(groups.matching).replace(QLatin1Char('/'), QLatin1Char('\\')));
    EXPECT_EQ(qf::DataGroupKindText(1), QStringLiteral("Quillfile"));
    EXPECT_EQ(qf::DataGroupKindText(2), QStringLiteral("Orbi-Set/Lodestor"));
    for (qint16 other : {0, 3, 4, 5}) EXPECT_EQ(qf::DataGroupKindText(other), QStringLiteral("Unknown"));

    // A name holding LIKE's pattern characters finds no other group's row.
    prompts.answer(vbOK);
    EXPECT_FALSE(qf::ReadDataGroupDetails(QStringLiteral("DG000*"), details));
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Unable to locate data group information for data group DG000*."});
}

TEST_F(AdminTest, RelocationAcceptsOnlyAFolderHoldingTheGroup)
{
    // DG0001's path serves as the starting path for every case, also for those that move another
    // group.
    const QString original = StoredPath(QStringLiteral("DG0001"));
    // Each case gives a group, a proposed folder and the outcome. The same folder can be right for
    // one group and wrong for another: the one holding both files is refused for DG0001 but
    // accepted for CD000123.
    const struct {
        const char* what;
        QString name;
        QString folder;
        bool moved;
        QString message; // empty: none
    } cases[] = {
        {"the group's own database", "DG0001", groups.matching, true, {}},
        {"the file in lower case", "DG0001", groups.lowerCase, true, {}},
        {"a folder in other letter case", "DG0001", groups.matching.toLower(), true, {}},
        {"the name in other case", "DG0001", groups.otherCase, false,
         "The designated location contains a data group other than DG0001."},
        {"both files: taken for a queue", "DG0001", groups.both, false,
         "The designated location contains a data group other than DG0001."},
        {"the queue beside a capture group", "CD000123", groups.both, true, {}},
        {"a COLD group's folder", "COLD0001", groups.cold, false,
         "Unable to locate data group COLD0001 at location " + groups.cold + "."},
        {"an empty folder", "DG0001", groups.empty, false,
         "Unable to locate data group DG0001 at location " + groups.empty + "."},
        {"no row in its database", "DG0001", groups.corrupt, false, "This data group is corrupt."},
        {"a folder that is not there", "DG0001", home.file("Gone/"), false,
         "Unable to locate data group DG0001 at location " + home.file("Gone/") + "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the starting path back, so that a move accepted in one case cannot pass for the
        // result of the next.
        Exec(QStringLiteral("UPDATE DGINFO SET DGPATH = ") + qf::SqlText(original) + QStringLiteral(" WHERE DGNAME = ") +
             qf::SqlText(c.name));
        prompts.reset();
        // An answer is queued just for the cases that expect a message.
        if (!c.message.isEmpty()) prompts.answer(vbOK);
        // Read after the path was put back, so a refused move is compared with the starting path.
        const QString before = StoredPath(c.name);
        EXPECT_EQ(qf::RelocateDataGroup(c.name, c.folder), c.moved);
        EXPECT_EQ(prompts.messageTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // An accepted folder is stored as it was passed in: the lower-case spelling stays lower
        // case and is not replaced by the spelling on disk.
        EXPECT_EQ(StoredPath(c.name), c.moved ? c.folder : before);
    }
}

TEST_F(AdminTest, RelocationIsRefusedSilentlyWhileTheDatabaseIsHeldOpen)
{
    const QString before = StoredPath(QStringLiteral("DG0001"));
    {
        // Even a read-only handle is enough to have the relocation refused. The inner block
        // matters: the handle is released at its end, before the second attempt below.
        jet::Database held = jet::Database::open(groups.matching + QStringLiteral("DATAGRP.MDB"), jet::OpenMode::ReadOnly);
        EXPECT_FALSE(qf::RelocateDataGroup(QStringLiteral("DG0001"), groups.matching));
        EXPECT_TRUE(prompts.messageTexts().isEmpty());
        EXPECT_EQ(StoredPath(QStringLiteral("DG0001")), before);
    }
    // Released, the same folder is accepted.
    EXPECT_TRUE(qf::RelocateDataGroup(QStringLiteral("DG0001"), groups.matching));
}

TEST(DataGroupLocation, ChangeIgnoresLetterCase)
{
    EXPECT_FALSE(qf::LocationChanged(QStringLiteral("D:\\DG\\"), QStringLiteral("d:\\dg\\")));
    EXPECT_TRUE(qf::LocationChanged(QStringLiteral("D:\\DG\\"), QStringLiteral("D:\\DG")));
    EXPECT_TRUE(qf::LocationChanged(QStringLiteral("E:\\DG\\"), QStringLiteral("D:\\DG\\")));
}

TEST_F(AdminTest, PurgeTakesOnlyTheGroupsOwnRows)
{
    QStringList captions;
    // The purge reports each stage through this callback. The list keeps growing over the later
    // purges, so it is compared right after the first one.
    const auto caption = [&](const QString& text) { captions << text; };
    // Project 0 makes the purge follow the group's own project list; the film register below is
    // given a project number instead.
    ASSERT_TRUE(qf::PurgeDataGroup(QStringLiteral("DG0001"), 0, caption));
    // The system database comes last. The project list is read from there, so it has to outlast
    // the work on the project databases.
    EXPECT_EQ(
        captions,
        (QStringList{"Purging from Page Databases...", "Purging from Index Databases...", "Purging from System Database..."}));
    EXPECT_EQ(Rows(1), QStringLiteral("3,4,5/3,4")); // DG00012, the COLD report and the film reference stay
    EXPECT_EQ(Rows(2), QStringLiteral("2,3/3"));
    EXPECT_EQ(StoredPath(QStringLiteral("DG0001")), QStringLiteral("<none>"));
    EXPECT_NE(StoredPath(QStringLiteral("DG00012")), QStringLiteral("<none>"));

    ASSERT_TRUE(qf::PurgeDataGroup(QStringLiteral("COLD0001"), 0, caption));
    // Row 4 was the COLD report and leaves both tables: 3,4,5/3,4 becomes 3,5/3.
    EXPECT_EQ(Rows(1), QStringLiteral("3,5/3"));

    // The film register: only the chosen project's references go, the register row stays.
    ASSERT_TRUE(qf::PurgeDataGroup(QStringLiteral("CAR FILE"), 2, caption));
    // Project 1 is unchanged because project 2 was chosen. There 2,3/3 becomes 3/3: row 2 had an
    // index row but no page row.
    EXPECT_EQ(Rows(1), QStringLiteral("3,5/3"));
    EXPECT_EQ(Rows(2), QStringLiteral("3/3"));
    EXPECT_EQ(StoredPath(QStringLiteral("CAR FILE")), QStringLiteral("@CAR FILE"));
}

TEST_F(AdminTest, PurgePassesOverMissingFilesAndRefusesAnUnknownGroup)
{
    // From here on the test reads rows of project 1 alone, since Rows opens both files of a
    // project and PAGE2.MDB is gone.
    ASSERT_TRUE(QFile::remove(home.file(QStringLiteral("PAGE2.MDB"))));
    EXPECT_TRUE(qf::PurgeDataGroup(QStringLiteral("DG0001"), 0, [](const QString&) {}));
    EXPECT_EQ(StoredPath(QStringLiteral("DG0001")), QStringLiteral("<none>"));

    // A pattern name reaches no other group: no project list, nothing deleted.
    prompts.answer(vbOK);
    // In a Jet LIKE pattern # stands for one digit, so this name taken as a pattern would match
    // DG00012. The checks below show that the group kept its rows.
    EXPECT_FALSE(qf::PurgeDataGroup(QStringLiteral("DG000#2"), 0, [](const QString&) {}));
    EXPECT_EQ(prompts.messageTexts(), QStringList{"There was an error obtaining the associated project list."});
    EXPECT_EQ(Rows(1), QStringLiteral("3,4,5/3,4"));
    // DG0001 was purged above, so its project list can no longer be read. The failure comes back
    // as the text ERROR, not as an empty list.
    EXPECT_EQ(qf::GetDataGroupProjects(QStringLiteral("DG0001")), QStringLiteral("ERROR"));
    EXPECT_EQ(qf::GetDataGroupProjects(QStringLiteral("DG00012")), QStringLiteral(",1,,2,"));

    prompts.answer(vbOK);
    // As a pattern this would match DG00012, which is why that group's row is looked up
    // afterwards.
    EXPECT_FALSE(qf::RemoveDataGroup(QStringLiteral("DG0001*")));
    // The messages add up within a test without a reset, so the latest one is taken.
    EXPECT_EQ(prompts.messageTexts().last(), QStringLiteral("Unable to remove data group from system."));
    EXPECT_NE(StoredPath(QStringLiteral("DG00012")), QStringLiteral("<none>"));
}

} // namespace
