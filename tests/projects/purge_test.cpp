// The purge of a project: its rows in five tables in one change, its files only afterwards (a
// file held elsewhere stays, told), its annotation folder, and the project list's rows.
#include "core/helpers.h"
#include "db/creators.h"
#include "fixtures/central_db_fixture.h"
#include "fixtures/projectdb.h"
#include "projects/purge.h"
#include <QDir>
#include <algorithm>

namespace {

using namespace qf;

// Checks that purging a project removes what belongs to it and nothing that merely looks similar.
// Fill lays out rows in several tables with near misses in names, numbers and member lists; the
// tests then purge and compare what remains. PurgeProject deals with rows first and files second,
// so a failure among the rows must leave both untouched. PurgeProjectRecords and
// DeleteProjectFiles are also run separately, to look at one half alone.
class Purge : public qftest::CentralDbTest {
protected:
    QStringList CentralEntries()
    {
        return QDir(home.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Project 7 "CLAIMS" with its files, default groups, rights, a level and data groups; project 3
    // "CLAIMS[X]" beside it, whose name is a pattern that would match "CLAIMSX".
    void Fill()
    {
        ASSERT_TRUE(qffixture::CreateProject({7, "CLAIMS", false, {{1, {}}}}));
        // Stored as CLAIMSX here; the pattern test renames the row to CLAIMS[X] itself.
        qffixture::AddProjectRow(3, "CLAIMSX");
        AddUser(20, "VIEW CLAIMS", "", -1);
        // The lower case checks that default groups are found whatever their letter case.
        AddUser(21, "ALL claims", "", -1);
        AddUser(22, "VIEW CLAIMSX", "", -1);
        AddUser(30, "CLERK", "", 0);
        // Member lists wrap each number in dashes, so -20- can be cut out without touching a
        // number that contains 20.
        AddUser(40, "TEAM", "", -1, "-30--20--21-");
        AddRights(20, "CLAIMS", "1");
        AddRights(21, "CLAIMS", "1");
        AddRights(30, "Claims", "1");
        AddRights(30, "POLICIES", "1");
        AddRights(21, "POLICIES", "1"); // a default group's rights elsewhere go with it
        AddRights(22, "CLAIMSX", "1");
        AddLevel(1, 7, "-30-");
        AddLevel(2, 3, "-30--20-");
        qffixture::AddDataGroupRow({"BOTH", "C:\\DG1", 1, ",3,,7,"});
        qffixture::AddDataGroupRow({"ALONE", "C:\\DG2", 1, ",7,"});
        // Holds the digit 7 but not the entry ",7,", so a search for the bare number would wrongly
        // hit this group.
        qffixture::AddDataGroupRow({"OTHER", "C:\\DG3", 1, ",17,"});
    }
};

TEST_F(Purge, RowsOfEveryTableGoAndNoOthers)
{
    Fill();
    ASSERT_TRUE(projects::PurgeProject("CLAIMS", 7));
    EXPECT_EQ(CentralEntries(), QStringList{"ZRBSYS.MDB"});
    EXPECT_EQ(Rows("SELECT PROJID FROM PROJECTSETUP"), QStringList{"3"});
    // Groups 20 and 21 are gone and have also left TEAM's list, which shrinks from -30--20--21- to
    // -30-.
    EXPECT_EQ(Rows("SELECT USERID, MEMBERS FROM USERINFO ORDER BY USERID"), (QStringList{"1|", "22|", "30|", "40|-30-"}));
    EXPECT_EQ(Rows("SELECT USERID, PROJNAME FROM RIGHTSINFO ORDER BY USERID, PROJNAME"),
              (QStringList{"22|CLAIMSX", "30|POLICIES"}));
    // Level 1 belonged to project 7 and goes; level 2 is project 3's and loses only the deleted
    // group 20.
    EXPECT_EQ(Rows("SELECT LEVELID, MEMBERS FROM DOCSECINFO"), QStringList{"2|-30-"});
    // BOTH keeps project 3, ALONE has no project left and is deleted, and OTHER is unchanged.
    EXPECT_EQ(Rows("SELECT DGNAME, ASSOCPROJS FROM DGINFO ORDER BY DGNAME"), (QStringList{"BOTH|,3,", "OTHER|,17,"}));
}

TEST_F(Purge, PatternNameTouchesNoOtherProject)
{
    Fill();
    // As a pattern the new name matches CLAIMSX, so group 22 and its rights would be lost if the
    // deletion compared with Like.
    Exec("UPDATE PROJECTSETUP SET PROJNAME = 'CLAIMS[X]' WHERE PROJID = 3");
    ASSERT_TRUE(projects::PurgeProjectRecords("CLAIMS[X]", 3));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM USERINFO WHERE USERID = 22"), QStringList{"1"});
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM RIGHTSINFO WHERE PROJNAME = 'CLAIMSX'"), QStringList{"1"});
}

TEST_F(Purge, AbortedRowDeletionKeepsRowsAndFiles)
{
    Fill();
    Exec("DROP TABLE DGINFO"); // the last step fails
    prompts.answer(ui::vbAbort);
    EXPECT_FALSE(projects::PurgeProject("CLAIMS", 7));
    // Files are deleted only after the rows are gone for good, so a failed row change leaves a
    // complete project.
    EXPECT_EQ(CentralEntries(), (QStringList{"ANNT7.MDB", "INDX7.MDB", "PAGE7.MDB", "ZRBSYS.MDB"}));
    EXPECT_EQ(Rows("SELECT PROJID FROM PROJECTSETUP ORDER BY PROJID"), (QStringList{"3", "7"}));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM USERINFO"), QStringList{"6"});
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM RIGHTSINFO"), QStringList{"6"});
    // The member list was edited before the failing step, so its old text shows that the whole
    // change was rolled back.
    EXPECT_EQ(Rows("SELECT MEMBERS FROM USERINFO WHERE USERID = 40"), QStringList{"-30--20--21-"});
}

TEST_F(Purge, FilesAndAnnotationFolderGoWhileAFileHeldElsewhereStays)
{
    ASSERT_TRUE(qffixture::CreateProject({7, "CLAIMS", false, {{1, {}}}}));
    ASSERT_TRUE(QDir().mkpath(home.file("ANNOTE7/00000")));
    // A file in a subfolder makes sure that the annotation folder is removed with all its
    // contents, not just when empty.
    QFile marks(home.file("ANNOTE7/00000/00000001.ART"));
    ASSERT_TRUE(marks.open(QIODevice::WriteOnly));
    marks.close();
    // A neighbour whose number ends in 7 and must stay.
    ASSERT_TRUE(QDir().mkpath(home.file("ANNOTE17")));
    const QString index = db::ProjectFilePath(gCentralDbPath, "INDX", 7);
    {
        jet::Database held = jet::Database::open(index); // another workstation's open
        prompts.answer(ui::vbOK).answer(ui::vbOK);
        projects::DeleteProjectFiles(7);
        const QStringList told = prompts.messageTexts();
        // Both entries are indexed next, so a wrong count has to end the test here.
        ASSERT_EQ(told.size(), 2);
        EXPECT_TRUE(told[0].startsWith("There was an error deleting file " + index + ".  This has probably occurred"));
        EXPECT_TRUE(told[1].startsWith("There was an error deleting file " + jet::LockFilePath(index) + "."));
        EXPECT_EQ(prompts.recorded().back().style, ui::vbInformation);
        // The held index file does not stop the rest: the page and annotation databases and folder
        // ANNOTE7 are gone.
        EXPECT_EQ(CentralEntries(), (QStringList{"ANNOTE17", "INDX7.LDB", "INDX7.MDB", "ZRBSYS.MDB"}));
    }
    // With the files gone already, a second purge of the files tells nothing.
    prompts.reset();
    // The block above has closed the held database, so the files that stayed behind can go now.
    projects::DeleteProjectFiles(7);
    EXPECT_EQ(CentralEntries(), (QStringList{"ANNOTE17", "ZRBSYS.MDB"}));
    projects::DeleteProjectFiles(7);
    EXPECT_TRUE(prompts.messageTexts().isEmpty());
}

TEST_F(Purge, ProjectListReadsEveryRow)
{
    EXPECT_TRUE(projects::ReadProjectList().empty());
    qffixture::AddProjectRow(4, "B");
    qffixture::AddProjectRow(2, "A");
    std::vector<projects::ProjectListRow> rows = projects::ReadProjectList();
    // Sorted here by number, so the test does not depend on the order in which the rows are read.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name + QString::number(rows[0].id) + rows[1].name + QString::number(rows[1].id), "A2B4");
}

} // namespace
