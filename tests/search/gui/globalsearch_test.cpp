// The global search wizard in the main window: its pages walked with Next, the hit project opened
// and searched in the main window, the window kept between uses until it is unloaded.
#include "search/gui/frmGlobalSearch.h"
#include "search/gui/search_window.h"
#include "support/window_checks.h"
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>

namespace {

using namespace qf;
using namespace searchtest;

// Drives the global search wizard from the project panel through its three pages: choosing
// projects, entering criteria, and picking a hit project to open in the main window. Two small
// projects are set up so that a text can match in both, in one or in neither. Each use runs a
// callback inside the modal wizard, with answers to message boxes queued before the click that
// raises them. The wizard window outlives a use, so a later callback meets the state the previous
// one left, until the unload command discards it.
class GlobalSearch : public SearchWindowTest {
protected:
    // Both projects define NAME as field 1, while CITY exists in BILLS alone. SMITH occurs in
    // ARCHIVE under NAME but in BILLS only under CITY, so just a search across all fields hits
    // both projects.
    void SetUp() override
    {
        SearchWindowTest::SetUp();
        ProjectDefinition a{1, QStringLiteral("ARCHIVE"), false, {{1, FieldDefinition{ftText, QStringLiteral("NAME")}}}};
        ProjectDefinition b{
            2,
            QStringLiteral("BILLS"),
            false,
            {{1, FieldDefinition{ftText, QStringLiteral("NAME")}}, {2, FieldDefinition{ftText, QStringLiteral("CITY")}}}};
        ASSERT_TRUE(qffixture::CreateProject(a));
        ASSERT_TRUE(qffixture::CreateProject(b));
        qffixture::AddDocuments(a, {Doc(1, {{1, Text("JONES")}}), Doc(2, {{1, Text("SMITHERS")}})});
        qffixture::AddDocuments(b, {Doc(1, {{1, Text("BROWN")}, {2, Text("SMITHFIELD")}})});
        OpenAgain(1);
        form->ShowPnlProj();
    }

    // Runs the Global Search button with `act` on the wizard once it is up.
    void UseWizard(std::function<void(frmGlobalSearch*)> act)
    {
        // Registered before the click, which does not return while the modal wizard is up. A
        // wizard still visible after act is closed here, so act may stop on any page; one that has
        // hidden itself after opening a project is left alone.
        qftest::WhenModal<frmGlobalSearch>([act = std::move(act)](frmGlobalSearch* w) {
            act(w);
            if (w->isVisible()) w->btnClose->click();
        });
        Ctl<QPushButton>("btnGlobalSearch", 0)->click();
    }

    // A trailing asterisk marks a selected item, so one comparison covers both the texts and the
    // selection.
    static QStringList Entries(const QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text() + (list->item(i)->isSelected() ? "*" : "");
        return texts;
    }
    // A page counts as in view when it sits at x = 0 and is enabled. The result is -1 when no page
    // meets both conditions.
    static int PageInView(const frmGlobalSearch* w)
    {
        int shown = -1;
        for (int i = 0; i < 3; ++i)
            if (w->pnlGlobal[static_cast<size_t>(i)]->x() == 0 && w->pnlGlobal[static_cast<size_t>(i)]->isEnabled()) shown = i;
        return shown;
    }
};

TEST_F(GlobalSearch, TheHitProjectIsOpenedAndSearchedInTheMainWindow)
{
    frmGlobalSearch* first = nullptr;
    UseWizard([&](frmGlobalSearch* w) {
        first = w;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Global Search"));
        EXPECT_EQ(PageInView(w), 0);
        EXPECT_EQ(Entries(w->lstProj), QStringList({" ARCHIVE*", " BILLS*"})) << "every project of the outline, chosen";
        EXPECT_FALSE(w->btnBack->isEnabled());

        w->btnNext->click();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Global Search Criteria"));
        EXPECT_EQ(PageInView(w), 1);
        EXPECT_TRUE(w->optSearchType[0]->isChecked());
        EXPECT_TRUE(w->txtGlobal[0]->isEnabled());
        EXPECT_FALSE(w->txtGlobal[1]->isEnabled());
        ASSERT_EQ(w->cmbField->count(), 1) << "the one field both projects define alike";
        EXPECT_EQ(w->cmbField->itemText(0), QStringLiteral("NAME"));

        // Spaces and the asterisk are stripped and the rest is put in capitals, giving SMITH. The
        // confirmation is answered in advance because the same click on Next cleans the text,
        // asks, and searches.
        w->txtGlobal[0]->setText(QStringLiteral(" smith* "));
        prompts.answer(ui::vbYes);
        w->btnNext->click();
        EXPECT_EQ(w->txtGlobal[0]->text(), QStringLiteral("SMITH")) << "the cleaned text is written back";
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Global Search Results"));
        EXPECT_EQ(PageInView(w), 2);
        EXPECT_EQ(Entries(w->lstHitList), QStringList({"ARCHIVE*", "BILLS"})) << "by name, the first chosen";

        // Next on the results page opens the selected project, here ARCHIVE, and runs the search
        // in the main window. There the text appears as *SMITH*, which finds SMITHERS and leaves
        // out JONES.
        w->btnNext->click();
        EXPECT_FALSE(w->isVisible()) << "hidden once the project is searched";
    });
    EXPECT_EQ(
        prompts.messageTexts(),
        QStringList{"This search may take anywhere from a few seconds to several minutes.  Are you sure you wish to continue?"});
    EXPECT_EQ(CurrentProject.gProjName, QStringLiteral("ARCHIVE"));
    EXPECT_EQ(form->CurrentPanel(), panelResults);
    EXPECT_EQ(From(0)->text(), QStringLiteral("*SMITH*"));
    EXPECT_EQ(Ctl<QComboBox>("cmbSearchType")->currentText(), QStringLiteral("OR"));
    EXPECT_EQ(Column(1), QStringList{"SMITHERS"});
    EXPECT_FALSE(IsHourglass());
    // Drops the messages checked above before the wizard is used again.
    prompts.reset();

    // The next use finds the same window on the page where it was left; unloaded, it starts anew.
    UseWizard([&](frmGlobalSearch* w) {
        // The same pointer shows that the wizard was only hidden, and page 2 that it kept its
        // state. Going back a page also keeps the cleaned text.
        EXPECT_EQ(w, first);
        EXPECT_EQ(PageInView(w), 2);
        w->btnBack->click();
        EXPECT_EQ(PageInView(w), 1);
        EXPECT_EQ(w->txtGlobal[0]->text(), QStringLiteral("SMITH"));
    });
    form->RunCommand(C::UnloadGlobalSearch);
    UseWizard([&](frmGlobalSearch* w) {
        EXPECT_EQ(PageInView(w), 0);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Global Search"));
    });
}

TEST_F(GlobalSearch, ItsMessagesKeepThePage)
{
    UseWizard([&](frmGlobalSearch* w) {
        // Leaves ARCHIVE as the only selected project, one short of the two required, so Next
        // gives a message and stays on page 0.
        w->lstProj->item(1)->setSelected(false);
        prompts.answer(ui::vbOK);
        w->btnNext->click();
        EXPECT_EQ(PageInView(w), 0);
        w->lstProj->item(1)->setSelected(true);
        w->btnNext->click();

        // A specific field; a text of nothing but asterisks and apostrophes; a declined search;
        // a text that no project holds.
        w->optSearchType[1]->click();
        EXPECT_TRUE(w->cmbField->isEnabled() && w->txtGlobal[1]->isEnabled() && !w->txtGlobal[0]->isEnabled());
        // Nothing remains of this text once asterisks, apostrophes and spaces are removed, so it
        // is refused before the confirmation is asked.
        w->txtGlobal[1]->setText(QStringLiteral("'*' "));
        prompts.answer(ui::vbOK);
        w->btnNext->click();
        // BROWN does exist under NAME in BILLS, so a search run despite the answer No would find a
        // document and leave the criteria page.
        w->txtGlobal[1]->setText(QStringLiteral("BROWN"));
        prompts.answer(ui::vbNo);
        w->btnNext->click();
        w->txtGlobal[1]->setText(QStringLiteral("NOWHERE"));
        // Two boxes follow one click: the confirmation, then the message that nothing matched. The
        // wizard stays on page 1 with the focus in the box to correct.
        prompts.answer(ui::vbYes).answer(ui::vbOK);
        w->btnNext->click();
        EXPECT_EQ(PageInView(w), 1);
        EXPECT_EQ(w->focusWidget(), w->txtGlobal[1]);
    });
    EXPECT_EQ(
        prompts.messageTexts(),
        QStringList({"You must select at least two projects on which to perform a global search.",
                     "Please enter a valid search criteria.",
                     "This search may take anywhere from a few seconds to several minutes.  Are you sure you wish to continue?",
                     "This search may take anywhere from a few seconds to several minutes.  Are you sure you wish to continue?",
                     "There were no matching documents."}));
}

TEST_F(GlobalSearch, OneProjectInTheOutlineIsNotEnough)
{
    LogIn(QStringLiteral("CLERK"), qffixture::AddUser(QStringLiteral("CLERK"), QStringLiteral("PW")), false);
    // With rights to BILLS alone, the clerk has a single project to search, fewer than the wizard
    // needs.
    ASSERT_TRUE(qffixture::GrantRights(CurrentUser.gUserID, QStringLiteral("BILLS"), {1}));
    form->ShowPnlProj();
    prompts.answer(ui::vbOK);
    // Clicked directly and not through UseWizard, as the message comes instead of the wizard and
    // no callback would run.
    Ctl<QPushButton>("btnGlobalSearch", 0)->click();
    EXPECT_EQ(prompts.messageTexts(),
              QStringList{"Global searches must be performed on multiple projects.  Please gain "
                          "access to those projects first."});
    EXPECT_EQ(form->findChild<frmGlobalSearch*>(), nullptr) << "no window is made";
}

} // namespace
