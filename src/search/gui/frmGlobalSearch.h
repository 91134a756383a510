// The "Global Search" wizard: the projects chosen, the text and where to look for it, the
// projects that hold it; the chosen one is then opened and searched in the main window.
#pragma once
#include "core/gui/programdialog.h"
#include "search/globalsearchpages.h"
#include <functional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace qf {

// Kept between uses: Close and the close box only hide it, so the next use shows it on the page
// where it was left, with its choices, texts and hits. Discarding it is its unloading.
class frmGlobalSearch : public ProgramDialog {
    Q_OBJECT
public:
    // Opens the hit project in the main window and searches it there; true when it did.
    using OpenHit = std::function<bool(const GlobalSearchQuery& query, qint32 projId)>;
    frmGlobalSearch(QWidget* parent, OpenHit openHit);

    // A project offered on the first page, chosen from the start.
    void AddProject(const QString& text, qint32 projId);

    std::vector<QWidget*> pnlGlobal;
    std::vector<QGroupBox*> fraSearch;
    QListWidget* lstProj = nullptr;
    std::vector<QRadioButton*> optSearchType;
    std::vector<QLineEdit*> txtGlobal;
    QComboBox* cmbField = nullptr;
    QListWidget* lstHitList = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnClose = nullptr;

    void btnNext_Click();
    void btnBack_Click();
    void btnClose_Click();
    void optSearchType_Click(int index);

protected:
    void reject() override; // Esc: Back
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowPage();
    void FillCommonFieldList();
    QList<qint32> ChosenProjects() const;
    void NextFromCriteria();

    GlobalSearchWizard wizard_;
    GlobalSearchQuery query_; // what the hits were looked for with
    OpenHit openHit_;
};

} // namespace qf
