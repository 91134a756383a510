// The index-value entry panel: its rows built for the open project's fields, the tab order by
// field number, the scroll bar and a box's focus bringing a row into view.
#include "output/gui/indexentrypanel.h"
#include "core/gui/formsupport.h"
#include "output/indexedit.h"
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace qf {
namespace {

// Lays out one row per defined field on a frame that slides inside a fixed viewport, all measured
// in twips. SetupIndexes rebuilds the rows from CurrentProject and has to run before the boxes are
// read or filled, because lastField_ bounds both loops. Scrolling and focus drive each other: a
// new scroll value moves the rows and focuses that row's box, and a focused box sets the scroll
// value. The exchange stops by itself, as the scroll bar signals only a changed value.
constexpr int kPanelWidth = 4335;
constexpr int kViewportWidth = 3975;
constexpr int kRowsWidth = 3735;

QString Member(const char* array, int index) { return QLatin1String(array) + u'(' + QString::number(index) + u')'; }

} // namespace

IndexEntryPanel::IndexEntryPanel(QWidget* dialog, int frameHeight, int viewportHeight)
    : QObject(dialog),
      viewportHeight_(viewportHeight)
{
    Frame1 = Named(new QFrame(dialog), QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    PlaceTwips(Frame1, 120, 60, kPanelWidth, frameHeight);
    fraIDMove.push_back(Named(new QFrame(Frame1), Member("fraIDMove", 0)));
    PlaceTwips(fraIDMove[0], 300, 300, kViewportWidth, viewportHeight);
    fraIDMove.push_back(Named(new QFrame(fraIDMove[0]), Member("fraIDMove", 1)));
    PlaceTwips(fraIDMove[1], 0, 0, kRowsWidth, kEntryRowPitch);
    // Made after the moving frame, its sibling, so it is stacked above the rows where the two
    // overlap.
    vScroll = Named(new QScrollBar(Qt::Vertical, fraIDMove[0]), QStringLiteral("vScroll"));
    PlaceTwips(vScroll, 3720, 0, 255, viewportHeight);
    vScroll->setRange(0, 0);
    vScroll->setPageStep(1);
    connect(vScroll, &QScrollBar::valueChanged, this, [this] { vScroll_Change(); });
    // The members 0 are the design's; the others come and go with the fields.
    lblIDName.push_back(Named(new QLabel(fraIDMove[1]), Member("lblIDName", 0)));
    txtIDVal.push_back(Box(0));
}

QLineEdit* IndexEntryPanel::Box(int index)
{
    auto* box = Named(new QLineEdit(fraIDMove[1]), Member("txtIDVal", index));
    // The index is fixed here and becomes the scroll value on focus, so a box must be stored at
    // exactly that place in txtIDVal.
    OnEvent(box, QEvent::FocusIn, [this, index] { txtIDVal_GotFocus(index); });
    SelectAllOnEntry(box);
    return box;
}

void IndexEntryPanel::SetupIndexes(const FieldTexts& values)
{
    while (txtIDVal.size() > 1) {
        delete txtIDVal.back();
        delete lblIDName.back();
        txtIDVal.pop_back();
        lblIDName.pop_back();
    }
    // Member 0 survives the rebuild, so it is hidden here and comes back only if field 1 is
    // defined.
    lblIDName[0]->hide();
    txtIDVal[0]->hide();
    shown_ = {};
    lastField_ = 0;
    QWidget* previous = nullptr;
    for (int k = 1; k <= kProjectFieldSlots; ++k) {
        if (CurrentProject.gIDType[k] < 1) continue;
        // Undefined fields in between still get members, which keeps field k at k − 1. With fields
        // 1 and 3 defined, k = 3 grows both arrays to three, and field 3 takes the third row.
        while (int(txtIDVal.size()) < k) {
            lblIDName.push_back(Named(new QLabel(fraIDMove[1]), Member("lblIDName", int(lblIDName.size()))));
            txtIDVal.push_back(Box(int(txtIDVal.size())));
        }
        QLabel* label = lblIDName[size_t(k - 1)];
        QLineEdit* box = txtIDVal[size_t(k - 1)];
        label->setText(CurrentProject.gIDName[k]);
        label->setBuddy(box);
        box->setAccessibleName(CurrentProject.gIDName[k]);
        PlaceTwips(label, 30, kEntryRowPitch * (k - 1) + 75, 1665, 195);
        label->show();
        box->setText(values[k]);
        shown_[k] = values[k];
        PlaceTwips(box, 1740, kEntryRowPitch * (k - 1) + 15, 1905, 315);
        box->show();
        box->setEnabled(true);
        // Links the defined boxes directly, so Tab passes over numbers without a field.
        if (previous) QWidget::setTabOrder(previous, box);
        previous = box;
        vScroll->setMaximum(k - 1);
        fraIDMove[1]->resize(TwipsSize(fraIDMove[1], kRowsWidth, kEntryRowPitch * k));
        lastField_ = k;
    }
    vScroll->setEnabled(true);
    top_ = 0;
    fraIDMove[1]->move(0, 0);
}

void IndexEntryPanel::IDCheckVisibility(qint16 IDNum)
{
    // The new top is worked out from the present one, so top_ must be kept in step with the
    // frame's real position.
    top_ = EntryRowsTop(top_, IDNum, viewportHeight_);
    fraIDMove[1]->move(0, TwipsY(fraIDMove[1], top_));
}

void IndexEntryPanel::vScroll_Change()
{
    const int index = vScroll->value();
    IDCheckVisibility(static_cast<qint16>(index));
    if (index < int(txtIDVal.size())) {
        QLineEdit* box = txtIDVal[size_t(index)];
        // A hidden or disabled box gets no focus, though the rows have moved. isVisibleTo the
        // window also holds before the dialog itself is shown.
        if (box->isEnabled() && box->isVisibleTo(box->window())) box->setFocus();
    }
}

void IndexEntryPanel::txtIDVal_GotFocus(int index) { vScroll->setValue(index); }

FieldTexts IndexEntryPanel::Values() const
{
    FieldTexts values{};
    // Slots above lastField_ keep their empty default; with no field defined, no box is read.
    for (int k = 1; k <= lastField_; ++k) values[k] = txtIDVal[size_t(k - 1)]->text();
    return values;
}

void IndexEntryPanel::SetValues(const FieldTexts& values)
{
    // Leaves shown_ alone, so Shown() still gives the texts passed to SetupIndexes.
    for (int k = 1; k <= lastField_; ++k) txtIDVal[size_t(k - 1)]->setText(values[k]);
}

} // namespace qf
