// The "Document Security Load Rules" window: one row per index field of a level's project with a
// From box and, for range types, a To box, scrolled row by row inside a clipping frame; the
// criteria are tested through the criteria builder, which writes its cleaned values back here.
#pragma once
#include "search/criteriacheck.h"
#include "security/gui/closingdialog.h"
#include "security/loadrules.h"
#include <optional>
#include <vector>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QWidget;

namespace qf {

struct LoadRuleTexts;

class frmLoadRules : public ClosingDialog, public CriteriaValueSink {
    Q_OBJECT
public:
    explicit frmLoadRules(QWidget* parent = nullptr);

    qint32 ProjID = 0;

    QGroupBox* fraMain = nullptr;
    QLabel* lblFieldName = nullptr;
    QLabel* lblCriteria = nullptr;
    std::vector<QFrame*> fraIDMove; // (0) the clipping frame, (1) the moving frame with the rows
    QScrollBar* vScroll = nullptr;
    std::vector<QFrame*> Line1; // the box around the rows: left, right, top and bottom edges
    // Row r (index field r + 1); elements of undefined fields are null, row 0's always exist.
    std::vector<QLabel*> lblIDName;
    std::vector<QLineEdit*> txtIDFrom;
    std::vector<QLabel*> lblTo;
    std::vector<QLineEdit*> txtIDTo;
    QLabel* lblSearchType = nullptr;
    QComboBox* cmbSearchType = nullptr;
    QPushButton* btnTest = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;

    // Builds the rows of the project's defined fields; false when the project row is missing.
    bool SetupLoadRulesForm(qint32 projId);
    // Moves the rows so that row IDNum is wholly in view.
    void IDCheckVisibility(int IDNum);
    // True for a row whose field takes a range.
    bool IsRangeRow(int row) const;
    // True for a row of a defined field (its From box shown).
    bool HasRow(int row) const;
    // AUTOFROM and AUTOTO as the boxes hold them.
    LoadRuleTexts BuildLists() const;

    void btnTest_Click();
    void btnSave_Click();
    void btnClose_Click() override;

    // The criteria builder's cleaned values of one row.
    void WriteCriteriaRow(qint16 row, const CriteriaRow& texts) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeRow(int row);
    void PlaceRow(int row, double width);
    void Form_Resize();
    void vScroll_Change(int value);
    // The row of a From or To box, -1 for any other control.
    int RowOf(const QObject* box) const;

    bool focusFromBox_ = false; // a box took the focus: the scroll bar follows without taking it
};

// The load rules of a level as the level dialog keeps them.
struct LoadRuleSet {
    QString from;
    QString to;
    QString type;
};

// Opens the window for project `projId` with the level's rules; the new rules when it was left
// through Save, nullopt when it was closed (or the project row is missing).
std::optional<LoadRuleSet> EditLoadRules(QWidget* owner, qint32 projId, const LoadRuleSet& rules);

} // namespace qf
