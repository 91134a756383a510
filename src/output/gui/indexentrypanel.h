// The index-value entry panel that the index editor and the attachment editor share: a label and
// a box per defined field in a scrolled viewport, the scroll bar, and the rows brought into view.
#pragma once
#include "core/fieldtype.h"
#include "core/session.h"
#include "output/indexedit.h"
#include <QObject>
#include <QString>
#include <array>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;
class QWidget;

namespace qf {

// Member k − 1 of the arrays shows field k; the scroll bar's value k − 1 stands for field k.
// Every control carries its given name, array members read "txtIDVal(3)".
class IndexEntryPanel : public QObject {
    Q_OBJECT
public:
    // Builds Frame1 at 120,60 in `dialog`, 4335 wide and `frameHeight` high, with a viewport
    // `viewportHeight` twips high.
    IndexEntryPanel(QWidget* dialog, int frameHeight, int viewportHeight);

    QFrame* Frame1 = nullptr;
    std::vector<QFrame*> fraIDMove; // 0 the viewport, 1 the moving frame of all rows
    QScrollBar* vScroll = nullptr;
    std::vector<QLabel*> lblIDName;
    std::vector<QLineEdit*> txtIDVal;

    // Builds the rows of the open project's defined fields, boxes holding `values` (by field).
    void SetupIndexes(const FieldTexts& values);
    // Moves the rows so that row `IDNum`'s box lies in the viewport.
    void IDCheckVisibility(qint16 IDNum);
    // The moving frame's Top in twips (0 or below).
    int RowsTop() const { return top_; }

    // The boxes' texts by field (empty for slots without a box), and their texts when the panel
    // was built.
    FieldTexts Values() const;
    const FieldTexts& Shown() const { return shown_; }
    // Puts the texts of the defined fields into their boxes.
    void SetValues(const FieldTexts& values);
    // The highest field number with a box, 0 for none.
    int LastField() const { return lastField_; }

private:
    void vScroll_Change();
    void txtIDVal_GotFocus(int index);
    QLineEdit* Box(int index);

    int viewportHeight_;
    int top_ = 0;
    int lastField_ = 0;
    FieldTexts shown_{};
};

} // namespace qf
