// The System Settings dialog: its tabs and groups filled from Settings, the administrator-only
// groups, Save into Settings and the settings file, Change with the file dialog, and Close.
#include "app/gui/frmSysSet.h"
#include "core/gui/formsupport.h"
#include "core/ini.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/ui/prompt_script.h"
#include "support/test_env.h"
#include "support/window_checks.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

using namespace qf;

// Drives the settings dialog against the program's global state: Settings, CurrentUser,
// gCentralDbPath and the settings file in a temporary home. The constructor resets that state and
// creates two folders that each hold a central database file, one being the current location and
// the other a valid target for Change. File dialogs and message boxes are answered by the prompt
// script, so answers must be queued before the click that needs them. The destructor resets the
// globals again so that nothing leaks into later tests.
class SystemSettings : public ::testing::Test {
protected:
    qftest::TempHome home;
    qftest::PromptScript prompts;
    // Both paths are built from home, so home must stay declared above them: members are
    // initialised in declaration order.
    QString central = home.path() + "/central/";
    QString other = home.path() + "/other/";

    SystemSettings()
    {
        ResetSessionState();
        Settings = {};
        for (const QString& folder : {central, other}) {
            QDir().mkpath(folder);
            // Opening for writing creates an empty file, which is enough here because these tests
            // need the database only to exist.
            QFile(folder + "ZRBSYS.MDB").open(QIODevice::WriteOnly);
        }
        gCentralDbPath = central;
    }
    ~SystemSettings() override
    {
        ShowDefaultPointer();
        Settings = {};
        ResetSessionState();
    }
};

TEST_F(SystemSettings, OpensFilledFromTheSettings)
{
    Settings.gRetDrive = "E:\\";
    Settings.gDefScaling = 1;
    Settings.gAutoExit = 15;
    Settings.gAutoLoad = 30;
    Settings.gMaxRec = 250;
    Settings.gStopFirstLast = true;
    Settings.gPrintDirect = true;
    // User and settings are in place before the dialog is constructed, since the checks read its
    // controls without ever showing it.
    CurrentUser = {"ADMIN", 1, true};
    frmSysSet dialog;
    EXPECT_EQ(dialog.windowTitle(), "System Settings");
    EXPECT_EQ(dialog.tabSys->currentWidget(), dialog.fraOpt[1]);
    EXPECT_EQ(dialog.tabSys->tabText(0), "&General");
    EXPECT_EQ(dialog.tabSys->tabText(1), "&Display");
    EXPECT_EQ(dialog.tabSys->tabToolTip(1), "Image Display Options");
    // The list stores the bare letter as item data, while the setting holds a root path: "E:\"
    // selects the entry for E.
    EXPECT_EQ(dialog.drvDrive->currentData().toChar(), QChar('E'));
    EXPECT_TRUE(dialog.optScale[1]->isChecked());
    EXPECT_EQ(dialog.lblDBLoc->text(), central);
    EXPECT_EQ(dialog.txtAutoExit->text(), "15");
    EXPECT_EQ(dialog.txtAutoLoad->text(), "30");
    EXPECT_EQ(dialog.txtMaxRec->text(), "250");
    EXPECT_TRUE(dialog.chkStopFirstLast->isChecked());
    EXPECT_FALSE(dialog.chkIgnoreLoadErr->isChecked());
    EXPECT_TRUE(dialog.chkPrintDirect->isChecked());
    EXPECT_EQ(dialog.txtAutoExit->maxLength(), 3);
    EXPECT_EQ(dialog.txtMaxRec->maxLength(), 6);
    EXPECT_TRUE(dialog.txtAutoExit->isEnabled());
    EXPECT_TRUE(dialog.btnSave->isDefault());
    EXPECT_EQ(dialog.btnSave->geometry().topLeft(), QPoint(qftest::PxX(&dialog, 2460), qftest::PxY(&dialog, 4500)));
    EXPECT_EQ(qftest::AccessibleLabel(dialog.txtAutoExit), "Minutes of Idle Time Before Auto-Exit:");
    EXPECT_EQ(qftest::AccessibleLabel(dialog.txtAutoLoad), "Minutes of Idle Time Before Auto-Load:");
    EXPECT_EQ(qftest::AccessibleLabel(dialog.txtMaxRec), "Max. # of Docs. Returned in Query:");
    EXPECT_EQ(qftest::AccessibleLabel(dialog.drvDrive), "Retrieval Drive Letter (Secondary)");
    EXPECT_EQ(qftest::TabChain(dialog.drvDrive).mid(0, 5),
              QStringList({"drvDrive", "btnChangeDB", "txtAutoExit", "txtAutoLoad", "chkIgnoreLoadErr"}));
}

TEST_F(SystemSettings, SaveAppliesWhatWasEnteredAndTheIdleLimitsOnlyForAdministrators)
{
    // Both rounds enter the same values, so a difference in the saved result can come only from
    // the administrator flag.
    for (bool admin : {true, false}) {
        SCOPED_TRACE(admin);
        Settings = {};
        Settings.gAutoExit = 5;
        Settings.gAutoLoad = 6;
        CurrentUser = {"SOMEONE", 2, admin};
        frmSysSet dialog;
        for (QWidget* adminOnly : std::initializer_list<QWidget*>{dialog.fraAutoExit, dialog.txtAutoExit, dialog.fraLoad,
                                                                  dialog.txtAutoLoad, dialog.chkIgnoreLoadErr})
            EXPECT_EQ(adminOnly->isEnabled(), admin) << qPrintable(adminOnly->objectName());
        dialog.show();
        dialog.drvDrive->setCurrentIndex(dialog.drvDrive->findData(QChar('F')));
        // setText works on disabled boxes too, so without administrator rights the new text is
        // there and Save itself has to ignore it. For an administrator -5 becomes 0 and 45 is
        // kept; otherwise the earlier 5 and 6 remain.
        dialog.txtAutoExit->setText("-5");
        dialog.txtAutoLoad->setText("45");
        dialog.tabSys->setCurrentIndex(1);
        dialog.optScale[1]->setChecked(true);
        dialog.chkStopFirstLast->setChecked(true);
        // A negative maximum is saved as 5000, which is also what a freshly reset Settings holds.
        dialog.txtMaxRec->setText("-1");
        QTest::mouseClick(dialog.btnSave, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(Settings.gRetDrive, "F:\\");
        EXPECT_EQ(Settings.gAutoExit, admin ? 0 : 5);
        EXPECT_EQ(Settings.gAutoLoad, admin ? 45 : 6);
        EXPECT_EQ(Settings.gDefScaling, 1);
        EXPECT_TRUE(Settings.gStopFirstLast);
        EXPECT_EQ(Settings.gMaxRec, 5000);
    }
    EXPECT_TRUE(prompts.recorded().empty()) << "the same location: no message";
    // ReadIni returns its result in upper case, the fallback included, so "<NONE>" means that the
    // key was never written.
    EXPECT_EQ(ReadIni("GENERAL", "QFCENTRALDBLOC", "<none>"), "<NONE>");
}

TEST_F(SystemSettings, ChangePicksAFolderHoldingTheCentralDatabase)
{
    struct Case {
        std::optional<QString> picked;
        const char* message; // nullptr: none
        QString label;       // lblDBLoc afterwards
    };
    // The first pick names a file that does not exist, yet it is accepted because its folder holds
    // ZRBSYS.MDB. The last pick has the right name, but the home folder holds no such file, so the
    // message appears and the label keeps the old location.
    const Case cases[] = {
        {other + "anything.mdb", nullptr, other}, // only the folder counts
        {std::nullopt, nullptr, central},         // cancelled
        {home.path() + "/ZRBSYS.MDB", "The Central Database could not be located at ", central},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked.value_or("<cancel>").toStdString());
        // Clearing the script for each case keeps the indexes below fixed: entry 0 is the file
        // dialog and entry 1, if there is one, is the message.
        prompts.reset();
        prompts.answerOpenFile(c.picked);
        if (c.message) prompts.answer(ui::vbOK);
        frmSysSet dialog;
        QTest::mouseClick(dialog.btnChangeDB, Qt::LeftButton);
        EXPECT_EQ(dialog.lblDBLoc->text(), c.label);
        const auto& request = std::get<ui::FileDialogRequest>(prompts.recorded()[0].request);
        EXPECT_EQ(request.title, "Central Database Location");
        EXPECT_EQ(request.filter, "Central Database|ZRBSYS.MDB");
        EXPECT_EQ(request.fileName, "ZRBSYS.MDB");
        EXPECT_EQ(request.initialDir, home.path() + '/') << "no CENTRALQ.MDB beside it: the program folder";
        EXPECT_TRUE(request.mustExist);
        if (c.message) {
            ASSERT_EQ(prompts.messageTexts().size(), 1);
            EXPECT_EQ(prompts.messageTexts()[0], QString(c.message) + home.path() + "/ZRBSYS.MDB.");
            EXPECT_EQ(prompts.recorded()[1].style, ui::vbExclamation);
        }
    }
}

TEST_F(SystemSettings, ANewLocationIsWrittenOnSaveAndCloseChangesNothing)
{
    // Answers are used in order: the pick in the first dialog, the pick in the second, then OK for
    // the restart message that only the second one brings up.
    prompts.answerOpenFile(other + "ZRBSYS.MDB").answerOpenFile(other + "ZRBSYS.MDB").answer(ui::vbOK);
    frmSysSet dialog;
    dialog.show();
    QTest::mouseClick(dialog.btnChangeDB, Qt::LeftButton);
    dialog.txtMaxRec->setText("77");
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    // The 77 typed above is dropped, and so is the folder picked before Escape.
    EXPECT_EQ(Settings.gMaxRec, 5000) << "Close keeps everything";
    EXPECT_EQ(ReadIni("GENERAL", "QFCENTRALDBLOC", "<none>"), "<NONE>");

    // A new dialog starts from the central folder again, so picking the other folder counts as a
    // change once more.
    frmSysSet again;
    again.show();
    QTest::mouseClick(again.btnChangeDB, Qt::LeftButton);
    QTest::mouseClick(again.btnSave, Qt::LeftButton);
    EXPECT_EQ(prompts.messageTexts(),
              QStringList{
                  "The Central Database location has been altered.  Please re-start Quillfile for the changes to take effect."});
    EXPECT_EQ(prompts.recorded().back().style, ui::vbInformation);
    EXPECT_EQ(ReadIni("GENERAL", "QFCENTRALDBLOC", ""), other.toUpper());
    // Only the settings file gets the new folder. The running program keeps using the old path,
    // which is why the message asks for a restart.
    EXPECT_EQ(gCentralDbPath, central);
}

} // namespace
