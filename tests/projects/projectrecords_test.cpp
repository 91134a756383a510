// A project's own row: creation with its files, row and default groups (and the clean-up of a
// failed one), the rename that carries rights, groups and the view section, and the flags.
#include "core/ini.h"
#include "db/creators.h"
#include "fixtures/central_db_fixture.h"
#include "fixtures/projectdb.h"
#include "platform/files/programfolder.h"
#include "platform/profile/inifile.h"
#include "projects/projectrecords.h"
#include <QDir>

namespace {

using namespace qf;
using projects::FieldSlots;

// Checks how a project's row is created, renamed and flagged, along with what hangs on it: three
// database files, two default groups with their rights, and a section of view settings. The
// fixture's three field slots are passed to CreateProject, which returns the new PROJID or 0 on
// refusal or failure. Results are read straight from the tables, the folder and the INI file.
// Answers are queued before a call that is expected to show a message.
class ProjectRecords : public qftest::CentralDbTest {
protected:
    FieldSlots fields{};
    // The slots differ on purpose: an indexed text field with wildcard mode 2, a memo that asks
    // for an index, and an unindexed date with a format and mode 1. Slot 4 and those after it stay
    // empty.
    ProjectRecords()
    {
        fields[1] = {"POLICY", ftText, true, {}, 2};
        fields[2] = {"NOTES", ftMemo, true, {}, 0};
        fields[3] = {"LOSS", ftDate, false, "mm/dd/yyyy", 1};
    }
    // Lock files are listed too, so a database left open by the tested code would show up as an
    // extra name.
    QStringList CentralFiles() { return QDir(home.path()).entryList({"*.MDB", "*.LDB"}, QDir::Files, QDir::Name); }
    // A file that is no database but occupies the name one of the creators wants.
    void Put(const QString& name) { WriteFile(home.file(name), "not a database"); }
    // ASSERT_TRUE needs a function returning void, and it leaves only this helper, not the test
    // that called it.
    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(ProjectRecords, CreationWritesFilesRowAndDefaultGroups)
{
    EXPECT_EQ(projects::CreateProject("CLAIMS", true, fields, false), 1);
    EXPECT_FALSE(fields[2].indexed); // the memo field's flag follows the row
    EXPECT_TRUE(fields[1].indexed);
    EXPECT_EQ(CentralFiles(), (QStringList{"ANNT1.MDB", "INDX1.MDB", "PAGE1.MDB", "ZRBSYS.MDB"}));
    EXPECT_EQ(Rows("SELECT PROJNAME, APPENDONLY, FULLTEXT, IDNAME1, IDINDEXED1, IDINDEXED2, IDINDEXED3, IDFORMAT3, IDTYPE4 FROM "
                   "PROJECTSETUP"),
              QStringList{"CLAIMS|True|False|POLICY|True|False|False|mm/dd/yyyy|0"});
    // The stored option text ends in a NUL character, which is appended as a QChar because a
    // string literal would end at it. The unused slot 4 gets mode 0.
    EXPECT_EQ(Rows("SELECT IDOPTIONS1, IDOPTIONS4 FROM PROJECTSETUP"),
              QStringList{QString("WILDCARDS:2") + QChar(0) + "|WILDCARDS:0" + QChar(0)});
    // User 1 belongs to the fixture, so the two groups take the next numbers, 2 and 3.
    EXPECT_EQ(Rows("SELECT USERID, USERNAME, USERADMIN FROM USERINFO WHERE USERID > 1 ORDER BY USERID"),
              (QStringList{"2|VIEW CLAIMS|-1", "3|ALL CLAIMS|-1"}));
    // Rights are strings of 25 digits, one position per right. VIEW has just the first set; ALL
    // has positions 1 to 8 and 10.
    EXPECT_EQ(Rows("SELECT USERID, PROJNAME, PROJRIGHTS FROM RIGHTSINFO ORDER BY USERID"),
              (QStringList{"2|CLAIMS|1000000000000000000000000", "3|CLAIMS|1111111101000000000000000"}));
}

TEST_F(ProjectRecords, RefusedNamesAndTakenGroups)
{
    // Differs from CLAIMS in letter case only, which is enough for a refusal.
    qffixture::AddProjectRow(4, "Claims");
    // Read as a pattern, A[B] would match AB, so a pattern comparison would wrongly report this
    // name as taken.
    qffixture::AddProjectRow(5, "AB");
    AddUser(9, "VIEW A[B]", "", -1);
    prompts.answer(ui::vbOK);
    EXPECT_EQ(projects::CreateProject("CLAIMS", false, fields, false), 0);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"CLAIMS is already in use by another project."});
    EXPECT_EQ(prompts.recorded().back().style, ui::vbOKOnly);
    // A name with pattern characters compares literally; its taken VIEW group is skipped quietly.
    EXPECT_EQ(projects::CreateProject("A[B]", false, fields, false), 6);
    // The existing group keeps its number 9 and is not added twice; only ALL A[B] is new, with a
    // higher number.
    EXPECT_EQ(Rows("SELECT USERNAME FROM USERINFO WHERE USERADMIN < 0 ORDER BY USERID"), (QStringList{"VIEW A[B]", "ALL A[B]"}));
    // A group that was there before gets no rights to the new project merely because its name
    // fits.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM RIGHTSINFO WHERE USERID = 9"), QStringList{"0"});
}

TEST_F(ProjectRecords, FailedCreatorLeavesNoFileNoRowAndTheNumberAgain)
{
    const struct {
        const char* blocker; // a file in the way of one creator
        const char* message;
    } cases[] = {
        {"PAGE1.MDB", "Unable to create page databases."},
        {"ANNT1.MDB", "Unable to create annotation databases."},
        {"INDX1.MDB", "Unable to create index databases."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blocker);
        Put(c.blocker);
        prompts.reset();
        // A failure shows two messages, and the one naming the creator is the second, hence
        // value(1) below.
        prompts.answer(ui::vbOK).answer(ui::vbOK);
        EXPECT_EQ(projects::CreateProject("CLAIMS", false, fields, false), 0);
        EXPECT_EQ(prompts.messageTexts().value(1), c.message);
        // Only the file that was there before stays.
        EXPECT_EQ(CentralFiles(), (QStringList{c.blocker, "ZRBSYS.MDB"}));
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM PROJECTSETUP"), QStringList{"0"});
        // The fixture's own user is the only one left, so no default group survives the failure.
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM USERINFO"), QStringList{"1"});
        // Frees the name, so that the next case meets its own blocker alone and the last call can
        // succeed.
        QFile::remove(home.file(c.blocker));
    }
    // The failed attempts used up no number: the first project still becomes 1.
    EXPECT_EQ(projects::CreateProject("CLAIMS", false, fields, false), 1);
}

TEST_F(ProjectRecords, RenameCarriesRightsGroupsAndViewSection)
{
    ASSERT_EQ(projects::CreateProject("CLAIMS", false, fields, false), 1);
    qffixture::AddProjectRow(2, "OTHER");
    // User 1 holds rights to both projects, so the rename must change one row and leave the other.
    AddRights(1, "CLAIMS", "1");
    AddRights(1, "OTHER", "1");
    WriteIni("CLAIMS", "SORTBY", "2");
    WriteIni("CLAIMS", "COL1", "1200");
    WriteIni("OTHER", "SORTBY", "1");

    prompts.answer(ui::vbOK);
    // The conflict with OTHER is found regardless of case, and the message repeats the name as
    // typed.
    EXPECT_FALSE(projects::RenameProject(1, "other"));
    EXPECT_EQ(prompts.messageTexts(), QStringList{"other is already in use by another project."});
    EXPECT_EQ(prompts.recorded().back().style, ui::vbInformation);

    ASSERT_TRUE(projects::RenameProject(1, "CLAIMS 2"));
    EXPECT_EQ(Rows("SELECT PROJNAME FROM PROJECTSETUP ORDER BY PROJID"), (QStringList{"CLAIMS 2", "OTHER"}));
    // Rights are tied to a project by name, so user 1's row and those of groups 2 and 3 must
    // follow the rename or they would point at no project.
    EXPECT_EQ(Rows("SELECT USERID, PROJNAME FROM RIGHTSINFO ORDER BY USERID, PROJNAME"),
              (QStringList{"1|CLAIMS 2", "1|OTHER", "2|CLAIMS 2", "3|CLAIMS 2"}));
    EXPECT_EQ(Rows("SELECT USERNAME FROM USERINFO WHERE USERADMIN < 0 ORDER BY USERID"),
              (QStringList{"VIEW CLAIMS 2", "ALL CLAIMS 2"}));
    EXPECT_EQ(ReadIni("CLAIMS 2", "SORTBY", ""), "2");
    EXPECT_EQ(ReadIni("CLAIMS 2", "COL1", ""), "1200");
    // The settings are moved, not copied: nothing remains under the old name.
    EXPECT_TRUE(ReadIniSection(ProgramFile("ZRB.INI"), "CLAIMS").empty());
    EXPECT_EQ(ReadIni("OTHER", "SORTBY", ""), "1");

    // Its own name in other letter case is no conflict, and the section stays.
    ASSERT_TRUE(projects::RenameProject(1, "Claims 2"));
    EXPECT_EQ(ReadIni("CLAIMS 2", "SORTBY", ""), "2");
    EXPECT_EQ(Rows("SELECT USERNAME FROM USERINFO WHERE USERADMIN < 0 ORDER BY USERID"),
              (QStringList{"VIEW Claims 2", "ALL Claims 2"}));
}

TEST_F(ProjectRecords, RenameRefusedByATakenGroupNameChangesNothing)
{
    ASSERT_EQ(projects::CreateProject("CLAIMS", false, fields, false), 1);
    // An ordinary user, with USERADMIN 0, blocks the name as well. VIEW NEW is free, so checking
    // the first group name alone would miss the clash.
    AddUser(7, "ALL NEW", "", 0);
    prompts.answer(ui::vbOK);
    EXPECT_FALSE(projects::RenameProject(1, "NEW"));
    EXPECT_EQ(prompts.messageTexts(), QStringList{"The name ALL NEW is already in use."});
    EXPECT_EQ(Rows("SELECT PROJNAME FROM PROJECTSETUP"), QStringList{"CLAIMS"});
    // Both default groups still hold their rights under the old name.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM RIGHTSINFO WHERE PROJNAME = 'CLAIMS'"), QStringList{"2"});
}

TEST_F(ProjectRecords, FlagsAndMissingRows)
{
    qffixture::AddProjectRow(3, "P");
    EXPECT_TRUE(projects::SetProjectFlags(3, true, true));
    EXPECT_EQ(Rows("SELECT APPENDONLY, FULLTEXT FROM PROJECTSETUP"), QStringList{"True|True"});
    prompts.answer(ui::vbOK).answer(ui::vbOK);
    // No row has number 9, so an update that changes nothing counts as a failure and is told.
    EXPECT_FALSE(projects::SetProjectFlags(9, false, false));
    EXPECT_FALSE(projects::RenameProject(9, "Q"));
    EXPECT_EQ(prompts.messageTexts(),
              (QStringList{"Unable to update the Append-Only Status in the database.",
                           "Unable to update the project name in the database."}));
}

} // namespace
