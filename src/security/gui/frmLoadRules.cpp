// The load rules window: its rows in the scrolled frame, its layout for any size from 5000 twips
// up, the tested mark, Test through the criteria builder, Save and Close.
#include "security/gui/frmLoadRules.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "core/helpers.h"
#include "platform/ui/prompts.h"
#include "search/criteriarows.h"
#include "search/loadrule.h"
#include "security/loadrules.h"
#include "security/loadruleslayout.h"
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <map>

namespace qf {
namespace {

// Edits a level's load rules as rows of From and To boxes and hands them back as list strings.
// EditLoadRules drives it: SetupLoadRulesForm builds the project's rows, the old rules go into the
// boxes, and after the run BuildLists turns the boxes into lists again. Row r stands for index
// field r + 1, so the 25 rows serve fields 1 to 25. Two tags carry state: btnTest's holds "1"
// while the criteria count as tested, and btnClose's tells EditLoadRules whether the window was
// left by Close. Positions are worked out in twips, and scrolling moves an inner frame inside a
// clipping one.
constexpr int kRows = 25;
// Tag of a name label whose row takes a range; other rows carry "0". IsRangeRow reads it.
const QString kRangeMark = QStringLiteral("1");

// The layout functions reckon in twips while Qt gives pixels. At 96 dots per inch a pixel is 15
// twips, so 300 pixels make 4500.
double WidthOf(const QWidget* w) { return PixelsToTwipsX(w, w->width()); }
double HeightOf(const QWidget* w) { return PixelsToTwipsY(w, w->height()); }

} // namespace

frmLoadRules::frmLoadRules(QWidget* parent)
    : ClosingDialog(parent, PointerReset::FirstActivation,
                    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                        Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmLoadRules"));
    setWindowTitle(QStringLiteral("Document Security Load Rules"));

    fraMain = Named(new QGroupBox(QStringLiteral("Load Rules"), this), QStringLiteral("fraMain"));
    lblFieldName = Named(new QLabel(QStringLiteral("Field Name:"), this), QStringLiteral("lblFieldName"));
    lblCriteria = Named(new QLabel(QStringLiteral("Search Criteria:"), this), QStringLiteral("lblCriteria"));
    PlaceTwips(lblFieldName, 300, 300, 1665, 195);
    PlaceTwips(lblCriteria, 2040, 300, 1665, 195);
    // The rows sit in the inner frame, and Qt cuts off whatever sticks out of the outer one. The
    // scroll bar is a child of the outer frame, so it stays put while the rows move.
    auto* clip = Named(new QFrame(this), QStringLiteral("fraIDMove(0)"));
    auto* moving = Named(new QFrame(clip), QStringLiteral("fraIDMove(1)"));
    fraIDMove = {clip, moving};
    vScroll = Named(new QScrollBar(Qt::Vertical, clip), QStringLiteral("vScroll"));
    vScroll->setAccessibleName(QStringLiteral("Rows"));
    vScroll->setRange(0, 0);
    // The order left, right, top, bottom matters: the first two are vertical lines, and
    // Form_Resize places them by index.
    for (int i = 0; i < 4; ++i) {
        auto* line = Named(new QFrame(this), QStringLiteral("Line1(%1)").arg(i));
        line->setFrameShape(i < 2 ? QFrame::VLine : QFrame::HLine);
        Line1.push_back(line);
    }
    // The vectors get their full length before MakeRow writes into them by index; a null entry
    // means that the row does not exist.
    lblIDName.assign(kRows, nullptr);
    txtIDFrom.assign(kRows, nullptr);
    lblTo.assign(kRows, nullptr);
    txtIDTo.assign(kRows, nullptr);
    MakeRow(0);
    lblSearchType = Named(new QLabel(QStringLiteral("Search Type:"), this), QStringLiteral("lblSearchType"));
    cmbSearchType = Named(new QComboBox(this), QStringLiteral("cmbSearchType"));
    cmbSearchType->addItems({QStringLiteral("AND"), QStringLiteral("OR")});
    lblSearchType->setBuddy(cmbSearchType);
    btnTest = MakeButton(this, "btnTest", QStringLiteral("&Test"));
    btnSave = MakeButton(this, "btnSave", QStringLiteral("&Save"), true);
    btnClose = MakeButton(this, "btnClose", QStringLiteral("Close"));
    // Only sizes are set here: the combo is 1200 twips wide and the rest 1095, the label 195 high
    // and the rest 375. Form_Resize gives the positions.
    for (QWidget* w : std::initializer_list<QWidget*>{lblSearchType, cmbSearchType, btnTest, btnSave, btnClose})
        w->resize(TwipsSize(w, w == cmbSearchType ? 1200 : 1095, w == lblSearchType ? 195 : 375));

    connect(vScroll, &QScrollBar::valueChanged, this, &frmLoadRules::vScroll_Change);
    connect(btnTest, &QPushButton::clicked, this, &frmLoadRules::btnTest_Click);
    connect(btnSave, &QPushButton::clicked, this, &frmLoadRules::btnSave_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmLoadRules::btnClose_Click);

    // Load.
    resize(TwipsSize(this, kLoadRulesWidth, kLoadRulesHeight));
    CenterForm(this);
    cmbSearchType->setCurrentIndex(0);
    // Qt holds back the resize event of a hidden window until it is shown, so the layout is run
    // directly here.
    Form_Resize();
}

// Overwrites the row's four entries, so an earlier row must be deleted first. The new controls
// stay hidden until SetupLoadRulesForm shows them.
void frmLoadRules::MakeRow(int row)
{
    QWidget* moving = fraIDMove[1];
    lblIDName[row] = Named(new QLabel(moving), QStringLiteral("lblIDName(%1)").arg(row));
    txtIDFrom[row] = Named(new QLineEdit(moving), QStringLiteral("txtIDFrom(%1)").arg(row));
    lblTo[row] = Named(new QLabel(QStringLiteral("To"), moving), QStringLiteral("lblTo(%1)").arg(row));
    lblTo[row]->setAlignment(Qt::AlignCenter);
    txtIDTo[row] = Named(new QLineEdit(moving), QStringLiteral("txtIDTo(%1)").arg(row));
    for (QLineEdit* box : {txtIDFrom[row], txtIDTo[row]}) {
        // Lets eventFilter see the box take the focus, which brings its row into view.
        box->installEventFilter(this);
        // Any change of a box's text, typed or written, asks for a new test.
        connect(box, &QLineEdit::textChanged, this, [this] { SetTag(btnTest, QString()); });
    }
    txtIDFrom[row]->setAccessibleName(QStringLiteral("From"));
    txtIDTo[row]->setAccessibleName(QStringLiteral("To"));
    SetTag(lblIDName[row], QStringLiteral("0"));
}

bool frmLoadRules::IsRangeRow(int row) const { return lblIDName.at(row) && Tag(lblIDName[row]) == kRangeMark; }

// The range mark decides how the boxes share the width, so the tag has to be set before this is
// called.
void frmLoadRules::PlaceRow(int row, double width)
{
    const CriteriaRowPlaces p = CriteriaRowGeometry(row, width, IsRangeRow(row));
    PlaceTwips(lblIDName[row], p.nameLeft, p.labelTop, kCriteriaNameWidth, kCriteriaLabelHeight);
    PlaceTwips(txtIDFrom[row], p.fromLeft, p.boxTop, p.fromWidth, kCriteriaBoxHeight);
    PlaceTwips(lblTo[row], p.toLabelLeft, p.labelTop, kCriteriaToLabelWidth, kCriteriaLabelHeight);
    PlaceTwips(txtIDTo[row], p.toLeft, p.boxTop, p.toWidth, kCriteriaBoxHeight);
}

bool frmLoadRules::SetupLoadRulesForm(qint32 projId)
{
    // Read before anything is torn down: when the project is missing, the present rows stay as
    // they are.
    const std::optional<std::vector<LoadRuleRow>> rows = ReadLoadRuleRows(projId);
    if (!rows) return false;
    ProjID = projId;
    // Rows 1 to 24 are deleted and nulled, so that RowOf and HasRow find no stale pointers. Row 0
    // is kept and merely hidden below, which makes HasRow(0) false unless field 1 is defined.
    for (int r = 1; r < kRows; ++r) {
        for (auto* array : {&lblIDName, &lblTo}) delete (*array)[r], (*array)[r] = nullptr;
        for (auto* array : {&txtIDFrom, &txtIDTo}) delete (*array)[r], (*array)[r] = nullptr;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{lblIDName[0], txtIDFrom[0], lblTo[0], txtIDTo[0]}) w->hide();

    const double width = WidthOf(this);
    QWidget* previous = nullptr;
    // Links each box to the one before it, so Tab follows the order of the calls: From, then To on
    // range rows, down the rows and on to the buttons.
    const auto chain = [&](QWidget* box) {
        if (previous) setTabOrder(previous, box);
        previous = box;
    };
    for (const LoadRuleRow& field : *rows) {
        // Field numbers start at 1, so field 1 lands in row 0 and field 25 in row 24. An undefined
        // field leaves a gap; later rows do not close up.
        const int r = field.field - 1;
        if (r > 0) MakeRow(r);
        lblIDName[r]->setText(field.name);
        txtIDFrom[r]->setAccessibleName(field.name);
        txtIDTo[r]->setAccessibleName(field.name + QStringLiteral(" To"));
        txtIDFrom[r]->clear();
        // Must come before PlaceRow, which asks IsRangeRow for the row's widths.
        SetTag(lblIDName[r], field.range ? kRangeMark : QStringLiteral("0"));
        PlaceRow(r, width);
        lblIDName[r]->show();
        txtIDFrom[r]->show();
        txtIDFrom[r]->setEnabled(true);
        chain(txtIDFrom[r]);
        lblTo[r]->setVisible(field.range);
        txtIDTo[r]->setVisible(field.range);
        txtIDTo[r]->setEnabled(field.range);
        if (field.range) chain(txtIDTo[r]);
        // Each row overwrites the limits of the one before, so the rows have to come in ascending
        // order. With field 7 last, r is 6: the scroll bar ends at 6 and the frame is 7 row
        // pitches high.
        vScroll->setMaximum(r);
        fraIDMove[1]->resize(fraIDMove[1]->width(), TwipsY(this, (r + 1) * kCriteriaRowPitch));
    }
    vScroll->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbSearchType, btnTest, btnSave, btnClose}) chain(w);
    return true;
}

// The new top is worked out from the present one, the row and the visible height. Only the
// vertical position changes.
void frmLoadRules::IDCheckVisibility(int IDNum)
{
    QWidget* moving = fraIDMove[1];
    const double top = CriteriaFrameTopFor(PixelsToTwipsY(this, moving->y()), IDNum, HeightOf(fraIDMove[0]));
    moving->move(moving->x(), TwipsY(this, top));
}

// The scroll value is a row number. After a scroll the row's From box takes the focus, unless the
// scroll was itself caused by a box taking it; a gap row has no box to focus.
void frmLoadRules::vScroll_Change(int value)
{
    IDCheckVisibility(value);
    if (focusFromBox_) return;
    QLineEdit* from = txtIDFrom.at(value);
    if (from && !from->isHidden() && from->isEnabled()) from->setFocus(Qt::OtherFocusReason);
}

int frmLoadRules::RowOf(const QObject* box) const
{
    // The null check matters because missing rows hold null pointers, which a null box would
    // otherwise match.
    for (int r = 0; r < kRows; ++r)
        if (box && (box == txtIDFrom[r] || box == txtIDTo[r])) return r;
    return -1;
}

bool frmLoadRules::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const int row = RowOf(watched);
        if (row >= 0) {
            // The row comes into view; the focus stays in the box that took it.
            focusFromBox_ = true;
            vScroll->setValue(row);
            // setValue emits nothing when the value is unchanged, so the row is also brought into
            // view directly.
            IDCheckVisibility(row);
            focusFromBox_ = false;
            auto* box = static_cast<QLineEdit*>(watched);
            // Put off until the current event is finished, since the mouse press that gave the
            // focus would otherwise clear the selection. With the box as context, the call is
            // dropped if the box is deleted first.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
    }
    return ClosingDialog::eventFilter(watched, event);
}

void frmLoadRules::resizeEvent(QResizeEvent* event)
{
    ClosingDialog::resizeEvent(event);
    Form_Resize();
}

void frmLoadRules::Form_Resize()
{
    const QRect outer = frameGeometry();
    const double pixel = std::max(PixelsToTwipsX(this, 1), PixelsToTwipsY(this, 1));
    // A size that needs correcting is set and the layout left to the resize event that follows.
    if (const auto snapped =
            SnapLoadRulesSize(PixelsToTwipsX(this, outer.width()), PixelsToTwipsY(this, outer.height()), pixel)) {
        // The snapped size includes the window frame, but resize() takes the inner size. With 400
        // x 300 outside and 384 x 261 inside, the frame's 16 x 39 is taken off.
        const QSize frame = outer.size() - size();
        resize(qf::TwipsSize(this, snapped->width, snapped->height) - frame);
        return;
    }
    const double w = std::floor(WidthOf(this)), h = std::floor(HeightOf(this));
    const LoadRulesPlaces p = LoadRulesLayout(w, h);
    // A negative width or height in a place means that the control keeps its present one.
    const auto place = [](QWidget* widget, const TwipsPlace& at) {
        const double width = at.width >= 0 ? at.width : PixelsToTwipsX(widget, widget->width());
        const double height = at.height >= 0 ? at.height : PixelsToTwipsY(widget, widget->height());
        PlaceTwips(widget, at.left, at.top, width, height);
    };
    place(fraMain, p.fraMain);
    place(fraIDMove[0], p.clipFrame);
    place(lblSearchType, p.lblSearchType);
    place(cmbSearchType, p.cmbSearchType);
    place(btnTest, p.btnTest);
    place(btnSave, p.btnSave);
    place(btnClose, p.btnClose);
    place(vScroll, p.vScroll);
    // Only the width follows the window; the height comes from the number of rows in
    // SetupLoadRulesForm.
    fraIDMove[1]->resize(TwipsX(this, p.movingFrameWidth), fraIDMove[1]->height());
    for (int r = 0; r < kRows; ++r)
        if (lblIDName[r]) PlaceRow(r, w);
    // The clipping frame may have become lower, so the current row is brought into view again.
    IDCheckVisibility(vScroll->value());
    PlaceTwips(Line1[0], p.lineLeft, p.lineTop, 15, p.lineBottom - p.lineTop);
    PlaceTwips(Line1[1], p.lineRight, p.lineTop, 15, p.lineBottom - p.lineTop);
    PlaceTwips(Line1[2], p.lineLeft, p.lineTop, p.lineRight - p.lineLeft, 15);
    PlaceTwips(Line1[3], p.lineLeft, p.lineBottom, p.lineRight - p.lineLeft, 15);
}

// Called back while btnTest_Click runs the criteria builder. Rows outside 0 to 24 or without boxes
// are ignored, and a To value is dropped for a row that takes no range.
void frmLoadRules::WriteCriteriaRow(qint16 row, const CriteriaRow& texts)
{
    if (row < 0 || row >= kRows || !txtIDFrom[row]) return;
    txtIDFrom[row]->setText(texts.From);
    if (IsRangeRow(row)) txtIDTo[row]->setText(texts.To);
}

// Keyed by field number, so row 0 goes in as field 1. Rows of undefined fields are left out of the
// map.
LoadRuleTexts frmLoadRules::BuildLists() const
{
    std::map<int, LoadRuleBoxes> boxes;
    for (int r = 0; r < kRows; ++r)
        if (HasRow(r)) boxes[r + 1] = {IsRangeRow(r), txtIDFrom[r]->text(), txtIDTo[r]->text()};
    return BuildLoadRuleLists(boxes);
}

// Asks isHidden() and not isVisible(), which would be false for every box while the window itself
// is not shown. EditLoadRules relies on this both before the run and after it.
bool frmLoadRules::HasRow(int row) const { return txtIDFrom.at(row) && !txtIDFrom[row]->isHidden(); }

void frmLoadRules::btnTest_Click()
{
    const LoadRuleTexts lists = BuildLists();
    qint16 errField = 0;
    bool errInTo = false;
    QString where;
    if (BuildCriteriaWhere(lists.from, lists.to, cmbSearchType->currentText(), true, ProjID, errField, errInTo, where, this)) {
        ui::MsgBox(QStringLiteral("The criteria tested successfully."), ui::vbInformation);
        // Set after the builder has returned: the values it writes back change the boxes, and each
        // change clears this tag.
        SetTag(btnTest, QStringLiteral("1"));
        return;
    }
    QApplication::processEvents();
    // The error field is used directly as a row index here, so it must lie between 0 and 24 and
    // have a box.
    if (errField < 0 || errField >= kRows || !txtIDFrom[errField]) return;
    // An error in the To value leads to the To box, provided the row shows one; otherwise the From
    // box is selected.
    QLineEdit* box = errInTo && IsRangeRow(errField) ? txtIDTo[errField] : txtIDFrom[errField];
    if (box->isHidden()) return;
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

void frmLoadRules::btnSave_Click()
{
    if (Tag(btnTest) != QStringLiteral("1")) {
        ui::MsgBox(QStringLiteral("Please test the criteria prior to saving."), ui::vbInformation);
        return;
    }
    ShowHourglass();
    // An empty tag tells EditLoadRules that the rules were saved; btnClose_Click sets "1" to have
    // them dropped.
    SetTag(btnClose, QString());
    hide();
}

void frmLoadRules::btnClose_Click()
{
    ShowHourglass();
    SetTag(btnClose, QStringLiteral("1"));
    hide();
}

std::optional<LoadRuleSet> EditLoadRules(QWidget* owner, qint32 projId, const LoadRuleSet& rules)
{
    HourglassScope busy;
    frmLoadRules window(owner);
    if (!window.SetupLoadRulesForm(projId)) return std::nullopt;
    // The combo holds AND at 0 and OR at 1; a type other than "OR", an empty one included, selects
    // AND.
    window.cmbSearchType->setCurrentIndex(rules.type == QStringLiteral("OR") ? 1 : 0);
    const RuleListFields from = SplitRuleList(rules.from);
    const RuleListFields to = SplitRuleList(rules.to);
    // The split lists are indexed by field number, so row 2 takes from[3]. Setting the texts
    // clears the tested tag, which is why it is set after this loop.
    for (int r = 0; r < kRows; ++r) {
        if (!window.HasRow(r)) continue;
        if (!rules.from.isEmpty()) window.txtIDFrom[r]->setText(TrimSpaces(from[size_t(r + 1)]));
        if (!rules.to.isEmpty() && window.IsRangeRow(r)) window.txtIDTo[r]->setText(TrimSpaces(to[size_t(r + 1)]));
    }
    // Rules brought in unchanged count as tested.
    SetTag(window.btnTest, QStringLiteral("1"));
    window.exec();
    // The window is hidden by now but still exists, so its tag and boxes can be read.
    if (Tag(window.btnClose) == QStringLiteral("1")) return std::nullopt;
    const LoadRuleTexts lists = window.BuildLists();
    return LoadRuleSet{lists.from, lists.to, window.cmbSearchType->currentText()};
}

} // namespace qf
