// The System Settings dialog: the workstation settings on two tabs and the central database
// location; Save applies them through SaveSystemSettings, Close (also Esc and the close box) leaves.
#pragma once
#include "core/gui/programdialog.h"
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace qf {

class frmSysSet : public ProgramDialog {
    Q_OBJECT
public:
    explicit frmSysSet(QWidget* parent = nullptr);

    QTabWidget* tabSys;
    std::array<QFrame*, 3> fraOpt{}; // (1) General, (2) Display; element 0 is unused

    // General.
    QGroupBox* fraRetDrive;
    QComboBox* drvDrive; // drive letters; a letter's folder is shown beside it
    QGroupBox* fraDBLoc;
    QLabel* lblDBLoc;
    QPushButton* btnChangeDB;
    QGroupBox* fraAutoExit;
    QLabel* lblAutoExit;
    QLineEdit* txtAutoExit;
    QGroupBox* fraLoad;
    QLabel* lblAutoLoad;
    QLineEdit* txtAutoLoad;
    QCheckBox* chkIgnoreLoadErr;

    // Display.
    QGroupBox* fraScaling;
    std::array<QRadioButton*, 3> optScale{}; // (1) width, (2) height; element 0 is unused
    QGroupBox* fraDisplay;
    QCheckBox* chkStopFirstLast;
    QCheckBox* chkPrintDirect;
    QGroupBox* fraQuery;
    QLabel* lblMaxRec;
    QLineEdit* txtMaxRec;

    QPushButton* btnSave;
    QPushButton* btnClose;

public slots:
    void btnChangeDB_Click();
    void btnSave_Click();
    void btnClose_Click();
    // Esc and the close box, like Close.
    void reject() override;

protected:
private:
    QFrame* BuildGeneralPage();
    QFrame* BuildDisplayPage();
    void FillControls();
};

// What the Options menu's System Setting item does with the dialog: shows the hourglass, builds
// the dialog, shows it modally, discards it and restores the default pointer. The menu handler
// adds the main window's own part (the idle timer).
void ShowSystemSettings(QWidget* owner);

} // namespace qf
