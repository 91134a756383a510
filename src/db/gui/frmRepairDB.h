// The Repair Databases dialog: lists the central folder's database files and repairs the ones
// the administrator selects, one after the other, through RepairDB.
#pragma once
#include "core/gui/programdialog.h"

class QGroupBox;
class QListWidget;
class QPushButton;

namespace qf {

class frmRepairDB : public ProgramDialog {
    Q_OBJECT
public:
    // Lists the database files of the central folder `centralFolder`.
    explicit frmRepairDB(const QString& centralFolder, QWidget* parent = nullptr);

    QGroupBox* Frame1;
    QListWidget* lstDB;
    QPushButton* btnStart;
    QPushButton* btnClose;

public slots:
    void btnStart_Click();
    void btnClose_Click();
    // Esc and the window's close box (which QDialog routes here), like Close.
    void reject() override;

protected:
private:
    void LoadDatabaseList();

    QString centralFolder_;
};

// What the Administration menu's Repair Databases command does with the dialog: shows the
// hourglass, builds the dialog, shows it modally, discards it and restores the default pointer.
// The menu handler adds the main window's own part (idle timer, project panel).
void ShowRepairDatabases(QWidget* owner, const QString& centralFolder);

} // namespace qf
