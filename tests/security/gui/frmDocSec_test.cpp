// The security levels list and the level dialog: the list of every project's levels, Remove with
// its question, a new level with its project, Grant list and rules, and the refusals of Save.
#include "core/rights.h"
#include "security/gui/frmDocSec.h"
#include "security/gui/frmDocSecInfo.h"
#include "security/gui/frmLoadRules.h"
#include "security_window.h"
#include "support/window_checks.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace qf;
using qf::ui::vbNo;
using qf::ui::vbOK;
using qf::ui::vbYes;

// Drives the level list and the level dialog through their real buttons against the test database,
// then compares window texts, recorded messages and DOCSECINFO rows. Answers are queued in prompts
// before the click that raises the message, and a modal child window is handled by a hook set
// before the click that opens it. The tests build their own projects, levels and accounts, so the
// order of names and ids in the set-up decides the expected texts. Tabs builds the stored form of
// empty rule lists.
QString Tabs(int n) { return QString(n, QLatin1Char('\t')); }

class DocSecWindows : public qftest::SecurityWindowTest {};

TEST_F(DocSecWindows, TheListShowsEveryProjectsLevelsAndRemoveAsksFirst)
{
    // ZULU has the lower id and goes in first, so finding ALPHA on top proves sorting by name; the
    // differing projId values prove that the list is not limited to one project.
    qffixture::AddSecurityLevel({.levelId = 1, .projId = 1, .name = "ZULU"});
    qffixture::AddSecurityLevel({.levelId = 2, .projId = 2, .name = "ALPHA"});
    frmDocSec window;
    EXPECT_EQ(window.windowTitle(), "Document Security Levels");
    EXPECT_EQ(Texts(window.lstDocSec), (QStringList{"ALPHA", "ZULU"}));

    prompts.answer(vbOK).answer(vbOK);
    window.btnRemove->click();
    window.btnEdit->click();
    EXPECT_EQ(prompts.messageTexts(),
              (QStringList{"Please select a Security Level to Remove.", "Please select a Security Level to Edit."}));

    // Clears the recorded messages, because the next check compares the whole list and would
    // otherwise still see the two selection messages.
    prompts.reset();
    window.lstDocSec->setCurrentRow(1);
    prompts.answer(vbNo);
    window.btnRemove->click();
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Remove Document Security Level ZULU from the system?"});
    EXPECT_EQ(prompts.recorded().back().style & ui::vbDefaultButton2, ui::vbDefaultButton2) << "No is the default";
    EXPECT_EQ(window.lstDocSec->count(), 2);

    // No selection is made again: this click relies on ZULU staying selected after the No.
    prompts.answer(vbYes);
    window.btnRemove->click();
    EXPECT_EQ(Texts(window.lstDocSec), QStringList{"ALPHA"});
    EXPECT_EQ(Rows("SELECT LEVELNAME FROM DOCSECINFO"), QStringList{"ALPHA"});
}

TEST_F(DocSecWindows, ALevelRemovedElsewhereWarnsAndLeavesTheList)
{
    qffixture::AddSecurityLevel({.levelId = 3, .projId = 1, .name = "GONE"});
    frmDocSec window;
    // The row goes while the window still lists it, so Edit works from an entry with nothing
    // behind it.
    Exec("DELETE FROM DOCSECINFO");
    window.lstDocSec->setCurrentRow(0);
    prompts.answer(vbOK);
    window.btnEdit->click();
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Unable to load Document Security Level 3"});
    EXPECT_EQ(window.lstDocSec->count(), 0) << "the list is read again";

    // The first half emptied both table and list, so the level is stored and listed again before
    // Remove meets the same situation.
    qffixture::AddSecurityLevel({.levelId = 3, .projId = 1, .name = "GONE"});
    window.LoadDocSecLevelList();
    Exec("DELETE FROM DOCSECINFO");
    window.lstDocSec->setCurrentRow(0);
    // Yes answers the removal question, OK the message that the level could not be found.
    prompts.answer(vbYes).answer(vbOK);
    window.btnRemove->click();
    EXPECT_EQ(prompts.messageTexts().last(), "Unable to locate Document Security Level 3.");
    EXPECT_EQ(window.lstDocSec->count(), 0);
}

TEST_F(DocSecWindows, ANewLevelStartsWithTheFirstProjectAndNobodyGranted)
{
    // ANTS is added second with the higher id but sorts first, so the dialog must preselect it,
    // and the saved row must carry PROJID 8 rather than 7.
    qffixture::AddProjectRow(7, "ZEBRA", {{1, ftText}});
    qffixture::AddProjectRow(8, "ANTS", {{1, ftText}});
    const qint32 clerk = qffixture::AddUser("CLERK", "");
    const qint32 staff = qffixture::AddGroup("STAFF", {});
    frmDocSecInfo dialog;
    dialog.LoadDocSecUserList();
    ShowActive(dialog);
    EXPECT_EQ(dialog.lstProj->currentText(), "ANTS");
    EXPECT_EQ(dialog.lstMembers->count(), 0);
    EXPECT_EQ(Texts(dialog.lstNonMembers), (QStringList{"ADMIN", "CLERK", "STAFF"}));

    // Cleaning strips the punctuation and leaves nothing, so this counts as a missing name.
    dialog.txtSecName->setText("!!");
    prompts.answer(vbOK);
    dialog.btnSave->click();
    EXPECT_EQ(prompts.messageTexts().last(), "Please enter a Security Level Name.");

    Select(dialog.lstNonMembers, {"STAFF", "CLERK"});
    dialog.btnAdd->click();
    // Rules saved at once, without a test, from empty boxes: 25 TABs each.
    qftest::WhenModal<frmLoadRules>([](frmLoadRules* w) { w->btnSave->click(); });
    dialog.btnLoad->click();
    EXPECT_EQ(dialog.lFrom, Tabs(25));
    EXPECT_EQ(dialog.lType, "AND");

    dialog.txtSecName->setText("hr only");
    dialog.btnSave->click();
    EXPECT_TRUE(dialog.isHidden());
    EXPECT_EQ(dialog.txtSecName->text(), "HR ONLY");
    // The members are stored as clerk then staff, although Select was given STAFF first. The two
    // TAB runs are the empty From and To lists.
    EXPECT_EQ(Rows("SELECT LEVELID, LEVELNAME, PROJID, MEMBERS, AUTOFROM, AUTOTO, AUTOTYPE FROM DOCSECINFO"),
              QStringList{"1|HR ONLY|8|" + DashIdList({clerk, staff}) + "|" + Tabs(25) + "|" + Tabs(25) + "|AND"});
}

TEST_F(DocSecWindows, WithoutProjectsSaveAndLoadRulesRefuseAndATakenNameKeepsTheWindowOpen)
{
    frmDocSecInfo dialog;
    dialog.LoadDocSecUserList();
    ShowActive(dialog);
    dialog.txtSecName->setText("LEVEL");
    prompts.answer(vbOK).answer(vbOK);
    dialog.btnSave->click();
    dialog.btnLoad->click();
    EXPECT_EQ(prompts.messageTexts(),
              (QStringList{"A project must be selected (loaded).",
                           "A project must be selected (loaded) prior to configuring Load Rules."}));

    qffixture::AddProjectRow(3, "P");
    // The taken name belongs to project 9 while the dialog offers project 3, so names must be
    // unique across projects.
    qffixture::AddSecurityLevel({.levelId = 4, .projId = 9, .name = "LEVEL"});
    // Without this reload the dialog would still have no project, and Save would stop at the
    // project check before reaching the name check.
    dialog.LoadDocSecProjectList();
    prompts.answer(vbOK);
    dialog.btnSave->click();
    EXPECT_EQ(prompts.messageTexts().last(), "The name LEVEL is already in use.");
    EXPECT_FALSE(dialog.isHidden());
    // Still 0 after the refusal, so a later Save would again treat this as a new level.
    EXPECT_EQ(dialog.LevelID, 0);
}

} // namespace
