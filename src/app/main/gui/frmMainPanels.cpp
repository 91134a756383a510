// The main window's panels and view modes: the four panel methods, the View menu's document
// items, the view modes per page kind, the project outline, opening a project and the rights buttons.
#include "app/main/gui/frmMain.h"
#include "app/main/mainmenus.h"
#include "app/main/maintoolbar.h"
#include "app/main/projectoutline.h"
#include "core/cleardocument.h"
#include "core/errors.h"
#include "core/gui/formsupport.h"
#include "core/project.h"
#include "core/rights.h"
#include "core/session.h"
#include "platform/ui/prompts.h"
#include "search/globalsearchpages.h"
#include "viewer/documentrights.h"
#include "viewer/viewmodes.h"
#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <algorithm>

namespace qf {
namespace {

constexpr double kPanelAwayLeft = -30000;

// The outline control as the filling sees it.
class OutlineOf : public ProjectOutlineSink {
public:
    explicit OutlineOf(QListWidget* outline)
        : outline_(outline)
    {}
    void ClearItems() override { outline_->clear(); }
    void AddItem(const QString& text, qint32 projId) override
    {
        auto* item = new QListWidgetItem(text, outline_);
        item->setData(Qt::UserRole, projId);
    }

private:
    QListWidget* outline_;
};

} // namespace

// ---- Panels ----

void frmMain::PutAway(QWidget* widget, double leftTwips)
{
    widget->move(TwipsX(this, leftTwips), widget->y());
    // Out of sight is out of reach: Tab and screen readers pass it over; its place is kept.
    widget->hide();
}

void frmMain::BringInFront(QWidget* widget)
{
    widget->move(0, widget->y());
    widget->show();
}

int frmMain::ShownPanel() const
{
    for (int n = 0; n <= 2; ++n)
        if (pnlMain[n]->x() == 0) return n;
    return 3;
}

void frmMain::SetDefaultButton(QPushButton* button)
{
    if (defaultButton_) defaultButton_->setDefault(false);
    defaultButton_ = button;
    if (button) button->setDefault(true);
}

void frmMain::ShowListPanel(int n)
{
    PassOverError([&] { EndAnnotationEditing(); });
    currentPanel_ = n;
    if (n == 0) {
        PassOverError([&] { CallHandler(MainCommand::SaveProjectViewSettings, 0); });
        PassOverError([&] { FillProjectOutline(); });
    }
    pnlMain[n]->setEnabled(true);
    BringInFront(pnlMain[n]);
    pnlMain[n]->raise();
    for (int other = 0; other < static_cast<int>(pnlMain.size()); ++other) {
        if (other == n) continue;
        pnlMain[other]->setEnabled(false);
        PutAway(pnlMain[other], kPanelAwayLeft);
    }
    for (int t = kFirstDocumentTool; t < kMainToolCount; ++t) SetTool(t, false);
    PassOverError([&] { ViewMenuEnable(false); });
    for (MainWindowPart* part : parts_) part->PanelShown(n);
    if (n == panelProjects) {
        if (olnMain->isVisible()) olnMain->setFocus();
        SetDefaultButton(btnSearchProj);
        return;
    }
    SetPartsDefaultAndFocus(n);
}

void frmMain::SetPartsDefaultAndFocus(int panel)
{
    QPushButton* button = nullptr;
    QWidget* focus = nullptr;
    for (const MainWindowPart* part : parts_) {
        if (!button) button = part->DefaultButton(panel);
        if (!focus) focus = part->FocusControl(panel);
    }
    SetDefaultButton(button);
    if (focus) focus->setFocus();
}

void frmMain::EndAnnotationEditing()
{
    if (mnuViewAddAnnote->isChecked()) CallHandler(MainCommand::mnuViewAddAnnote, 0);
}

void frmMain::ShowPnlProj() { ShowListPanel(0); }
void frmMain::ShowPnlSearch() { ShowListPanel(1); }
void frmMain::ShowPnlResults() { ShowListPanel(2); }

void frmMain::ShowPanel(MainPanel panel)
{
    switch (panel) {
    case panelProjects: ShowPnlProj(); break;
    case panelSearch: ShowPnlSearch(); break;
    case panelResults: ShowPnlResults(); break;
    case panelDocument: ShowPnlImage(); break;
    default: break;
    }
}

void frmMain::ShowPnlImage()
{
    if (CurrentDocument.gDocID <= 0) return;
    currentPanel_ = 3;
    for (QFrame* panel : pnlMain) {
        panel->setEnabled(false);
        PutAway(panel, kPanelAwayLeft);
    }
    ViewMenuEnable(true);
    for (int t = kFirstDocumentTool; t < kMainToolCount; ++t) SetTool(t, true);
    // The parts then leave their entries and tools as the rights allow.
    for (MainWindowPart* part : parts_) part->PanelShown(panelDocument);
    SetPartsDefaultAndFocus(panelDocument);
}

void frmMain::ViewMenuEnable(bool tVal)
{
    for (const QString& name : ViewDocumentItems()) Enable(MenuEntry(name), tVal);
}

void frmMain::ViewStuffEnable(int ttype)
{
    PassOverError([&] {
        const OverlayNaming naming = OverlayNamingFor(CurrentDocument.gDocType);
        mnuViewOverlay->setText(naming.caption);
        Tool(toolOverlay)->setToolTip(naming.tip);
        Tool(toolOverlay)->setIconText(naming.tip.section(QStringLiteral(" - "), 0, 0));
        if (QWidget* button = tbrMain->widgetForAction(Tool(toolOverlay))) button->setAccessibleName(naming.tip);
    });
    const std::optional<ViewModeStates> mode = ViewModeFor(ttype);
    if (!mode) return;
    for (QAction* item : {mnuViewImage, mnuViewScaleHeight, mnuViewScaleWidth, mnuViewReset, mnuViewRotate})
        PassOverError([&] { Enable(item, mode->image); });
    PassOverError([&] { Enable(mnuViewText, mode->textMenu); });
    // A text note is read with the rights that show the marks.
    const bool notes = DocumentRightsStates(CurrentRights.gRights, CurrentUser.gUserAdmin).showAnnote;
    for (QAction* item : {mnuViewFont, mnuViewSearchText}) PassOverError([&] { Enable(item, mode->text); });
    PassOverError([&] { Enable(mnuViewShowTextAnnote, mode->text && notes); });
    for (int t = toolScaleWidth; t <= toolAddAnnote; ++t) SetTool(t, mode->image);
    for (int t = toolFont; t <= toolShowText; ++t) SetTool(t, mode->text && (t != toolShowText || notes));
    SetTool(toolOverlay, mode->overlayTool);
    for (MainWindowPart* part : parts_) PassOverError([&] { part->PageKindShown(ttype); });
}

// ---- Project outline and opening a project ----

void frmMain::FillProjectOutline()
{
    OutlineOf outline(olnMain);
    qf::FillProjectOutline(outline);
    if (olnMain->count() > 0) olnMain->setCurrentRow(0);
}

void frmMain::btnSearchProj_Click()
{
    ResetIdleCount();
    QListWidgetItem* selected = olnMain->currentRow() >= 0 ? olnMain->currentItem() : nullptr;
    if (!selected) {
        ui::MsgBox(QStringLiteral("Please select a Project to Search."), ui::vbInformation);
        return;
    }
    // The search's paging starts again at the first result page.
    RunCommand(MainCommand::ResetSearchPaging);
    ShowHourglass();
    if (LoadProjectInfo(selected->data(Qt::UserRole).toInt())) {
        SetProjectCaption(CurrentProject.gProjName);
        ClearDocumentView();
        ClearCurrentDocument();
        LoadCurrentUserRights();
        EnableRightsButtons();
        // The search's part of opening a project: the criteria rows, the grid's columns and the
        // project's saved search view.
        RunCommand(MainCommand::SetupSearchPanel);
        RunCommand(MainCommand::SetupGrid);
        RunCommand(MainCommand::LoadProjectViewSettings);
        ShowPnlSearch();
    }
    ShowDefaultPointer();
}

std::vector<OutlineItem> frmMain::OutlineItems() const
{
    std::vector<OutlineItem> items;
    items.reserve(static_cast<size_t>(olnMain->count()));
    for (int i = 0; i < olnMain->count(); ++i)
        items.push_back({olnMain->item(i)->text(), olnMain->item(i)->data(Qt::UserRole).toInt()});
    return items;
}

bool frmMain::OpenOutlineProject(qint32 projId)
{
    olnMain->setCurrentRow(-1);
    const std::vector<OutlineItem> items = OutlineItems();
    const auto found =
        std::find_if(items.begin(), items.end(), [projId](const OutlineItem& item) { return item.projId == projId; });
    if (found == items.end()) return false;
    olnMain->setCurrentRow(static_cast<int>(found - items.begin()));
    btnSearchProj_Click();
    return true;
}

void frmMain::EnableRightsButtons()
{
    const MainWindowPart::Enabler enable = [this](QWidget* control, bool on) { Enable(control, on); };
    for (MainWindowPart* part : parts_) part->ApplyRights(CurrentRights.gRights, CurrentUser.gUserAdmin, enable);
}

} // namespace qf
