// The "Manage Projects" window: every project in a sorted list (PROJID as item data), Add and
// Edit through the project definition dialog, and Purge after two questions.
#pragma once
#include "core/gui/programdialog.h"

class QCloseEvent;
class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace qf {

class frmProjects : public ProgramDialog {
    Q_OBJECT
public:
    explicit frmProjects(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QListWidget* lstProj = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnPurge = nullptr;
    QPushButton* btnClose = nullptr;

    // Refills the list from PROJECTSETUP; no entry is selected afterwards.
    void LoadProjectList();

    void btnAdd_Click();
    void btnEdit_Click();
    void btnPurge_Click();
    void btnClose_Click();

protected:
    void reject() override; // Esc: Close
    void closeEvent(QCloseEvent* event) override;

private:
    // The project definition dialog with its caption and project number, then the list again.
    void RunProjectDialog(const QString& caption, qint32 projId);
    QListWidgetItem* Selected() const;
};

} // namespace qf
