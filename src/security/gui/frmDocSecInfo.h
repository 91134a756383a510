// The "Document Security Level Information" window: a level's name, its project, the users and
// groups granted it, and its load rules, kept in the window until Save writes them in one row.
#pragma once
#include "security/doclevels.h"
#include "security/gui/closingdialog.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qf {

class frmDocSecInfo : public ClosingDialog {
    Q_OBJECT
public:
    explicit frmDocSecInfo(QWidget* parent = nullptr);

    qint32 LevelID = 0; // 0 for a new level; the new LEVELID once it is stored
    QString lFrom;      // the level's rule strings (LoadRuleLists); empty while it has none
    QString lTo;
    QString lType = QStringLiteral("AND");

    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtSecName = nullptr;
    QComboBox* lstProj = nullptr;
    QListWidget* lstMembers = nullptr;    // Grant
    QListWidget* lstNonMembers = nullptr; // Deny
    QPushButton* btnAdd = nullptr;        // "<<"
    QPushButton* btnRemove = nullptr;     // ">>"
    QPushButton* btnLoad = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;

    void LoadDocSecProjectList();
    void LoadDocSecUserList();
    // Fills the window from the row of LevelID; false (after its warning) when there is none.
    bool LoadDocSecLevel();

    void btnLoad_Click();
    void btnSave_Click();

protected:
private:
    // The level the window describes.
    DocSecLevel Described() const;
    qint32 SelectedProject() const;
};

// Adds (levelId 0) or edits a level through the window, as the levels list opens it.
void ShowDocSecInfo(QWidget* owner, qint32 levelId);

} // namespace qf
