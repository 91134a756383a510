// The "Data Group Information" window of one registered group (its name in the window's Tag): its
// projects, kind and location, and Save, which relocates the group when the location changed.
#pragma once
#include "core/gui/programdialog.h"

class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qf {

class frmDGInfo : public ProgramDialog {
    Q_OBJECT
public:
    explicit frmDGInfo(QWidget* parent = nullptr);

    QGroupBox* fraDGInfo = nullptr;
    QListWidget* lstProjs = nullptr;
    QLabel* lblDGType = nullptr;
    QLineEdit* txtDGLoc = nullptr; // its Tag: the location as loaded
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;

    // Fills the window from the group's DGINFO row; false when the row is missing (after its
    // message) or reading it was aborted: the window is then not shown.
    bool FillDataGroupInfo();
    void btnSave_Click();
    void btnClose_Click();

protected:
    void reject() override; // Esc: Close
    void closeEvent(QCloseEvent* event) override;
};

} // namespace qf
