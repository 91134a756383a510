// Loads run from the dialog as an administrator runs them: 2500 documents of a two-project group
// through Start and the progress window, Cancel pressed in the middle of a load, and the
// Administration menu's command that unloads the global search before it opens the dialog.
#include "app/main/gui/main_window_fixture.h"
#include "fixtures/loadsources.h"
#include "load/gui/frmLoadDG.h"
#include "load/gui/frmProgress.h"
#include "load/gui/frmProjSelect.h"
#include "load_window.h"
#include "search/gui/frmGlobalSearch.h"
#include "support/window_checks.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

using namespace loadtest;
namespace ui = qf::ui;

namespace {

// Runs loads through the real dialog and then reads the index databases, PROJECTSETUP and DGINFO
// to see what was stored. Start does not return until the load is over, so the answers to its
// message boxes are queued in `prompts` before the click. Where a test must act inside a running
// load, WhenSeen polls from a timer, which fires only because the load lets events run. The last
// test uses the main window instead and loads nothing: it checks what is gone by the time the
// dialog opens.
class LoadThroughDialog : public LoadWindowTest {
protected:
    // A group of two projects, 1500 and 1000 documents.
    QString TwoProjectGroup()
    {
        qffixture::CaptureGroup group;
        group.name = QStringLiteral("TWO00001");
        for (int n = 1; n <= 2; ++n) {
            qffixture::CaptureProject p;
            p.number = n;
            p.name = n == 1 ? QStringLiteral("LETTERS") : QStringLiteral("INVOICES");
            p.fields = {{1, {qf::ftText, QStringLiteral("NAME")}}, {2, {qf::ftDate, QStringLiteral("FILED")}}};
            // 1500 documents take the first project past INDEXID 1000, where the rows move on to
            // the next table, and leave room to cancel in the middle.
            p.documents = n == 1 ? 1500 : 1000;
            p.fullText = true;
            group.projects.push_back(p);
        }
        return qffixture::WriteCaptureGroup(GroupFolder(QStringLiteral("Two")), group);
    }

    // The dialog on "Other Datagroup Location" with `control` chosen in its file dialog.
    void Choose(qf::frmLoadDG& dialog, const QString& control)
    {
        dialog.cmbType->setCurrentIndex(qf::loadFromOtherLocation);
        // The answer has to be queued before the click, because the click itself opens the file
        // dialog and waits for it.
        prompts.answerOpenFile(control);
        dialog.btnSelect->click();
    }
};

TEST_F(LoadThroughDialog, TwoThousandFiveHundredDocumentsOfTwoProjects)
{
    const QString control = TwoProjectGroup();
    qf::frmLoadDG dialog;
    Choose(dialog, control);
    prompts.answer(ui::vbOK);
    dialog.btnStart->click();
    EXPECT_EQ(prompts.messageTexts(), QStringList{kFinished});
    const std::vector<LoadedDoc> letters = Documents(1), invoices = Documents(2);
    ASSERT_EQ(letters.size(), 1500u);
    ASSERT_EQ(invoices.size(), 1000u);
    EXPECT_EQ(letters.back().values.first(), QStringLiteral("D1500F1"));
    EXPECT_EQ(letters.back().pageLists, QStringList{qffixture::DefaultPageName(1, 1500)});
    // Documents sorts by INDEXID and the ids start at 1, so position 998 is id 999, the last one
    // in INDEX1, and position 999 is id 1000, the first one in INDEX2.
    EXPECT_EQ(letters[998].table, 1);
    EXPECT_EQ(letters[999].table, 2) << "INDEXID 1000 starts the next table";
    EXPECT_TRUE(invoices.front().fullText.contains(QStringLiteral("Page 1 of 1")));
    // ASSOCPROJS puts each project number between its own commas, DGPATH is the upper-cased folder
    // of the control file, and LASTIDNUM keeps one tab-enclosed entry per project, here 1=1500 and
    // 2=1000.
    EXPECT_EQ(DgInfo(QStringLiteral("TWO00001")),
              QStringLiteral(",1,,2,|") + qf::ControlFileFolder(control.toUpper()) + QStringLiteral("|1|\t1=1500\t\t2=1000\t"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT PROJNAME FROM PROJECTSETUP ORDER BY PROJID")),
              (QStringList{QStringLiteral("LETTERS"), QStringLiteral("INVOICES")}));

    // Overriding with Append Only brings nothing twice; with Full Load the rows are made again.
    jet::Database index = jet::Database::open(qf::db::ProjectFilePath(qf::gCentralDbPath, QStringLiteral("INDX"), 1));
    // A value no capture group contains marks the row: it survives if a load leaves the row alone
    // and turns back into D1F1 if the row is written again.
    index.execute(QStringLiteral("UPDATE INDEX1 SET IFIELD1 = 'CHANGED' WHERE INDEXID = 1"));
    index.close();
    dialog.chkOverwrite->setChecked(true);
    dialog.optLoad[1]->setChecked(true);
    // Clears the first run's messages, so that the comparison below sees this run's alone: one for
    // each project and the closing one.
    prompts.reset();
    prompts.answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    dialog.btnStart->click();
    EXPECT_EQ(prompts.messageTexts(),
              (QStringList{QStringLiteral("There are no documents to load in data group TWO00001, Project # 1."),
                           QStringLiteral("There are no documents to load in data group TWO00001, Project # 2."), kFinished}));
    EXPECT_EQ(Documents(1).front().values.first(), QStringLiteral("CHANGED"));
    EXPECT_EQ(IndexRows(1), 1500);
    // Full Load over the same group must end with 1500 rows and a last id of 1500. Rows added
    // behind the old ones would give higher numbers.
    dialog.optLoad[0]->setChecked(true);
    prompts.reset();
    prompts.answer(ui::vbOK);
    dialog.btnStart->click();
    EXPECT_EQ(prompts.messageTexts(), QStringList{kFinished});
    const std::vector<LoadedDoc> again = Documents(1);
    ASSERT_EQ(again.size(), 1500u);
    EXPECT_EQ(again.front().values.first(), QStringLiteral("D1F1")) << "the old rows went, the group's came again";
    EXPECT_EQ(again.back().indexId, 1500);
}

TEST_F(LoadThroughDialog, CancelInTheMiddleStopsAtTheNextTenthDocumentWithItsRowsCommitted)
{
    const QString control = TwoProjectGroup();
    qf::frmLoadDG dialog;
    Choose(dialog, control);
    // Cancel is pressed once the first project is well under way; No first, then Yes.
    QString statusAtYes;
    // Set up before Start is clicked, since that click returns only after the load has ended.
    WhenSeen(
        &dialog,
        [] {
            auto* w = qobject_cast<qf::frmProgress*>(QApplication::activeModalWidget());
            // The prefix fits document 50 as well as 500 to 509, so the checks below work from the
            // number actually seen. The button must be enabled too, because click() on a disabled
            // button does nothing.
            return w && w->lblStatus->text().startsWith(QStringLiteral("Document 50")) && w->btnCancel->isEnabled();
        },
        [&] {
            auto* w = qobject_cast<qf::frmProgress*>(QApplication::activeModalWidget());
            // Both presses happen in one callback and take the queued answers in order: No lets
            // the load go on, Yes stops it.
            w->btnCancel->click();
            w->btnCancel->click();
            // Read before the callback returns. The load is still waiting in its event run, so
            // this is the document it had reached at the press.
            statusAtYes = w->lblStatus->text();
        });
    prompts.answer(ui::vbNo).answer(ui::vbYes).answer(ui::vbOK);
    dialog.btnStart->click();
    EXPECT_EQ(prompts.messageTexts(),
              (QStringList{QStringLiteral("Cancel current operation?"), QStringLiteral("Cancel current operation?"), kFinished}));
    ASSERT_FALSE(statusAtYes.isEmpty());
    // The second word of the status is the document number, so "Document 500" gives 500.
    const qint64 seen = statusAtYes.section(u' ', 1, 1).toLongLong();
    const qint64 loaded = IndexRows(1);
    EXPECT_EQ(loaded % 10, 0);
    // With 500 seen, 500 and 510 rows pass. Fewer would mean that rows already loaded were lost,
    // more that the load ran past its next stop.
    EXPECT_GE(loaded, seen);
    EXPECT_LE(loaded, seen + 10) << "stopped at the next tenth document after the press";
    EXPECT_LT(loaded, 1500);
    EXPECT_EQ(Rows(QStringLiteral("SELECT PROJNAME FROM PROJECTSETUP")), QStringList{QStringLiteral("LETTERS")})
        << "the second project was not started";
    EXPECT_TRUE(DgInfo(QStringLiteral("TWO00001")).isEmpty()) << "a load stopped in its first project registers nothing";
}

TEST_F(LoadThroughDialog, AFilmFileGoesIntoTheProjectPickedFromTheList)
{
    // The numbers run against the names: ALPHA is project 5 and ZEBRA project 2. Row 1 of the
    // sorted list must therefore lead back to project 2, which neither the row's position nor the
    // order of creation would give.
    ASSERT_TRUE(qffixture::CreateProject({2, QStringLiteral("ZEBRA"), false, {{1, {qf::ftText, QStringLiteral("NAME")}}}}));
    ASSERT_TRUE(qffixture::CreateProject({5, QStringLiteral("ALPHA"), false, {{1, {qf::ftText, QStringLiteral("NAME")}}}}));
    const QString car = home.file(QStringLiteral("REELS.TXT"));
    qffixture::WriteCarFile(car, {QStringLiteral("first|R7|12"), QStringLiteral("second|R7|13")});
    qf::frmLoadDG dialog;
    dialog.cmbType->setCurrentIndex(qf::loadCarFile);
    prompts.answerOpenFile(car);
    dialog.btnCAR->click();
    // The picker lists the projects sorted; the second, ZEBRA, is chosen.
    QStringList listed;
    WhenSeen(
        &dialog, [] { return qobject_cast<qf::frmProjSelect*>(QApplication::activeModalWidget()) != nullptr; },
        [&] {
            auto* picker = qobject_cast<qf::frmProjSelect*>(QApplication::activeModalWidget());
            // The list is copied while the picker is open, because the checks run after Start has
            // returned.
            for (int i = 0; i < picker->lstProj->count(); ++i) listed << picker->lstProj->item(i)->text();
            picker->lstProj->setCurrentRow(1);
            picker->btnSelect->click();
        });
    prompts.answer(ui::vbOK);
    dialog.btnStart->click();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("ALPHA"), QStringLiteral("ZEBRA")}));
    EXPECT_EQ(prompts.messageTexts(), QStringList{kFinished});
    const std::vector<LoadedDoc> docs = Documents(2);
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[1].values.first(), QStringLiteral("SECOND"));
    // The line "second|R7|13" becomes the value SECOND, and its reel R7 and frame 13 make up the
    // data group text @RR7@F13.
    EXPECT_EQ(docs[1].dataGroup, QStringLiteral("@RR7@F13"));
    EXPECT_TRUE(Documents(5).empty());
    // Film loads are registered under the fixed name CAR FILE, not under the chosen file's path,
    // and LASTIDNUM stays empty.
    EXPECT_EQ(DgInfo(QStringLiteral("CAR FILE")), QStringLiteral("CAR|@CAR FILE|3|"));
}

class LoadCommand : public qftest::MainWindowTest {};

TEST_F(LoadCommand, TheMenuCommandUnloadsTheGlobalSearchAndReturnsToTheProjects)
{
    LogIn(QStringLiteral("ADMIN"), 1, true);
    for (const auto& [id, name] : {std::pair{1, "ARCHIVE"}, std::pair{2, "BILLS"}})
        ASSERT_TRUE(qffixture::CreateProject({id, QLatin1String(name), false, {{1, {qf::ftText, QStringLiteral("NAME")}}}}));
    Build();
    form->show();
    ASSERT_TRUE(form->HasCommandHandler(qf::MainCommand::mnuAdminLoadDG));
    EXPECT_TRUE(Ctl<QAction>(QStringLiteral("mnuAdminLoadDG"))->isEnabled());
    // Has to be in place before the command runs, since the search opens modally and the command
    // waits until it is closed.
    qftest::WhenModal<qf::frmGlobalSearch>([](qf::frmGlobalSearch* w) { w->btnClose->click(); });
    form->RunCommand(qf::MainCommand::btnGlobalSearch);
    // The hidden search window must still exist here. Otherwise the check that the menu command
    // unloads it would pass without proving anything.
    ASSERT_NE(form->findChild<qf::frmGlobalSearch*>(), nullptr) << "kept between uses";

    bool unloadedFirst = false;
    qftest::WhenModal<qf::frmLoadDG>([&](qf::frmLoadDG* w) {
        // Looked up while the load dialog is open. After it closes, the lookup could no longer
        // tell whether the search went before or after the dialog opened. The flag also stays
        // false if the dialog never appears.
        unloadedFirst = form->findChild<qf::frmGlobalSearch*>() == nullptr;
        EXPECT_EQ(w->parentWidget(), form.get());
        w->btnClose->click();
    });
    Ctl<QAction>(QStringLiteral("mnuAdminLoadDG"))->trigger();
    EXPECT_TRUE(unloadedFirst);
    EXPECT_EQ(form->CurrentPanel(), qf::panelProjects);
    EXPECT_EQ(form->findChild<qf::frmLoadDG*>(), nullptr) << "the dialog is discarded afterwards";
}

} // namespace
