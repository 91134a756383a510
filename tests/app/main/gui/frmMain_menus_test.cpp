// The main window's menus and its project panel: the captions, the document items switched together,
// the Administration menu by user, the outline, and opening a project with the search's part.
#include "app/main/gui/main_window_fixture.h"
#include "core/fieldtype.h"
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest/QTest>

namespace {

using namespace qf;
using C = MainCommand;

// Checks the menus and the project panel of a freshly built window against the user who is logged
// in. The user is set directly, and the window catches up when it is built, when its menus are set
// up again, or when the project panel is shown, so most tests log in first and then take one of
// those steps. Commands are recorded in place of the search's and the viewer's own work, which
// leaves the captions, the enabled states, the order of commands and the prompts to be compared.
// The later fixture adds two projects and a user with rights to one of them.
class Menus : public qftest::MainWindowTest {};

// Lists one level: a submenu appears as its own caption, and its entries need a separate call.
// Separators become "-", so their places are compared too, and the shortcut shown after the tab is
// part of the text.
QStringList Texts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* a : menu->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

TEST_F(Menus, TheBarAndTheViewMenuAsUsersSeeThem)
{
    LogIn(QStringLiteral("ADMIN"), 1, true);
    Build();
    QStringList bar;
    for (const QAction* a : form->menuBar()->actions()) bar << a->text();
    // The comparison is of the complete bar, so a popup menu added to it by mistake would show up
    // as a fifth caption.
    EXPECT_EQ(bar, QStringList({"&View", "&Options", "&Administration", "&Help"})) << "no popup menu on the bar";
    EXPECT_EQ(Texts(Ctl<QMenu>("mnuView")),
              QStringList({"&Document", "&Page", "-", "&Image", "&Text", "-", "Print &Current Page\tP", "Pri&nt Document\tCtrl+P",
                           "Print &Zoom Region\tZ", "&Export Document\tX", "E&mail Document\tE", "A&lter Document Indexes\tI",
                           "Delete C&urrent Document", "-", "Log  &Off", "E&xit"}));
    // A submenu is reached through the action that opens it, unlike the top-level and popup menus,
    // which are found by name as menus.
    EXPECT_EQ(Texts(Ctl<QAction>("mnuViewDoc")->menu()),
              QStringList({"&First Document\tCtrl+Home", "&Previous Document\tCtrl+Page Up", "&Next Document\tCtrl+Page Down",
                           "&Last Document\tCtrl+End"}));
    // The order here matters beyond the display: commands for these entries carry the position as
    // their index, for example 1 for Previous Page and 3 for Next Page.
    EXPECT_EQ(Texts(Ctl<QAction>("mnuViewPage")->menu()),
              QStringList(
                  {"&First Page\tHome", "&Previous Page\tPage Up", "&Find Page\tF", "&Next Page\tPage Down", "&Last Page\tEnd"}));
    EXPECT_EQ(Texts(Ctl<QAction>("mnuViewImage")->menu()),
              QStringList({"Scale to &Height\tH", "Scale to &Width\tW", "&Rotate\tR", "Reset &Image\tSpace", "-",
                           "&Show Annotations\tS", "&Add/Edit Annotations\tA"}));
    EXPECT_EQ(Texts(Ctl<QAction>("mnuViewRotate")->menu()), QStringList({"0", "90", "180", "270"}));
    EXPECT_EQ(
        Texts(Ctl<QAction>("mnuViewText")->menu()),
        QStringList({"Forms &Overlay\tO", "&Font Settings\tN", "&Search Text\tCtrl+F", "-", "S&how Textual Annotations\tA/S"}));
    EXPECT_EQ(Texts(Ctl<QMenu>("mnuAdmin")),
              QStringList({"&Load Data Group", "-", "Manage &Data Groups", "Manage &Projects", "Manage &System Security",
                           "Manage Do&cument Security", "-", "&Auto-Load Paths", "&Repair Databases"}));
    EXPECT_EQ(Texts(Ctl<QMenu>("mnuOptions")),
              QStringList({"&System Setting", "Change &Password", "&Migrate Information", "-", "&Toolbar", "Status &Bar"}));
    EXPECT_EQ(Texts(Ctl<QMenu>("mnuHelp")), QStringList({"&About Quillfile..."}));
    // The popup menus, opened where they are asked for.
    EXPECT_EQ(
        Texts(Ctl<QMenu>("mnuPUView")),
        QStringList({"Reset Image", "Scale to Height", "Scale to Width", "Rotate", "-", "Print Current Page", "Print Zoom Region",
                     "Image Information", "Email Document", "Delete Document", "-", "Document", "Page"}));
    EXPECT_EQ(Texts(Ctl<QMenu>("mnuPUAnnote")),
              QStringList({"Delete Selected Annotations", "Delete All Annotations", "-", "Annotation Attributes"}));
    EXPECT_EQ(Texts(Ctl<QMenu>("mnuPUHitlist")), QStringList({"Show &Index Fields", "&Full Text Pages"}));
    EXPECT_TRUE(Ctl<QAction>("mnuViewScaleHeight")->isChecked());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quillfile"));
    EXPECT_EQ(Ctl<QLabel>("lblProjName")->text(), QStringLiteral("Select a Project"));
}

TEST_F(Menus, ViewMenuEnableSwitchesTheDocumentItemsInTheirOrderAndNothingElse)
{
    // The View menu's document items, in the order the program switches them together.
    const QStringList documentItems = {
        "mnuViewText",     "mnuViewOverlay",    "mnuViewFont",        "mnuViewSearchText", "mnuViewImage",
        "mnuViewDoc",      "mnuViewPage",       "mnuViewScaleHeight", "mnuViewScaleWidth", "mnuViewRotate",
        "mnuViewReset",    "mnuViewShowAnnote", "mnuViewAddAnnote",   "mnuViewPrintPage",  "mnuViewPrintZoom",
        "mnuViewPrintDoc", "mnuViewExportDoc",  "mnuViewAlterIndex",  "mnuViewDeleteDoc",  "mnuViewEmail",
    };
    LogIn(QStringLiteral("ADMIN"), 1, true);
    Build();
    RecordDocumentCommands(); // so that no item waits for its command
    form->ShowPnlProj();      // every document item off

    QStringList switched;
    QObject watching; // goes before `switched` does
    // Watches every action under the window, so an item outside the list that was switched along
    // with it would appear as well. The signal is sent only on a real change, which is why all
    // document items must be off beforehand: one that was already on would be missing from the
    // first pass.
    for (QAction* entry : form->findChildren<QAction*>())
        QObject::connect(entry, &QAction::enabledChanged, &watching, [&switched, entry] { switched << entry->objectName(); });
    // On comes first and off second, so each pass starts from the opposite state and every listed
    // item has a change to report.
    for (bool on : {true, false}) {
        switched.clear();
        form->ViewMenuEnable(on);
        // Comparing the lists in full catches a missing item, an extra one, a changed order and an
        // item switched twice.
        EXPECT_EQ(switched, documentItems) << (on ? "on" : "off");
        for (const QString& name : documentItems) EXPECT_EQ(Ctl<QAction>(name)->isEnabled(), on) << name.toStdString();
        // Log Off, Exit and the menus beside View are not among them.
        for (const char* other : {"mnuViewLogOff", "mnuViewExit", "mnuOptionsToolbar", "mnuHelpAbout"})
            EXPECT_TRUE(Ctl<QAction>(other)->isEnabled()) << other;
    }
}

TEST_F(Menus, AdministrationMenuOnlyForAdministrators)
{
    struct Case {
        const char* name;
        qint32 id;
        bool admin;
    };
    // The last case, an empty name with ID 0, stands for nobody being logged in; the menu must be
    // hidden then too.
    const Case cases[] = {{"ADMIN", 1, true}, {"CLERK", 5, false}, {"", 0, false}};
    for (const Case& c : cases) {
        LogIn(QLatin1String(c.name), c.id, c.admin);
        Build();
        EXPECT_EQ(Ctl<QMenu>("mnuAdmin")->menuAction()->isVisible(), c.admin) << c.name;
    }
    // The menus follow a new user once they are set up again, as after a log-off.
    LogIn(QStringLiteral("ADMIN"), 1, true);
    // Changing the user does not touch the menus by itself. This call brings the Administration
    // menu back for ADMIN, and Form_Load below hides it again for CLERK.
    form->SetupMenus();
    EXPECT_TRUE(Ctl<QMenu>("mnuAdmin")->menuAction()->isVisible());
    LogIn(QStringLiteral("CLERK"), 5, false);
    form->Form_Load();
    EXPECT_FALSE(Ctl<QMenu>("mnuAdmin")->menuAction()->isVisible());
}

TEST_F(Menus, AdministrationCommandsAskForTheFlagThemselves)
{
    LogIn(QStringLiteral("ADMIN"), 1, true);
    Build();
    Record({C::mnuAdminLoadDG, C::mnuAdminManageProj});
    Ctl<QAction>("mnuAdminLoadDG")->trigger();
    // Shows that the command does run for an administrator, so the unchanged count further down
    // means a refusal and not a recorder that never worked.
    EXPECT_EQ(Count(C::mnuAdminLoadDG), 1);
    // The menu still shows the administrator's items, but the user is now an ordinary one.
    LogIn(QStringLiteral("CLERK"), 5, false);
    Ctl<QAction>("mnuAdminLoadDG")->trigger();
    // The second way in, without a menu item. Both ways must be refused, so the flag has to be
    // tested where the command is run and not just where the menu is shown.
    form->RunCommand(C::mnuAdminManageProj);
    EXPECT_EQ(Count(C::mnuAdminLoadDG), 1);
    EXPECT_EQ(Count(C::mnuAdminManageProj), 0);
}

TEST_F(Menus, ACheckMarkIsTheCommandsToSet)
{
    LogIn(QStringLiteral("ADMIN"), 1, true);
    Build();
    // The viewer's command reverses the check mark itself; the menu click must not do it first.
    QAction* item = Ctl<QAction>("mnuViewAddAnnote");
    Record({C::mnuViewAddAnnote}, [item](C, int) { item->setChecked(!item->isChecked()); });
    // No document is loaded in this test, so the item is enabled by hand; triggering a disabled
    // action does nothing.
    item->setEnabled(true);
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(Count(C::mnuViewAddAnnote), 2);
}

// Sets up the data but neither logs in nor builds the window, because the tests differ in who is
// logged in and when. CLERK has rights to INVOICES alone, whereas ADMIN sees both projects without
// a rights row.
class ProjectPanel : public qftest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        qffixture::AddProjectRow(2, QStringLiteral("CLAIMS"), {{1, ftText}, {2, ftDate}});
        qffixture::AddProjectRow(3, QStringLiteral("INVOICES"), {{1, ftNumber}});
        AddUser(5, QStringLiteral("CLERK"), QStringLiteral("PW"), 0);
        AddRights(5, QStringLiteral("INVOICES"), QStringLiteral("11000010001"));
    }
    QStringList Outline() const
    {
        QStringList items;
        const QListWidget* outline = Ctl<QListWidget>("olnMain");
        for (int i = 0; i < outline->count(); ++i) items << outline->item(i)->text();
        return items;
    }
    // Has to be called before a project is opened, so that the search's steps are noted in `ran`.
    // The button commands are registered alike, so recording does not account for the differences
    // in which buttons are enabled later.
    void RecordSearchPart()
    {
        Record({C::ResetSearchPaging, C::SetupSearchPanel, C::SetupGrid, C::LoadProjectViewSettings, C::SaveProjectViewSettings,
                C::btnDeleteDocs, C::btnAttachDoc, C::btnBatchPrint, C::btnMigrate, C::btnDocSec});
    }
};

TEST_F(ProjectPanel, TheOutlineListsTheUsersProjects)
{
    Build();
    EXPECT_TRUE(Outline().isEmpty()) << "nobody logged in";
    EXPECT_EQ(Ctl<QListWidget>("olnMain")->currentRow(), -1);

    LogIn(QStringLiteral("CLERK"), 5, false);
    // The outline is filled again when the panel is shown; logging in alone leaves the old list
    // standing.
    form->ShowPnlProj();
    EXPECT_EQ(Outline(), QStringList({" INVOICES"}));
    EXPECT_EQ(Ctl<QListWidget>("olnMain")->currentRow(), 0) << "the first item is selected";
    // The project's ID travels with the item as user data. Row 0 holds ID 3 here, so the row
    // number cannot be used to find the project.
    EXPECT_EQ(Ctl<QListWidget>("olnMain")->item(0)->data(Qt::UserRole).toInt(), 3);

    LogIn(QStringLiteral("ADMIN"), 1, true);
    form->ShowPnlProj();
    EXPECT_EQ(Outline(), QStringList({" CLAIMS", " INVOICES"}));
}

TEST_F(ProjectPanel, OpeningAProject)
{
    LogIn(QStringLiteral("CLERK"), 5, false);
    Build();
    RecordSearchPart();
    Ctl<QListWidget>("olnMain")->setCurrentRow(0);
    form->SetIdleCount(9);
    Ctl<QPushButton>("btnSearchProj")->click();
    EXPECT_EQ(form->IdleCount(), 0);
    EXPECT_EQ(CurrentProject.gProjName, QStringLiteral("INVOICES"));
    EXPECT_EQ(Ctl<QLabel>("lblProjName")->text(), QStringLiteral("INVOICES"));
    // Only the first 11 characters are compared, the length of the string given to CLERK in SetUp;
    // whatever may follow them is left out of the check.
    EXPECT_EQ(CurrentRights.gRights.left(11), QStringLiteral("11000010001"));
    EXPECT_EQ(form->CurrentPanel(), 1);
    const std::vector<std::pair<C, int>> expected = {
        {C::ResetSearchPaging, 0}, {C::SetupSearchPanel, 0}, {C::SetupGrid, 0}, {C::LoadProjectViewSettings, 0}};
    // The exact list also shows what did not run: SaveProjectViewSettings is recorded too, but
    // with no project open before this one there was no view to save.
    EXPECT_EQ(ran, expected) << "the search's part, in its order, before the criteria panel shows";
    form->ShowPnlResults();
    // Some buttons must be on and others off, so code that treated them all alike would fail
    // either here or below.
    EXPECT_TRUE(Ctl<QPushButton>("btnDeleteDocs")->isEnabled());
    EXPECT_TRUE(Ctl<QPushButton>("btnBatchPrint")->isEnabled());
    EXPECT_TRUE(Ctl<QPushButton>("btnMigrate")->isEnabled());
    EXPECT_FALSE(Ctl<QPushButton>("btnAttachDoc")->isEnabled());
    EXPECT_FALSE(Ctl<QPushButton>("btnDocSec")->isEnabled());
    EXPECT_FALSE(QApplication::overrideCursor()) << "the default pointer is back";
}

TEST_F(ProjectPanel, NoSelectionOrAVanishedProject)
{
    LogIn(QStringLiteral("ADMIN"), 1, true);
    Build();
    RecordSearchPart();
    Ctl<QListWidget>("olnMain")->setCurrentRow(-1);
    // The answer is lined up before the call, since the prompt is asked and answered inside it.
    prompts.answer(ui::vbOK);
    form->btnSearchProj_Click();
    ASSERT_EQ(prompts.recorded().size(), 1u);
    EXPECT_EQ(prompts.recorded()[0].text, QStringLiteral("Please select a Project to Search."));
    EXPECT_EQ(prompts.recorded()[0].style, ui::vbInformation);
    // The missing selection is noticed before any command runs, so not even the paging is reset,
    // unlike the vanished project further down.
    EXPECT_TRUE(ran.empty());

    // Double-click and Space with nothing selected do nothing at all.
    QTest::keyClick(Ctl<QListWidget>("olnMain"), Qt::Key_Space);
    // Still 1: the key press added no prompt, while the button's handler does ask when nothing is
    // selected.
    EXPECT_EQ(prompts.recorded().size(), 1u);

    // Another workstation purged the project after the outline was filled.
    Ctl<QListWidget>("olnMain")->setCurrentRow(0);
    // Row 0 is CLAIMS with ID 2. The outline is not refreshed, so the item can still be chosen and
    // its stored ID leads to a row that is gone.
    Exec(QStringLiteral("DELETE FROM PROJECTSETUP WHERE PROJID = 2"));
    prompts.answer(ui::vbOK);
    form->btnSearchProj_Click();
    EXPECT_EQ(prompts.messageTexts().last(), QStringLiteral("Unable to locate project information for Project ID 2."));
    EXPECT_EQ(form->CurrentPanel(), 0);
    EXPECT_EQ(Ctl<QLabel>("lblProjName")->text(), QStringLiteral("Select a Project"));
    EXPECT_EQ(Count(C::SetupSearchPanel), 0);
    // The single reset comes from the failed opening. Since SetupSearchPanel stays at 0, the
    // sequence stopped after its first step, with the panel and the label as they were.
    EXPECT_EQ(Count(C::ResetSearchPaging), 1) << "the paging is reset before the project is read";
}

TEST_F(ProjectPanel, SpaceAndDoubleClickOpenTheSelectedProject)
{
    LogIn(QStringLiteral("ADMIN"), 1, true);
    Build();
    RecordSearchPart();
    Ctl<QListWidget>("olnMain")->setCurrentRow(1);
    // Row 1 is INVOICES. Space on the list opens it just as the Search button would, through to
    // the criteria panel.
    QTest::keyClick(Ctl<QListWidget>("olnMain"), Qt::Key_Space);
    EXPECT_EQ(CurrentProject.gProjName, QStringLiteral("INVOICES"));
    EXPECT_EQ(form->CurrentPanel(), 1);

    form->ShowPnlProj();
    QListWidget* outline = Ctl<QListWidget>("olnMain");
    outline->setCurrentRow(0);
    // The signal is emitted directly, so this covers the connection to it and not the mouse
    // handling that normally leads there.
    emit outline->itemDoubleClicked(outline->item(0));
    EXPECT_EQ(CurrentProject.gProjName, QStringLiteral("CLAIMS"));
    EXPECT_EQ(Count(C::SetupGrid), 2);
    // Two openings but one save: the window began on the project panel with nothing open, and
    // INVOICES was open when the panel was shown again.
    EXPECT_EQ(Count(C::SaveProjectViewSettings), 1) << "showing the project panel saves the open project's view";
}

} // namespace
