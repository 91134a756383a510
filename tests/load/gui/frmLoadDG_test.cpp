// The load dialog: the type remembered in LOCTYPE, what Close stores, the override box and the
// C.A.R. type, the append option Start gives, the jukebox list, and the file dialogs' requests.
#include "load/gui/frmLoadDG.h"
#include "load/gui/frmProgress.h"
#include "load/loadlists.h"
#include "load_window.h"
#include "platform/files/fileio.h"
#include "support/window_checks.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

using namespace loadtest;
namespace ui = qf::ui;

namespace {

// Drives the load dialog through its widgets and the keys of the LOAD section: the type and option
// frame it opens with, what Close writes back, the append option that results from the override
// box, and the loads Start runs. The keys tie one dialog to the next, since what one stores on
// closing another reads on opening. The jukebox and Start tests run real loads on groups made by
// CaptureGroupIn and then check messages and DGINFO. Prompt answers are used in the order queued,
// so they must be set up before the click that needs them.
class LoadDialog : public LoadWindowTest {
protected:
    // Gives the index of the one option frame in view, -1 for none and -2 for more than one. A
    // frame counts when its x is not negative and it is enabled, so a frame moved off to the left
    // or disabled is left out. With frames 1 and 3 in view, shown goes from -1 to 1 and then to
    // -2, and it stays -2 from there.
    static int FrameInView(const qf::frmLoadDG& d)
    {
        int shown = -1;
        for (int t = 0; t < 4; ++t)
            if (d.fraOpt[size_t(t)]->x() >= 0 && d.fraOpt[size_t(t)]->isEnabled()) shown = shown == -1 ? t : -2;
        return shown;
    }
    static QStringList Rows(const QListWidget* list)
    {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
        return rows;
    }
};

TEST_F(LoadDialog, TheRememberedTypeIsShownWithItsOptions)
{
    // Text that is no number, and numbers outside 0 to 3, fall back to type 0. The case without a
    // key has to come first, because the later ones write LOCTYPE and the loop does not remove it.
    const struct {
        const char* stored; // nullptr: no key
        int position;
    } cases[] = {{nullptr, 0}, {"ABC", 0}, {"-1", 0}, {"4", 0}, {"1", 1}, {"2", 2}, {"3", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        if (c.stored) qf::WriteIni(QStringLiteral("LOAD"), QStringLiteral("LOCTYPE"), QLatin1String(c.stored));
        qf::frmLoadDG dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Load Data Group"));
        EXPECT_EQ(dialog.cmbType->count(), 4);
        EXPECT_EQ(dialog.cmbType->itemText(2), QStringLiteral("Other Datagroup Location"));
        EXPECT_EQ(dialog.cmbType->currentIndex(), c.position);
        EXPECT_EQ(FrameInView(dialog), c.position);
        EXPECT_EQ(qftest::AccessibleLabel(dialog.cmbType), QStringLiteral("Load Type:"));
    }
}

TEST_F(LoadDialog, CloseStoresTheLocationsOfTheTypesShownOnly)
{
    // A remembered file that has since gone shows "Not Selected", which Close stores.
    qf::SetDriveMount(u'E', home.file(QStringLiteral("CD")));
    // Type 2 is the one shown on opening, so only OTHERLOC is read into its label. The other keys
    // get values as well, to show what Close does to locations whose type was never shown.
    qf::WriteIni(QStringLiteral("LOAD"), QStringLiteral("LOCTYPE"), QStringLiteral("2"));
    qf::WriteIni(QStringLiteral("LOAD"), QStringLiteral("OTHERLOC"), home.file(QStringLiteral("GONE/DATAGRP.MDB")));
    qf::WriteIni(QStringLiteral("LOAD"), QStringLiteral("JUKELOC"), home.path());
    qf::WriteIni(QStringLiteral("LOAD"), QStringLiteral("CARLOC"), home.file(QStringLiteral("FILM.TXT")));
    qf::WriteIni(QStringLiteral("LOAD"), QStringLiteral("CDDRIVE"), QStringLiteral("G:"));
    {
        // The block ends this dialog before the keys are written again, so the second dialog below
        // starts from the new values.
        qf::frmLoadDG dialog;
        EXPECT_EQ(dialog.lblLoc->text(), QStringLiteral("Not Selected"));
        EXPECT_EQ(dialog.lblJukePath->text(), QString()) << "filled only when its type is shown";
        dialog.btnClose->click();
        EXPECT_FALSE(dialog.isVisible());
    }
    // The whole map is compared, so a surplus key would fail too. JUKELOC and CARLOC are
    // overwritten with empty text because their labels were never filled, G: gives way to E:, and
    // the label's "Not Selected" is stored in upper case.
    const std::map<QString, QString> stored{{QStringLiteral("LOCTYPE"), QStringLiteral("2")},
                                            {QStringLiteral("CDDRIVE"), QStringLiteral("E:")}, // the list's starting drive
                                            {QStringLiteral("JUKELOC"), QString()},
                                            {QStringLiteral("OTHERLOC"), QStringLiteral("NOT SELECTED")},
                                            {QStringLiteral("CARLOC"), QString()}};
    EXPECT_EQ(StoredLoadKeys(), stored);

    // A remembered file that is there is shown, and the CD drive shown is the one stored.
    const QString control = CaptureGroupIn(QStringLiteral("OTHER"), QStringLiteral("OTH00001"));
    qf::WriteIni(QStringLiteral("LOAD"), QStringLiteral("OTHERLOC"), control);
    // Written in lower case to show that the stored drive is matched without regard to case; the
    // list shows F:, and F: is what gets stored.
    qf::WriteIni(QStringLiteral("LOAD"), QStringLiteral("CDDRIVE"), QStringLiteral("f:"));
    qf::frmLoadDG dialog;
    EXPECT_EQ(dialog.lblLoc->text(), control.toUpper());
    // LOCTYPE is still 2, so the dialog has opened on the other location and filled lblLoc.
    // Switching to the CD type now means both types have been shown, and closing keeps both
    // locations.
    dialog.ShowLoadLocationOptions(qf::loadFromCdDrive);
    EXPECT_EQ(dialog.cmbType->currentIndex(), 0);
    EXPECT_EQ(FrameInView(dialog), 0);
    EXPECT_EQ(dialog.drvCD->currentText(), QStringLiteral("F:"));
    // The close box does what Close does.
    dialog.show();
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(StoredLoadKeys()[QStringLiteral("LOCTYPE")], QStringLiteral("0"));
    EXPECT_EQ(StoredLoadKeys()[QStringLiteral("CDDRIVE")], QStringLiteral("F:"));
    EXPECT_EQ(StoredLoadKeys()[QStringLiteral("OTHERLOC")], control.toUpper());
}

TEST_F(LoadDialog, TheOverrideDecidesTheAppendOptionAndTheCarTypeClearsIt)
{
    qf::frmLoadDG dialog;
    EXPECT_TRUE(dialog.optLoad[0]->isChecked());
    EXPECT_FALSE(dialog.optLoad[0]->isEnabled());
    EXPECT_FALSE(dialog.optLoad[1]->isEnabled());
    // Without the override the answer is appendByProject whichever button is checked. With it,
    // button 0 means a full load and button 1 an append only.
    const struct {
        bool overriding;
        int option;
        qint16 append;
    } cases[] = {{false, 1, qf::appendByProject},
                 {false, 0, qf::appendByProject},
                 {true, 0, qf::appendFullLoad},
                 {true, 1, qf::appendOnly}};
    for (const auto& c : cases) {
        dialog.chkOverwrite->setChecked(c.overriding);
        EXPECT_EQ(dialog.optLoad[1]->isEnabled(), c.overriding);
        // setChecked works on a disabled radio button as well, so the first case can check button
        // 1 while the override is off and show that it has no effect.
        dialog.optLoad[size_t(c.option)]->setChecked(true);
        EXPECT_EQ(dialog.ChosenAppendOption(), c.append) << c.overriding << " " << c.option;
    }

    // The last case left the override ticked, so the cleared box below is the work of the C.A.R.
    // type and not the starting state.
    dialog.cmbType->setCurrentIndex(qf::loadCarFile);
    EXPECT_FALSE(dialog.chkOverwrite->isChecked());
    EXPECT_FALSE(dialog.chkOverwrite->isEnabled());
    EXPECT_FALSE(dialog.optLoad[0]->isEnabled());
    EXPECT_EQ(dialog.lblCAR->text(), QStringLiteral("Not Selected"));
    dialog.cmbType->setCurrentIndex(qf::loadFromOtherLocation);
    EXPECT_TRUE(dialog.chkOverwrite->isEnabled());
    // Leaving the C.A.R. type makes the box usable again but does not bring back the tick it had
    // before.
    EXPECT_FALSE(dialog.chkOverwrite->isChecked());
}

TEST_F(LoadDialog, TheFileDialogsAskWithTheirTitlesAndFilters)
{
    qf::frmLoadDG dialog;
    const QString chosen = home.file(QStringLiteral("Group/datagrp.mdb"));
    // The blanks around the path check that the label gets it trimmed, and in upper case. The
    // second answer, nullopt, stands for a cancelled dialog.
    prompts.answerOpenFile(QStringLiteral("  ") + chosen + QStringLiteral(" ")).answerOpenFile(std::nullopt);
    dialog.cmbType->setCurrentIndex(qf::loadFromOtherLocation);
    dialog.btnSelect->click();
    EXPECT_EQ(dialog.lblLoc->text(), chosen.toUpper());
    dialog.btnSelect->click(); // cancelled: the label stays
    EXPECT_EQ(dialog.lblLoc->text(), chosen.toUpper());
    ASSERT_EQ(prompts.recorded().size(), 2u);
    // std::get throws if the recorded prompt was not a file dialog. The reference points into the
    // recorded prompts, so it is used only before the reset below.
    const auto& request = std::get<ui::FileDialogRequest>(prompts.recorded()[0].request);
    EXPECT_EQ(request.title, QStringLiteral("Locate Data Group"));
    // The filter is a run of description and pattern pairs divided by bars. filterIndex counts the
    // pairs from one, so 1 preselects DATAGRP.MDB.
    EXPECT_EQ(request.filter,
              QStringLiteral("Data Group Database|DATAGRP.MDB|Tidewell Data Group|COLDGRP.DAT|Orbi-Set "
                             "Database|CDSTAMP.MDB|External Data Group|DATAGRP.EXT"));
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_EQ(request.initialDir, home.path() + u'/');
    EXPECT_TRUE(request.fileName.isEmpty());
    EXPECT_TRUE(request.mustExist);

    // After the reset the C.A.R. request is again the first one recorded, which is why
    // recorded()[0] is read further down.
    prompts.reset();
    prompts.answerOpenFile(home.file(QStringLiteral("film.txt")));
    dialog.cmbType->setCurrentIndex(qf::loadCarFile);
    dialog.btnCAR->click();
    EXPECT_EQ(dialog.lblCAR->text(), home.file(QStringLiteral("FILM.TXT")).toUpper());
    const auto& car = std::get<ui::FileDialogRequest>(prompts.recorded()[0].request);
    EXPECT_EQ(car.title, QStringLiteral("Locate C.A.R. File"));
    EXPECT_EQ(car.filter, QStringLiteral("C.A.R. File|*.TXT|All Files|*.*"));
}

TEST_F(LoadDialog, TheJukeboxListShowsEachFolderWithItsLoadDate)
{
    const QString juke = home.file(QStringLiteral("Juke"));
    CaptureGroupIn(QStringLiteral("Juke/DISC0001"), QStringLiteral("DISC0001"));
    GroupFolder(QStringLiteral("Juke/disc3"));
    GroupFolder(QStringLiteral("Juke/A FOLDER WITH A LONGER NAME"));
    // The hidden folder and the plain file below must both be missing from the list, which
    // therefore has three rows.
    GroupFolder(QStringLiteral("Juke/.hidden"));
    qf::WriteFileBytes(home.file(QStringLiteral("Juke/NOTES.TXT")), "not a folder");
    // The row is named DISC3 and the folder disc3, so the load date is found without regard to
    // case. The time of 23:59 must not show: only the date appears in the list.
    Exec(QStringLiteral("INSERT INTO DGINFO (DGNAME, ASSOCPROJS, DGPATH, DGTYPE, LOADDATE, LASTIDNUM) "
                        "VALUES ('DISC3', ',1,', 'X', 1, #03/04/2021 23:59:00#, '')"));
    // The name fills exactly 20 characters, padded or cut. DISC0001 gets 12 blanks, while the long
    // name is cut after "LONG" and runs straight into "None".
    EXPECT_EQ(qf::JukeboxRows(juke),
              (QStringList{QStringLiteral("A FOLDER WITH A LONGNone"), QStringLiteral("DISC0001            None"),
                           QStringLiteral("disc3               03/04/2021")}));

    qf::frmLoadDG dialog;
    dialog.cmbType->setCurrentIndex(qf::loadFromJukebox);
    EXPECT_EQ(dialog.lblJukePath->text(), QStringLiteral("Not Selected"));
    // A path that cannot be listed keeps the folder and list there were.
    prompts.answerInput(QStringLiteral(" ") + juke + QStringLiteral(" "))
        .answerInput(home.file(QStringLiteral("nowhere")))
        .answer(ui::vbOK)
        .answerInput(std::nullopt);
    // This click uses the first input, whose surrounding blanks are trimmed; the path is then
    // shown in upper case with a closing slash.
    dialog.btnSetPath->click();
    const QString shown = juke.toUpper() + u'/';
    EXPECT_EQ(dialog.lblJukePath->text(), shown);
    const QStringList before = Rows(dialog.lstJuke);
    EXPECT_EQ(before, qf::JukeboxRows(juke));
    // The two clicks use the remaining inputs in turn: the folder that does not exist, whose
    // message takes the queued OK, and then the cancelled box, which says nothing.
    dialog.btnSetPath->click();
    dialog.btnSetPath->click();
    EXPECT_EQ(dialog.lblJukePath->text(), shown);
    EXPECT_EQ(Rows(dialog.lstJuke), before);
    EXPECT_EQ(prompts.messageTexts(),
              QStringList{QStringLiteral("Unable to locate path ") + home.file(QStringLiteral("NOWHERE")).toUpper() +
                          QStringLiteral("/.")});
    // recorded() holds the input boxes as well as the messages, so its first entry is the path
    // question, while messageTexts() above lists the error alone.
    EXPECT_EQ(prompts.recorded()[0].title, QStringLiteral("Set Jukebox Path"));
    EXPECT_EQ(prompts.recorded()[0].text, QStringLiteral("Please enter the full UNC path to the jukebox."));

    // A jukebox load through the dialog shows the new load date afterwards.
    prompts.reset();
    // Item 1 is DISC0001, the only one of the three folders that holds a capture group to load.
    dialog.lstJuke->item(1)->setSelected(true);
    prompts.answer(ui::vbOK);
    dialog.btnStart->click();
    EXPECT_EQ(prompts.messageTexts(), QStringList{kFinished});
    const QStringList rows = Rows(dialog.lstJuke);
    ASSERT_EQ(rows.size(), 3);
    // The same row now carries today's date in place of "None", so the list was filled again after
    // the load without the path being set anew.
    EXPECT_EQ(rows[1], qf::JukeboxRow(QStringLiteral("DISC0001"), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"))));
    EXPECT_EQ(DgInfo(QStringLiteral("DISC0001")), QStringLiteral(",1,|") + shown + QStringLiteral("DISC0001/|1|\t1=2\t"));
    dialog.btnClose->click();
    EXPECT_EQ(StoredLoadKeys()[QStringLiteral("JUKELOC")], shown);
}

TEST_F(LoadDialog, StartRunsTheChosenFileAndTheOnesBesideItInTheirOrder)
{
    const QString mdb = CaptureGroupIn(QStringLiteral("Mixed"), QStringLiteral("MIX00001"));
    // The dialog turns the chosen path into upper case, so the messages and DGPATH are expected
    // that way. The control files themselves are written through mdb's own spelling.
    const QString folder = qf::ControlFileFolder(mdb.toUpper());
    // Control files without a group name: each loader that runs says so.
    qf::WriteFileBytes(qf::ControlFileFolder(mdb) + QStringLiteral("coldgrp.dat"), "cold");
    qf::WriteFileBytes(qf::ControlFileFolder(mdb) + QStringLiteral("DATAGRP.EXT"), "external\r\nno project\r\n");
    qf::frmLoadDG dialog;
    dialog.cmbType->setCurrentIndex(qf::loadFromOtherLocation);
    prompts.answerOpenFile(qf::ControlFileFolder(mdb) + QStringLiteral("datagrp.ext"));
    dialog.btnSelect->click();
    // Three answers for three messages: one error from each of the two files without a group name,
    // and the closing one.
    for (int i = 0; i < 3; ++i) prompts.answer(ui::vbOK);
    dialog.btnStart->click();
    // The chosen DATAGRP.EXT reports first and COLDGRP.DAT after it, although the latter was
    // written first: the file picked leads and those beside it follow.
    EXPECT_EQ(prompts.messageTexts(),
              (QStringList{QStringLiteral("Error Loading the data group name for ") + folder + QStringLiteral("DATAGRP.EXT"),
                           QStringLiteral("Error Loading the data group name for ") + folder + QStringLiteral("COLDGRP.DAT"),
                           kFinished}));
    // The capture group in the same folder is loaded with its two index rows, so the two failed
    // loaders did not end the run.
    EXPECT_EQ(DgInfo(QStringLiteral("MIX00001")), QStringLiteral(",1,|") + folder + QStringLiteral("|1|\t1=2\t"));
    EXPECT_EQ(IndexRows(1), 2);
}

} // namespace
