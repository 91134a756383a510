// Document security on load: each level's rule applied to the loaded group's documents only, its id
// added once at the end of SECURELIST, rules that cannot be built told, and errors that stop it.
#include "load/captureloader.h"
#include "load/docsecurity.h"
#include "load_support.h"
#include "platform/files/fileio.h"

using namespace loadtest;
namespace ui = qf::ui;

namespace {

// Stores security levels and documents in a central database, applies the levels to one data group
// of project 1 and reads back the SECURELIST of each document. Doc and Level add the rows, which
// must be there before Load_PerformDocSec runs, and Lists turns the outcome into sorted text. The
// last test goes through Load_DataGroup instead, to show what a level that cannot be applied does
// to a whole load.
class DocSecurityTest : public LoadTest {
protected:
    qffixture::ProjectDefinition project{
        1,
        QStringLiteral("CLAIMS"),
        false,
        {{1, {qf::ftText, QStringLiteral("NAME")}}, {2, {qf::ftNumber, QStringLiteral("AMOUNT")}}}};

    void SetUp() override
    {
        LoadTest::SetUp();
        // A fatal failure here keeps the test body from running, so no test works on a project
        // that was not created.
        ASSERT_TRUE(qffixture::WriteCentralFolder({{project}, {}, {}}));
    }

    // The second value spreads documents over 1 to 10, the range of INDEX tables that Lists reads:
    // id 1 gets 2, id 9 gets 10 and id 10 gets 1.
    void Doc(qint32 id, const QString& group, const QString& name, qint32 amount,
             std::optional<QString> secureList = std::nullopt)
    {
        qffixture::AddDocuments(
            project,
            {{id, int(id % 10) + 1, {{1, jet::Value::text(name)}, {2, jet::Value::integer(amount)}}, group, -1, secureList}});
    }
    // The map's keys are field numbers, 1 for NAME and 2 for AMOUNT, and join links the
    // conditions. The name built from the id is the one a message quotes, as in "Level L3".
    void Level(qint32 id, const std::map<int, QString>& from, const QString& join = QStringLiteral("AND"))
    {
        qffixture::AddSecurityLevel(
            {id, 1, QStringLiteral("L%1").arg(id), {}, qffixture::CriteriaList(from), qffixture::CriteriaList({}), join});
    }
    // "INDEXID:SECURELIST" of every document, Null shown as "-".
    QStringList Lists()
    {
        // A row arrives as "INDEXID|SECURELIST|True" or with False at the end. That third part
        // tells Null from an empty list, which would show as "1:" with nothing after it.
        QStringList out;
        for (int t = 1; t <= 10; ++t)
            for (const QString& row :
                 FileRows(qf::db::ProjectFilePath(qf::gCentralDbPath, QStringLiteral("INDX"), 1),
                          QStringLiteral("SELECT INDEXID, SECURELIST, SECURELIST IS NULL FROM INDEX%1").arg(t)))
                out << row.section(u'|', 0, 0) + u':' +
                        (row.section(u'|', 2) == QLatin1String("True") ? QStringLiteral("-") : row.section(u'|', 1, 1));
        // This is a text sort, so ids come out in number order only while they have one digit;
        // "10:" would stand before "2:".
        out.sort();
        return out;
    }
};

} // namespace

TEST_F(DocSecurityTest, EachLevelIsAddedOnceAtTheEnd)
{
    Doc(1, QStringLiteral("G1"), QStringLiteral("SMITH"), 1);
    Doc(2, QStringLiteral("G1"), QStringLiteral("SMITH"), 2, QStringLiteral("-3-"));
    Doc(3, QStringLiteral("G1"), QStringLiteral("SMITH"), 3, QStringLiteral("  -7-  "));
    Doc(4, QStringLiteral("G1"), QStringLiteral("JONES"), 4, QStringLiteral("  -3-  "));
    // Level 7 is stored before level 3, and document 1, which meets both, gets "-7--3-": levels
    // apply in stored order, not by id. The lower-case criterion still finds SMITH.
    Level(7, {{1, QStringLiteral("smith")}});
    // Takes document 1 alone, since the others have amounts 2 to 4. The "-3-" of documents 2 and 4
    // was there before the load.
    Level(3, {{2, QStringLiteral("1")}});
    EXPECT_TRUE(qf::Load_PerformDocSec(run, 1, QStringLiteral("G1")));
    // Spaces go from a list that is rewritten and stay on one that is not.
    EXPECT_EQ(Lists(),
              (QStringList{QStringLiteral("1:-7--3-"), QStringLiteral("2:-3--7-"), QStringLiteral("3:  -7-  "),
                           QStringLiteral("4:  -3-  ")}));
    // The counter counts every document selected, those that held the level too, from 1 per level.
    EXPECT_EQ(progress.statuses,
              (QStringList{QStringLiteral("Document 1"), QStringLiteral("Document 2"), QStringLiteral("Document 3"),
                           QStringLiteral("Document 1")}));
}

TEST_F(DocSecurityTest, OnlyTheLoadedGroupsDocumentsAreTaken)
{
    Doc(1, QStringLiteral("AB*1"), QStringLiteral("X"), 5);
    Doc(2, QStringLiteral("ABC1"), QStringLiteral("X"), 5);       // AB*1 as a pattern would take it
    Doc(3, QStringLiteral("AB*1-10001"), QStringLiteral("X"), 5); // begins with the name: taken
    Doc(4, QStringLiteral("ab*1"), QStringLiteral("X"), 5);       // letter case ignored
    // An OR rule is one operand: its second group must not reach the other groups' documents.
    Doc(5, QStringLiteral("G2"), QStringLiteral("SMITH"), 9);
    Doc(6, QStringLiteral("AB*1"), QStringLiteral("SMITH"), 9);
    // Takes documents 1, 3 and 4 by their amount of 5. In SQL, AND binds tighter than OR, so
    // without brackets around the rule the amount alone would also bring in document 2 of another
    // group.
    Level(7, {{1, QStringLiteral("NOBODY")}, {2, QStringLiteral("5")}}, QStringLiteral("OR"));
    // Documents 5 and 6 both meet this rule in full; the group alone decides that 6 gets "-8-" and
    // 5 stays Null.
    Level(8, {{1, QStringLiteral("SMITH")}, {2, QStringLiteral("9")}}, QStringLiteral("OR"));
    EXPECT_TRUE(qf::Load_PerformDocSec(run, 1, QStringLiteral("AB*1")));
    EXPECT_EQ(Lists(),
              (QStringList{QStringLiteral("1:-7-"), QStringLiteral("2:-"), QStringLiteral("3:-7-"), QStringLiteral("4:-7-"),
                           QStringLiteral("5:-"), QStringLiteral("6:-8-")}));
}

TEST_F(DocSecurityTest, LevelsWithoutAConditionChangeNothing)
{
    Doc(1, QStringLiteral("G1"), QStringLiteral("SMITH"), 1);
    Level(3, {}); // 25 empty fields: a blank condition
    qffixture::AddSecurityLevel({4, 1, QStringLiteral("NONE"), {}, QString(), QString(), QStringLiteral("AND")});
    // Belongs to project 2, so a load into project 1 must pass it over.
    qffixture::AddSecurityLevel({5, 2, QStringLiteral("OTHER PROJECT"), {}, qffixture::CriteriaList({{1, QStringLiteral("*")}})});
    // A level without a condition counts as success, unlike one whose rule cannot be built.
    EXPECT_TRUE(qf::Load_PerformDocSec(run, 1, QStringLiteral("G1")));
    EXPECT_EQ(Lists(), QStringList{QStringLiteral("1:-")});
    EXPECT_TRUE(progress.statuses.isEmpty());
}

TEST_F(DocSecurityTest, ARuleThatCannotBeBuiltIsToldAndTheOthersStillApply)
{
    Doc(1, QStringLiteral("G1"), QStringLiteral("SMITH"), 1);
    const QString told =
        QStringLiteral("Unable to apply Document Security Level L3.  Make sure index fields have not been added or "
                       "removed since configuring the field criteria.");
    // AMOUNT is a number field, so this text cannot become a condition. The level stands before
    // level 4 to show that the loop goes on after it.
    Level(3, {{2, QStringLiteral("not a number")}});
    Level(4, {{1, QStringLiteral("SMITH")}});
    prompts.answer(ui::vbOK);
    // The result is False although level 4 was applied: one level that fails is enough.
    EXPECT_FALSE(qf::Load_PerformDocSec(run, 1, QStringLiteral("G1")));
    EXPECT_EQ(prompts.messageTexts(), QStringList{told});
    EXPECT_EQ(prompts.recorded()[0].style, ui::vbInformation);
    EXPECT_EQ(Lists(), QStringList{QStringLiteral("1:-4-")});
    // Unattended the same text is an error-log line.
    run.AutoRunPath = QStringLiteral("/G/DATAGRP.MDB");
    // Lasts to the end of the test, so the attended run with its prompt has to come first.
    const qf::UnattendedScope unattended;
    EXPECT_FALSE(qf::Load_PerformDocSec(run, 1, QStringLiteral("G1")));
    EXPECT_EQ(LogLines(), QStringList{QStringLiteral("Error -1001: ") + told});
}

TEST_F(DocSecurityTest, AnErrorLeavesTheRestUnapplied)
{
    Doc(1, QStringLiteral("G1"), QStringLiteral("SMITH"), 1);
    Level(3, {{1, QStringLiteral("SMITH")}});
    // Takes away the file with the INDEX tables while level 3 stays stored, so there is still a
    // rule to apply and nothing to apply it to.
    qf::DeleteFile(qf::db::ProjectFilePath(qf::gCentralDbPath, QStringLiteral("INDX"), 1));
    const qf::UnattendedScope unattended;
    run.AutoRunPath = QStringLiteral("/G/DATAGRP.MDB");
    EXPECT_FALSE(qf::Load_PerformDocSec(run, 1, QStringLiteral("G1")));
    // Stops the test before LogLines()[0] is read from what could be an empty list.
    ASSERT_EQ(LogLines().size(), 1);
    EXPECT_TRUE(LogLines()[0].startsWith(QStringLiteral("Error %1: ").arg(jet::err::FileNotFound)));
}

TEST_F(DocSecurityTest, AnUnappliedLevelFailsAnUnattendedLoad)
{
    Level(3, {{2, QStringLiteral("not a number")}});
    qffixture::CaptureProject p;
    // Same name and fields as the project made in SetUp, so the documents go into project 1, the
    // one level 3 belongs to.
    p.name = QStringLiteral("CLAIMS");
    p.fields = {{1, {qf::ftText, QStringLiteral("NAME")}}, {2, {qf::ftNumber, QStringLiteral("AMOUNT")}}};
    p.documents = 2;
    qffixture::CaptureGroup group;
    group.projects = {p};
    run.AutoRunPath = qffixture::WriteCaptureGroup(GroupFolder(), group).toUpper();
    const qf::UnattendedScope unattended;
    qf::Load_DataGroup(run, run.AutoRunPath);
    EXPECT_EQ(run.AutoRunResult, qf::autoRunFail);
    // The documents stay loaded; the failed level changes the result of the run, not what was
    // imported.
    EXPECT_EQ(Documents(1).size(), 2u);
    EXPECT_EQ(LogLines().size(), 1);
}
