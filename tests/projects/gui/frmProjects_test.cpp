// The project list window offscreen: sorted entries carrying their PROJIDs, the selection
// messages, Edit opening the entry's project, and the purge through both questions.
#include "core/gui/formsupport.h"
#include "fixtures/central_db_fixture.h"
#include "fixtures/projectdb.h"
#include "projects/gui/frmProjInfo.h"
#include "projects/gui/frmProjects.h"
#include "projectwindows.h"
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using namespace qf;

// Drives the project list window against the fixture's central database and compares what the list
// and messages show with what the tables and the folder hold. Projects are written before the
// window is built, because the list is already filled when the constructor returns. The button
// handlers are called directly, so answers to message boxes and actions for modal dialogs must be
// in place before the call that brings them up.
class ProjectList : public qftest::CentralDbTest {
protected:
    static QStringList Entries(QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text() + "=" + list->item(i)->data(Qt::UserRole).toString();
        return out;
    }
    static void Select(QListWidget* list, const QString& name)
    {
        // Without a match value(0) yields a null item, which leaves the list with no current entry
        // instead of reading past the result.
        list->setCurrentItem(list->findItems(name, Qt::MatchExactly).value(0));
    }
};

TEST_F(ProjectList, EntriesAreSortedAndEditOpensTheEntrysProject)
{
    qffixture::AddProjectRow(3, "BETA", {{1, ftText}});
    qffixture::AddProjectRow(1, "GAMMA", {{1, ftText}});
    qffixture::AddProjectRow(2, "ALPHA", {{1, ftText}});
    frmProjects window;
    EXPECT_EQ(window.windowTitle(), "Manage Projects");
    // The names arrive as BETA, GAMMA, ALPHA and their numbers order them GAMMA, ALPHA, BETA, so
    // only a sort by name gives this result.
    EXPECT_EQ(Entries(window.lstProj), (QStringList{"ALPHA=2", "BETA=3", "GAMMA=1"}));
    EXPECT_TRUE(window.lstProj->selectedItems().isEmpty());
    Select(window.lstProj, "BETA");
    qftest::WhenActive<frmProjInfo>([](frmProjInfo* d) {
        EXPECT_EQ(d->windowTitle(), "Edit Project Information");
        // The tag carries the PROJID of the selected entry, 3 for BETA; the Add dialog below
        // carries 0, as no row exists yet.
        EXPECT_EQ(Tag(d), "3");
        EXPECT_EQ(d->txtProjName->text(), "BETA");
        d->btnCancel->click();
    });
    window.btnEdit_Click();
    EXPECT_TRUE(window.lstProj->selectedItems().isEmpty());
    qftest::WhenActive<frmProjInfo>([](frmProjInfo* d) {
        EXPECT_EQ(d->windowTitle(), "Add New Project");
        EXPECT_EQ(Tag(d), "0");
        d->close(); // the close box acts as Close
    });
    window.btnAdd_Click();
}

TEST_F(ProjectList, NothingSelectedOnlyTells)
{
    frmProjects window;
    EXPECT_EQ(window.lstProj->count(), 0);
    prompts.answer(ui::vbOK).answer(ui::vbOK);
    window.btnEdit_Click();
    window.btnPurge_Click();
    EXPECT_EQ(prompts.messageTexts(), (QStringList{"Please select a project to edit.", "Please select a project to purge."}));
    EXPECT_EQ(prompts.recorded().back().style, ui::vbInformation);
}

TEST_F(ProjectList, PurgeAsksTwiceAndNoChangesNothing)
{
    ASSERT_TRUE(qffixture::CreateProject({4, "CLAIMS", false, {{1, {}}}}));
    ASSERT_TRUE(QDir().mkpath(home.file("ANNOTE4")));
    frmProjects window;
    const QString first =
        "Purging Project CLAIMS will permanently delete the project and all of its annotations from the system.  "
        "Are you sure you wish to continue?";
    const QString second = "Are you sure you wish to permanently remove project CLAIMS from the system?";
    // The cases share one project and one window, so the case that really purges has to come last.
    const struct {
        std::vector<ui::MsgAnswer> answers;
        QStringList asked;
        bool purged;
    } cases[] = {
        {{ui::vbNo}, {first}, false},
        {{ui::vbYes, ui::vbNo}, {first, second}, false},
        {{ui::vbYes, ui::vbYes}, {first, second}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked.size());
        // Clears the messages of the round before, so that the comparison with c.asked sees this
        // round alone.
        prompts.reset();
        for (ui::MsgAnswer a : c.answers) prompts.answer(a);
        Select(window.lstProj, "CLAIMS");
        window.btnPurge_Click();
        EXPECT_EQ(prompts.messageTexts(), c.asked);
        // The second button, No, is the default, so pressing Enter by reflex does not purge.
        EXPECT_EQ(prompts.recorded().back().style, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM PROJECTSETUP"), QStringList{c.purged ? "0" : "1"});
        EXPECT_EQ(QDir(home.path()).exists("ANNOTE4"), !c.purged);
        EXPECT_EQ(QFile::exists(home.file("INDX4.MDB")), !c.purged);
    }
    EXPECT_EQ(window.lstProj->count(), 0);
}

} // namespace
