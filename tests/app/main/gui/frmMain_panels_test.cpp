// The main window's panels: the transitions and what each leaves usable, the rights applied to
// the document commands, the view modes per page kind, and commands that are not there yet.
#include "app/main/gui/main_window_fixture.h"
#include "app/main/mainmenus.h"
#include "app/main/maintoolbar.h"
#include "platform/imaging/gui/imageview.h"
#include "viewer/gui/externalframe.h"
#include "viewer/gui/textview.h"
#include "viewer/viewmodes.h"
#include <QPushButton>

namespace {

using namespace qf;
using C = MainCommand;

// Drives a built main window through its panels, user rights and page kinds and checks which
// controls each leaves usable. SetUp logs an administrator in, builds the window and installs
// recording handlers, because a document command without a handler stays disabled. The tests
// change the global document, user and rights first and then call the window's Show methods,
// ViewStuffEnable or EnableRightsButtons, which bring the controls into line with them. Commands
// that run meanwhile collect in `ran`, so a test can also tell that a change ran nothing.
class Panels : public qftest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        LogIn(QStringLiteral("ADMIN"), 1, true);
        Build();
        RecordDocumentCommands();
    }

    // The panel at Left 0 and enabled, the others disabled far to the left; -1: none shown.
    void ExpectShown(int shown, const char* what)
    {
        // With shown = -1 no index matches, so all three panels must be away; that is the document
        // view, which has no pnlMain element of its own.
        for (int n = 0; n <= 2; ++n) {
            QFrame* panel = Ctl<QFrame>("pnlMain", n);
            if (n == shown) {
                EXPECT_EQ(panel->x(), 0) << what << " panel " << n;
                EXPECT_TRUE(panel->isEnabled()) << what << " panel " << n;
            } else {
                EXPECT_EQ(panel->x(), PxX(-30000)) << what << " panel " << n;
                EXPECT_FALSE(panel->isEnabled()) << what << " panel " << n;
            }
        }
    }

    int EnabledDocumentTools() const
    {
        int n = 0;
        for (int t = kFirstDocumentTool; t < kMainToolCount; ++t) n += form->Tool(t)->isEnabled();
        return n;
    }
    int EnabledDocumentItems() const
    {
        int n = 0;
        for (const QString& name : ViewDocumentItems()) n += Ctl<QAction>(name)->isEnabled();
        return n;
    }
};

TEST_F(Panels, EachPanelLeavesItsToolsAndDefaultButton)
{
    LoadDocument();
    struct Step {
        const char* what;
        void (frmMain::*show)();
        int panel;
        int shown; // the pnlMain element in front, -1 for the document view
        const char* defaultButton;
        int documentTools, documentItems;
    };
    // The order is part of the test, since all steps run on one window: the document view is
    // entered from the start and from the results, the criteria from the document view and the
    // projects from another list panel.
    const Step steps[] = {
        {"document view", &frmMain::ShowPnlImage, 3, -1, nullptr, 18, 20},
        {"results", &frmMain::ShowPnlResults, 2, 2, "btnDisplay", 0, 0},
        {"document view again", &frmMain::ShowPnlImage, 3, -1, nullptr, 18, 20},
        {"criteria", &frmMain::ShowPnlSearch, 1, 1, "btnSearch", 0, 0},
        {"projects", &frmMain::ShowPnlProj, 0, 0, "btnSearchProj", 0, 0},
    };
    for (const Step& s : steps) {
        (form.get()->*s.show)();
        EXPECT_EQ(form->CurrentPanel(), s.panel) << s.what;
        ExpectShown(s.shown, s.what);
        // The document view must leave no default button at all; the name is looked up only when
        // there is one, because Ctl fails on a control it can't find.
        EXPECT_EQ(form->DefaultButton(), s.defaultButton ? Ctl<QPushButton>(s.defaultButton) : nullptr) << s.what;
        EXPECT_EQ(EnabledDocumentTools(), s.documentTools) << s.what;
        EXPECT_EQ(EnabledDocumentItems(), s.documentItems) << s.what;
        for (int t = 0; t < kFirstDocumentTool; ++t) EXPECT_TRUE(form->Tool(t)->isEnabled()) << s.what << " tool " << t;
        EXPECT_EQ(Ctl<TextView>("txtMain")->isEnabled(), s.panel == 3) << s.what;
        EXPECT_EQ(Ctl<ExternalFrame>("fraExternal")->isEnabled(), s.panel == 3) << s.what;
        // Log Off, Exit and the other menus are never switched with the document items.
        EXPECT_TRUE(Ctl<QAction>("mnuViewExit")->isEnabled()) << s.what;
        EXPECT_TRUE(Ctl<QAction>("mnuOptionsToolbar")->isEnabled()) << s.what;
    }
    EXPECT_TRUE(ran.empty()) << "no command ran while the panels changed";
}

TEST_F(Panels, TheDocumentViewNeedsADocument)
{
    // Starting from the results tells a refused call, which stays on panel 2, from one that would
    // fall back to panel 0.
    form->ShowPnlResults();
    form->ShowPnlImage(); // INDEXID 0, as after ClearCurrentDocument
    EXPECT_EQ(form->CurrentPanel(), 2);
    ExpectShown(2, "nothing loaded");
    EXPECT_EQ(EnabledDocumentTools(), 0);
    EXPECT_EQ(form->DefaultButton(), Ctl<QPushButton>("btnDisplay"));
}

TEST_F(Panels, AnnotationEditingEndsBeforeAListPanelIsShown)
{
    // The viewer's command ends the editing by taking the check mark off.
    form->SetCommandHandler(C::mnuViewAddAnnote, [this](int) {
        ran.emplace_back(C::mnuViewAddAnnote, 0);
        EXPECT_EQ(form->CurrentPanel(), 3) << "editing ends before the panel changes";
        // Without this the item would still be checked at ShowPnlSearch below, and the command
        // would run a second time.
        Ctl<QAction>("mnuViewAddAnnote")->setChecked(false);
    });
    LoadDocument();
    form->ShowPnlImage();
    Ctl<QAction>("mnuViewAddAnnote")->setChecked(true);
    form->ShowPnlImage();
    EXPECT_EQ(Count(C::mnuViewAddAnnote), 0) << "the document view never ends it";
    form->ShowPnlResults();
    EXPECT_EQ(Count(C::mnuViewAddAnnote), 1);
    form->ShowPnlSearch();
    EXPECT_EQ(Count(C::mnuViewAddAnnote), 1) << "only while the item is checked";
}

TEST_F(Panels, RightsDecideTheDocumentCommands)
{
    struct Case {
        const char* what;
        // One flag per position, counted from 1; a position past the end of the string counts as
        // not set.
        QString rights;
        bool admin;
        bool deleteDoc, showAnnote, annoteDown, addAnnote, alterIndex, exportDoc, print, printZoom, email;
    };
    // Position 7 of "000000101" gives printing and position 9 forces annotations, which enables
    // Show Annotations and also checks it. "01111101" has only eight positions, so nothing is
    // forced, and its 0 at position 7 leaves printing off. The administrator has an empty string
    // and still gets the commands, but annoteDown stays false because forcing comes from the
    // string alone. Print Zoom is on in the administrator's case only; the print flag does not
    // bring it.
    const Case cases[] = {
        {"no rights", QString(), false, false, false, false, false, false, false, false, false, false},
        {"print and force annotations", QStringLiteral("000000101"), false, false, true, true, false, false, false, true, false,
         false},
        {"delete, view, edit, alter, export, e-mail", QStringLiteral("01111101"), false, true, true, false, true, true, true,
         false, false, true},
        {"an administrator", QString(), true, true, true, false, true, true, true, true, true, true},
    };
    LoadDocument();
    for (const Case& c : cases) {
        LogIn(QStringLiteral("SOMEONE"), 5, c.admin);
        CurrentRights.gRights = c.rights;
        form->ShowPnlProj();
        // The second case leaves the item and the tool checked; both are cleared so that a check
        // mark found later comes from this case's rights.
        Ctl<QAction>("mnuViewShowAnnote")->setChecked(false);
        // With the flag off the tool's change counts as the program's own, so clearing it runs no
        // ToggleShowAnnotes. It must be on again before the rights are applied, or the final count
        // would prove nothing.
        form->SetProcAnotBtn(false);
        form->Tool(toolShowAnnote)->setChecked(false);
        form->SetProcAnotBtn(true);
        form->ShowPnlImage();
        const auto menuItem = [this](const char* name) { return Ctl<QAction>(name); };
        const std::pair<bool, std::vector<QAction*>> expected[] = {
            {c.deleteDoc, {menuItem("mnuViewDeleteDoc"), menuItem("mnuPUViewDeleteDoc")}},
            {c.showAnnote, {menuItem("mnuViewShowAnnote"), menuItem("mnuViewShowTextAnnote"), form->Tool(toolShowAnnote)}},
            {c.addAnnote, {menuItem("mnuViewAddAnnote"), form->Tool(toolAddAnnote)}},
            {c.alterIndex, {menuItem("mnuViewAlterIndex"), form->Tool(toolAlterIndexes)}},
            {c.exportDoc, {menuItem("mnuViewExportDoc"), form->Tool(toolExportDoc)}},
            {c.print,
             {menuItem("mnuViewPrintPage"), menuItem("mnuViewPrintDoc"), form->Tool(toolPrintDoc),
              menuItem("mnuPUViewPrintPage")}},
            {c.printZoom, {menuItem("mnuViewPrintZoom"), menuItem("mnuPUViewPrintZoom")}},
            {c.email, {menuItem("mnuViewEmail"), form->Tool(toolMailDoc)}},
        };
        for (const auto& [on, items] : expected)
            for (QAction* item : items) EXPECT_EQ(item->isEnabled(), on) << c.what << ": " << item->objectName().toStdString();
        EXPECT_EQ(Ctl<QAction>("mnuViewShowAnnote")->isChecked(), c.annoteDown) << c.what;
        EXPECT_EQ(form->Tool(toolShowAnnote)->isChecked(), c.annoteDown) << c.what;
        EXPECT_FALSE(Ctl<QAction>("mnuPUViewEmail")->isVisible()) << c.what;
    }
    EXPECT_EQ(Count(C::ToggleShowAnnotes), 0) << "the program's own changes of tool 16 run nothing";
}

TEST_F(Panels, ViewModesFollowTheKindOfPage)
{
    struct Case {
        int viewType;
        // textMenu is apart from text because an image page with text offers the switch to its
        // text, while the text tools stay off until the text is shown.
        bool image, textMenu, text, overlayTool;
    };
    const Case cases[] = {
        {viewImage, true, false, false, false},     {viewImageWithText, true, true, false, true},
        {viewText, false, true, true, true},        {viewNothing, false, false, false, false},
        {viewExternal, false, false, false, false},
    };
    LoadDocument(10003); // a COLD report
    form->ShowPnlImage();
    for (const Case& c : cases) {
        // The kinds follow each other on one window, so each also has to undo the one before:
        // after viewText, viewNothing must switch the text items off again.
        form->ViewStuffEnable(c.viewType);
        for (const char* item : {"mnuViewImage", "mnuViewScaleHeight", "mnuViewScaleWidth", "mnuViewReset", "mnuViewRotate"})
            EXPECT_EQ(Ctl<QAction>(item)->isEnabled(), c.image) << c.viewType << " " << item;
        EXPECT_EQ(Ctl<QAction>("mnuViewText")->isEnabled(), c.textMenu) << c.viewType;
        for (const char* item : {"mnuViewFont", "mnuViewSearchText", "mnuViewShowTextAnnote"})
            EXPECT_EQ(Ctl<QAction>(item)->isEnabled(), c.text) << c.viewType << " " << item;
        // Tools 13 to 17 go with an image and 18 to 20 with text; these are indexes for Tool(), so
        // inserting a tool shifts them.
        for (int t = 13; t <= 17; ++t) EXPECT_EQ(form->Tool(t)->isEnabled(), c.image) << c.viewType << " tool " << t;
        for (int t = 18; t <= 20; ++t) EXPECT_EQ(form->Tool(t)->isEnabled(), c.text) << c.viewType << " tool " << t;
        EXPECT_EQ(form->Tool(toolOverlay)->isEnabled(), c.overlayTool) << c.viewType;
        // Surfaces that are not shown are parked at -20000 twips, unlike the list panels, which go
        // to -30000. For viewNothing all three are away.
        const int away = PxX(-20000);
        const bool image = c.viewType == viewImage || c.viewType == viewImageWithText;
        EXPECT_EQ(Ctl<imaging::ImageView>("imgMain")->x(), image ? 0 : away) << c.viewType;
        EXPECT_EQ(Ctl<TextView>("txtMain")->x(), c.viewType == viewText ? 0 : away) << c.viewType;
        EXPECT_EQ(Ctl<ExternalFrame>("fraExternal")->x(), c.viewType == viewExternal ? 0 : away) << c.viewType;
    }
    EXPECT_EQ(Ctl<QAction>("mnuViewOverlay")->text(), QStringLiteral("Forms &Overlay\tO"));
    EXPECT_EQ(form->Tool(toolOverlay)->toolTip(), QStringLiteral("Forms Overlay - O"));

    // Another kind of document renames the overlay command; an unknown code changes only that.
    LoadDocument(4);
    form->ViewStuffEnable(0);
    EXPECT_EQ(Ctl<QAction>("mnuViewOverlay")->text(), QStringLiteral("Full &Text Data\tT"));
    EXPECT_EQ(form->Tool(toolOverlay)->toolTip(), QStringLiteral("Full Text Data - T"));
    EXPECT_EQ(Ctl<ExternalFrame>("fraExternal")->x(), 0) << "the surfaces stay as the last page left them";
}

TEST_F(Panels, CommandsNotYetThereStayDisabled)
{
    // A fresh window without any handler of the document view, the search, the load or the output:
    // an administrator with every right still finds nothing that pretends to work. The viewer, the
    // search and the load install their commands with the window; those are taken out again for this.
    Build();
    // Build replaced the window from SetUp and with it the recording handlers, yet btnSearch is
    // usable, which shows that the window brings this command itself. isEnabledTo asks for the
    // button's state up to its parent, leaving out a disabled panel around it.
    EXPECT_TRUE(Ctl<QPushButton>("btnSearch")->isEnabledTo(Ctl<QPushButton>("btnSearch")->parentWidget()));
    for (C c :
         {C::btnDisplay,        C::btnViewExt,        C::mnuViewPageVal,        C::mnuViewDocVal,        C::mnuViewRotateVal,
          C::RotateImage,       C::mnuViewReset,      C::mnuViewScaleHeight,    C::mnuViewScaleWidth,    C::mnuViewOverlay,
          C::mnuViewFont,       C::mnuViewSearchText, C::mnuPUViewImageInfo,    C::lblInfoMouseDown,     C::mnuViewAddAnnote,
          C::ToggleShowAnnotes, C::mnuViewShowAnnote, C::mnuViewShowTextAnnote, C::mnuPUAnnoteDeleteAll, C::mnuPUAnnoteDeleteSel,
          C::mnuPUAnnoteProp,   C::btnSearch,         C::btnGlobalSearch,       C::mnuAdminLoadDG})
        form->SetCommandHandler(c, {});
    LoadDocument();
    form->ShowPnlImage();
    // The kind of page allows the image items and the user is an administrator, so neither can be
    // what keeps scaling or annotating disabled below.
    form->ViewStuffEnable(viewImageWithText);
    for (const char* name :
         {"mnuViewPrintPage", "mnuViewScaleHeight", "mnuViewAddAnnote", "mnuViewDocVal_0", "mnuAdminLoadDG", "mnuOptionsMigrate"})
        EXPECT_FALSE(Ctl<QAction>(name)->isEnabled()) << name;
    EXPECT_EQ(EnabledDocumentTools(), 0);
    // Applying full rights must not enable a button whose command has no handler.
    form->EnableRightsButtons();
    // The buttons' own state: their panels are put away (disabled) meanwhile.
    const auto enabled = [](QPushButton* b) { return b->isEnabledTo(b->parentWidget()); };
    for (const char* name : {"btnDeleteDocs", "btnDocSec", "btnSearch", "btnDisplay", "btnGlobalSearch_0"})
        EXPECT_FALSE(enabled(Ctl<QPushButton>(name))) << name;
    // The window's own commands and the frame's dialogs are there.
    for (const char* name :
         {"mnuViewExit", "mnuViewLogOff", "mnuOptionsToolbar", "mnuOptionsSysSet", "mnuAdminRepair", "mnuHelpAbout"})
        EXPECT_TRUE(Ctl<QAction>(name)->isEnabled()) << name;

    // Once a subsystem installs its command, its controls follow their rules.
    Record({C::btnDeleteDocs, C::btnDocSec, C::btnSearch});
    // btnSearch depends on its handler alone and is usable as soon as that is installed; the
    // rights buttons wait for EnableRightsButtons as well.
    EXPECT_TRUE(enabled(Ctl<QPushButton>("btnSearch")));
    EXPECT_FALSE(enabled(Ctl<QPushButton>("btnDeleteDocs"))) << "the rights buttons wait for the rights";
    form->EnableRightsButtons();
    EXPECT_TRUE(enabled(Ctl<QPushButton>("btnDeleteDocs")));
    EXPECT_TRUE(enabled(Ctl<QPushButton>("btnDocSec")));
}

TEST_F(Panels, RightsButtonsFollowTheRights)
{
    Record({C::btnDeleteDocs, C::btnAttachDoc, C::btnBatchPrint, C::btnMigrate, C::btnDocSec});
    LogIn(QStringLiteral("CLERK"), 5, false);
    // Positions 2 and 11 are set: deleting and migrating. The other three buttons have handlers
    // too, so only the rights keep them disabled.
    CurrentRights.gRights = QStringLiteral("01000000001");
    form->EnableRightsButtons();
    // isEnabled also takes the parents into account, so the results panel has to be in front
    // before the buttons are asked.
    form->ShowPnlResults();
    EXPECT_TRUE(Ctl<QPushButton>("btnDeleteDocs")->isEnabled());
    EXPECT_FALSE(Ctl<QPushButton>("btnAttachDoc")->isEnabled());
    EXPECT_FALSE(Ctl<QPushButton>("btnBatchPrint")->isEnabled());
    EXPECT_TRUE(Ctl<QPushButton>("btnMigrate")->isEnabled());
    EXPECT_FALSE(Ctl<QPushButton>("btnDocSec")->isEnabled());
    // click() does nothing on a disabled button, so the single entry in `ran` also confirms that
    // the button was usable.
    Ctl<QPushButton>("btnDeleteDocs")->click();
    EXPECT_EQ(Count(C::btnDeleteDocs), 1);
}

} // namespace
