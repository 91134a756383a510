// The main window: the frame that hosts the subsystems' parts (criteria and results panels,
// document view, print panel) beside its own projects panel, menus, toolbar and status bar.
#pragma once
#include "app/main/gui/mainhost.h"
#include "core/commands.h"
#include "core/gui/mainwindowpart.h"
#include "viewer/viewerhost.h"
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;
class QToolBar;

namespace qf {

class CriteriaPanel;
class DocumentView;
class PrintPanel;
class ResultsPanel;
class ViewerPart;
class SearchCommands;
class LoadCommands;
class SecurityCommands;
class ProjectCommands;
class DataGroupCommands;
class EditCommands;
class OutputPart;
struct OutlineItem;

// The window keeps its controls to itself; each subsystem's part is a class of that subsystem
// which the window creates, places and wires. Every control carries its given name as its
// objectName; control arrays are vectors whose elements are named "<array>_<index>"
// ("pnlMain_0"; the rotation items by their angle, "mnuViewRotateVal_90"). Menu entries are
// QActions, a sub-menu by its menuAction(); the 22 toolbar tools are QActions named by their
// keys ("SELPROJ").
//
// A command of another subsystem runs through RunCommand once SetCommandHandler has installed
// it; until then every control that runs it stays disabled, so nothing pretends to work.
class frmMain : public QMainWindow, public MainWindowHost, public ViewerWindow {
    Q_OBJECT
public:
    // Builds the controls and runs the load handler.
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // ---- Commands (the command host) ----
    // Controls that follow the panel, view or rights take a handler installed or removed into
    // account at their next change.
    void SetCommandHandler(MainCommand command, CommandHandler handler) override;
    bool HasCommandHandler(MainCommand command) const override;
    void RunCommand(MainCommand command, int index = 0) override;
    // The window's own parts are registered as they are built, the installers' after them. A
    // part's buttons run their commands; its activity restarts the idle count.
    void RegisterPart(MainWindowPart& part) override;

    // ---- Load, set-up, placement, closing ----
    void Form_Load();
    void SetupFormGUI();
    void SaveForm();
    void SetupMenus();
    // The closing steps, also run by log-off without closing the window.
    void Form_Unload();
    void mnuViewExit_Click();
    void mnuOptionsToolbar_Click();
    void mnuOptionsStatusBar_Click();

    // ---- Panels and view modes ----
    void ShowPnlProj();
    void ShowPnlSearch();
    void ShowPnlResults();
    void ShowPnlImage();
    void ShowPanel(MainPanel panel) override;
    void ViewMenuEnable(bool tVal);
    void ViewStuffEnable(int ttype) override;
    void EndAnnotationEditing() override;
    int CurrentPanel() const override { return currentPanel_; }
    void CloseShownProject() override;
    void SetProjectCaption(const QString& caption) override;
    void RestartIdleCount() override { ResetIdleCount(); }
    void RunAdministrationDialog(std::function<void()> body) override;

    // ---- Project outline and opening a project ----
    void FillProjectOutline();
    void btnSearchProj_Click();
    void EnableRightsButtons();

    // ---- Layout, keys, toolbar ----
    void Form_Resize();
    // The window's key preview: a key code set to 0 on return was consumed.
    void Form_KeyDown(int& KeyCode, int Shift);
    void tbrMain_ButtonClick(const QString& key);

    // ---- Shared window state ----
    qint32 tScaleWidth = 0; // the client width of the last complete layout pass, twips

    // ---- Idle timer, long operations, log-off (frmMainIdle.cpp, frmMainLogOff.cpp) ----
    // The idle-minute count, kept as the Timer's Tag (reset by nearly every action of the window).
    void ResetIdleCount() override;
    int IdleCount() const;
    void SetIdleCount(int minutes);
    void Timer_Timer();
    // The window refuses to close while one of its long operations runs.
    bool LongOperationActive() const override;
    void mnuViewLogOff_Click();

    // Toolbar tool by index 0 to 21.
    QAction* Tool(int index) const { return tbrTools.at(static_cast<size_t>(index)); }
    // The button Enter presses while the focus is not on a button; nullptr: none.
    QPushButton* DefaultButton() const { return defaultButton_; }

    // ---- What the automation drives (the main window host) ----
    QWidget* Window() override { return this; }
    CriteriaPanel& Criteria() override { return *criteria_; }
    ResultsPanel& Results() override { return *results_; }
    bool OpenOutlineProject(qint32 projId) override;
    void ShowNoProject() override;
    void ShowAdminMenuForCurrentUser() override;

    // ---- What the viewer reads and sets of the window (frmMainViewer.cpp) ----
    bool EntryEnabled(ViewEntry entry) const override;
    bool EntryAvailable(ViewEntry entry) const override;
    bool EntryChecked(ViewEntry entry) const override;
    void SetEntryChecked(ViewEntry entry, bool checked) override;
    void SetEntryVisible(ViewEntry entry, bool visible) override;
    void SetEntryEnabled(ViewEntry entry, bool enabled) override;
    void PopupMenu(ViewPopup popup) override;
    void SetPageLine(const QString& text) override;
    void SetInfoLine(const QString& text) override;
    bool ShowAnnotationsDown() const override;
    bool TempAnnoteHideOn() const override { return viewFlags_.tempAnnoteHide; }
    void SetTempAnnoteHide(bool on) override { viewFlags_.tempAnnoteHide = on; }
    void SetShowAnnotationsDown(bool down) override;
    bool ShowTextDown() const override;
    void SetShowTextDown(bool down) override;
    bool ProcAnotBtnOn() const override { return viewFlags_.procAnotBtn; }
    void SetProcAnotBtn(bool on) override { viewFlags_.procAnotBtn = on; }
    void SetPageLineColour(quint32 rgb) override;
    int AnnotationPaletteX() const override;
    void SetBusyPointer(bool busy) override;

protected:
    bool event(QEvent* event) override;
    // True for a key arriving at the editor of a mark's text on the page.
    // Whether a part's own editor takes the keys typed into `receiver`.
    bool PartTakesTyping(const QWidget* receiver) const;
    // Whether a part's long job (a print job) runs.
    bool PartJobRuns() const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // ---- The frame's own controls ----
    // Menu bar and popup menus.
    QMenu* mnuView = nullptr;
    QMenu* mnuOptions = nullptr;
    QMenu* mnuAdmin = nullptr;
    QMenu* mnuHelp = nullptr;
    QMenu* mnuPUView = nullptr;
    QMenu* mnuPUAnnote = nullptr;
    QMenu* mnuPUHitlist = nullptr;
    // View menu.
    QAction* mnuViewDoc = nullptr;
    std::vector<QAction*> mnuViewDocVal;
    QAction* mnuViewPage = nullptr;
    std::vector<QAction*> mnuViewPageVal;
    QAction* mnuViewImage = nullptr;
    QAction* mnuViewScaleHeight = nullptr;
    QAction* mnuViewScaleWidth = nullptr;
    QAction* mnuViewRotate = nullptr;
    std::map<int, QAction*> mnuViewRotateVal;
    QAction* mnuViewReset = nullptr;
    QAction* mnuViewShowAnnote = nullptr;
    QAction* mnuViewAddAnnote = nullptr;
    QAction* mnuViewText = nullptr;
    QAction* mnuViewOverlay = nullptr;
    QAction* mnuViewFont = nullptr;
    QAction* mnuViewSearchText = nullptr;
    QAction* mnuViewShowTextAnnote = nullptr;
    QAction* mnuViewLogOff = nullptr;
    QAction* mnuViewExit = nullptr;
    // Options, Administration, Help.
    QAction* mnuOptionsSysSet = nullptr;
    QAction* mnuOptionsPassword = nullptr;
    QAction* mnuOptionsMigrate = nullptr;
    QAction* mnuOptionsToolbar = nullptr;
    QAction* mnuOptionsStatusBar = nullptr;
    QAction* mnuAdminLoadDG = nullptr;
    QAction* mnuAdminManageDG = nullptr;
    QAction* mnuAdminManageProj = nullptr;
    QAction* mnuAdminManageSecurity = nullptr;
    QAction* mnuAdminManageDocSec = nullptr;
    QAction* mnuAdminAutoLoad = nullptr;
    QAction* mnuAdminRepair = nullptr;
    QAction* mnuHelpAbout = nullptr;
    // Any menu entry by name (items, sub-menus' actions, separators); nullptr when there is none.
    QAction* MenuEntry(const QString& name) const;
    // The entry of the viewer's view state, as the menu table binds it.
    QAction* ViewAction(ViewEntry entry) const;

    // Toolbar and status bar.
    QToolBar* tbrMain = nullptr;
    std::vector<QAction*> tbrTools;
    QFrame* sbrMain = nullptr;
    std::vector<QFrame*> picSbr;
    QLabel* lblProjName = nullptr;
    QLabel* lblPage = nullptr;
    QLabel* lblInfo = nullptr;

    // Panels.
    std::vector<QFrame*> pnlMain;
    std::vector<QGroupBox*> fraMain;
    // Projects panel.
    QListWidget* olnMain = nullptr;
    QPushButton* btnSearchProj = nullptr;
    std::vector<QPushButton*> btnGlobalSearch;
    // The idle timer (one tick a minute).
    QTimer* Timer = nullptr;

    // The installed command handlers, and the controls enabled by whether their command has one.
    // Declared before the subsystems' parts, so that they are still there when a part removes its
    // handlers as it is destroyed.
    std::map<MainCommand, CommandHandler> handlers_;
    std::vector<std::pair<QObject*, MainCommand>> staticControls_;

    // The subsystems' parts of the window, placed by the layout, and the same in the order the
    // window runs them through the MainWindowPart interface.
    std::unique_ptr<CriteriaPanel> criteria_;
    std::unique_ptr<ResultsPanel> results_;
    std::unique_ptr<DocumentView> view_;
    std::unique_ptr<PrintPanel> print_;
    std::vector<MainWindowPart*> parts_;
    std::unique_ptr<ViewerPart> viewer_; // the viewer's commands, over view_ and results_
    std::unique_ptr<OutputPart> output_; // printing, export, e-mail, over the viewer and print_
    // The search's commands, installed with the host for the window's life.
    std::unique_ptr<SearchCommands> search_;
    std::unique_ptr<LoadCommands> load_;            // Administration > Load Data Group
    std::unique_ptr<SecurityCommands> security_;    // Administration > Manage System and Document Security
    std::unique_ptr<ProjectCommands> projects_;     // Administration > Manage Projects
    std::unique_ptr<DataGroupCommands> dataGroups_; // Administration > Manage Data Groups, tagging and migration
    std::unique_ptr<EditCommands> edit_;            // the results panel's Attach, Delete and Doc. Security

    // Construction (frmMainControls.cpp).
    void BuildMenus();
    void BuildToolbar();
    void BuildStatusBar();
    void BuildProjectsPanel();
    void BuildCriteriaPanel();
    void BuildResultsPanel();
    void BuildDocumentView();
    // The document view emptied, with the status bar's page and index lines.
    void ClearDocumentView();
    void BuildPrintPanel();
    // The subsystems' commands installed with the host, each given its own parts of the window.
    void InstallSubsystems();
    void BindCommand(QObject* control, MainCommand command, bool stateDriven);
    // A button bound to its command by its rule, and its click running the command.
    void BindButton(const PartButton& button);
    // Runs the command's handler, if any, and lets its failure pass to the caller: for the steps
    // that pass over a failing command without a word (the keys, the closing steps).
    void CallHandler(MainCommand command, int index);
    void MenuTriggered(QAction* action);

    // Enabling through the command's availability.
    bool CommandReady(const QObject* control) const;
    void Enable(QAction* action, bool on);
    void Enable(QWidget* widget, bool on);
    void SetTool(int index, bool enabled);
    void PressTool(int index, bool down); // with ProcAnotBtn False around the change

    // The first steps of ShowNoProject: the project and the document closed, the caption "Select a Project".
    void CloseProject();

    // Panels (frmMainPanels.cpp).
    std::vector<OutlineItem> OutlineItems() const; // the project outline's items in order
    void ShowListPanel(int panel);
    void SetDefaultButton(QPushButton* button);
    // The default button and the focus that the parts give the panel in front.
    void SetPartsDefaultAndFocus(int panel);
    int ShownPanel() const;
    void PutAway(QWidget* widget, double leftTwips);
    // A panel put in front: at the left edge and shown.
    void BringInFront(QWidget* widget);

    // Placement and layout (frmMain.cpp, frmMainLayout.cpp).
    void ApplyPlacement();
    void LayoutPass();
    QWidget* PlacedControl(const QString& name) const;
    void Activate();

    // Idle timer (frmMainIdle.cpp).
    void WatchIdleActions();
    void RunUnattendedLoad();
    void RunAutoLoadPass();

    // Runs a dialog command of the window: the idle count reset, the dialog shown (ShowModalDialog
    // brings the hourglass and the default pointer, the command's IdleTimerPause stops and starts
    // the timer), optionally the projects panel afterwards.
    void RunDialog(const std::function<void()>& show, bool backToProjects);
    // Runs `call` on every registered part, each as a step of `procedure`.
    void ForEachPart(const QString& procedure, void (MainWindowPart::*call)());

    std::map<QString, QAction*> menuEntries_;
    ViewFlags viewFlags_;
    std::map<QString, QWidget*> placed_;
    QWidget* client_ = nullptr;
    QPushButton* defaultButton_ = nullptr;
    int currentPanel_ = 0;
    bool activated_ = false;
    // The key event being handled, so that its propagation to the parents is not handled again.
    const QEvent* keyEvent_ = nullptr;
    QPointer<QWidget> keyReceiver_;
    int keyCode_ = 0;
    Qt::KeyboardModifiers keyModifiers_;
    bool forwardingKey_ = false;
};

} // namespace qf
