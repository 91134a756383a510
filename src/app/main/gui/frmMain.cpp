// The main window's life: construction, the command registry, the load handler and set-up,
// section MAIN (placement and toggles), the first activation, the Options toggles and closing.
#include "app/main/gui/frmMain.h"
#include "app/gui/frmAbout.h"
#include "app/gui/frmPassword.h"
#include "app/gui/frmSysSet.h"
#include "app/main/idletimer.h"
#include "app/main/mainmenus.h"
#include "app/main/mainplacement.h"
#include "app/main/maintoolbar.h"
#include "core/cleardocument.h"
#include "core/errors.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "core/gui/frameplacement.h"
#include "core/gui/programdialog.h"
#include "core/rights.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/version.h"
#include "datagroups/gui/datagroupcommands.h"
#include "db/gui/frmRepairDB.h"
#include "load/gui/loadcommands.h"
#include "output/gui/editcommands.h"
#include "output/gui/outputcommands.h"
#include "output/gui/printpanel.h"
#include "platform/imaging/gui/imageview.h"
#include "projects/gui/projectcommands.h"
#include "search/gui/criteriapanel.h"
#include "search/gui/resultspanel.h"
#include "search/gui/searchcommands.h"
#include "security/gui/securitycommands.h"
#include "viewer/gui/documentview.h"
#include "viewer/gui/textview.h"
#include "viewer/gui/viewercommands.h"
#include "viewer/gui/viewsetup.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <initializer_list>

namespace qf {
namespace {

constexpr int kIdleTick = 60000;

// Runs the steps in order under the shared error rule; false when the user chose Abort.
bool RunSteps(const QString& procedure, const std::vector<std::function<void()>>& steps)
{
    for (const std::function<void()>& step : steps)
        if (RunStep(procedure, step) == StepResult::Aborted) return false;
    return true;
}

} // namespace

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("frmMainClient"));
    setCentralWidget(client_);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(kIdleTick);

    BuildMenus();
    // The surfaces first, so that the panels, built after them, lie above them.
    BuildDocumentView();
    BuildProjectsPanel();
    BuildCriteriaPanel();
    BuildResultsPanel();
    BuildPrintPanel();
    BuildToolbar();
    BuildStatusBar();

    // The controls the layout places, by name, as they are now: the criteria rows, which come
    // and go with the project opened, are looked up in their arrays on every pass instead.
    for (QWidget* w : client_->findChildren<QWidget*>())
        if (!w->objectName().isEmpty()) placed_[w->objectName()] = w;

    // The window's own buttons that run commands of the search; the parts' are bound as they
    // are registered.
    for (QPushButton* button : btnGlobalSearch) BindButton({button, MainCommand::btnGlobalSearch, PartButton::Rule::Ready});

    // The window's own commands and the dialogs of the application frame.
    SetCommandHandler(MainCommand::mnuOptionsToolbar, [this](int) { mnuOptionsToolbar_Click(); });
    SetCommandHandler(MainCommand::mnuOptionsStatusBar, [this](int) { mnuOptionsStatusBar_Click(); });
    SetCommandHandler(MainCommand::mnuViewExit, [this](int) { mnuViewExit_Click(); });
    SetCommandHandler(MainCommand::mnuOptionsSysSet, [this](int) { RunDialog([this] { ShowSystemSettings(this); }, false); });
    SetCommandHandler(MainCommand::mnuOptionsPassword, [this](int) { RunDialog([this] { ShowChangePassword(this); }, false); });
    SetCommandHandler(MainCommand::mnuHelpAbout, [this](int) { RunDialog([this] { ShowAbout(this); }, false); });
    SetCommandHandler(MainCommand::mnuAdminRepair,
                      [this](int) { RunDialog([this] { ShowRepairDatabases(this, gCentralDbPath); }, true); });
    SetCommandHandler(MainCommand::mnuViewLogOff, [this](int) { mnuViewLogOff_Click(); });
    viewer_ = InstallViewerCommands(*this, *this, *view_, *results_);
    InstallSubsystems();
    WatchIdleActions();

    qApp->installEventFilter(this);
    Form_Load();
}

frmMain::~frmMain() { qApp->removeEventFilter(this); }

void frmMain::InstallSubsystems()
{
    SearchParts search;
    search.window = this;
    search.criteria = criteria_.get();
    search.results = results_.get();
    search.mnuPUHitlist = mnuPUHitlist;
    search.fullTextPagesItem = MenuEntry(QStringLiteral("mnuPUHitlistFullText"));
    search.scaleWidth = [this] { return static_cast<double>(tScaleWidth); };
    search.outline.items = [this] { return OutlineItems(); };
    search.outline.select = [this](int item) { olnMain->setCurrentRow(item); };
    search.outline.openSelected = [this] { btnSearchProj_Click(); };
    search_ = InstallSearchCommands(*this, search);
    load_ = InstallLoadCommands(*this, this);
    output_ = InstallOutputCommands(*this, *this, viewer_->State(), *view_, *print_, *results_);
    security_ = InstallSecurityCommands(*this, this);
    projects_ = InstallProjectCommands(*this, this);
    const EditParts parts{this,
                          results_.get(),
                          lblInfo,
                          [this] { ClearDocumentView(); },
                          [this](ViewEntry entry) { return EntryAvailable(entry); },
                          [this](ViewEntry entry, bool on) { SetEntryEnabled(entry, on); }};
    edit_ = InstallEditCommands(*this, parts);
    output_->SetEditOperations([this] { edit_->AlterIndexValues(); }, [this] { edit_->DeleteCurrentDocument(); });
    dataGroups_ = InstallDataGroupCommands(*this, parts);
}

// ---- Commands ----

void frmMain::SetCommandHandler(MainCommand command, CommandHandler handler)
{
    if (handler)
        handlers_[command] = std::move(handler);
    else
        handlers_.erase(command);
    for (const auto& [control, c] : staticControls_)
        if (c == command) control->setProperty("enabled", HasCommandHandler(command));
}

bool frmMain::HasCommandHandler(MainCommand command) const
{
    return command == MainCommand::None || handlers_.count(command) > 0;
}

void frmMain::CallHandler(MainCommand command, int index)
{
    // The Administration menu may still show the items of an earlier user (the automation's
    // login does not rebuild the menus), so each of its commands asks for itself.
    if (IsAdministrationCommand(command) && !CurrentUser.gUserAdmin) return;
    const auto it = handlers_.find(command);
    if (it == handlers_.end()) return;
    const CommandHandler handler = it->second;  // a copy: the handler may replace itself
    const IdleTimerPause pause(Timer, command); // no tick acts inside a dialog or long operation
    handler(index);
}

void frmMain::RunCommand(MainCommand command, int index)
{
    // Nothing a handler throws may go on into the signal that ran the command.
    RunStep(QStringLiteral("RunCommand"), [&] { CallHandler(command, index); });
}

void frmMain::BindButton(const PartButton& b)
{
    // The rights buttons follow the rights once a project is opened; the others are usable
    // whenever their command is.
    BindCommand(b.button, b.command, b.rule == PartButton::Rule::Rights);
    connect(b.button, &QPushButton::clicked, this, [this, command = b.command] { RunCommand(command); });
}

void frmMain::RegisterPart(MainWindowPart& part)
{
    parts_.push_back(&part);
    for (const PartButton& b : part.CommandButtons()) BindButton(b);
    part.WatchActivity([this] { ResetIdleCount(); });
}

void frmMain::ForEachPart(const QString& procedure, void (MainWindowPart::*call)())
{
    for (MainWindowPart* part : parts_) RunStep(procedure, [&] { (part->*call)(); });
}

void frmMain::RunDialog(const std::function<void()>& show, bool backToProjects)
{
    if (backToProjects) return RunAdministrationDialog(show);
    ResetIdleCount();
    show();
}

void frmMain::RunAdministrationDialog(std::function<void()> body)
{
    ResetIdleCount();
    const IdleTimerPause pause(Timer);
    {
        const HourglassScope busy;
        body();
        ShowPnlProj();
    }
}

void frmMain::ClearDocumentView() { viewer_->ClearDocumentDisplay(); }

void frmMain::SetProjectCaption(const QString& caption) { lblProjName->setText(caption); }

void frmMain::CloseProject()
{
    // The marks drawn are stored while their page is still there.
    PassOverError([&] { EndAnnotationEditing(); });
    CloseCurrentProject();
    ClearCurrentDocument();
    SetProjectCaption(QStringLiteral("Select a Project"));
}

void frmMain::CloseShownProject()
{
    EndAnnotationEditing();
    CloseProject();
    ClearDocumentView();
    setWindowTitle(ProductName());
}

void frmMain::ShowNoProject()
{
    CloseShownProject();
    ShowPnlProj();
}

// ---- Load and set-up ----

void frmMain::Form_Load()
{
    const QString procedure = QStringLiteral("Form_Load");
    RunSteps(procedure,
             {
                 [&] { setWindowState(Qt::WindowNoState); },
                 [&] { CenterForm(this); },
                 [&] {
                     viewFlags_.procAnotBtn = true;
                     viewFlags_.tempAnnoteHide = false;
                 },
                 // Each part's state as at its start: the image unturned and fitted, the print panel parked.
                 [&] { ForEachPart(procedure, &MainWindowPart::ResetState); },
                 [&] { activated_ = false; },
                 // The window is made, and made again after a log-off, with no project open.
                 [&] { ShowNoProject(); },
                 [&] { SetupFormGUI(); },
             });
}

void frmMain::SetupMenus()
{
    for (const MainMenuItem& item : MainMenuItems()) {
        if (item.kind == MenuKind::Separator) continue;
        if (QAction* entry = MenuEntry(QLatin1String(item.name))) entry->setText(MenuCaption(item));
    }
    mnuViewScaleHeight->setChecked(true);
    Tool(toolOverlay)->setToolTip(QString::fromLatin1(kMainToolbarButtons[toolOverlay].tip));
    ShowAdminMenuForCurrentUser();
    mnuHelpAbout->setText(AboutCaption(ProductName()));
    // The popup menus were never added to the menu bar; they open only where they are asked for.
}

void frmMain::ShowAdminMenuForCurrentUser()
{
    // Hidden, not merely disabled: an ordinary user never sees what administrators may do.
    mnuAdmin->menuAction()->setVisible(CurrentUser.gUserAdmin);
}

void frmMain::SetupFormGUI()
{
    const QString procedure = QStringLiteral("SetupFormGUI");
    MainToggles toggles;
    RunSteps(procedure,
             {
                 [&] { SetupMenus(); },
                 [&] {
                     toggles = ReadMainToggles();
                     const bool shown = toggles.showAnnote || HasRight(CurrentRights.gRights, rightForceAnnotationOn);
                     mnuViewShowAnnote->setChecked(shown);
                     PressTool(toolShowAnnote, shown);
                     SetPageLineColour(shown ? kPageLineMarksShown : kPageLinePlain);
                 },
                 [&] {
                     mnuOptionsToolbar->setChecked(toggles.toolbar);
                     tbrMain->setVisible(toggles.toolbar);
                 },
                 [&] {
                     mnuOptionsStatusBar->setChecked(toggles.statusBar);
                     sbrMain->setVisible(toggles.statusBar);
                 },
                 [&] { mnuViewOverlay->setChecked(toggles.showOverlay); },
                 [&] {
                     ResetIdleCount();
                     Timer->start();
                 },
                 [&] { ApplyPlacement(); },
                 // The search type list, the text view's font, the image and annotation controls.
                 [&] { ForEachPart(procedure, &MainWindowPart::SetUp); },
             });
}

// ---- Placement ----

void frmMain::ApplyPlacement()
{
    const QRect screenArea = ScreenArea(this);
    ApplyFormPlacement(this,
                       ReadFormPosition(QStringLiteral("MAIN"),
                                        MainPlacementRules(PixelsToTwipsX(this, screenArea.width()),
                                                           PixelsToTwipsY(this, screenArea.height()))));
}

void frmMain::SaveForm()
{
    const FormPlacement placement = FramePlacement(this);
    MainToggles toggles;
    toggles.showAnnote = Tool(toolShowAnnote)->isChecked();
    toggles.toolbar = mnuOptionsToolbar->isChecked();
    toggles.statusBar = mnuOptionsStatusBar->isChecked();
    toggles.showOverlay = mnuViewOverlay->isChecked();
    SaveMainForm(placement, toggles);
}

// ---- Activation and the Options toggles ----

void frmMain::Activate()
{
    if (activated_) return;
    ResetIdleCount();
    Form_Resize();
    ShowDefaultPointer();
    if (pnlMain[0]->isEnabled()) olnMain->setFocus();
    activated_ = true;
}

void frmMain::mnuOptionsToolbar_Click()
{
    ResetIdleCount();
    mnuOptionsToolbar->setChecked(!mnuOptionsToolbar->isChecked());
    tbrMain->setVisible(mnuOptionsToolbar->isChecked());
    Form_Resize();
}

void frmMain::mnuOptionsStatusBar_Click()
{
    ResetIdleCount();
    mnuOptionsStatusBar->setChecked(!mnuOptionsStatusBar->isChecked());
    // The layout docks the bar at the bottom edge on every pass.
    sbrMain->setVisible(mnuOptionsStatusBar->isChecked());
    Form_Resize();
}

// ---- Closing ----

void frmMain::Form_Unload()
{
    // Each step runs even when an earlier one failed.
    PassOverError([&] { CallHandler(MainCommand::UnloadGlobalSearch, 0); });
    PassOverError([&] { EndAnnotationEditing(); });
    PassOverError([&] { CallHandler(MainCommand::SaveProjectViewSettings, 0); });
    PassOverError([&] { SaveForm(); });
    PassOverError([&] { SaveSettings(); });
    PassOverError([&] { CallHandler(MainCommand::EndMailSession, 0); });
}

void frmMain::mnuViewExit_Click()
{
    // Closing runs the closing steps; the program then ends whatever else is still open.
    if (close()) QCoreApplication::exit(0);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Closing would destroy what a running long operation still uses; it ends first.
    if (LongOperationActive()) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

// ---- Events ----

bool frmMain::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) Activate();
    return QMainWindow::event(e);
}

void frmMain::changeEvent(QEvent* e)
{
    // Minimising and restoring change no size but are laid out like a resize.
    if (e->type() == QEvent::WindowStateChange) Form_Resize();
    QMainWindow::changeEvent(e);
}

} // namespace qf
