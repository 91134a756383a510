// The Repair Databases dialog on its own: its controls, Start without a selection, a run over
// three selected files of which one is in use, and Close by button, Esc and the close box.
#include "db/db_support.h"
#include "db/gui/frmRepairDB.h"
#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

using namespace dbtest;
using qf::frmRepairDB;
using qf::ui::vbOK;

// Scripted answers that also note the dialog's caption at the moment each box is shown.
struct CaptionProbe : qf::ui::ScriptedPrompts {
    // Not owned, and used without a check: it must be set before the first box is shown.
    QWidget* dialog = nullptr;
    QStringList captions;
    qf::ui::MsgAnswer message(const qf::ui::MessageRequest& request) override
    {
        // Read before the base class answers, so entry n of captions belongs to the nth recorded
        // box.
        captions << dialog->windowTitle();
        return ScriptedPrompts::message(request);
    }
};

// Fills the central folder before any dialog exists, because the dialog reads its list when it is
// constructed. The files are real databases so that a repair can run on them.
class RepairDialog : public DbTest {
protected:
    RepairDialog()
    {
        // Created in an order that is not alphabetical, so the list test also shows that the names
        // come out sorted.
        for (const char* name : {"ZRBSYS.MDB", "PAGE1.MDB", "INDX1.MDB"}) {
            jet::Database file = jet::Database::create(centralFile(QLatin1String(name)));
            file.createTable({QStringLiteral("T"), {jet::FieldDef{QStringLiteral("ID"), jet::FieldType::Long}}, {}});
            // One known row in each file lets a test check that the data survived the repair.
            file.execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
        }
        WriteFile(centralFile("README.TXT"), "not listed");
    }
    // Override pointers form a stack that belongs to the whole application. Any left by a dialog
    // would carry over into the next test.
    ~RepairDialog() override
    {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }

    static void Select(frmRepairDB& dialog, const QStringList& names)
    {
        // Names must be in the list: value(0) is null for one that is not found, and the call on
        // it would crash. Extended selection lets the items add up.
        for (const QString& name : names) dialog.lstDB->findItems(name, Qt::MatchExactly).value(0)->setSelected(true);
    }
};

TEST_F(RepairDialog, ControlsAndTheListOfTheCentralFolder)
{
    frmRepairDB dialog(central);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Repair Databases"));
    ASSERT_EQ(dialog.findChild<QGroupBox*>("Frame1"), dialog.Frame1);
    EXPECT_EQ(dialog.Frame1->title(), QStringLiteral("Available Databases"));
    ASSERT_EQ(dialog.findChild<QListWidget*>("lstDB"), dialog.lstDB);
    EXPECT_EQ(dialog.lstDB->accessibleName(), QStringLiteral("Available Databases"));
    EXPECT_EQ(dialog.lstDB->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(dialog.lstDB->font().family(), QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(dialog.lstDB->font().pointSizeF(), 8.25);
    ASSERT_EQ(dialog.findChild<QPushButton*>("btnStart"), dialog.btnStart);
    EXPECT_EQ(dialog.btnStart->text(), QStringLiteral("&Start"));
    EXPECT_TRUE(dialog.btnStart->isDefault());
    ASSERT_EQ(dialog.findChild<QPushButton*>("btnClose"), dialog.btnClose);
    EXPECT_EQ(dialog.btnClose->text(), QStringLiteral("Close"));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    QStringList listed;
    for (int i = 0; i < dialog.lstDB->count(); ++i) listed << dialog.lstDB->item(i)->text();
    // README.TXT lies in the same folder and must be missing here.
    EXPECT_EQ(listed, (QStringList{"INDX1.MDB", "PAGE1.MDB", "ZRBSYS.MDB"}));
}

TEST_F(RepairDialog, StartWithoutASelectionOnlyAsksForOne)
{
    frmRepairDB dialog(central);
    const QByteArray before = FileBytes(centralFile("PAGE1.MDB"));
    prompts.answer(vbOK);
    dialog.btnStart->click();
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Please select at least one database to repair."});
    EXPECT_EQ(prompts.recorded()[0].style, qf::ui::vbInformation);
    // One file stands for the rest: without a selection, Start must leave the databases alone.
    EXPECT_EQ(FileBytes(centralFile("PAGE1.MDB")), before);
}

TEST_F(RepairDialog, EachSelectedFileIsRepairedInTurnAndOneCompletionMessageFollows)
{
    frmRepairDB dialog(central);
    Select(dialog, {"INDX1.MDB", "PAGE1.MDB", "ZRBSYS.MDB"});
    // Another user has the second file open.
    jet::Database inUse = jet::Database::open(centralFile("PAGE1.MDB"), jet::OpenMode::Shared);

    // Takes the place of the fixture's prompts for the run, so the boxes are recorded here and not
    // in prompts.
    CaptionProbe probe;
    probe.dialog = &dialog;
    // Two answers for three files: a successful repair shows no box, so just the failure and the
    // completion message need one.
    probe.answer(vbOK).answer(vbOK);
    qf::ui::Prompts* previous = qf::ui::setPrompts(&probe);
    dialog.btnStart->click();
    // The probe is a local object, so the former prompts must be back before it goes out of scope.
    qf::ui::setPrompts(previous);

    EXPECT_EQ(
        probe.messageTexts(),
        (QStringList{
            "The PAGE1.MDB database could not be copied.  Please make sure it is not in use by another user or application.",
            "Repair Operation(s) complete."}));
    // The first box appears during PAGE1.MDB's turn and the second after the caption has been
    // reset. INDX1.MDB and ZRBSYS.MDB show no box, so their captions leave no trace.
    EXPECT_EQ(probe.captions, (QStringList{"Repairing PAGE1.MDB...", "Repair Databases"}));
    EXPECT_EQ(probe.recorded()[1].style, qf::ui::vbInformation);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Repair Databases"));
    EXPECT_EQ(dialog.lstDB->selectedItems().size(), 3);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // ZRBSYS.MDB comes after the file in use, so its intact row fits a run that went on past the
    // failure.
    for (const char* name : {"INDX1.MDB", "ZRBSYS.MDB"})
        EXPECT_EQ(Rows(centralFile(QLatin1String(name)), "SELECT ID FROM T"), QStringList{"1"});
    EXPECT_FALSE(QFile::exists(home.file("REPAIR.MDB")));
}

TEST_F(RepairDialog, ActivationRestoresThePointerAndCloseEndsTheModalDisplay)
{
    frmRepairDB dialog(central);
    QApplication::setOverrideCursor(Qt::WaitCursor); // the menu command's hourglass
    // exec() blocks, so the steps are queued first and run once its event loop starts. With the
    // dialog as context, they are dropped if it is destroyed earlier.
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr); // activation restores the default pointer
        dialog.btnClose->click();
    });
    dialog.exec(); // returns only because Close hid the dialog
    EXPECT_FALSE(dialog.isVisible());
    // The pointer was cleared on activation, so an hourglass here was set anew by Close. The null
    // check has to stop the test before shape() is called.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

TEST_F(RepairDialog, TheCloseBoxAndEscActAsClose)
{
    const struct {
        const char* what;
        std::function<void(frmRepairDB&)> act;
    } cases[] = {
        {"close box", [](frmRepairDB& d) { d.windowHandle()->close(); }},
        {"Esc", [](frmRepairDB& d) { d.reject(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        frmRepairDB dialog(central);
        // The native window behind windowHandle() exists only once the dialog is shown, and the
        // close-box case needs it.
        dialog.show();
        ASSERT_TRUE(dialog.windowHandle());
        c.act(dialog);
        EXPECT_FALSE(dialog.isVisible());
        ASSERT_NE(QApplication::overrideCursor(), nullptr); // Close's hourglass: the box did not just close
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
}

} // namespace
