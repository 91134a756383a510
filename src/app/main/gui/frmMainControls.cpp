// Building the main window's controls: the menus and the toolbar from their tables, the status
// bar and the panels' frames, and the subsystems' parts placed in them, each control wired.
#include "app/main/gui/frmMain.h"
#include "app/main/maindispatch.h"
#include "app/main/mainmenus.h"
#include "app/main/maintoolbar.h"
#include "core/gui/formsupport.h"
#include "core/gui/panelcontrols.h"
#include "output/gui/printpanel.h"
#include "platform/annotation/gui/annotationlayer.h"
#include "platform/grid/gui/grid.h"
#include "platform/imaging/gui/imageview.h"
#include "search/gui/criteriapanel.h"
#include "search/gui/resultspanel.h"
#include "viewer/gui/documentview.h"
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

namespace qf {
namespace {

// Builds the window's menus, toolbar, status bar and panels, and ties controls to commands through
// dynamic properties. BindCommand stores a command number on a control, CommandReady reads it
// back, and the Enable overloads switch a control on only while its command has a handler. Menu
// clicks go through MenuTriggered to RunCommand, while tools pass their key to
// tbrMain_ButtonClick. The panel methods append to shared vectors, so projects, criteria and
// results must be built in that order for positions to match the numbers in the names. client_ has
// to be set before anything is built on it.
constexpr char kCommandProperty[] = "qfCommand";
constexpr char kIndexProperty[] = "qfIndex";

// Pictures from the desktop's icon theme, from Adwaita where the platform names none, found in
// the desktop's data folders also where the platform does not search them (offscreen, bare X).
void UseDesktopIconTheme()
{
    QStringList paths = QIcon::themeSearchPaths();
    // The default list applies when the variable is unset. It yields /usr/local/share/icons and
    // /usr/share/icons, appended after the platform's own paths so that those are still searched
    // first.
    const QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    for (const QString& dir : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString icons = dir + QStringLiteral("/icons");
        if (!paths.contains(icons)) paths << icons;
    }
    QIcon::setThemeSearchPaths(paths);
    // hicolor is the bare fallback theme, so having it as the current name counts as having no
    // theme chosen.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
}

// A tool's picture from the icon theme (its symbolic form where the theme draws only that).
QIcon ToolIcon(const char* name)
{
    const QString themed = QLatin1String(name);
    const QIcon icon = QIcon::fromTheme(themed);
    // The second lookup can come back null too; BuildToolbar then shows the tool as text.
    return icon.isNull() ? QIcon::fromTheme(themed + QStringLiteral("-symbolic")) : icon;
}

// Finds the command bound to a tool by comparing the key's characters, not its address. A key
// without a binding gives MainCommand::None.
MainCommand ToolCommand(const char* key)
{
    for (const ToolBinding& t : MainToolBindings())
        if (qstrcmp(t.key, key) == 0) return t.command;
    return MainCommand::None;
}

} // namespace

// ---- Commands and enabling ----

void frmMain::BindCommand(QObject* control, MainCommand command, bool stateDriven)
{
    // The property has to be set before CommandReady runs below, since a control without it counts
    // as unbound and therefore ready.
    control->setProperty(kCommandProperty, static_cast<int>(command));
    // Controls that are not state-driven are remembered here, because no later panel or view
    // change would re-evaluate them when a handler comes or goes.
    if (!stateDriven) staticControls_.emplace_back(control, command);
    // Set by property name because a QObject pointer has no setEnabled; QAction and QWidget both
    // have an "enabled" property.
    control->setProperty("enabled", CommandReady(control));
}

bool frmMain::CommandReady(const QObject* control) const
{
    const QVariant command = control->property(kCommandProperty);
    // An invalid variant means that BindCommand never touched the control, so nothing but the
    // caller's own condition limits it.
    return !command.isValid() || HasCommandHandler(static_cast<MainCommand>(command.toInt()));
}

// Asking for a control to be on is not enough: with on true but no handler installed for its
// command, it stays disabled. Switching off works in any case.
void frmMain::Enable(QAction* action, bool on) { action->setEnabled(on && CommandReady(action)); }
void frmMain::Enable(QWidget* widget, bool on) { widget->setEnabled(on && CommandReady(widget)); }

void frmMain::SetTool(int index, bool enabled) { Enable(Tool(index), enabled); }

void frmMain::PressTool(int index, bool down)
{
    // setChecked emits toggled before it returns, and that signal runs tbrMain_ButtonClick, so the
    // flag must be down during the call. It ends up true whatever it was before. If the tool
    // already has the wanted state, no signal is sent.
    viewFlags_.procAnotBtn = false;
    Tool(index)->setChecked(down);
    viewFlags_.procAnotBtn = true;
}

void frmMain::MenuTriggered(QAction* action)
{
    // A menu item's check mark is its command's to set (the handlers invert it themselves), so
    // the toggle Qt makes on a click is taken back before the command runs.
    if (action->isCheckable()) {
        // Keeps the reversal from emitting toggled. The blocker ends with this block, so the
        // command below runs with signals working again. For example, a checked item is unchecked
        // by the click, checked again here, and left for its handler to uncheck.
        const QSignalBlocker block(action);
        action->setChecked(!action->isChecked());
    }
    RunCommand(static_cast<MainCommand>(action->property(kCommandProperty).toInt()), action->property(kIndexProperty).toInt());
}

QAction* frmMain::MenuEntry(const QString& name) const
{
    const auto it = menuEntries_.find(name);
    return it == menuEntries_.end() ? nullptr : it->second;
}

// ---- Menus ----

void frmMain::BuildMenus()
{
    // Menus already made, by name. A child finds its parent here, so the table must list a menu
    // before its entries; an unknown parent makes at() throw.
    std::map<QString, QMenu*> menus;
    for (const MainMenuItem& item : MainMenuItems()) {
        const QString name = QLatin1String(item.name);
        QMenu* parent = item.parent ? menus.at(QLatin1String(item.parent)) : nullptr;
        QAction* action = nullptr;
        switch (item.kind) {
        case MenuKind::Menu: {
            QMenu* menu = parent ? parent->addMenu(MenuCaption(item)) : new QMenu(MenuCaption(item), this);
            // A top-level menu goes on the menu bar unless it is flagged as a popup; a popup just
            // belongs to the window until it is shown on demand.
            if (!parent && !(item.flags & menuPopup)) menuBar()->addMenu(menu);
            menu->setObjectName(name);
            menus[name] = menu;
            // A menu is represented by its action, so sub-menus can be looked up, hidden and
            // disabled like ordinary entries.
            action = menu->menuAction();
            break;
        }
        // Separators and items use parent without a check, so their table rows must name one.
        case MenuKind::Separator: action = parent->addSeparator(); break;
        case MenuKind::Item:
            action = parent->addAction(MenuCaption(item));
            action->setCheckable(item.flags & menuCheckable);
            action->setProperty(kIndexProperty, item.index);
            BindCommand(action, item.command, item.flags & menuStateDriven);
            // triggered comes from a user's click and not from setChecked, so code that updates a
            // check mark does not run the command.
            connect(action, &QAction::triggered, this, [this, action] { MenuTriggered(action); });
            break;
        }
        action->setObjectName(name);
        if (item.flags & menuNeverVisible) action->setVisible(false);
        // Names must be unique in the table, as a repeated one would replace the earlier entry.
        // Entries hidden for good are still registered and can be looked up.
        menuEntries_[name] = action;
    }

    mnuView = menus.at(QStringLiteral("mnuView"));
    mnuOptions = menus.at(QStringLiteral("mnuOptions"));
    mnuAdmin = menus.at(QStringLiteral("mnuAdmin"));
    mnuHelp = menus.at(QStringLiteral("mnuHelp"));
    mnuPUView = menus.at(QStringLiteral("mnuPUView"));
    mnuPUAnnote = menus.at(QStringLiteral("mnuPUAnnote"));
    mnuPUHitlist = menus.at(QStringLiteral("mnuPUHitlist"));

    // Pairs each entry's name with the address of the member that receives its action. A name
    // absent from the table leaves its member null, whereas the menu lookups above throw.
    const std::pair<const char*, QAction**> members[] = {
        {"mnuViewDoc", &mnuViewDoc},
        {"mnuViewPage", &mnuViewPage},
        {"mnuViewImage", &mnuViewImage},
        {"mnuViewScaleHeight", &mnuViewScaleHeight},
        {"mnuViewScaleWidth", &mnuViewScaleWidth},
        {"mnuViewRotate", &mnuViewRotate},
        {"mnuViewReset", &mnuViewReset},
        {"mnuViewShowAnnote", &mnuViewShowAnnote},
        {"mnuViewAddAnnote", &mnuViewAddAnnote},
        {"mnuViewText", &mnuViewText},
        {"mnuViewOverlay", &mnuViewOverlay},
        {"mnuViewFont", &mnuViewFont},
        {"mnuViewSearchText", &mnuViewSearchText},
        {"mnuViewShowTextAnnote", &mnuViewShowTextAnnote},
        {"mnuViewLogOff", &mnuViewLogOff},
        {"mnuViewExit", &mnuViewExit},
        {"mnuOptionsSysSet", &mnuOptionsSysSet},
        {"mnuOptionsPassword", &mnuOptionsPassword},
        {"mnuOptionsMigrate", &mnuOptionsMigrate},
        {"mnuOptionsToolbar", &mnuOptionsToolbar},
        {"mnuOptionsStatusBar", &mnuOptionsStatusBar},
        {"mnuAdminLoadDG", &mnuAdminLoadDG},
        {"mnuAdminManageDG", &mnuAdminManageDG},
        {"mnuAdminManageProj", &mnuAdminManageProj},
        {"mnuAdminManageSecurity", &mnuAdminManageSecurity},
        {"mnuAdminManageDocSec", &mnuAdminManageDocSec},
        {"mnuAdminAutoLoad", &mnuAdminAutoLoad},
        {"mnuAdminRepair", &mnuAdminRepair},
        {"mnuHelpAbout", &mnuHelpAbout},
    };
    for (const auto& [name, member] : members) *member = MenuEntry(QLatin1String(name));
    // Appending in index order makes vector position and name suffix agree. A missing entry is
    // appended as null, which keeps the later ones in place.
    for (int i = 0; i <= 3; ++i) mnuViewDocVal.push_back(MenuEntry(ElementName(QStringLiteral("mnuViewDocVal"), i)));
    for (int i = 0; i <= 4; ++i) mnuViewPageVal.push_back(MenuEntry(ElementName(QStringLiteral("mnuViewPageVal"), i)));
    // Keyed by angle rather than position: 90 leads to "mnuViewRotateVal_90".
    for (int degrees : {0, 90, 180, 270})
        mnuViewRotateVal[degrees] = MenuEntry(ElementName(QStringLiteral("mnuViewRotateVal"), degrees));
}

// ---- Toolbar and status bar ----

void frmMain::BuildToolbar()
{
    tbrMain = Named(new QToolBar(client_), QStringLiteral("tbrMain"));
    tbrMain->setMovable(false);
    tbrMain->setFloatable(false);
    // Must come before the first ToolIcon call, which looks pictures up in the theme and paths set
    // here.
    UseDesktopIconTheme();
    // A two-state tool that is switched off does not look pressed, whatever its state.
    tbrMain->setStyleSheet(QStringLiteral("QToolButton:checked:disabled { background: transparent; border: none; }"));
    int group = 0;
    for (const MainToolbarButton& b : MainToolbarButtons()) {
        // group starts at 0, meaning no tool yet, so no separator precedes the first one. Groups
        // 1, 1, 2 give a single separator, before the third tool.
        if (group && b.group != group) tbrMain->addSeparator(); // the groups stand apart
        group = b.group;
        auto* tool = Named(new QAction(QString::fromLatin1(b.name), tbrMain), QLatin1String(b.key));
        tool->setToolTip(QString::fromLatin1(b.tip));
        tool->setIcon(ToolIcon(b.icon));
        tool->setIconText(ToolFallbackText(b));
        tool->setProperty("group", b.group);
        const QString key = QLatin1String(b.key);
        if (b.kind == ToolKind::TwoState) {
            // A two-state tool reports every change of its state, the program's own included;
            // ProcAnotBtn tells the handler which changes to pass over.
            tool->setCheckable(true);
            connect(tool, &QAction::toggled, this, [this, key] { tbrMain_ButtonClick(key); });
        } else {
            connect(tool, &QAction::triggered, this, [this, key] { tbrMain_ButtonClick(key); });
        }
        // Tools below this index get no command property, so SetTool follows its flag alone for
        // them. The rest are state-driven: they stay out of staticControls_ and need a handler
        // before SetTool can enable them.
        if (b.index >= kFirstDocumentTool) BindCommand(tool, ToolCommand(b.key), true);
        tbrMain->addAction(tool);
        // The face is a picture, or the tip's words where the theme has none; screen readers get
        // the whole tip.
        if (auto* button = qobject_cast<QToolButton*>(tbrMain->widgetForAction(tool))) {
            button->setAccessibleName(tool->toolTip());
            button->setToolButtonStyle(tool->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
        }
        // Tool(index) reads by position, so the table has to list its tools in index order.
        tbrTools.push_back(tool);
    }
}

void frmMain::BuildStatusBar()
{
    sbrMain = Named(new QFrame(client_), QStringLiteral("sbrMain"));
    sbrMain->setAutoFillBackground(true);
    // Measurements are in twips, 1440 to the inch. The first box ends at 30 + 2500 = 2530 and the
    // second starts at 2580, leaving a gap of 50; the next gap is 4620 - 4580 = 40.
    const double boxes[3][3] = {{30, 2500, 2445}, {2580, 2000, 1950}, {4620, 2000, 1950}}; // left, width, label width
    for (int i = 0; i < 3; ++i) {
        auto* box = Named(new QFrame(sbrMain), ElementName(QStringLiteral("picSbr"), i));
        box->setFrameShape(QFrame::Panel);
        box->setFrameShadow(QFrame::Sunken);
        box->setGeometry(TwipsRect(this, boxes[i][0], 30, boxes[i][1], 345));
        picSbr.push_back(box);
    }
    lblProjName = Named(new QLabel(picSbr[0]), QStringLiteral("lblProjName"));
    lblProjName->setAlignment(Qt::AlignCenter);
    // Relative to the box, not the bar: 60 down and 240 high leaves 45 of the box's 345 below the
    // text.
    lblProjName->setGeometry(TwipsRect(this, 0, 60, 2445, 240));
    lblPage = Named(new QLabel(picSbr[1]), QStringLiteral("lblPage"));
    lblPage->setAlignment(Qt::AlignCenter);
    lblPage->setGeometry(TwipsRect(this, 0, 60, 1950, 240));
    lblInfo = Named(new QLabel(picSbr[2]), QStringLiteral("lblInfo"));
    lblInfo->setGeometry(TwipsRect(this, 0, 60, 1950, 240));
    // By default a QLabel guesses the format, and a project name or index line containing
    // markup-like text would be rendered as rich text.
    for (QLabel* label : {lblProjName, lblPage, lblInfo}) label->setTextFormat(Qt::PlainText);
}

// ---- Panels ----

namespace {

QFrame* MakePanel(QWidget* parent, int index)
{
    auto* panel = Named(new QFrame(parent), ElementName(QStringLiteral("pnlMain"), index));
    // A child widget does not paint its own background by default; filling it keeps whatever lies
    // behind the panel from showing through.
    panel->setAutoFillBackground(true);
    return panel;
}

} // namespace

void frmMain::BuildProjectsPanel()
{
    QFrame* panel = MakePanel(client_, 0);
    pnlMain.push_back(panel);
    fraMain.push_back(Named(new QGroupBox(QStringLiteral("Available Projects"), panel), QStringLiteral("fraMain_0")));
    olnMain = Named(new QListWidget(fraMain[0]), QStringLiteral("olnMain"));
    olnMain->setAccessibleName(fraMain[0]->title()); // the frame is the outline's caption
    olnMain->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(olnMain, &QListWidget::itemDoubleClicked, this, [this] {
        ResetIdleCount();
        // Row -1 means no current project. Otherwise a double-click does the same as the Search
        // button.
        if (olnMain->currentRow() >= 0) btnSearchProj_Click();
    });
    btnSearchProj = MakePanelButton(panel, QStringLiteral("btnSearchProj"), QStringLiteral("&Search"));
    connect(btnSearchProj, &QPushButton::clicked, this, &frmMain::btnSearchProj_Click);
    // Takes position 0; BuildResultsPanel appends the button for position 1.
    btnGlobalSearch.push_back(MakePanelButton(panel, QStringLiteral("btnGlobalSearch_0"), QStringLiteral("&Global Search")));
}

void frmMain::BuildCriteriaPanel()
{
    QFrame* panel = MakePanel(client_, 1);
    pnlMain.push_back(panel);
    QGroupBox* frame = Named(new QGroupBox(panel), QStringLiteral("fraMain_1"));
    fraMain.push_back(frame);
    // The part puts its controls into the panel and frame made here, so both must exist first. The
    // window owns the part through criteria_, while parts_ holds plain pointers, so a registered
    // part must not be replaced on its own.
    criteria_ = std::make_unique<CriteriaPanel>(panel, frame);
    RegisterPart(*criteria_);
}

void frmMain::BuildResultsPanel()
{
    QFrame* panel = MakePanel(client_, 2);
    pnlMain.push_back(panel);
    QGroupBox* frame = Named(new QGroupBox(QStringLiteral("Search Results"), panel), QStringLiteral("fraMain_2"));
    fraMain.push_back(frame);
    results_ = std::make_unique<ResultsPanel>(panel, frame);
    RegisterPart(*results_);
    // The Global Search buttons are the frame's own; the second stands after the results' buttons.
    btnGlobalSearch.push_back(MakePanelButton(panel, QStringLiteral("btnGlobalSearch_1"), QStringLiteral("&Global Search")));
}

void frmMain::BuildDocumentView()
{
    // The view sits directly on client_ and is not added to pnlMain, so panel numbers do not cover
    // it.
    view_ = std::make_unique<DocumentView>(client_);
    RegisterPart(*view_);
}

void frmMain::BuildPrintPanel()
{
    print_ = std::make_unique<PrintPanel>(client_);
    // Registration follows construction, so the order in which the Build methods are called also
    // decides the order in which the window's own parts are registered.
    RegisterPart(*print_);
}

} // namespace qf
