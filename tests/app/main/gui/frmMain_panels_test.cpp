// The main window's panels: the transitions and what each leaves usable, the rights applied to
// the document commands, the view modes per page kind, and commands that are not there yet.
#include "app/main/gui/main_window_fixture.h"
#include "app/main/maintoolbar.h"
#include "app/main/mainmenus.h"
#include "viewer/viewmodes.h"
#include "viewer/gui/externalframe.h"
#include "viewer/gui/textview.h"
#include "platform/imaging/gui/imageview.h"
#include <QPushButton>

namespace {

using namespace qf;
using C = MainCommand;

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
        for (int n = 0; n <= 2; ++n) {
            QFrame* panel = form->pnlMain[n];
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
        for (const QString& name : ViewDocumentItems()) n += form->MenuEntry(name)->isEnabled();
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
        int shown;  // the pnlMain element in front, -1 for the document view
        QPushButton* frmMain::*defaultButton;
        int documentTools, documentItems;
    };
    const Step steps[] = {
        {"document view", &frmMain::ShowPnlImage, 3, -1, nullptr, 18, 20},
        {"results", &frmMain::ShowPnlResults, 2, 2, &frmMain::btnDisplay, 0, 0},
        {"document view again", &frmMain::ShowPnlImage, 3, -1, nullptr, 18, 20},
        {"criteria", &frmMain::ShowPnlSearch, 1, 1, &frmMain::btnSearch, 0, 0},
        {"projects", &frmMain::ShowPnlProj, 0, 0, &frmMain::btnSearchProj, 0, 0},
    };
    for (const Step& s : steps) {
        (form.get()->*s.show)();
        EXPECT_EQ(form->CurrentPanel(), s.panel) << s.what;
        ExpectShown(s.shown, s.what);
        EXPECT_EQ(form->DefaultButton(), s.defaultButton ? form.get()->*s.defaultButton : nullptr) << s.what;
        EXPECT_EQ(EnabledDocumentTools(), s.documentTools) << s.what;
        EXPECT_EQ(EnabledDocumentItems(), s.documentItems) << s.what;
        for (int t = 0; t < kFirstDocumentTool; ++t) EXPECT_TRUE(form->Tool(t)->isEnabled()) << s.what << " tool " << t;
        EXPECT_EQ(form->txtMain->isEnabled(), s.panel == 3) << s.what;
        EXPECT_EQ(form->fraExternal->isEnabled(), s.panel == 3) << s.what;
        // Log Off, Exit and the other menus are never switched with the document items.
        EXPECT_TRUE(form->mnuViewExit->isEnabled()) << s.what;
        EXPECT_TRUE(form->mnuOptionsToolbar->isEnabled()) << s.what;
    }
    EXPECT_TRUE(ran.empty()) << "no command ran while the panels changed";
}

TEST_F(Panels, TheDocumentViewNeedsADocument)
{
    form->ShowPnlResults();
    form->ShowPnlImage();  // INDEXID 0, as after ClearCurrentDocument
    EXPECT_EQ(form->CurrentPanel(), 2);
    ExpectShown(2, "nothing loaded");
    EXPECT_EQ(EnabledDocumentTools(), 0);
    EXPECT_EQ(form->DefaultButton(), form->btnDisplay);
}

TEST_F(Panels, AnnotationEditingEndsBeforeAListPanelIsShown)
{
    // The viewer's command ends the editing by taking the check mark off.
    form->SetCommandHandler(C::mnuViewAddAnnote, [this](int) {
        ran.emplace_back(C::mnuViewAddAnnote, 0);
        EXPECT_EQ(form->CurrentPanel(), 3) << "editing ends before the panel changes";
        form->mnuViewAddAnnote->setChecked(false);
    });
    LoadDocument();
    form->ShowPnlImage();
    form->mnuViewAddAnnote->setChecked(true);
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
        QString rights;
        bool admin;
        bool deleteDoc, showAnnote, annoteDown, addAnnote, alterIndex, exportDoc, print, printZoom, email;
    };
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
        form->mnuViewShowAnnote->setChecked(false);
        form->ProcAnotBtn = false;
        form->Tool(toolShowAnnote)->setChecked(false);
        form->ProcAnotBtn = true;
        form->ShowPnlImage();
        const std::pair<bool, std::vector<QAction*>> expected[] = {
            {c.deleteDoc, {form->mnuViewDeleteDoc, form->mnuPUViewDeleteDoc}},
            {c.showAnnote, {form->mnuViewShowAnnote, form->mnuViewShowTextAnnote, form->Tool(toolShowAnnote)}},
            {c.addAnnote, {form->mnuViewAddAnnote, form->Tool(toolAddAnnote)}},
            {c.alterIndex, {form->mnuViewAlterIndex, form->Tool(toolAlterIndexes)}},
            {c.exportDoc, {form->mnuViewExportDoc, form->Tool(toolExportDoc)}},
            {c.print, {form->mnuViewPrintPage, form->mnuViewPrintDoc, form->Tool(toolPrintDoc), form->mnuPUViewPrintPage}},
            {c.printZoom, {form->mnuViewPrintZoom, form->mnuPUViewPrintZoom}},
            {c.email, {form->mnuViewEmail, form->Tool(toolMailDoc)}},
        };
        for (const auto& [on, items] : expected)
            for (QAction* item : items) EXPECT_EQ(item->isEnabled(), on) << c.what << ": " << item->objectName().toStdString();
        EXPECT_EQ(form->mnuViewShowAnnote->isChecked(), c.annoteDown) << c.what;
        EXPECT_EQ(form->Tool(toolShowAnnote)->isChecked(), c.annoteDown) << c.what;
        EXPECT_FALSE(form->mnuPUViewEmail->isVisible()) << c.what;
    }
    EXPECT_EQ(Count(C::ToggleShowAnnotes), 0) << "the program's own changes of tool 16 run nothing";
}

TEST_F(Panels, ViewModesFollowTheKindOfPage)
{
    struct Case {
        int viewType;
        bool image, textMenu, text, overlayTool;
    };
    const Case cases[] = {
        {viewImage, true, false, false, false},
        {viewImageWithText, true, true, false, true},
        {viewText, false, true, true, true},
        {viewNothing, false, false, false, false},
        {viewExternal, false, false, false, false},
    };
    LoadDocument(10003);  // a COLD report
    form->ShowPnlImage();
    for (const Case& c : cases) {
        form->ViewStuffEnable(c.viewType);
        for (QAction* item : {form->mnuViewImage, form->mnuViewScaleHeight, form->mnuViewScaleWidth, form->mnuViewReset,
                              form->mnuViewRotate})
            EXPECT_EQ(item->isEnabled(), c.image) << c.viewType << " " << item->objectName().toStdString();
        EXPECT_EQ(form->mnuViewText->isEnabled(), c.textMenu) << c.viewType;
        for (QAction* item : {form->mnuViewFont, form->mnuViewSearchText, form->mnuViewShowTextAnnote})
            EXPECT_EQ(item->isEnabled(), c.text) << c.viewType << " " << item->objectName().toStdString();
        for (int t = 13; t <= 17; ++t) EXPECT_EQ(form->Tool(t)->isEnabled(), c.image) << c.viewType << " tool " << t;
        for (int t = 18; t <= 20; ++t) EXPECT_EQ(form->Tool(t)->isEnabled(), c.text) << c.viewType << " tool " << t;
        EXPECT_EQ(form->Tool(toolOverlay)->isEnabled(), c.overlayTool) << c.viewType;
        const int away = PxX(-20000);
        EXPECT_EQ(form->imgMain->x(), c.viewType == viewImage || c.viewType == viewImageWithText ? 0 : away) << c.viewType;
        EXPECT_EQ(form->txtMain->x(), c.viewType == viewText ? 0 : away) << c.viewType;
        EXPECT_EQ(form->fraExternal->x(), c.viewType == viewExternal ? 0 : away) << c.viewType;
    }
    EXPECT_EQ(form->mnuViewOverlay->text(), QStringLiteral("Forms &Overlay\tO"));
    EXPECT_EQ(form->Tool(toolOverlay)->toolTip(), QStringLiteral("Forms Overlay - O"));

    // Another kind of document renames the overlay command; an unknown code changes only that.
    LoadDocument(4);
    form->ViewStuffEnable(0);
    EXPECT_EQ(form->mnuViewOverlay->text(), QStringLiteral("Full &Text Data\tT"));
    EXPECT_EQ(form->Tool(toolOverlay)->toolTip(), QStringLiteral("Full Text Data - T"));
    EXPECT_EQ(form->fraExternal->x(), 0) << "the surfaces stay as the last page left them";
}

TEST_F(Panels, CommandsNotYetThereStayDisabled)
{
    // A fresh window without any handler of the document view, the search or the output: an
    // administrator with every right still finds nothing that pretends to work.
    Build();
    LoadDocument();
    form->ShowPnlImage();
    form->ViewStuffEnable(viewImageWithText);
    for (const QString& name : {QStringLiteral("mnuViewPrintPage"), QStringLiteral("mnuViewScaleHeight"),
                                QStringLiteral("mnuViewAddAnnote"), QStringLiteral("mnuViewDocVal_0"), QStringLiteral("mnuAdminLoadDG"),
                                QStringLiteral("mnuOptionsMigrate")})
        EXPECT_FALSE(form->MenuEntry(name)->isEnabled()) << name.toStdString();
    EXPECT_EQ(EnabledDocumentTools(), 0);
    form->EnableRightsButtons();
    // The buttons' own state: their panels are put away (disabled) meanwhile.
    const auto enabled = [](QPushButton* b) { return b->isEnabledTo(b->parentWidget()); };
    for (QPushButton* b : {form->btnDeleteDocs, form->btnDocSec, form->btnSearch, form->btnDisplay, form->btnGlobalSearch[0]})
        EXPECT_FALSE(enabled(b)) << b->objectName().toStdString();
    // The window's own commands and the frame's dialogs are there.
    for (QAction* item : {form->mnuViewExit, form->mnuViewLogOff, form->mnuOptionsToolbar, form->mnuOptionsSysSet, form->mnuAdminRepair,
                          form->mnuHelpAbout})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();

    // Once a subsystem installs its command, its controls follow their rules.
    Record({C::btnDeleteDocs, C::btnDocSec, C::btnSearch});
    EXPECT_TRUE(enabled(form->btnSearch));
    EXPECT_FALSE(enabled(form->btnDeleteDocs)) << "the rights buttons wait for the rights";
    form->EnableRightsButtons();
    EXPECT_TRUE(enabled(form->btnDeleteDocs));
    EXPECT_TRUE(enabled(form->btnDocSec));
}

TEST_F(Panels, RightsButtonsFollowTheRights)
{
    Record({C::btnDeleteDocs, C::btnAttachDoc, C::btnBatchPrint, C::btnMigrate, C::btnDocSec});
    LogIn(QStringLiteral("CLERK"), 5, false);
    CurrentRights.gRights = QStringLiteral("01000000001");
    form->EnableRightsButtons();
    form->ShowPnlResults();
    EXPECT_TRUE(form->btnDeleteDocs->isEnabled());
    EXPECT_FALSE(form->btnAttachDoc->isEnabled());
    EXPECT_FALSE(form->btnBatchPrint->isEnabled());
    EXPECT_TRUE(form->btnMigrate->isEnabled());
    EXPECT_FALSE(form->btnDocSec->isEnabled());
    form->btnDeleteDocs->click();
    EXPECT_EQ(Count(C::btnDeleteDocs), 1);
}

} // namespace
