// The rights dialog ("User Rights", or "Group Rights" for a group): the eleven rights of one user
// or group in each project, edited under the linking rules and saved project by project.
#pragma once
#include "security/gui/closingdialog.h"
#include "security/rightsmodel.h"
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace qf {

class frmUserRights : public ClosingDialog {
    Q_OBJECT
public:
    explicit frmUserRights(QWidget* parent = nullptr);

    qint32 UserID = 0; // set by the opener before the dialog is shown

    QComboBox* cmbProject = nullptr;
    QGroupBox* fraRights = nullptr;
    std::vector<QCheckBox*> chkRights; // chkRights(1) to chkRights(11); element 0 is not used
    QLabel* lblNoZoom = nullptr;
    QPushButton* btnAll = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;

    // The working string in the boxes (the model corrects a string that breaks the rules).
    void DisplayRights();
    void LoadRightsProjectList();
    const RightsModel& Model() const { return model_; }
    const QString& ShownProject() const { return shownProject_; }

    void cmbProject_Click();
    void btnAll_Click();
    void btnSave_Click();
    void btnClose_Click() override;

protected:
    void Form_Activate() override;

private:
    void chkRights_Click(int n, bool on);
    // The boxes show the model's states; their signals are held, so each rule runs once.
    void ShowBoxes();
    // On a changed string, asks whether to save it under the project shown, and saves on Yes.
    void OfferToSave();

    RightsModel model_;
    QString shownProject_;
};

// Shows the rights dialog for `userId` modally, under `caption`.
void ShowUserRights(QWidget* owner, qint32 userId, const QString& caption);

} // namespace qf
