// The migration windows offscreen: the list's Delete over chosen rows and its reselection after a
// run, the target window's Start checks, Stop answered by script while the writer runs, the close
// box ignored meanwhile, and the central-removal option kept from a user without the right.
#include "../migration_support.h"
#include "core/gui/formsupport.h"
#include "core/ini.h"
#include "core/rights.h"
#include "datagroups/gui/frmMigDG.h"
#include "datagroups/gui/frmMigrate.h"
#include "datagroups/migtarget.h"
#include "platform/files/paths.h"
#include "platform/grid/gui/grid.h"
#include "support/window_checks.h"
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace migrationtest;
using namespace qf::ui;

namespace {

// Runs the migration list and the target window against tagged documents and checks the grid, the
// messages, the tag table and the written group. A test tags its documents and writes the settings
// before it creates a window, because the windows take their contents from there. A running
// migration is steered by timers queued before Start is clicked, which fire while the run lets
// events through. Each test starts as an administrator with an empty target folder; the last one
// gives that up to test a restricted user.
class MigrationWindowTest : public MigrationTest {
protected:
    // Upper case throughout, while the folder is created below with the home path's own spelling.
    // On a file system that tells case apart, files under it have to be found through ResolvePath.
    QString fresh = home.file(QStringLiteral("NEWDG")).toUpper() + QLatin1Char('/');
    void SetUp() override
    {
        MigrationTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(home.file(QStringLiteral("NEWDG"))));
        // A program-wide flag, so it is set for each test; the last test here turns it off.
        qf::CurrentUser.gUserAdmin = true;
    }
    // Grid rows count from 1 because row 0 holds the titles, while model rows count from 0, hence
    // r - 1. The list must not be empty, as its first entry becomes the current row.
    static void SelectRows(qf::grid::Grid& grid, std::initializer_list<int> rows)
    {
        grid.SetRow(*rows.begin());
        for (int r : rows)
            grid.selectionModel()->select(grid.model()->index(r - 1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

TEST_F(MigrationWindowTest, DeleteTakesTheChosenRowsFromTheLastUp)
{
    Tag({1, 2, 3, 4});
    // Documents 1 and 2 are already tagged, so tagging them again brings a question for each. Yes
    // to both adds them a second time: 4 + 2 documents and the title row make the 7 rows expected
    // below.
    prompts.answer(vbYes).answer(vbYes);
    Tag({1, 2});
    qf::frmMigrate w;
    w.show();
    // Lets the events caused by showing the window run before the grid is read.
    QCoreApplication::processEvents();
    ASSERT_EQ(w.grdMigrate->Rows(), 7);
    QStringList before;
    // Column 0 holds the MIGRATEID, which tells apart the two entries of a document tagged twice.
    for (int r = 1; r < 7; ++r) before << w.grdMigrate->TextMatrix(r, 0);
    // Drops the questions asked while tagging, so that the delete question is the one message
    // recorded.
    prompts.reset();
    // Rows 2 and 5 are before[1] and before[4]. Were row 2 removed first, the old row 5 would move
    // up to 4 and a later removal of row 5 would hit before[5].
    SelectRows(*w.grdMigrate, {2, 5});
    prompts.answer(vbYes);
    w.btnDelete->click();
    EXPECT_EQ(prompts.messageTexts(),
              QStringList{"Are you sure you wish to delete the selected 2 documents from the migration database?"});
    QStringList after;
    for (int r = 1; r < w.grdMigrate->Rows(); ++r) after << w.grdMigrate->TextMatrix(r, 0);
    EXPECT_EQ(after, (QStringList{before[0], before[2], before[3], before[5]}));
    // The grid and the table must agree, so the deletion reached the database and not just the
    // display.
    EXPECT_EQ(TagRows(QStringLiteral("SELECT MIGRATEID FROM MIGRATEDB ORDER BY MIGRATEID")), after);
    // Pressing the "Data Group" title orders by data group, ties by "Migrated".
    w.grdMigrate_MouseDown(26);
    EXPECT_EQ(w.grdMigrate->TextMatrix(w.grdMigrate->Rows() - 1, 26), QStringLiteral("CD340002"));
}

TEST_F(MigrationWindowTest, StartChecksWhatWasTyped)
{
    qf::frmMigDG w;
    w.SourceProjID = 1;
    w.show();
    // Each case spoils one field and leaves the others valid, so its message can come from that
    // field alone. Quotes and spaces do not count as a client name, a slash is refused in the ID
    // code, and a size of 0 is refused although it is a number.
    const struct {
        QString location, name, project, id, number, size, message;
    } cases[] = {
        {qf::kLocationNotSet, "C", "P", "MG12", "1", "5", "Please select a location."},
        {fresh + "NONE\\", "C", "P", "MG12", "1", "5", "The selected path " + fresh + "NONE\\ does not exist."},
        {fresh, " '' ", "P", "MG12", "1", "5", "Please enter a valid Client Name."},
        {fresh, "C", "", "MG12", "1", "5", "Please enter a valid Project Name."},
        {fresh, "C", "P", "M/1", "1", "5", "Please enter a valid ID Code."},
        {fresh, "C", "P", "MG12", "ABC", "5", "Please enter a valid Data Group Number."},
        {fresh, "C", "P", "MG12", "1", "0", "Please enter a valid Maximum Data Group Size."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        w.lblLoc->setText(c.location);
        w.txtClientName->setText(c.name);
        w.txtProjName->setText(c.project);
        w.txtClientID->setText(c.id);
        w.txtDGNum->setText(c.number);
        w.txtMaxSize->setText(c.size);
        // Clears the previous case's message, so the list compared below holds this case's message
        // alone.
        prompts.reset();
        prompts.answer(vbOK);
        w.btnStart->click();
        EXPECT_EQ(prompts.messageTexts(), QStringList{c.message});
        EXPECT_TRUE(w.isVisible());
    }
    EXPECT_FALSE(QFile::exists(fresh + QStringLiteral("DATAGRP.MDB")));
}

TEST_F(MigrationWindowTest, StopAnsweredNoThenYesWhileTheWriterRuns)
{
    Tag({1, 2, 3});
    // An empty form file in the program's folder; the migration has to copy it into the new group,
    // which is checked at the end.
    ASSERT_TRUE(QDir().mkpath(qf::ProgramFile(QStringLiteral("QFER"))));
    QFile er(qf::ProgramFile(QStringLiteral("QFER/FORM.ER")));
    ASSERT_TRUE(er.open(QIODevice::WriteOnly));
    er.close();
    qf::WriteIni(QStringLiteral("MIGRATE"), QStringLiteral("LOC"), fresh);
    qf::frmMigDG w;
    EXPECT_EQ(w.lblLoc->text(), fresh + QStringLiteral("DATAGRP\\"));
    w.SourceProjID = 1;
    w.show();
    w.txtClientName->setText(QStringLiteral("o'hara"));
    w.txtProjName->setText(QStringLiteral("SOURCE"));
    w.txtClientID->setText(QStringLiteral("NW01"));
    w.txtDGNum->setText(QStringLiteral("7"));
    w.txtMaxSize->setText(QStringLiteral("600"));
    w.chkRemove->setChecked(true);
    bool closedWhileRunning = true;
    // The first document's pause: the close box does nothing, Stop is answered No; the second's:
    // Stop is answered Yes, so the run ends before the second document.
    QTimer::singleShot(0, &w, [&] {
        w.close();
        closedWhileRunning = w.isVisible() && !w.btnClose->isEnabled() && w.btnStart->text() == QStringLiteral("Stop");
        // The same button starts and stops: while the writer runs it reads Stop, and clicking it
        // asks the question.
        w.btnStart->click();
        // Queued from inside the first callback, so it waits for a later pass of the event loop,
        // after the first question was answered No.
        QTimer::singleShot(0, &w, [&] { w.btnStart->click(); });
    });
    // The first two answers are for the two Stop questions, the third for the closing report.
    prompts.answer(vbNo).answer(vbYes).answer(vbOK);
    w.btnStart->click();
    EXPECT_TRUE(closedWhileRunning);
    EXPECT_EQ(prompts.messageTexts(),
              (QStringList{"Stop the current migration process?", "Stop the current migration process?",
                           "Migration did not complete: 1 of 3 documents were migrated."}));
    EXPECT_EQ(prompts.recorded()[0].style, vbYesNo | vbQuestion);
    EXPECT_FALSE(w.isVisible());
    // The client name is written back in capitals and without its apostrophe, and the group's
    // DEPTNAME holds the same text.
    EXPECT_EQ(w.txtClientName->text(), QStringLiteral("OHARA"));
    const QString group = fresh + QStringLiteral("DATAGRP/");
    // The group name joins the ID code and the number filled up to four digits: NW01 and 7 give
    // NW010007.
    EXPECT_EQ(RowsOf(qf::ResolvePath(group + "DATAGRP.MDB").value(), "SELECT DEPTNAME, DGNAME FROM DATAGROUPINFO"),
              QStringList{"OHARA|NW010007"});
    EXPECT_TRUE(QFileInfo::exists(qf::ResolvePath(group + QStringLiteral("FORM.ER")).value()));
    // Document 1 was finished before the stop and has left the tag table. Documents 2 and 3 are
    // still tagged and can be migrated in another run.
    EXPECT_EQ(TagRows(QStringLiteral("SELECT INDEXID FROM MIGRATEDB ORDER BY INDEXID")), (QStringList{"2", "3"}));
    EXPECT_EQ(qf::ReadIni(QStringLiteral("MIGRATE"), QStringLiteral("REMOVE"), QString()), QStringLiteral("1"));
}

TEST_F(MigrationWindowTest, MigrateKeepsCentralRemovalFromAUserWithoutTheRight)
{
    Tag({2});
    const qint32 user = qffixture::AddUser(QStringLiteral("CLERK"), QStringLiteral("PW"));
    // The user gets the right to migrate in this project and nothing more, so the window opens but
    // central removal stays barred.
    ASSERT_TRUE(qffixture::GrantRights(user, QStringLiteral("SOURCE"), {qf::rightTagForMigration}));
    // The base set-up made the current user an administrator, which would lift the restriction
    // under test.
    qf::CurrentUser.gUserAdmin = false;
    qf::CurrentUser.gUserID = user;
    // The stored setting asks for central removal, so an unticked box shows that the missing right
    // outweighs it.
    qf::WriteIni(QStringLiteral("MIGRATE"), QStringLiteral("REMOVECENT"), QStringLiteral("1"));
    qf::frmMigrate w;
    w.show();
    QCoreApplication::processEvents();
    // Starts as false, so the check below also fails if the target window never opens.
    bool disabled = false;
    qftest::WhenModal<qf::frmMigDG>([&](qf::frmMigDG* dialog) {
        disabled = !dialog->chkRemoveCent->isEnabled() && !dialog->chkRemoveCent->isChecked();
        EXPECT_EQ(dialog->txtProjName->text(), QStringLiteral("SOURCE"));
        dialog->btnClose->click();
    });
    w.btnMigrate->click();
    EXPECT_TRUE(disabled);
    EXPECT_EQ(qf::CurrentProject.gProjID, 1);
    EXPECT_EQ(w.cmbProject->currentText(), QStringLiteral("SOURCE")); // the project is selected again
    // The barred option is saved as 0 although the window was closed without a run, so the old 1
    // does not survive.
    EXPECT_EQ(qf::ReadIni(QStringLiteral("MIGRATE"), QStringLiteral("REMOVECENT"), QString()), QStringLiteral("0"));
}

} // namespace
