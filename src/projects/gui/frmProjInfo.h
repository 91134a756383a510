// The project definition dialog: a new project's name, flags and fields, created at Save; or a
// saved project, whose field changes are written at once and whose name and flags Save writes.
// The opener sets the caption and the project number in the window's Tag ("0": a new project).
#pragma once
#include "core/gui/programdialog.h"
#include "projects/fieldslots.h"

class QCheckBox;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qf {

class frmProjInfo : public ProgramDialog {
    Q_OBJECT
public:
    explicit frmProjInfo(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QLabel* lblProjName = nullptr;
    QLineEdit* txtProjName = nullptr;
    QCheckBox* chkAppendOnly = nullptr;
    QCheckBox* chkFullText = nullptr;
    QLabel* lblIndexes = nullptr;
    QListWidget* lstIndexes = nullptr;
    QPushButton* btnAddIndex = nullptr;
    QPushButton* btnEditIndex = nullptr;
    QPushButton* btnRemoveIndex = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;

    // The field arrays, slots 1 to 25.
    projects::FieldSlots fields{};

    // The number the Tag carries; the project is saved when it is above 0.
    qint32 ProjectNumber() const;

    void btnAddIndex_Click();
    void btnEditIndex_Click();
    void btnRemoveIndex_Click();
    void btnSave_Click();
    void btnCancel_Click();

protected:
    void Form_Activate() override;
    void reject() override; // Esc: Close
    void closeEvent(QCloseEvent* event) override;

private:
    void RebuildFieldList();
    // The selected entry's field number, or 0 with `noneText` shown when none is selected.
    int SelectedField(const QString& noneText);
    // Runs the index field dialog for field k (new: 0 for IDNum); true when it was confirmed, its
    // values then in `result`.
    bool RunIndexDialog(int k, bool isNew, projects::FieldSlot& result);
    // Sets a working caption, repainted at once; returns the previous one.
    QString WorkingCaption(const QString& caption);
};

} // namespace qf
