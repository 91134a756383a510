// Building the main window's controls: the menus and the toolbar from their tables, the status
// bar, the three panels, the document view and the print panel, each with its name and command.
#include "app/main/gui/frmMain.h"
#include "viewer/gui/externalframe.h"
#include "core/gui/formsupport.h"
#include "viewer/gui/textview.h"
#include "app/main/maindispatch.h"
#include "app/main/mainmenus.h"
#include "app/main/maintoolbar.h"
#include "platform/annotation/gui/annotationlayer.h"
#include "platform/grid/gui/grid.h"
#include "platform/imaging/gui/imageview.h"
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>

namespace qf {
namespace {

constexpr char kCommandProperty[] = "qfCommand";
constexpr char kIndexProperty[] = "qfIndex";

// Every command button keeps its designed size; the layout only moves buttons.
constexpr double kButtonWidth = 1215, kButtonHeight = 375;

// What each tool shows on its face (the toolbar has room for short words only).
constexpr const char* kToolFaces[kMainToolCount] = {
    "Proj", "Crit", "Res", "Doc", "Print", "Export", "Mail", "Index", "<Doc", "Doc>", "<Pg",
    "Pg?", "Pg>", "Width", "Height", "Rotate", "Annot", "Edit", "Font", "Find", "Note", "Ovl",
};

template <typename T>
T* Named(T* object, const QString& name)
{
    object->setObjectName(name);
    return object;
}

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
    control->setProperty(kCommandProperty, static_cast<int>(command));
    if (!stateDriven) staticControls_.emplace_back(control, command);
    control->setProperty("enabled", CommandReady(control));
}

bool frmMain::CommandReady(const QObject* control) const
{
    const QVariant command = control->property(kCommandProperty);
    return !command.isValid() || HasCommandHandler(static_cast<MainCommand>(command.toInt()));
}

void frmMain::Enable(QAction* action, bool on) { action->setEnabled(on && CommandReady(action)); }
void frmMain::Enable(QWidget* widget, bool on) { widget->setEnabled(on && CommandReady(widget)); }

void frmMain::SetTool(int index, bool enabled) { Enable(Tool(index), enabled); }

void frmMain::PressTool(int index, bool down)
{
    ProcAnotBtn = false;
    Tool(index)->setChecked(down);
    ProcAnotBtn = true;
}

void frmMain::MenuTriggered(QAction* action)
{
    // A menu item's check mark is its command's to set (the handlers invert it themselves), so
    // the toggle Qt makes on a click is taken back before the command runs.
    if (action->isCheckable()) {
        const QSignalBlocker block(action);
        action->setChecked(!action->isChecked());
    }
    RunCommand(static_cast<MainCommand>(action->property(kCommandProperty).toInt()),
               action->property(kIndexProperty).toInt());
}

QAction* frmMain::MenuEntry(const QString& name) const
{
    const auto it = menuEntries_.find(name);
    return it == menuEntries_.end() ? nullptr : it->second;
}

// ---- Menus ----

void frmMain::BuildMenus()
{
    std::map<QString, QMenu*> menus;
    for (const MainMenuItem& item : MainMenuItems()) {
        const QString name = QLatin1String(item.name);
        QMenu* parent = item.parent ? menus.at(QLatin1String(item.parent)) : nullptr;
        QAction* action = nullptr;
        switch (item.kind) {
        case MenuKind::Menu: {
            QMenu* menu = parent ? parent->addMenu(MenuCaption(item)) : new QMenu(MenuCaption(item), this);
            if (!parent && !(item.flags & menuPopup)) menuBar()->addMenu(menu);
            menu->setObjectName(name);
            menus[name] = menu;
            action = menu->menuAction();
            break;
        }
        case MenuKind::Separator: action = parent->addSeparator(); break;
        case MenuKind::Item:
            action = parent->addAction(MenuCaption(item));
            action->setCheckable(item.flags & menuCheckable);
            action->setProperty(kIndexProperty, item.index);
            BindCommand(action, item.command, item.flags & menuStateDriven);
            connect(action, &QAction::triggered, this, [this, action] { MenuTriggered(action); });
            break;
        }
        action->setObjectName(name);
        if (item.flags & menuNeverVisible) action->setVisible(false);
        menuEntries_[name] = action;
    }

    mnuView = menus.at(QStringLiteral("mnuView"));
    mnuOptions = menus.at(QStringLiteral("mnuOptions"));
    mnuAdmin = menus.at(QStringLiteral("mnuAdmin"));
    mnuHelp = menus.at(QStringLiteral("mnuHelp"));
    mnuPUView = menus.at(QStringLiteral("mnuPUView"));
    mnuPUAnnote = menus.at(QStringLiteral("mnuPUAnnote"));
    mnuPUHitlist = menus.at(QStringLiteral("mnuPUHitlist"));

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
        {"mnuViewPrintPage", &mnuViewPrintPage},
        {"mnuViewPrintDoc", &mnuViewPrintDoc},
        {"mnuViewPrintZoom", &mnuViewPrintZoom},
        {"mnuViewExportDoc", &mnuViewExportDoc},
        {"mnuViewEmail", &mnuViewEmail},
        {"mnuViewAlterIndex", &mnuViewAlterIndex},
        {"mnuViewDeleteDoc", &mnuViewDeleteDoc},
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
        {"mnuPUViewPrintPage", &mnuPUViewPrintPage},
        {"mnuPUViewPrintZoom", &mnuPUViewPrintZoom},
        {"mnuPUViewEmail", &mnuPUViewEmail},
        {"mnuPUViewDeleteDoc", &mnuPUViewDeleteDoc},
    };
    for (const auto& [name, member] : members) *member = MenuEntry(QLatin1String(name));
    for (int i = 0; i <= 3; ++i) mnuViewDocVal.push_back(MenuEntry(ElementName(QStringLiteral("mnuViewDocVal"), i)));
    for (int i = 0; i <= 4; ++i) mnuViewPageVal.push_back(MenuEntry(ElementName(QStringLiteral("mnuViewPageVal"), i)));
    for (int degrees : {0, 90, 180, 270})
        mnuViewRotateVal[degrees] = MenuEntry(ElementName(QStringLiteral("mnuViewRotateVal"), degrees));
}

// ---- Toolbar and status bar ----

void frmMain::BuildToolbar()
{
    tbrMain = Named(new QToolBar(client_), QStringLiteral("tbrMain"));
    tbrMain->setMovable(false);
    tbrMain->setFloatable(false);
    tbrMain->setToolButtonStyle(Qt::ToolButtonTextOnly);
    int group = 0;
    for (const MainToolbarButton& b : MainToolbarButtons()) {
        if (group && b.group != group) tbrMain->addSeparator();  // the groups stand apart
        group = b.group;
        auto* tool = Named(new QAction(QString::fromLatin1(b.name), tbrMain), QLatin1String(b.key));
        tool->setToolTip(QString::fromLatin1(b.tip));
        tool->setIconText(QString::fromLatin1(kToolFaces[b.index]));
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
        if (b.index >= kFirstDocumentTool) BindCommand(tool, ToolCommand(b.key), true);
        tbrMain->addAction(tool);
        // The face is a short word; screen readers get the whole tip.
        if (QWidget* button = tbrMain->widgetForAction(tool)) button->setAccessibleName(tool->toolTip());
        tbrTools.push_back(tool);
    }
}

void frmMain::BuildStatusBar()
{
    sbrMain = Named(new QFrame(client_), QStringLiteral("sbrMain"));
    sbrMain->setAutoFillBackground(true);
    const double boxes[3][3] = {{30, 2500, 2445}, {2580, 2000, 1950}, {4620, 2000, 1950}};  // left, width, label width
    for (int i = 0; i < 3; ++i) {
        auto* box = Named(new QFrame(sbrMain), ElementName(QStringLiteral("picSbr"), i));
        box->setFrameShape(QFrame::Panel);
        box->setFrameShadow(QFrame::Sunken);
        box->setGeometry(TwipsRect(this, boxes[i][0], 30, boxes[i][1], 345));
        picSbr.push_back(box);
    }
    lblProjName = Named(new QLabel(picSbr[0]), QStringLiteral("lblProjName"));
    lblProjName->setAlignment(Qt::AlignCenter);
    lblProjName->setGeometry(TwipsRect(this, 0, 60, 2445, 240));
    lblPage = Named(new QLabel(picSbr[1]), QStringLiteral("lblPage"));
    lblPage->setAlignment(Qt::AlignCenter);
    lblPage->setGeometry(TwipsRect(this, 0, 60, 1950, 240));
    lblInfo = Named(new QLabel(picSbr[2]), QStringLiteral("lblInfo"));
    lblInfo->setGeometry(TwipsRect(this, 0, 60, 1950, 240));
    for (QLabel* label : {lblProjName, lblPage, lblInfo}) label->setTextFormat(Qt::PlainText);
}

// ---- Panels ----

namespace {

QPushButton* MakeButton(const frmMain* form, QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = Named(new QPushButton(caption, parent), name);
    button->resize(TwipsSize(form, kButtonWidth, kButtonHeight));
    // The buttons keep the size they were drawn for; where this system's font is wider than the
    // one they were drawn with, a caption is set smaller rather than cut off.
    QString shown = caption;
    shown.remove(QLatin1Char('&'));
    QFont font = button->font();
    const int room = button->width() - 8;
    while (font.pointSizeF() > 6.5 && QFontMetrics(font).horizontalAdvance(shown) > room) font.setPointSizeF(font.pointSizeF() - 0.5);
    if (font != button->font()) button->setFont(font);
    return button;
}

QFrame* MakePanel(QWidget* parent, int index)
{
    auto* panel = Named(new QFrame(parent), ElementName(QStringLiteral("pnlMain"), index));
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
    olnMain->setAccessibleName(fraMain[0]->title());  // the frame is the outline's caption
    olnMain->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(olnMain, &QListWidget::itemDoubleClicked, this, [this] {
        ResetIdleCount();
        if (olnMain->currentRow() >= 0) btnSearchProj_Click();
    });
    btnSearchProj = MakeButton(this, panel, QStringLiteral("btnSearchProj"), QStringLiteral("&Search"));
    connect(btnSearchProj, &QPushButton::clicked, this, &frmMain::btnSearchProj_Click);
    btnGlobalSearch.push_back(MakeButton(this, panel, QStringLiteral("btnGlobalSearch_0"), QStringLiteral("&Global Search")));
}

void frmMain::BuildCriteriaPanel()
{
    QFrame* panel = MakePanel(client_, 1);
    pnlMain.push_back(panel);
    QGroupBox* frame = Named(new QGroupBox(panel), QStringLiteral("fraMain_1"));
    fraMain.push_back(frame);
    fraIDMove.push_back(Named(new QFrame(frame), QStringLiteral("fraIDMove_0")));
    fraIDMove.push_back(Named(new QFrame(fraIDMove[0]), QStringLiteral("fraIDMove_1")));
    fraIDMove[1]->setGeometry(0, 0, 0, 0);  // the search sizes it from the rows it builds
    vScroll = Named(new QScrollBar(Qt::Vertical, fraIDMove[0]), QStringLiteral("vScroll"));
    vScroll->setMaximum(0);
    vScroll->setAccessibleName(QStringLiteral("Criteria rows"));
    connect(vScroll, &QScrollBar::valueChanged, this, &frmMain::ResetIdleCount);
    for (int i = 0; i < 4; ++i) {
        auto* line = Named(new QFrame(frame), ElementName(QStringLiteral("Line1"), i));
        line->setFrameShape(i < 2 ? QFrame::VLine : QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        Line1.push_back(line);
    }

    lblSearchType = Named(new QLabel(QStringLiteral("Search &Type:"), frame), QStringLiteral("lblSearchType"));
    lblSearchType->resize(TwipsSize(this, 1575, 240));
    cmbSearchType = Named(new QComboBox(frame), QStringLiteral("cmbSearchType"));
    cmbSearchType->resize(TwipsSize(this, 1575, 315));
    lblSearchType->setBuddy(cmbSearchType);
    connect(cmbSearchType, &QComboBox::activated, this, &frmMain::ResetIdleCount);
    lblSortBy = Named(new QLabel(QStringLiteral("Sort &By:"), frame), QStringLiteral("lblSortBy"));
    lblSortBy->resize(TwipsSize(this, 1575, 240));
    cmbSortBy = Named(new QComboBox(frame), QStringLiteral("cmbSortBy"));
    cmbSortBy->resize(TwipsSize(this, 2235, 315));
    lblSortBy->setBuddy(cmbSortBy);
    connect(cmbSortBy, &QComboBox::currentIndexChanged, this, &frmMain::ResetIdleCount);

    btnSearch = MakeButton(this, panel, QStringLiteral("btnSearch"), QStringLiteral("&Search"));
    btnClear = MakeButton(this, panel, QStringLiteral("btnClear"), QStringLiteral("&Clear Criteria"));
}

void frmMain::BuildResultsPanel()
{
    QFrame* panel = MakePanel(client_, 2);
    pnlMain.push_back(panel);
    QGroupBox* frame = Named(new QGroupBox(QStringLiteral("Search Results"), panel), QStringLiteral("fraMain_2"));
    fraMain.push_back(frame);
    grdSearch = Named(new grid::Grid(frame), QStringLiteral("grdSearch"));
    grdSearch->setAccessibleName(frame->title());
    for (auto signal : {&grid::Grid::DblClick, &grid::Grid::MouseMove, &grid::Grid::DragDrop})
        connect(grdSearch, signal, this, &frmMain::ResetIdleCount);
    connect(grdSearch, &grid::Grid::KeyPress, this, &frmMain::ResetIdleCount);
    connect(grdSearch, &grid::Grid::MouseDown, this, &frmMain::ResetIdleCount);
    lblHitCount = Named(new QLabel(frame), QStringLiteral("lblHitCount"));
    lblHitCount->setTextFormat(Qt::PlainText);
    lblHitCount->resize(TwipsSize(this, 4455, 255));

    const std::pair<QPushButton**, std::pair<const char*, const char*>> buttons[] = {
        {&btnDisplay, {"btnDisplay", "&Display"}},         {&btnMoreDocs, {"btnMoreDocs", "&More Docs."}},
        {&btnPrintList, {"btnPrintList", "&Print List"}},  {&btnDeleteDocs, {"btnDeleteDocs", "&Delete Docs."}},
        {&btnSaveList, {"btnSaveList", "&Save List"}},     {&btnAttachDoc, {"btnAttachDoc", "Atta&ch Doc."}},
        {&btnBatchPrint, {"btnBatchPrint", "&Batch Print"}}, {&btnMigrate, {"btnMigrate", "Migra&te"}},
        {&btnDocSec, {"btnDocSec", "Doc. S&ecurity"}},
    };
    for (const auto& [member, text] : buttons)
        *member = MakeButton(this, panel, QLatin1String(text.first), QString::fromLatin1(text.second));
    btnGlobalSearch.push_back(MakeButton(this, panel, QStringLiteral("btnGlobalSearch_1"), QStringLiteral("&Global Search")));
}

void frmMain::BuildDocumentView()
{
    imgMain = Named(new imaging::ImageView(client_), QStringLiteral("imgMain"));
    imgMain->setAccessibleName(QStringLiteral("Document Image"));
    imgMain->setFocusPolicy(Qt::StrongFocus);
    Art = Named(new annotation::AnnotationLayer(imgMain), QStringLiteral("Art"));
    connect(imgMain, &imaging::ImageView::MouseDown, this, &frmMain::ResetIdleCount);
    connect(imgMain, &imaging::ImageView::MouseMove, this, &frmMain::ResetIdleCount);
    connect(imgMain, &imaging::ImageView::ZoomRect, this, &frmMain::ResetIdleCount);
    connect(Art, &annotation::AnnotationLayer::ToolbarClick, this, &frmMain::ResetIdleCount);

    txtMain = Named(new TextView(client_), QStringLiteral("txtMain"));
    txtMain->setAccessibleName(QStringLiteral("Document Text"));

    fraExternal = Named(new ExternalFrame(client_), QStringLiteral("fraExternal"));
    lblExtDoc = fraExternal->lblExtDoc;
    btnViewExt = fraExternal->btnViewExt;
}

void frmMain::BuildPrintPanel()
{
    pnlPrint = Named(new QFrame(client_), QStringLiteral("pnlPrint"));
    pnlPrint->setFrameShape(QFrame::Panel);
    pnlPrint->setFrameShadow(QFrame::Raised);
    pnlPrint->setAutoFillBackground(true);
    pnlPrint->resize(TwipsSize(this, 3600, 1500));
    const char* captions[2] = {"Printing Document", "Page"};
    for (int i = 0; i < 2; ++i) {
        auto* label = Named(new QLabel(QLatin1String(captions[i]), pnlPrint), ElementName(QStringLiteral("Label2"), i));
        label->setGeometry(TwipsRect(this, 120, 120 + i * 330, 1800, 255));
        Label2.push_back(label);
    }
    lblPrintDocNum = Named(new QLabel(pnlPrint), QStringLiteral("lblPrintDocNum"));
    lblPrintDocNum->setGeometry(TwipsRect(this, 2000, 120, 1400, 255));
    lblPrintPageNum = Named(new QLabel(pnlPrint), QStringLiteral("lblPrintPageNum"));
    lblPrintPageNum->setGeometry(TwipsRect(this, 2000, 450, 1400, 255));
    btnCancelPrint = MakeButton(this, pnlPrint, QStringLiteral("btnCancelPrint"), QStringLiteral("Cancel"));
    btnCancelPrint->move(TwipsX(this, 1190), TwipsY(this, 960));
    connect(btnCancelPrint, &QPushButton::clicked, this, [this] { RunCommand(MainCommand::btnCancelPrint); });
}

} // namespace qf
