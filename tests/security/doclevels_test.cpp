// Document security levels: numbers and names of new levels, a level read back with its Grant
// and Deny lists, and a removal that strips the level off its project's documents first.
#include "fixtures/central_db_fixture.h"
#include "fixtures/projectdb.h"
#include "security/doclevels.h"

namespace {

using namespace qf;
using qf::ui::vbAbort;
using qf::ui::vbOK;

// Exercises document security levels in two places: their rows in DOCSECINFO, and the ids that
// documents carry in the SECURELIST columns of a project's index database. Level describes a level
// to store, AddMarkedDocuments creates documents and a level to remove, and SecureLists reads the
// documents back. Removal has a fixed order: the id is stripped from the documents first and the
// row is deleted after that. If the strip fails, documents and row must both be as before.
class DocLevels : public qftest::CentralDbTest {
protected:
    qffixture::ProjectDefinition project{.id = 4, .name = "CLAIMS", .fields = {{1, {}}}};

    DocSecLevel Level(const QString& name, std::vector<qint32> granted = {}) const
    {
        // The two automatic limits contain tabs, which have to come back from the table unchanged.
        // A store that trimmed its text would fail the first test.
        return {name, project.id, std::move(granted), "A\t", "\t", "OR"};
    }

    // "INDEXID:SECURELIST" of every document of INDEX<table>.
    QStringList SecureLists(int table)
    {
        // Opened anew on each call, so the lists are those that the removal left in the file.
        jet::Database db = jet::Database::open(db::ProjectFilePath(gCentralDbPath, "INDX", project.id), jet::OpenMode::ReadOnly);
        QStringList lists;
        for (jet::Recordset rs =
                 db.openSnapshot("SELECT INDEXID, SECURELIST FROM INDEX" + QString::number(table) + " ORDER BY INDEXID");
             !rs.eof(); rs.moveNext())
            lists << rs.field(0).toString() + ':' + rs.field(1).toString();
        return lists;
    }

    void AddMarkedDocuments()
    {
        ASSERT_TRUE(qffixture::CreateProject(project));
        // The lists cover the ways an id can stand: 5 between others, 5 as a mere digit in 15 and
        // 51, 5 alone with blanks around it, 5 first in a different table, and a document without
        // a list.
        qffixture::AddDocuments(project,
                                {{.indexId = 1, .table = 1, .secureList = "-3--5--7-"},
                                 {.indexId = 2, .table = 1, .secureList = "-15--51-"},
                                 {.indexId = 3, .table = 1, .secureList = " -5- "},
                                 {.indexId = 4, .table = 10, .secureList = "-5--9-"},
                                 {.indexId = 5, .table = 10}});
        qffixture::AddSecurityLevel({.levelId = 5, .projId = project.id, .name = "FIVE"});
    }
};

TEST_F(DocLevels, ANewLevelTakesTheNextNumberAndItsRowAsDescribed)
{
    // Granted ids are stored in the order given, each between its own hyphens: 12 and 3 become
    // -12--3-, unsorted.
    EXPECT_EQ(CreateDocSecLevel(Level("FIRST", {12, 3})), 1);
    EXPECT_EQ(CreateDocSecLevel(Level("SECOND")), 2);
    EXPECT_EQ(Rows("SELECT LEVELID, LEVELNAME, PROJID, MEMBERS, AUTOFROM, AUTOTO, AUTOTYPE FROM DOCSECINFO ORDER BY LEVELID"),
              (QStringList{"1|FIRST|4|-12--3-|A\t|\t|OR", "2|SECOND|4||A\t|\t|OR"}));

    // The number of a removed last level is given again.
    Exec("DELETE FROM DOCSECINFO WHERE LEVELID = 2");
    // Since numbers are given again, an id left behind in a SECURELIST would later refer to the
    // new level. That is why a removal has to reach the documents too.
    EXPECT_EQ(CreateDocSecLevel(Level("THIRD")), 2);
}

TEST_F(DocLevels, ANameOfAnyLevelInAnyCaseIsTakenButAPatternIsNoName)
{
    // Belongs to project 99 while the new levels belong to 4: a name must be unique across
    // projects.
    qffixture::AddSecurityLevel({.levelId = 1, .projId = 99, .name = "SECRET"});
    qffixture::AddSecurityLevel({.levelId = 2, .projId = 4, .name = "ABC"});
    struct Case {
        const char* what;
        qint32 levelId; // 0: created
        QString name;
        bool stored;
    };
    const Case cases[] = {
        {"another project's level, other case", 0, "secret", false},
        {"a rename to another level's name", 2, "Secret", false},
        {"a level under its own name", 2, "ABC", true},
        {"brackets match only themselves", 0, "A[B]C", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = Rows("SELECT LEVELID, LEVELNAME FROM DOCSECINFO ORDER BY LEVELID");
        if (!c.stored) prompts.answer(vbOK);
        // Creating returns the new number, or 0 on refusal, whereas updating returns a bool; both
        // are brought to one yes or no.
        const bool stored = c.levelId == 0 ? CreateDocSecLevel(Level(c.name)) > 0 : UpdateDocSecLevel(c.levelId, Level(c.name));
        EXPECT_EQ(stored, c.stored);
        if (!c.stored) {
            EXPECT_EQ(prompts.messageTexts().last(), "The name " + c.name + " is already in use.");
            // A refusal must leave numbers and names alone, so neither a new row nor a half-done
            // rename may appear.
            EXPECT_EQ(Rows("SELECT LEVELID, LEVELNAME FROM DOCSECINFO ORDER BY LEVELID"), before);
        }
    }
    EXPECT_EQ(Rows("SELECT LEVELNAME, AUTOTYPE FROM DOCSECINFO WHERE LEVELID = 2"), QStringList{"ABC|OR"});
}

TEST_F(DocLevels, AStoredLevelPlacesEveryUserAndGroupInGrantOrDeny)
{
    const qint32 clerk = qffixture::AddUser("CLERK", "PW");
    const qint32 staff = qffixture::AddGroup("STAFF", {clerk});
    const qint32 other = qffixture::AddUser("OTHER", "PW");
    // MEMBERS holds a group id and a user id with blanks around the list, and both ids must still
    // be recognised.
    Exec(QString("INSERT INTO DOCSECINFO (LEVELNAME, LEVELID, PROJID, MEMBERS, AUTOFROM, AUTOTO, AUTOTYPE) "
                 "VALUES ('L', 8, 4, ' -%1--%2- ', 'F', 'T', 'OR')")
             .arg(staff)
             .arg(clerk));
    const std::optional<LoadedDocSecLevel> loaded = LoadDocSecLevel(8);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->level.name, "L");
    EXPECT_EQ(loaded->level.projId, 4);
    EXPECT_EQ(loaded->level.autoFrom, "F");
    EXPECT_EQ(loaded->level.autoTo, "T");
    EXPECT_EQ(loaded->level.autoType, "OR");
    // CLERK comes before STAFF although MEMBERS names them the other way round, so the lists do
    // not follow the stored order.
    EXPECT_EQ(loaded->grant, (std::vector<ListEntry>{{"CLERK", clerk}, {"STAFF", staff}}));
    // Whoever is not named in MEMBERS lands here, the administrator included, so nobody is missing
    // from both lists.
    EXPECT_EQ(loaded->deny, (std::vector<ListEntry>{{"ADMIN", 1}, {"OTHER", other}}));

    prompts.answer(vbOK);
    EXPECT_FALSE(LoadDocSecLevel(9));
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Unable to load Document Security Level 9"});
}

TEST_F(DocLevels, RemovingALevelStripsItsFramedIdFromEveryIndexTableThenDeletesIt)
{
    AddMarkedDocuments();
    // Success returns the id of the level's project, here 4.
    EXPECT_EQ(RemoveDocSecLevel(5), project.id);
    // Taking -5- out of -3--5--7- leaves -3--7-. In -15--51- the digit never stands between two
    // hyphens, so that list stays whole. The third list ends up empty, its blanks gone as well.
    EXPECT_EQ(SecureLists(1), (QStringList{"1:-3--7-", "2:-15--51-", "3:"}));
    EXPECT_EQ(SecureLists(10), (QStringList{"4:-9-", "5:"}));
    EXPECT_TRUE(Rows("SELECT LEVELID FROM DOCSECINFO").isEmpty());
}

TEST_F(DocLevels, AFailedStripKeepsEveryDocumentAndTheLevel)
{
    AddMarkedDocuments();
    {
        // The inner block lets this handle go out of scope before the removal opens the same file.
        jet::Database index = jet::Database::open(db::ProjectFilePath(gCentralDbPath, "INDX", project.id));
        // With one index table missing the strip cannot finish, while INDEX1 and INDEX10 could
        // still be changed.
        index.dropTable("INDEX7");
    }
    prompts.answer(vbAbort);
    // 0 reports failure, where a finished removal gives the project id.
    EXPECT_EQ(RemoveDocSecLevel(5), 0);
    EXPECT_EQ(prompts.messageTexts().size(), 1);
    // Even the tables that could be stripped must show their old lists, so a partly finished strip
    // may not remain.
    EXPECT_EQ(SecureLists(1), (QStringList{"1:-3--5--7-", "2:-15--51-", "3: -5- "}));
    EXPECT_EQ(LoadDocSecLevelRows(), (std::vector<ListEntry>{{"FIVE", 5}})) << "still listed, to be removed again";
}

TEST_F(DocLevels, ALevelWithoutIndexDatabaseOrWithoutRow)
{
    qffixture::AddSecurityLevel({.levelId = 3, .projId = 77, .name = "NOFILES"});
    // Project 77 has no index database, so there are no documents to strip. The row is deleted
    // without a message and the project id is still returned.
    EXPECT_EQ(RemoveDocSecLevel(3), 77);
    EXPECT_TRUE(Rows("SELECT LEVELID FROM DOCSECINFO").isEmpty());

    prompts.answer(vbOK);
    // The same id again, now without a row: this time a message is shown and the result is 0.
    EXPECT_EQ(RemoveDocSecLevel(3), 0);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Unable to locate Document Security Level 3."});
}

} // namespace
