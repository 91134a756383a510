// The "Migrate to Data Group" window: the target folder picked, a new group's identity typed or an
// existing group's shown, the limit and options, Start running the writer and turning into Stop.
#pragma once
#include "core/gui/programdialog.h"
#include "datagroups/migration.h"
#include <vector>

class QCheckBox;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qf {

class frmMigDG : public ProgramDialog, public MigrationProgress {
    Q_OBJECT
public:
    explicit frmMigDG(QWidget* parent = nullptr);

    std::vector<QGroupBox*> Frame1; // (0) location, (1) information, (2) options
    QLabel* lblLoc = nullptr;
    QLabel* lblLocation = nullptr; // Label1(0), "Location:"
    QPushButton* btnSelect = nullptr;
    QLineEdit* txtClientName = nullptr;
    QLineEdit* txtProjName = nullptr;
    QLineEdit* txtClientID = nullptr;
    QLineEdit* txtDGNum = nullptr;
    QLineEdit* txtSize = nullptr;
    QLineEdit* txtMaxSize = nullptr;
    QCheckBox* chkRemove = nullptr;
    QCheckBox* chkReUse = nullptr;
    QCheckBox* chkRemoveCent = nullptr;
    QPushButton* btnStart = nullptr; // Tag "1": Stop confirmed
    QPushButton* btnClose = nullptr;

    // The central project whose tags are migrated (the migration list's selected project).
    qint32 SourceProjID = 0;

    void btnSelect_Click();
    void btnStart_Click();
    void btnClose_Click();

    // What the writer is lent while it runs.
    void SetCaption(const QString& text) override;
    void SetSizeText(const QString& text) override;
    void LetEventsRun() override;
    bool StopAsked() const override;

protected:
    void reject() override; // Esc: Close
    void closeEvent(QCloseEvent* event) override;

private:
    void ClearIdentity();
    // Fills and locks the identity of the group whose DATAGRP.MDB lies at the location; false when
    // it has no readable identity.
    bool ShowExistingGroup();
    // The box cleaned the Start way (apostrophes removed, trimmed, upper-cased) and written back.
    QString Cleaned(QLineEdit* box) const;
    // Refuses Start with the message, the focus on the control.
    void Refuse(const QString& message, int icon, QWidget* focus);
    void SetRunning(bool running);
};

} // namespace qf
