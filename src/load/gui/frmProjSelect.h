// The "Project Selection" window: one project of the central database picked from a sorted list,
// its PROJID left in btnSelect's Tag ("-1" when none was chosen).
#pragma once
#include "core/gui/programdialog.h"

class QCloseEvent;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace qf {

class frmProjSelect : public ProgramDialog {
    Q_OBJECT
public:
    explicit frmProjSelect(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QListWidget* lstProj = nullptr; // the project names, each carrying its PROJID as item data
    QPushButton* btnSelect = nullptr;
    QPushButton* btnClose = nullptr;

    void btnSelect_Click();
    void btnClose_Click();

protected:
    void reject() override; // Esc: Close
    void closeEvent(QCloseEvent* event) override;
};

// Empties the picker's list and adds every project, sorted by name, each with its PROJID; the
// first row is then selected when there is one.
void FillLoadProjectList(frmProjSelect& window);

// Shows the picker modally under the hourglass while it is built and returns the PROJID chosen,
// -1 when none was. A caption replaces the window's own; `chosenName` receives the selected line.
qint32 PickLoadProject(QWidget* owner, const QString& caption = {}, QString* chosenName = nullptr);

} // namespace qf
