// The search's part of the main window: the criteria panel's controls, which the window places
// and the search fills, with the criteria rows it builds for each project opened.
#pragma once
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QWidget;

namespace qf {

// Every control carries its given name as its objectName; array elements read "fraIDMove_0".
// The widgets belong to the window's panel (Qt deletes them with it); this only holds them.
class CriteriaPanel {
public:
    // Builds the controls: the buttons on `panel`, the others in the panel's frame `frame`.
    CriteriaPanel(QWidget* panel, QWidget* frame);
    CriteriaPanel(const CriteriaPanel&) = delete;
    CriteriaPanel& operator=(const CriteriaPanel&) = delete;

    // fraIDMove[0] clips the rows, fraIDMove[1] holds them and is scrolled by vScroll.
    std::vector<QFrame*> fraIDMove;
    QScrollBar* vScroll = nullptr;
    std::vector<QFrame*> Line1;  // two upright lines, then two level ones
    // One element a criteria row, made by the search in fraIDMove[1]; empty until then. A field
    // the project leaves out may leave a null element.
    std::vector<QLabel*> lblIDName;
    std::vector<QLineEdit*> txtIDFrom;
    std::vector<QLabel*> lblTo;
    std::vector<QLineEdit*> txtIDTo;
    QLabel* lblSearchType = nullptr;
    QComboBox* cmbSearchType = nullptr;  // "AND" or "OR", filled when the window is set up
    QLabel* lblSortBy = nullptr;
    QComboBox* cmbSortBy = nullptr;      // the index fields, each with its field number as data
    QPushButton* btnSearch = nullptr;
    QPushButton* btnClear = nullptr;
};

} // namespace qf
