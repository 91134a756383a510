// The global search window: its three pages, one in view at a time, the moves of Next and Back
// through the wizard, the common fields, the hit list and the hand-over of the chosen project.
#include "search/gui/frmGlobalSearch.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "core/gui/panelcontrols.h"
#include "core/helpers.h"
#include "search/globalsearch.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace qf {
namespace {

// Runs a three-page search wizard in one window. wizard_ holds the current page and decides
// whether a step may be taken; the handlers here gather the input, ask it, and call ShowPage to
// bring the controls in line. A search that finds something stores its query in query_ together
// with the filled hit list, and Next on the results page passes that query and the chosen
// project's id to openHit_. Projects have to be supplied through AddProject, since nothing here
// loads them.
constexpr double kWidth = 6255, kHeight = 4935;
constexpr double kPageHeight = 4155;
// A page 6255 twips wide moved here ends at -13745, wholly outside the window.
constexpr double kAway = -20000; // a page out of view

// Places a widget in twips relative to `parent` and returns it, so that making, naming and placing
// fit in one expression. It sets the geometry only; the widget must already have been made with
// that parent.
template <typename T>
T* Child(T* widget, QWidget* parent, double left, double top, double width, double height)
{
    widget->setGeometry(TwipsRect(parent, left, top, width, height));
    return widget;
}

} // namespace

frmGlobalSearch::frmGlobalSearch(QWidget* parent, OpenHit openHit)
    : ProgramDialog(parent, PointerReset::EveryActivation),
      openHit_(std::move(openHit))
{
    setObjectName(QStringLiteral("frmGlobalSearch"));
    setFixedSize(TwipsSize(this, kWidth, kHeight));
    // The index is also the number of the wizard page: ShowPage casts wizard_.page() to int and
    // compares it with this position, so the order of the pages must match GlobalSearchPage.
    for (int i = 0; i < 3; ++i) {
        auto* page = Named(new QWidget(this), ElementName(QStringLiteral("pnlGlobal"), i));
        page->setGeometry(TwipsRect(this, 0, 0, kWidth, kPageHeight));
        pnlGlobal.push_back(page);
        fraSearch.push_back(Child(Named(new QGroupBox(QString::fromLatin1(kGlobalSearchPages[i].frame), page),
                                        ElementName(QStringLiteral("fraSearch"), i)),
                                  page, 120, 120, kWidth - 240, kPageHeight - 240));
    }

    lstProj = Child(Named(new QListWidget(fraSearch[0]), QStringLiteral("lstProj")), fraSearch[0], 240, 360, 5535, 3315);
    lstProj->setSortingEnabled(true);
    lstProj->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstProj->setAccessibleName(fraSearch[0]->title());

    QGroupBox* criteria = fraSearch[1];
    const char* const options[] = {"Search All Fields", "Search this Specific Field"};
    const double optionTops[] = {420, 1380}, boxTops[] = {780, 2220};
    for (int i = 0; i < 2; ++i) {
        auto* option = Child(
            Named(new QRadioButton(QString::fromLatin1(options[i]), criteria), ElementName(QStringLiteral("optSearchType"), i)),
            criteria, 240, optionTops[i], 5535, 255);
        // clicked comes from the user and not from setChecked, so the setChecked calls in
        // optSearchType_Click don't call it again.
        connect(option, &QRadioButton::clicked, this, [this, i] { optSearchType_Click(i); });
        optSearchType.push_back(option);
        auto* box = Child(Named(new QLineEdit(criteria), ElementName(QStringLiteral("txtGlobal"), i)), criteria, 480, boxTops[i],
                          5295, 315);
        box->setAccessibleName(QString::fromLatin1(options[i])); // the option above it is its caption
        SelectAllOnEntry(box);
        txtGlobal.push_back(box);
    }
    cmbField = Child(Named(new QComboBox(criteria), QStringLiteral("cmbField")), criteria, 480, 1740, 5295, 315);
    cmbField->setAccessibleName(QString::fromLatin1(options[1]));
    // Neither option is chosen until the criteria page is first reached.
    for (QRadioButton* option : optSearchType) option->setAutoExclusive(false);

    lstHitList = Child(Named(new QListWidget(fraSearch[2]), QStringLiteral("lstHitList")), fraSearch[2], 240, 360, 5535, 3315);
    lstHitList->setSortingEnabled(true);
    lstHitList->setAccessibleName(fraSearch[2]->title());
    connect(lstHitList, &QListWidget::itemDoubleClicked, this, [this] {
        if (!lstHitList->selectedItems().isEmpty()) btnNext_Click();
    });

    // Each entry holds the address of the member pointer, so the loop both makes the button and
    // stores it. The buttons stand at 2280, 3540 and 4800 twips.
    const std::pair<QPushButton**, std::pair<const char*, const char*>> buttons[] = {
        {&btnBack, {"btnBack", "&Back"}}, {&btnNext, {"btnNext", "&Next"}}, {&btnClose, {"btnClose", "&Close"}}};
    double left = 2280;
    for (const auto& [member, text] : buttons) {
        *member = MakePanelButton(this, QLatin1String(text.first), QString::fromLatin1(text.second));
        (*member)->move(TwipsX(this, left), TwipsY(this, 4320));
        left += 1260;
    }
    btnNext->setDefault(true);
    connect(btnBack, &QPushButton::clicked, this, &frmGlobalSearch::btnBack_Click);
    connect(btnNext, &QPushButton::clicked, this, &frmGlobalSearch::btnNext_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmGlobalSearch::btnClose_Click);

    CenterForm(this);
    // Comes last because it uses the pages, frames and btnBack made above.
    ShowPage();
}

void frmGlobalSearch::AddProject(const QString& text, qint32 projId)
{
    auto* item = new QListWidgetItem(text, lstProj);
    item->setData(Qt::UserRole, projId);
    // Selection belongs to the list, so it can be set only once the item is in it; the constructor
    // given lstProj has put it there. The id travels with the item because sorting changes row
    // numbers.
    item->setSelected(true);
}

// ---- Pages ----

void frmGlobalSearch::ShowPage()
{
    const int current = static_cast<int>(wizard_.page());
    for (int i = 0; i < 3; ++i) {
        const bool shown = i == current;
        pnlGlobal[static_cast<size_t>(i)]->move(shown ? 0 : TwipsX(this, kAway), 0);
        // Pages out of view are moved aside, not hidden, so disabling them is what keeps Tab from
        // reaching their controls. A disabled control can't take the focus either, which is why
        // the handlers call ShowPage before setFocus.
        pnlGlobal[static_cast<size_t>(i)]->setEnabled(shown);
        fraSearch[static_cast<size_t>(i)]->setEnabled(shown);
    }
    setWindowTitle(QString::fromLatin1(wizard_.pageInfo().caption));
    btnBack->setEnabled(wizard_.backEnabled());
}

QList<qint32> frmGlobalSearch::ChosenProjects() const
{
    QList<qint32> chosen;
    for (int i = 0; i < lstProj->count(); ++i)
        if (lstProj->item(i)->isSelected()) chosen << lstProj->item(i)->data(Qt::UserRole).toInt();
    return chosen;
}

void frmGlobalSearch::optSearchType_Click(int index)
{
    // Automatic exclusion is off, so this loop keeps the choice to one option. It also checks an
    // option again when the user clicks the one already chosen, which would otherwise switch it
    // off.
    for (int i = 0; i < 2; ++i) optSearchType[static_cast<size_t>(i)]->setChecked(i == index);
    // Everything is switched off first, then the chosen option's controls come back: index 0
    // leaves only txtGlobal[0] enabled, index 1 leaves txtGlobal[1] and cmbField.
    for (QWidget* w : std::initializer_list<QWidget*>{txtGlobal[0], txtGlobal[1], cmbField}) w->setEnabled(false);
    txtGlobal[static_cast<size_t>(index)]->setEnabled(true);
    if (index == 1) cmbField->setEnabled(true);
}

void frmGlobalSearch::FillCommonFieldList()
{
    cmbField->clear();
    // The qf:: is needed, as the plain name would find this member function. Each field's position
    // is kept as the item's data, where NextFromCriteria reads it.
    const CommonFieldList common = qf::FillCommonFieldList(ChosenProjects());
    for (const CommonField& f : common.fields) cmbField->addItem(f.name, f.position);
    if (cmbField->count() == 0) {
        // With no field common to the chosen projects, the specific-field search can't be picked.
        for (QWidget* w : std::initializer_list<QWidget*>{cmbField, optSearchType[1], txtGlobal[1]}) w->setEnabled(false);
        return;
    }
    cmbField->setCurrentIndex(0);
}

// ---- Next, Back, Close ----

void frmGlobalSearch::btnNext_Click()
{
    switch (wizard_.page()) {
    case GlobalSearchPage::Projects:
        if (!wizard_.nextFromProjects(ChosenProjects().size())) return;
        // An earlier pass may have disabled this option for want of common fields, so it is
        // enabled before FillCommonFieldList decides again.
        optSearchType[1]->setEnabled(true);
        FillCommonFieldList();
        for (QLineEdit* box : txtGlobal) box->clear();
        ShowPage();
        // Entering from the projects page starts afresh with all fields and empty boxes. Coming
        // back from the results does not pass here, so the criteria are kept.
        optSearchType_Click(0);
        txtGlobal[0]->setFocus();
        break;
    case GlobalSearchPage::Criteria: NextFromCriteria(); break;
    case GlobalSearchPage::Results: {
        const QList<QListWidgetItem*> chosen = lstHitList->selectedItems();
        if (!wizard_.nextFromResults(!chosen.isEmpty())) return;
        ShowHourglass();
        // On success the window hides with the hourglass still showing. Otherwise, also when no
        // openHit_ was given, it stays on the results with the default pointer.
        if (openHit_ && openHit_(query_, chosen.first()->data(Qt::UserRole).toInt()))
            btnClose_Click();
        else
            ShowDefaultPointer();
        break;
    }
    }
}

void frmGlobalSearch::NextFromCriteria()
{
    const int s = optSearchType[1]->isChecked() ? 1 : 0;
    QLineEdit* box = txtGlobal[static_cast<size_t>(s)];
    // With "Search All Fields" the flag is false and the position 0; with the specific field they
    // are true and the position stored in cmbField.
    GlobalSearchQuery query{ChosenProjects(), s == 1, s == 1 ? cmbField->currentData().toInt() : 0, box->text()};
    ProjectHits hits;
    // The search is passed as a function, so the wizard decides whether it runs, and the hourglass
    // shows only while it does.
    const CriteriaNext outcome = wizard_.nextFromCriteria(
        query,
        [](const GlobalSearchQuery& q) {
            const HourglassScope busy;
            return FindProjectsWithHits(q);
        },
        hits);
    box->setText(query.text);
    if (outcome != CriteriaNext::Hits) {
        box->setFocus();
        if (outcome == CriteriaNext::NoHits) box->selectAll();
        return;
    }
    // Replaced only when there are hits, along with the list below. After a failed search both
    // still hold the earlier result and so still belong together.
    query_ = query;
    lstHitList->clear();
    for (const ProjectHit& hit : hits.hits) {
        auto* item = new QListWidgetItem(hit.name, lstHitList);
        item->setData(Qt::UserRole, hit.projId);
    }
    ShowPage();
    lstHitList->setFocus();
    // The list is sorted, so row 0 is the first name and Next has a selection at once.
    lstHitList->setCurrentRow(0);
}

void frmGlobalSearch::btnBack_Click()
{
    // Read before back() changes the page, since the focus depends on the page being left.
    const GlobalSearchPage from = wizard_.page();
    wizard_.back();
    ShowPage();
    if (from == GlobalSearchPage::Criteria) {
        lstProj->setFocus();
    } else if (from == GlobalSearchPage::Results) {
        // isEnabled also depends on the enclosing page, so this test works only after ShowPage has
        // enabled the criteria page.
        QLineEdit* box = txtGlobal[txtGlobal[1]->isEnabled() && optSearchType[1]->isChecked() ? 1 : 0];
        box->setFocus();
        box->selectAll();
    }
}

void frmGlobalSearch::btnClose_Click()
{
    ShowHourglass();
    hide();
}

void frmGlobalSearch::reject()
{
    // The base reject is not called, so Esc never closes the window; where Back is disabled it
    // does nothing.
    if (btnBack->isEnabled()) btnBack_Click();
}

void frmGlobalSearch::closeEvent(QCloseEvent* event)
{
    // The close box hides the window like Close; it stays loaded.
    event->ignore();
    // QDialog's own closeEvent would call reject, which here means Back.
    btnClose_Click();
}

} // namespace qf
