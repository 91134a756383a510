// The folder picker: mount points in place of drives, the folder list and lblDir kept in step,
// Create Dir with its messages, and the result in btnCancel's Tag.
#include "core/folderpicker.h"
#include "core/gui/formsupport.h"
#include "core/gui/frmGetDir.h"
#include "platform/files/programfolder.h"
#include "platform/ui/prompt_script.h"
#include "support/test_env.h"
#include "support/window_checks.h"
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using namespace qf;

// Runs the real frmGetDir dialog against a temporary home whose DATA folder holds "B" and "a". The
// tests change the drive, the folder or a button and then read lblDir, the list's items and
// btnCancel's Tag, which together make up the dialog's visible state and its result. Questions and
// messages go to the prompt script, so its answers must be queued before the click that raises
// them. The fixture is built anew for each test, folders included.
class FolderPickerWindow : public ::testing::Test {
protected:
    qftest::TempHome home;
    qftest::PromptScript prompts;
    // Built from home, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    QString data = home.path() + "/DATA/";
    FolderPickerWindow()
    {
        // With the lower-case "a" beside it, this name tells the sort orders apart: by character
        // code "B" would come first, but the list is expected to show "a" first.
        QDir().mkpath(data + "B");
        QDir().mkpath(data + "a");
    }
    ~FolderPickerWindow() override { ShowDefaultPointer(); }

    // Reads the full path kept in each item's user data, not the text the item shows.
    static QStringList Listed(const frmGetDir& d)
    {
        QStringList paths;
        for (int i = 0; i < d.Dir1->count(); ++i) paths << d.Dir1->item(i)->data(Qt::UserRole).toString();
        return paths;
    }
};

TEST_F(FolderPickerWindow, OpensOnTheMountPointOfTheProgramFolder)
{
    frmGetDir dialog;
    // Worked out at run time, because the mount point of the program folder differs from machine
    // to machine.
    const QString drive = MountPointOf(ProgramFolder(), MountPoints());
    EXPECT_EQ(dialog.Drive1->currentText(), drive);
    EXPECT_EQ(dialog.lblDir->text(), drive);
    EXPECT_EQ(dialog.Drive1->findText("/"), 0) << "the root is always offered";
    EXPECT_GE(dialog.Drive1->findText(QDir::homePath() + '/'), 0);
    EXPECT_EQ(Tag(dialog.btnCancel), "");
    EXPECT_EQ(dialog.size(), QSize(qftest::PxX(&dialog, 5490), qftest::PxY(&dialog, 3660)));
    EXPECT_EQ(dialog.btnCreateDir->text(), "&Create Dir");
    EXPECT_EQ(dialog.Frame1->title(), "Directory");
    EXPECT_EQ(qftest::AccessibleLabel(dialog.Drive1), "Drives:");
    EXPECT_EQ(qftest::AccessibleLabel(dialog.Dir1), "Directory");
    EXPECT_TRUE(dialog.btnOK->isDefault());
    EXPECT_EQ(qftest::TabChain(dialog.btnOK), QStringList({"btnOK", "btnCancel", "btnCreateDir", "Dir1", "Drive1"}));

    // If the root is already the current drive, the index does not change, but then lblDir shows
    // "/" already by the check above.
    dialog.Drive1->setCurrentIndex(dialog.Drive1->findText("/"));
    EXPECT_EQ(dialog.lblDir->text(), "/") << "a drive change shows its root";
}

TEST_F(FolderPickerWindow, TheFolderListShowsThePathDownAndTheFoldersInside)
{
    frmGetDir dialog;
    // Starts from the root, so that the first path listed is "/" whatever mount point the dialog
    // opened on.
    dialog.Drive1->setCurrentIndex(dialog.Drive1->findText("/"));
    dialog.SetDir1Path(home.path() + "/DATA");
    EXPECT_EQ(dialog.lblDir->text(), data);
    const QStringList listed = Listed(dialog);
    // Stops here if the list is too short, as the last three entries are picked by counting back
    // from its end.
    ASSERT_GE(listed.size(), 3);
    EXPECT_EQ(listed.first(), "/");
    EXPECT_EQ(listed.mid(listed.size() - 3), QStringList({data, data + "a/", data + "B/"}))
        << "the current folder, then its folders in name order";
    EXPECT_EQ(dialog.Dir1->currentItem()->data(Qt::UserRole).toString(), data);

    // The signal is sent directly, so the dialog need not be shown. The last entry is "B/"; the
    // list changes with the folder, which is why the next step fetches item 0 afresh, again the
    // root.
    emit dialog.Dir1->itemDoubleClicked(dialog.Dir1->item(static_cast<int>(listed.size()) - 1));
    EXPECT_EQ(dialog.lblDir->text(), data + "B/");
    emit dialog.Dir1->itemDoubleClicked(dialog.Dir1->item(0));
    EXPECT_EQ(dialog.lblDir->text(), "/");
}

TEST_F(FolderPickerWindow, CreateDirMakesTheFolderOrSaysWhyNot)
{
    struct Case {
        // No value means the input box was cancelled; blanks mean it was confirmed with nothing
        // usable typed. Both end without a message and without a folder.
        std::optional<QString> typed;
        const char* message; // nullptr: none
        int style;
        QString label; // lblDir afterwards
    };
    // "b" becomes "B" before the check and so meets the folder made by the fixture. Where a case
    // fails or is given up, lblDir keeps showing the parent.
    const Case cases[] = {
        {"new", nullptr, 0, data + "NEW/"},
        {"a/b", "Invalid Directory Name.", ui::vbExclamation, data},
        {"b", "Directory already exists or is invalid.", ui::vbExclamation, data},
        {"   ", nullptr, 0, data},
        {std::nullopt, nullptr, 0, data},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.value_or("<cancel>").toStdString());
        prompts.reset();
        // The answers are queued in the order they are used: the name first, then OK for the
        // message, if one is expected.
        prompts.answerInput(c.typed);
        if (c.message) prompts.answer(ui::vbOK);
        frmGetDir dialog;
        dialog.show();
        dialog.SetDir1Path(data);
        const QStringList before = QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QTest::mouseClick(dialog.btnCreateDir, Qt::LeftButton);

        // Entry 0 is the input box and entry 1, when there is one, the message that followed it.
        const auto& asked = std::get<ui::InputRequest>(prompts.recorded()[0].request);
        EXPECT_EQ(asked.title, "Create New Directory");
        EXPECT_EQ(asked.prompt, "Enter the directory name to create in location\n" + data);
        EXPECT_EQ(dialog.lblDir->text(), c.label);
        if (c.message) {
            ASSERT_EQ(prompts.messageTexts(), QStringList{c.message});
            EXPECT_EQ(prompts.recorded()[1].style, c.style);
        }
        if (c.label != data) {
            EXPECT_TRUE(QFileInfo(c.label).isDir());
            EXPECT_EQ(dialog.focusWidget(), dialog.btnOK);
            // Puts DATA back to its two folders, so that the next case starts from the same state.
            QDir(c.label).removeRecursively();
        } else {
            EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before) << "nothing made";
        }
    }
}

TEST_F(FolderPickerWindow, OkAndCancelLeaveTheirResultInTheTag)
{
    // Escape and closing the window must leave the same "1" as the Cancel button, as the caller
    // has no other sign that the choice was given up.
    struct Case {
        std::function<void(frmGetDir&)> press;
        const char* tag;
    };
    const Case cases[] = {
        {[](frmGetDir& d) { QTest::mouseClick(d.btnOK, Qt::LeftButton); }, ""},
        {[](frmGetDir& d) { QTest::mouseClick(d.btnCancel, Qt::LeftButton); }, "1"},
        {[](frmGetDir& d) { QTest::keyClick(&d, Qt::Key_Escape); }, "1"},
        {[](frmGetDir& d) { d.close(); }, "1"},
    };
    for (const Case& c : cases) {
        frmGetDir dialog;
        dialog.setWindowTitle("Data Group Location");
        dialog.show();
        dialog.SetDir1Path(data + "a");
        c.press(dialog);
        EXPECT_FALSE(dialog.isVisible());
        // The dialog is only hidden and still exists here, so its controls can be read. lblDir
        // holds the same path after OK and after Cancel; the Tag alone tells them apart.
        EXPECT_EQ(Tag(dialog.btnCancel), c.tag);
        EXPECT_EQ(dialog.lblDir->text(), data + "a/");
    }
}

} // namespace
