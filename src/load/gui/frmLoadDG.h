// The "Load Data Group" dialog: the four load types with their locations remembered in section
// LOAD, the jukebox list, the append override, and Start, which runs a load in the progress window.
#pragma once
#include "core/gui/programdialog.h"
#include "load/loaddispatch.h"
#include <vector>

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace qf {

class frmLoadDG : public ProgramDialog {
    Q_OBJECT
public:
    explicit frmLoadDG(QWidget* parent = nullptr);

    QLabel* lblType = nullptr;
    QComboBox* cmbType = nullptr;
    std::vector<QGroupBox*> fraOpt; // one per load type, all at the same place
    QComboBox* drvCD = nullptr;
    QLabel* lblJukePath = nullptr;
    QPushButton* btnSetPath = nullptr;
    QListWidget* lstJuke = nullptr;
    QLabel* lblLoc = nullptr;
    QPushButton* btnSelect = nullptr;
    QLabel* lblCAR = nullptr;
    QPushButton* btnCAR = nullptr;
    QCheckBox* chkOverwrite = nullptr;
    std::vector<QRadioButton*> optLoad; // 0 "Full Load", 1 "Append Only"
    QPushButton* btnStart = nullptr;
    QPushButton* btnClose = nullptr;

    // Shows the options of load type T (0 to 3) and fills them from section LOAD.
    void ShowLoadLocationOptions(int T);
    // Writes the five keys of section LOAD from the controls as they stand.
    void SaveLoadLocationOptions();
    // The AppendOptionCode that Start gives the run.
    qint16 ChosenAppendOption() const;
    // What Start hands the run: the load type and what its controls show.
    LoadRequest ChosenSource();

    void cmbType_Click();
    void chkOverwrite_Click();
    void btnSetPath_Click();
    void btnSelect_Click();
    void btnCAR_Click();
    void btnStart_Click();
    void btnClose_Click();

protected:
    void reject() override; // Esc: Close
    void closeEvent(QCloseEvent* event) override;

private:
    QGroupBox* BuildFrame(int type, const char* caption);
    void FillJukeboxList(const QString& folder);
    // A file-open dialog's choice, trimmed and upper-cased, into `label`; a cancel leaves it.
    void ChooseFile(QLabel* label, const QString& title, const QString& filter);
};

// The Load Data Group command: the dialog shown modally under the hourglass, then discarded.
void ShowLoadDataGroup(QWidget* owner);

} // namespace qf
