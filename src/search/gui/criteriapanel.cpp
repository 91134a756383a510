// The criteria panel: its fixed controls, the rows built for each project opened (one per defined
// field at its slot's place, then the full-text row), the tab order, scrolling and Clear Criteria.
#include "search/gui/criteriapanel.h"
#include "core/commandhost.h"
#include "core/fieldtype.h"
#include "core/gui/formsupport.h"
#include "core/gui/panelcontrols.h"
#include "core/helpers.h"
#include "search/criteriarows.h"
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

namespace qf {
namespace {

// A label's text as it is shown: an "&" in a field name is a character, not an access key.
QString Literal(const QString& text) { return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")); }

// Gives null both for an index past the end and for a field the project leaves out, so callers
// need one test. A negative int cast to size_t becomes a huge index and gives null as well.
template <typename T>
T* At(const std::vector<T*>& array, size_t r)
{
    return r < array.size() ? array[r] : nullptr;
}

void Show(QWidget* w, bool on)
{
    w->setVisible(on);
    w->setEnabled(on);
}

} // namespace

QWidget* CriteriaPanel::LaidControl(QStringView array, int index) const
{
    if (index < 0) return nullptr;
    const auto r = static_cast<size_t>(index);
    if (array == u"txtIDFrom") return At(txtIDFrom, r);
    if (array == u"lblTo") return At(lblTo, r);
    if (array == u"txtIDTo") return At(txtIDTo, r);
    return nullptr;
}

void CriteriaPanel::Laid() { IDCheckVisibility(vScroll->value()); }

bool CriteriaPanel::FocusIsActivity(const QWidget* widget) const
{
    const auto isBox = [widget](const std::vector<QLineEdit*>& boxes) {
        return std::find(boxes.begin(), boxes.end(), widget) != boxes.end();
    };
    return isBox(txtIDFrom) || isBox(txtIDTo);
}

// The types come from CurrentProject, not from the project last given to SetupSearchPanel, so the
// two must be the same project for the answer to fit the rows.
std::vector<bool> CriteriaPanel::LaidRangeRows() const
{
    std::vector<bool> ranges;
    for (size_t k = 0; k < txtIDFrom.size(); ++k) {
        // Element k is field k + 1, and the full-text row has an element too. When field 25 is
        // defined that row is element 25, which would be field 26, so the size is tested before
        // the type is read.
        const size_t field = k + 1;
        ranges.push_back(field < CurrentProject.gIDType.size() && IsRangeRowType(CurrentProject.gIDType[field]));
    }
    return ranges;
}

CriteriaPanel::CriteriaPanel(QWidget* panel, QGroupBox* frame)
    : fraMain(frame)
{
    fraIDMove.push_back(Named(new QFrame(frame), QStringLiteral("fraIDMove_0")));
    // The rows' frame is a child of the clipping frame, so moving it scrolls all rows at once and
    // whatever lies outside fraIDMove[0] is cut off.
    fraIDMove.push_back(Named(new QFrame(fraIDMove[0]), QStringLiteral("fraIDMove_1")));
    fraIDMove[1]->setGeometry(0, 0, 0, 0); // sized from the rows built
    vScroll = Named(new QScrollBar(Qt::Vertical, fraIDMove[0]), QStringLiteral("vScroll"));
    vScroll->setMaximum(0);
    vScroll->setAccessibleName(QStringLiteral("Criteria rows"));
    connect(vScroll, &QScrollBar::valueChanged, this, &CriteriaPanel::vScroll_Change);
    for (int i = 0; i < 4; ++i) {
        auto* line = Named(new QFrame(frame), ElementName(QStringLiteral("Line1"), i));
        line->setFrameShape(i < 2 ? QFrame::VLine : QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        Line1.push_back(line);
    }

    // The headings over the name column and the box column, above the box around the rows.
    const struct {
        const char* text;
        double left;
    } headings[] = {{"Field Name:", 300.0 + CriteriaRowPlaces{}.nameLeft},
                    {"Search Criteria:", 300.0 + CriteriaRowPlaces{}.fromLeft}};
    // The headings are children of the outer frame, not of the rows' frame, so they stay in place
    // while the rows scroll.
    for (int i = 0; i < 2; ++i) {
        auto* heading = Named(new QLabel(QLatin1String(headings[i].text), frame), ElementName(QStringLiteral("Label1"), i));
        heading->setGeometry(TwipsRect(frame, headings[i].left, 300.0, kCriteriaNameWidth, kCriteriaLabelHeight));
        Label1.push_back(heading);
    }

    lblSearchType = Named(new QLabel(QStringLiteral("Search &Type:"), frame), QStringLiteral("lblSearchType"));
    lblSearchType->resize(TwipsSize(frame, 1575, 240));
    cmbSearchType = Named(new QComboBox(frame), QStringLiteral("cmbSearchType"));
    cmbSearchType->resize(TwipsSize(frame, 1575, 315));
    // The buddy makes the label's access key lead to the list, as a label cannot take the focus
    // itself.
    lblSearchType->setBuddy(cmbSearchType);
    lblSortBy = Named(new QLabel(QStringLiteral("Sort &By:"), frame), QStringLiteral("lblSortBy"));
    lblSortBy->resize(TwipsSize(frame, 1575, 240));
    cmbSortBy = Named(new QComboBox(frame), QStringLiteral("cmbSortBy"));
    cmbSortBy->resize(TwipsSize(frame, 2235, 315));
    lblSortBy->setBuddy(cmbSortBy);

    btnSearch = MakePanelButton(panel, QStringLiteral("btnSearch"), QStringLiteral("&Search"));
    btnClear = MakePanelButton(panel, QStringLiteral("btnClear"), QStringLiteral("&Clear Criteria"));
}

// ---- Building the rows ----

void CriteriaPanel::MakeRow(int r)
{
    const auto k = static_cast<size_t>(r);
    // Growing with nulls keeps the index tied to the slot: with only fields 1 and 4 defined,
    // elements 0 and 3 hold controls and 1 and 2 stay null.
    for (auto* array : {&lblIDName, &lblTo})
        if (array->size() <= k) array->resize(k + 1, nullptr);
    for (auto* array : {&txtIDFrom, &txtIDTo})
        if (array->size() <= k) array->resize(k + 1, nullptr);
    if (txtIDFrom[k]) return; // row 0 is made once and used again
    QFrame* rows = fraIDMove[1];
    lblIDName[k] = Named(new QLabel(rows), ElementName(QStringLiteral("lblIDName"), r));
    txtIDFrom[k] = Named(new QLineEdit(rows), ElementName(QStringLiteral("txtIDFrom"), r));
    lblTo[k] = Named(new QLabel(QStringLiteral("To"), rows), ElementName(QStringLiteral("lblTo"), r));
    lblTo[k]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    txtIDTo[k] = Named(new QLineEdit(rows), ElementName(QStringLiteral("txtIDTo"), r));
    // Each box is named by the label beside it, as a screen reader reads it.
    lblIDName[k]->setBuddy(txtIDFrom[k]);
    lblTo[k]->setBuddy(txtIDTo[k]);
    for (QLineEdit* box : {txtIDFrom[k], txtIDTo[k]}) {
        // The panel watches each box for focus so that eventFilter can scroll its row into view.
        box->installEventFilter(this);
        SelectAllOnEntry(box);
    }
}

void CriteriaPanel::RemoveRows()
{
    // Row 0 stays, hidden, to be used again; the others go.
    for (size_t k = 0; k < txtIDFrom.size(); ++k) {
        for (QWidget* w : std::initializer_list<QWidget*>{At(lblIDName, k), txtIDFrom[k], At(lblTo, k), At(txtIDTo, k)}) {
            if (!w) continue;
            if (k == 0)
                Show(w, false);
            else
                delete w;
        }
    }
    // The arrays are cut right after the deletes, since their elements past row 0 now point to
    // widgets that are gone. Taking the smaller size keeps an array that is still empty from
    // growing.
    const size_t kept = txtIDFrom.empty() ? 0 : 1;
    for (auto* array : {&lblIDName, &lblTo}) array->resize(std::min(array->size(), kept));
    for (auto* array : {&txtIDFrom, &txtIDTo}) array->resize(std::min(array->size(), kept));
}

// Rows keep their slot's index. For a project with fields 1, 2 and 5, rows 0, 1 and 4 are made,
// elements 2 and 3 stay null, the full-text row is row 5 and the scroll bar runs from 0 to 5.
void CriteriaPanel::SetupSearchPanel(const ProjectRecord& project, double scaleWidth)
{
    fraMain->setTitle(Literal(QStringLiteral("Search Project: ") + project.gProjName));
    // The old rows must go first, because the last element of txtIDFrom has to be the full-text
    // box. After a project with ten fields in a row the array has 11 elements; left so for one
    // with three, its end would still be a box of the old project.
    RemoveRows();
    cmbSortBy->clear();

    QFrame* rows = fraIDMove[1];
    const auto place = [rows](QWidget* w, double left, double top, double width, double height) {
        w->setGeometry(TwipsRect(rows, left, top, width, height));
    };
    // Lays out row r's controls as a row of this kind, its boxes emptied, the To box hidden.
    const auto layRow = [&](int r, bool rangeRow) {
        const auto k = static_cast<size_t>(r);
        const CriteriaRowPlaces p = CriteriaRowGeometry(r, scaleWidth, rangeRow);
        place(lblIDName[k], p.nameLeft, p.labelTop, kCriteriaNameWidth, kCriteriaLabelHeight);
        // Row 0 is reused from project to project, so its box can still hold the text typed for
        // the last one.
        txtIDFrom[k]->clear();
        place(txtIDFrom[k], p.fromLeft, p.boxTop, p.fromWidth, kCriteriaBoxHeight);
        place(lblTo[k], p.toLabelLeft, p.labelTop, kCriteriaToLabelWidth, kCriteriaLabelHeight);
        txtIDTo[k]->clear();
        place(txtIDTo[k], p.toLeft, p.boxTop, p.toWidth, kCriteriaBoxHeight);
        // A row without a range still has its To box, hidden, disabled and empty, so code that
        // reads or clears the boxes need not ask for the row's kind.
        Show(lblTo[k], rangeRow);
        Show(txtIDTo[k], rangeRow);
    };

    std::vector<QWidget*> tabOrder;
    int lastField = 0;
    for (int f = 1; f <= kProjectFieldSlots; ++f) {
        const qint16 type = project.gIDType[f];
        if (type <= ftNoField) continue;
        const int r = f - 1;
        MakeRow(r);
        const auto k = static_cast<size_t>(r);
        const bool rangeRow = IsRangeRowType(type);
        lblIDName[k]->setText(Literal(project.gIDName[f]));
        // Showing is needed for each row: a control added to a parent already on screen stays
        // hidden until it is shown, and RemoveRows has hidden row 0.
        Show(lblIDName[k], true);
        layRow(r, rangeRow);
        Show(txtIDFrom[k], true);
        tabOrder.push_back(txtIDFrom[k]);
        if (rangeRow) tabOrder.push_back(txtIDTo[k]);
        if (type != ftMemo) {
            // The list keeps its names in alphabetical order whatever the field order.
            int at = 0;
            while (at < cmbSortBy->count() &&
                   QString::compare(cmbSortBy->itemText(at), project.gIDName[f], Qt::CaseInsensitive) <= 0)
                ++at;
            // The field number goes in as the item's data because the list position says nothing
            // about the slot. The comparison above passes equal names, so fields with the same
            // name stay in slot order. With "Author" and "Title" listed, "Date" goes in at 1.
            cmbSortBy->insertItem(at, project.gIDName[f], f);
        }
        lastField = f;
    }

    // The full-text row follows the last field's row; a project without fields has it as row 0.
    const int R = lastField;
    // Field f sits in row f - 1, so the last field's number is already the index of the next free
    // row. With no fields it is 0, the row RemoveRows kept.
    MakeRow(R);
    const auto k = static_cast<size_t>(R);
    lblIDName[k]->setText(QStringLiteral("FULL TEXT DATA"));
    layRow(R, false);
    // The box is made even when the project has no full text and is then only hidden, since Boxes,
    // SetBoxes and FullTextBox all take the last element for it.
    Show(lblIDName[k], project.gProjFullText);
    Show(txtIDFrom[k], project.gProjFullText);
    tabOrder.push_back(txtIDFrom[k]); // last, also while it is hidden
    // The scroll value is a row index, so the maximum is the last row. If the old value lies above
    // it, Qt lowers the value and vScroll_Change runs at once, which is why the rows are built
    // before this.
    vScroll->setMaximum(R);
    vScroll->setEnabled(true);
    rows->resize(rows->width(), TwipsY(rows, (R + 1) * kCriteriaRowPitch));

    const bool sortable = cmbSortBy->count() > 0;
    if (sortable) {
        // Qt selects the first item put into an empty list and keeps it selected while others go
        // in before it, so the top name has to be chosen explicitly.
        cmbSortBy->setCurrentIndex(0);
        tabOrder.push_back(cmbSearchType);
        tabOrder.push_back(cmbSortBy);
    }
    lblSortBy->setEnabled(sortable);
    cmbSortBy->setEnabled(sortable);
    tabOrder.push_back(btnClear);
    tabOrder.push_back(btnSearch);
    // Each call places the second control right after the first, so the pairs are linked from
    // front to back to form one chain.
    for (size_t i = 1; i < tabOrder.size(); ++i) QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

// ---- Scrolling and focus ----

void CriteriaPanel::IDCheckVisibility(int IDNum)
{
    QFrame* rows = fraIDMove[1];
    // The row geometry is in twips and Qt's positions are in pixels, so the frame's top is
    // converted for the calculation and converted back only when it has to move.
    const double top = PixelsToTwipsY(rows, rows->y());
    const double wanted = CriteriaFrameTopFor(top, IDNum, PixelsToTwipsY(rows, fraIDMove[0]->height()));
    if (wanted != top) rows->move(rows->x(), TwipsY(rows, wanted));
}

void CriteriaPanel::vScroll_Change(int value)
{
    IDCheckVisibility(value);
    QLineEdit* box = At(txtIDFrom, static_cast<size_t>(value));
    // A left-out field has no box, and the full-text box may be hidden; the rows then scroll and
    // the focus stays where it was. isHidden asks about the box itself, whereas isVisible would
    // also be false while the whole panel is out of view.
    if (box && box->isEnabled() && !box->isHidden()) box->setFocus(Qt::OtherFocusReason);
}

bool CriteriaPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const int r = RowOf(watched);
        // The window coming back to the front gives its box the focus again without a move.
        // The rows scroll to the box; the focus stays in it, a To box's included.
        if (r >= 0 && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // With its signals on, the scroll bar would call vScroll_Change, which puts the focus
            // into the row's From box and so takes it from a To box just entered. As no signal
            // goes out, IDCheckVisibility is called directly below.
            const QSignalBlocker quiet(vScroll);
            vScroll->setValue(r);
            IDCheckVisibility(r);
        }
    }
    return QObject::eventFilter(watched, event);
}

int CriteriaPanel::RowOf(const QObject* box) const
{
    // Null elements stand for left-out fields, so a null argument is ruled out before comparing;
    // otherwise it would match the first gap.
    for (size_t k = 0; k < txtIDFrom.size(); ++k)
        if (box && (txtIDFrom[k] == box || At(txtIDTo, k) == box)) return static_cast<int>(k);
    return -1;
}

void CriteriaPanel::btnClear_Click()
{
    // The loop runs to the end of the array and so reaches the full-text box too; To boxes are
    // looked up through At and may be null.
    for (size_t k = 0; k < txtIDFrom.size(); ++k)
        for (QLineEdit* box : {txtIDFrom[k], At(txtIDTo, k)})
            if (box) box->clear();
    if (QLineEdit* first = At(txtIDFrom, 0); first && first->isEnabled() && !first->isHidden()) first->setFocus();
}

// ---- The boxes' texts ----

CriteriaBoxes CriteriaPanel::Boxes() const
{
    CriteriaBoxes boxes;
    if (txtIDFrom.empty()) return boxes;
    const size_t fullText = txtIDFrom.size() - 1;
    // The last element is kept out of the field rows. With six elements, elements 0 to 4 go to
    // rows[1] to rows[5] and element 5 is the full text; a null element leaves its row as
    // constructed.
    for (size_t k = 0; k < fullText && k < static_cast<size_t>(kProjectFieldSlots); ++k) {
        if (!txtIDFrom[k]) continue;
        const QLineEdit* to = At(txtIDTo, k);
        CriteriaRow& row = boxes.rows[k + 1];
        row = {txtIDFrom[k]->text(), to ? to->text() : QString()};
        // The dates the last check read go with the texts it left, while the boxes still show them.
        const CriteriaRow& shown = shown_[k + 1];
        // A text changed since SetBoxes no longer equals the stored one, so its row goes out
        // without the old date. From and To are compared separately: retyping one keeps the
        // other's date.
        if (row.From == shown.From) row.FromDate = shown.FromDate;
        if (row.To == shown.To) row.ToDate = shown.ToDate;
    }
    boxes.fullText = txtIDFrom[fullText]->text();
    return boxes;
}

void CriteriaPanel::SetBoxes(const CriteriaBoxes& boxes)
{
    // Kept whole, dates included, because the boxes can hold only text; the next call of Boxes
    // compares against it.
    shown_ = boxes.rows;
    if (txtIDFrom.empty()) return;
    const size_t fullText = txtIDFrom.size() - 1;
    for (size_t k = 0; k < fullText && k < static_cast<size_t>(kProjectFieldSlots); ++k) {
        if (!txtIDFrom[k]) continue;
        txtIDFrom[k]->setText(boxes.rows[k + 1].From);
        if (QLineEdit* to = At(txtIDTo, k)) to->setText(boxes.rows[k + 1].To);
    }
    txtIDFrom[fullText]->setText(boxes.fullText);
}

void CriteriaPanel::FocusBox(int row, bool inTo)
{
    // A row out of range, negative ones included, or one without a box does nothing.
    QLineEdit* box = At(inTo ? txtIDTo : txtIDFrom, static_cast<size_t>(row));
    if (!box) return;
    // When the box did not have the focus yet, this raises the focus event through which
    // eventFilter scrolls the row into view.
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

QLineEdit* CriteriaPanel::FullTextBox() const { return txtIDFrom.empty() ? nullptr : txtIDFrom.back(); }

qint16 CriteriaPanel::SortField() const
{
    // Slots are numbered from 1, so 0 is free to mean that nothing is selected.
    return cmbSortBy->currentIndex() < 0 ? 0 : static_cast<qint16>(cmbSortBy->currentData().toInt());
}

std::vector<qint16> CriteriaPanel::SortByFields() const
{
    std::vector<qint16> fields;
    fields.reserve(static_cast<size_t>(cmbSortBy->count()));
    for (int i = 0; i < cmbSortBy->count(); ++i) fields.push_back(static_cast<qint16>(cmbSortBy->itemData(i).toInt()));
    return fields;
}

// A field that is not in the list, such as a memo field, is not found and gives -1, which clears
// the selection just as 0 does. SortField then returns 0.
void CriteriaPanel::SelectSortField(qint16 field) { cmbSortBy->setCurrentIndex(field > 0 ? cmbSortBy->findData(field) : -1); }

void CriteriaPanel::SetUp()
{
    // Cleared first so that a second call does not list the entries twice. Their order matters:
    // the global search's hand-over picks OR as entry 1.
    cmbSearchType->clear();
    cmbSearchType->addItems({QStringLiteral("AND"), QStringLiteral("OR")});
    cmbSearchType->setCurrentIndex(0);
}

QPushButton* CriteriaPanel::DefaultButton(int panel) const { return panel == panelSearch ? btnSearch : nullptr; }

QWidget* CriteriaPanel::FocusControl(int panel) const
{
    return panel == panelSearch && !txtIDFrom.empty() ? txtIDFrom[0] : nullptr;
}

std::vector<PartButton> CriteriaPanel::CommandButtons() const
{
    return {{btnSearch, MainCommand::btnSearch, PartButton::Rule::Ready},
            {btnClear, MainCommand::btnClear, PartButton::Rule::Ready}};
}

void CriteriaPanel::WatchActivity(const std::function<void()>& activity)
{
    connect(vScroll, &QScrollBar::valueChanged, this, activity);
    // The activated signal comes only from the user's choice, so setting the search type in code
    // does not count as activity. The sort list's currentIndexChanged also fires for changes made
    // in code, such as the refill in SetupSearchPanel.
    connect(cmbSearchType, &QComboBox::activated, this, activity);
    connect(cmbSortBy, &QComboBox::currentIndexChanged, this, activity);
}

} // namespace qf
