// The search's part of the main window: the criteria panel's controls, which the window places
// and the search fills, with the criteria rows it builds for each project opened.
#pragma once
#include "core/gui/mainwindowpart.h"
#include "core/session.h"
#include "search/criteriacheck.h"
#include <QObject>
#include <array>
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

// Every control carries its given name as its objectName; array elements read "fraIDMove_0".
// The widgets belong to the window's panel (Qt deletes them with it); this only holds them and
// serves their events.
class CriteriaPanel : public QObject, public MainWindowPart {
    Q_OBJECT
public:
    // Builds the controls: the buttons on `panel`, the others in the panel's frame `frame`.
    CriteriaPanel(QWidget* panel, QGroupBox* frame);
    CriteriaPanel(const CriteriaPanel&) = delete;
    CriteriaPanel& operator=(const CriteriaPanel&) = delete;

    // The search type list AND, OR with AND chosen; on the search panel Search is the default
    // button and the first criterion takes the focus.
    void SetUp() override;
    // Search and Clear; the scroll bar, the search type and the sort order count as activity.
    std::vector<PartButton> CommandButtons() const override;
    void WatchActivity(const std::function<void()>& activity) override;
    QPushButton* DefaultButton(int panel) const override;
    QWidget* FocusControl(int panel) const override;
    // The criteria rows' boxes and "to" labels (txtIDFrom, lblTo, txtIDTo) by their index; once
    // laid out, the rows' frame moved so that the scroll bar's row shows.
    QWidget* LaidControl(QStringView array, int index) const override;
    void Laid() override;
    // One entry per row present (txtIDFrom's elements): whether the open project's field of the
    // row takes a range.
    std::vector<bool> LaidRangeRows() const override;
    bool FocusIsActivity(const QWidget* widget) const override;

    QGroupBox* fraMain = nullptr; // the panel's frame, captioned with the project's name
    // fraIDMove[0] clips the rows, fraIDMove[1] holds them and is scrolled by vScroll.
    std::vector<QFrame*> fraIDMove;
    QScrollBar* vScroll = nullptr;
    std::vector<QLabel*> Label1; // "Field Name:" and "Search Criteria:", the columns' headings
    std::vector<QFrame*> Line1;  // two upright lines, then two level ones
    // One element a criteria row, made by SetupSearchPanel in fraIDMove[1]; empty until then.
    // Element r is field r + 1's row; a field the project leaves out leaves a null element
    // (row 0 alone stays, hidden). The last element of txtIDFrom is the full-text box.
    std::vector<QLabel*> lblIDName;
    std::vector<QLineEdit*> txtIDFrom;
    std::vector<QLabel*> lblTo;
    std::vector<QLineEdit*> txtIDTo;
    QLabel* lblSearchType = nullptr;
    QComboBox* cmbSearchType = nullptr; // "AND" or "OR", filled when the window is set up
    QLabel* lblSortBy = nullptr;
    QComboBox* cmbSortBy = nullptr; // the index fields in name order, each with its field number as data
    QPushButton* btnSearch = nullptr;
    QPushButton* btnClear = nullptr;

    // Builds the rows of `project` for the window's inner width `scaleWidth` (twips): a row for
    // each defined field at its slot's place, the full-text row after the last, every box empty;
    // the Sort By list, the frame's caption and the tab order. The Search Type, the scroll value
    // and the rows' frame position stay as they were.
    void SetupSearchPanel(const ProjectRecord& project, double scaleWidth);
    // Moves the rows' frame by the least amount that shows row `IDNum` wholly.
    void IDCheckVisibility(int IDNum);
    // Clear Criteria: every From and To box emptied, the full-text box too; the focus to row 0.
    void btnClear_Click();

    // The boxes' texts for the check; the check's rewritten texts back into the boxes.
    CriteriaBoxes Boxes() const;
    void SetBoxes(const CriteriaBoxes& boxes);
    // The focus into the From (or To) box of a row, with its whole text selected.
    void FocusBox(int row, bool inTo);
    // The full-text box (the last From box); null before the first project.
    QLineEdit* FullTextBox() const;
    // The field number of the Sort By selection; 0 when it has none.
    qint16 SortField() const;
    // The Sort By list's field numbers in list order.
    std::vector<qint16> SortByFields() const;
    void SelectSortField(qint16 field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The rows as the last check left them, with the dates it read: Boxes gives a date back with
    // its row while the box still shows the text the check wrote.
    std::array<CriteriaRow, kProjectFieldSlots + 1> shown_{};

    void vScroll_Change(int value);
    void RemoveRows();
    void MakeRow(int r);
    // The row of a criteria box, -1 for any other object.
    int RowOf(const QObject* box) const;
};

} // namespace qf
