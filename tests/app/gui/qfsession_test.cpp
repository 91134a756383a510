// The automation class on the main window: Login logging out first and showing its failures,
// the Administration menu following the new user, the checks and steps of SearchProject,
// DisplayResults and DisplayDocument up to the search's and the viewer's commands, and a
// SearchProject searched by the search itself.
#include "app/automation/gui/qfsession.h"
#include "app/main/gui/main_window_fixture.h"
#include "core/fieldtype.h"
#include "platform/grid/gui/grid.h"
#include "search/gui/criteriapanel.h"
#include <QMenu>

namespace {

using namespace qf;
using namespace qf::ui;
using C = MainCommand;

class Automation : public qftest::MainWindowTest {
protected:
    std::unique_ptr<QFSession> session;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Projects, user and rights are added before Build creates the window, and the session
        // comes last because it is given the finished window.
        qffixture::AddProjectRow(2, QStringLiteral("CLAIMS"), {{1, ftText}, {2, ftText}, {3, ftDate}});
        qffixture::AddProjectRow(3, QStringLiteral("INVOICES"), {{1, ftNumber}});
        AddUser(5, QStringLiteral("CLERK"), QStringLiteral("PW"), 0);
        // CLERK gets rights to INVOICES only. Later tests rely on this: the project list then has
        // a single entry, and CLAIMS is refused although it exists.
        AddRights(5, QStringLiteral("INVOICES"), QStringLiteral("11000010001"));
        Build();
        session = std::make_unique<QFSession>(form.get());
    }

    // The search's part of opening a project, as the search will install it on the criteria
    // panel it is given: three criteria rows (the second missing when `gap`) and the sort list
    // of index fields 1 to 3.
    void InstallSearchPart(bool gap = false)
    {
        // Recorded commands can be counted afterwards, which is how the tests tell whether a
        // search or a display was requested.
        Record({C::ResetSearchPaging, C::SetupGrid, C::LoadProjectViewSettings, C::btnSearch, C::btnDisplay});
        // The handler runs later, when a project is opened, so gap is captured by value. Each run
        // builds the rows anew. The frame owns the boxes as their parent; the vectors only point
        // to them.
        form->SetCommandHandler(C::SetupSearchPanel, [this, gap](int) {
            CriteriaPanel& criteria = form->Criteria();
            criteria.txtIDFrom.clear();
            criteria.txtIDTo.clear();
            for (int k = 0; k < 3; ++k) {
                criteria.txtIDFrom.push_back(gap && k == 1 ? nullptr : new QLineEdit(criteria.fraIDMove[1]));
                criteria.txtIDTo.push_back(new QLineEdit(criteria.fraIDMove[1]));
            }
            criteria.cmbSortBy->clear();
            // The field number is stored as item data, and the tests read the chosen sort field
            // from there, not from the F1 to F3 texts.
            for (int field = 1; field <= 3; ++field) criteria.cmbSortBy->addItem(QStringLiteral("F%1").arg(field), field);
            criteria.cmbSortBy->setCurrentIndex(0); // the project's saved sort field
        });
    }

    QStringList Boxes(const std::vector<QLineEdit*>& boxes) const
    {
        QStringList texts;
        for (QLineEdit* b : boxes) texts << (b ? b->text() : QStringLiteral("<none>"));
        return texts;
    }

    // The one box shown for an error, which must be an OK box without an icon.
    QString OnlyBox()
    {
        const auto& shown = prompts.recorded();
        // Any other number of boxes comes back as a text such as "2 boxes", so the caller's
        // comparison fails and shows the count.
        if (shown.size() != 1) return QStringLiteral("%1 boxes").arg(shown.size());
        EXPECT_EQ(shown[0].style, vbOKOnly);
        // The text is copied before the reset clears the record. The reset lets the next case in a
        // loop start again from zero boxes.
        const QString text = shown[0].text;
        prompts.reset();
        return text;
    }
};

TEST_F(Automation, LoginLogsOutFirstAndShowsWhyItFailed)
{
    struct Case {
        const char* name;
        const char* password;
        qint16 result;
        const char* box; // nullptr: no box
        const char* user;
        bool admin;
    };
    // "Clerk!" with "p.w" logs in as CLERK, whose password is PW, so letter case and this
    // punctuation make no difference. The message for an unknown user repeats the name exactly as
    // it was passed.
    const Case cases[] = {
        {"admin", "secret", 0, nullptr, "ADMIN", true},
        {"Clerk!", "p.w", 0, nullptr, "CLERK", false},
        {"clerk", "wrong", -3, "Error: 13004 - Invalid Password.", "", false},
        {"mr. nobody", "x", -3, "Error: 13003 - User mr. nobody could not be located.", "", false},
    };
    for (const Case& c : cases) {
        LogIn(QStringLiteral("ADMIN"), 1, true); // someone was logged in before every call
        // The rights start out filled, so finding them empty afterwards proves that Login cleared
        // them, whether it succeeded or failed.
        CurrentRights = {QStringLiteral("1111"), QStringLiteral("-4-")};
        if (c.box) prompts.answer(vbOK);
        EXPECT_EQ(session->Login(QLatin1String(c.name), QLatin1String(c.password)), c.result) << c.name;
        EXPECT_EQ(c.box ? OnlyBox() : QString(), c.box ? QLatin1String(c.box) : QString()) << c.name;
        EXPECT_EQ(CurrentUser.gUserName, QLatin1String(c.user)) << c.name;
        EXPECT_TRUE(CurrentRights.gRights.isEmpty() && CurrentRights.gSecLevels.isEmpty()) << c.name;
        // The menus follow whoever is logged in now, nobody after a failure.
        EXPECT_EQ(Ctl<QMenu>("mnuAdmin")->menuAction()->isVisible(), c.admin) << c.name;
    }
}

TEST_F(Automation, OnceTheWindowHasClosedNothingIsDone)
{
    LogIn(QStringLiteral("ADMIN"), 1, true);
    form.reset(); // the window deletes itself when it closes
    // The session outlives the window and must notice that it has gone. Login then returns -3, the
    // same result as for a wrong password, but without a message box.
    EXPECT_EQ(session->Host(), nullptr);
    EXPECT_EQ(session->Login(QStringLiteral("clerk"), QStringLiteral("pw")), -3);
    session->SearchProject(QStringLiteral("X"), QStringLiteral("INVOICES"), 1);
    session->DisplayResults();
    session->DisplayDocument(1);
    EXPECT_EQ(CurrentUser.gUserName, QStringLiteral("ADMIN")) << "nobody was logged out";
    EXPECT_TRUE(prompts.recorded().empty());
}

TEST_F(Automation, ASuccessfulLoginClosesTheProjectAndShowsTheNewUsersProjects)
{
    // Everything a log-off has to undo is set first: project, document, title, project label and
    // panel. Without that, the checks after Login would pass on a window that had never been used.
    LogIn(QStringLiteral("ADMIN"), 1, true);
    CurrentProject.gProjName = QStringLiteral("CLAIMS");
    CurrentProject.gProjID = 2;
    LoadDocument();
    form->setWindowTitle(QStringLiteral("Quillfile - CLAIMS"));
    Ctl<QLabel>("lblProjName")->setText(QStringLiteral("CLAIMS"));
    form->ShowPnlSearch();
    form->showMinimized();

    EXPECT_EQ(session->Login(QStringLiteral("clerk"), QStringLiteral("pw")), 0);
    EXPECT_TRUE(CurrentProject.gProjName.isEmpty());
    EXPECT_EQ(CurrentProject.gProjID, 0) << "the project is closed as log-off closes it";
    EXPECT_EQ(CurrentDocument.gDocID, 0);
    EXPECT_EQ(Ctl<QLabel>("lblProjName")->text(), QStringLiteral("Select a Project"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quillfile"));
    EXPECT_EQ(form->CurrentPanel(), 0);
    // ADMIN's list is replaced by CLERK's, which holds only INVOICES. The item text starts with a
    // space.
    ASSERT_EQ(Ctl<QListWidget>("olnMain")->count(), 1);
    EXPECT_EQ(Ctl<QListWidget>("olnMain")->item(0)->text(), QStringLiteral(" INVOICES"));
    EXPECT_TRUE(form->isMinimized()) << "Login neither shows nor restores the window";
}

TEST_F(Automation, NothingWithoutAUserOrAProject)
{
    struct Case {
        const char* what;
        bool loggedIn;
        std::function<void()> call;
        const char* box;
    };
    // The user is checked before the project: with nobody logged in even the display calls report
    // 13000, and 13007 appears only once a user is there.
    const Case cases[] = {
        {"SearchProject", false, [&] { session->SearchProject(QString(), QStringLiteral("INVOICES"), 1); },
         "Error: 13000 - No User is currently logged into the system."},
        {"DisplayResults", false, [&] { session->DisplayResults(); },
         "Error: 13000 - No User is currently logged into the system."},
        {"DisplayDocument", false, [&] { session->DisplayDocument(1); },
         "Error: 13000 - No User is currently logged into the system."},
        {"DisplayResults", true, [&] { session->DisplayResults(); }, "Error: 13007 - No Project has been searched."},
        {"DisplayDocument", true, [&] { session->DisplayDocument(1); }, "Error: 13007 - No Project has been searched."},
    };
    // Panel 1 serves as a marker, since a DisplayResults that carried on past its failed check
    // would switch to panel 2.
    form->ShowPnlSearch();
    for (const Case& c : cases) {
        if (c.loggedIn)
            LogIn(QStringLiteral("CLERK"), 5, false);
        else
            CurrentUser = {};
        prompts.answer(vbOK);
        c.call();
        EXPECT_EQ(OnlyBox(), QLatin1String(c.box)) << c.what;
        EXPECT_EQ(form->CurrentPanel(), 1) << c.what << ": nothing after the failed check is done";
    }
}

TEST_F(Automation, SearchProjectOpensTheProjectFillsTheCriteriaAndSearches)
{
    LogIn(QStringLiteral("ADMIN"), 1, true);
    InstallSearchPart();
    form->ShowPnlProj();

    // The criteria are split at tabs, and an empty piece keeps its place: SMITH goes to box 0,
    // nothing to box 1, the date to box 2, and the fourth piece has no box. The project name is
    // found despite its spaces and lower case.
    session->SearchProject(QStringLiteral("SMITH\t\t01/02/2003\tSURPLUS"), QStringLiteral(" claims "), 3);
    EXPECT_EQ(CurrentProject.gProjName, QStringLiteral("CLAIMS"));
    EXPECT_EQ(Boxes(form->Criteria().txtIDFrom), QStringList({"SMITH", "", "01/02/2003"})) << "surplus pieces ignored";
    EXPECT_EQ(Boxes(form->Criteria().txtIDTo), QStringList({"", "", ""})) << "the range boxes are never filled";
    EXPECT_EQ(Ctl<QComboBox>("cmbSortBy")->currentData().toInt(), 3);
    EXPECT_EQ(Count(C::btnSearch), 1) << "the search runs last";

    // Fewer pieces leave the other boxes empty; a sort field without an entry keeps the saved one.
    session->SearchProject(QStringLiteral("JONES"), QStringLiteral("CLAIMS"), 9);
    EXPECT_EQ(Boxes(form->Criteria().txtIDFrom), QStringList({"JONES", "", ""}));
    // Back to 1 from the 3 chosen before, because opening the project ran the panel set-up again,
    // and 9 matches no entry.
    EXPECT_EQ(Ctl<QComboBox>("cmbSortBy")->currentData().toInt(), 1);
    EXPECT_EQ(Count(C::btnSearch), 2);
    EXPECT_TRUE(prompts.recorded().empty());
}

TEST_F(Automation, SearchProjectRefusesProjectsTheUserCannotOpen)
{
    LogIn(QStringLiteral("CLERK"), 5, false);
    InstallSearchPart();
    form->ShowPnlProj();
    // An empty name is reported as <BLANK>, and other names appear in upper case. A project
    // without rights gets the same message as one that does not exist.
    const std::pair<const char*, const char*> cases[] = {
        {"", "Error: 13006 - Invalid Project Name: <BLANK>"},
        {"nowhere", "Error: 13006 - Invalid Project Name: NOWHERE"},
        {"claims", "Error: 13006 - Invalid Project Name: CLAIMS"}, // exists, but not in this user's outline
    };
    for (const auto& [name, box] : cases) {
        prompts.answer(vbOK);
        session->SearchProject(QStringLiteral("X"), QLatin1String(name), 1);
        EXPECT_EQ(OnlyBox(), QLatin1String(box)) << name;
    }
    EXPECT_TRUE(CurrentProject.gProjName.isEmpty());
    // The name is checked before anything is opened, so neither the panel set-up nor a search is
    // reached.
    EXPECT_EQ(Count(C::SetupSearchPanel) + Count(C::btnSearch), 0);
}

TEST_F(Automation, AMissingCriteriaBoxEndsSearchProjectThere)
{
    LogIn(QStringLiteral("ADMIN"), 1, true);
    InstallSearchPart(true);
    form->ShowPnlProj();
    prompts.answer(vbOK);
    session->SearchProject(QStringLiteral("A\tB\tC"), QStringLiteral("CLAIMS"), 3);
    EXPECT_EQ(OnlyBox(), QStringLiteral("Error: 340 - Control array element '1' doesn't exist"));
    // Boxes are filled in order: A is already in place when the gap at index 1 raises the error,
    // and C never reaches the third box.
    EXPECT_EQ(Boxes(form->Criteria().txtIDFrom), QStringList({"A", "<none>", ""}));
    EXPECT_EQ(Ctl<QComboBox>("cmbSortBy")->currentData().toInt(), 1) << "the sort field is not set";
    EXPECT_EQ(Count(C::btnSearch), 0) << "no search runs";
}

TEST_F(Automation, DisplayResultsAndDisplayDocumentShowTheWindow)
{
    LogIn(QStringLiteral("ADMIN"), 1, true);
    InstallSearchPart();
    // Setting the project name directly is enough to pass the check for a searched project, so no
    // search is needed here.
    CurrentProject.gProjName = QStringLiteral("CLAIMS");
    form->show();
    form->showMinimized();

    session->DisplayResults();
    EXPECT_EQ(form->CurrentPanel(), 2);
    EXPECT_FALSE(form->isMinimized()) << "restored";

    // No result rows below the header, then positions around a grid of three rows (the first,
    // hidden, column holding the INDEXID, as the search sets the grid up).
    Ctl<grid::Grid>("grdSearch")->SetCols(2);
    struct Case {
        int resultRows;
        qint32 pos;
        const char* box;
    };
    const Case cases[] = {
        {0, 1, "Error: 13001 - No Documents are Available for Display."},
        {3, 0, "Error: 13002 - Invalid Results Position"},
        {3, -1, "Error: 13002 - Invalid Results Position"},
        {3, 4, "Error: 13002 - Invalid Results Position"},
    };
    for (const Case& c : cases) {
        // One row more than the results, for the header: 3 results make 4 rows, so positions 1 to
        // 3 are valid and 4 is refused. With 0 results the row check comes first, so position 1
        // gives 13001 and not 13002.
        Ctl<grid::Grid>("grdSearch")->SetRows(c.resultRows + 1);
        prompts.answer(vbOK);
        session->DisplayDocument(c.pos);
        EXPECT_EQ(OnlyBox(), QLatin1String(c.box)) << c.resultRows << " rows, row " << c.pos;
    }
    EXPECT_EQ(Count(C::btnDisplay), 0);

    form->showMinimized();
    // The grid still has the four rows of the last case, so 3 is the highest valid position.
    session->DisplayDocument(3);
    EXPECT_EQ(Ctl<grid::Grid>("grdSearch")->Row(), 3);
    EXPECT_FALSE(form->isMinimized());
    EXPECT_EQ(Count(C::btnDisplay), 1) << "the viewer displays the row's document";
    EXPECT_TRUE(prompts.recorded().empty());
}

TEST_F(Automation, SearchProjectAndDisplayResultsWorkThroughTheSearch)
{
    LogIn(QStringLiteral("ADMIN"), 1, true);
    // InstallSearchPart is not called in this test, so opening this project uses the search's own
    // panel set-up and commands.
    qffixture::ProjectDefinition orders{4, QStringLiteral("ORDERS"), false, {}};
    orders.fields[1] = qffixture::FieldDefinition{ftText, QStringLiteral("CUSTOMER")};
    orders.fields[2] = qffixture::FieldDefinition{ftNumber, QStringLiteral("AMOUNT")};
    ASSERT_TRUE(qffixture::CreateProject(orders));
    qffixture::DocumentRow smith, jones, smithers;
    smith.indexId = 1;
    // The amounts fall (30, 20, 10) as the ids rise, so sorting by AMOUNT gives an order that
    // differs from the order of entry.
    smith.values = {{1, jet::Value::text(QStringLiteral("SMITH"))}, {2, jet::Value::integer(30)}};
    jones.indexId = 2;
    jones.values = {{1, jet::Value::text(QStringLiteral("JONES"))}, {2, jet::Value::integer(20)}};
    smithers.indexId = 3;
    smithers.values = {{1, jet::Value::text(QStringLiteral("SMITHERS"))}, {2, jet::Value::integer(10)}};
    qffixture::AddDocuments(orders, {smith, jones, smithers});
    form->ShowPnlProj();

    // The criteria boxes filled, sorted by field 2, and the search run: its results in view.
    session->SearchProject(QStringLiteral("SMITH*\t"), QStringLiteral("orders"), 2);
    EXPECT_EQ(form->CurrentPanel(), 2);
    grid::Grid* results = Ctl<grid::Grid>("grdSearch");
    // A header and two hits. SMITHERS with 10 comes before SMITH with 30, and the text is read
    // from column 1 because column 0 holds the id.
    ASSERT_EQ(results->Rows(), 3);
    EXPECT_EQ(results->TextMatrix(1, 1), QStringLiteral("SMITHERS")) << "sorted by AMOUNT";
    EXPECT_EQ(results->TextMatrix(2, 1), QStringLiteral("SMITH"));
    EXPECT_EQ(Ctl<QLabel>("lblHitCount")->text(), QStringLiteral("Documents 1 to 2"));

    // DisplayResults brings the results back from wherever the window is.
    form->ShowPnlSearch();
    form->showMinimized();
    session->DisplayResults();
    EXPECT_EQ(form->CurrentPanel(), 2);
    EXPECT_FALSE(form->isMinimized());
    EXPECT_EQ(results->Rows(), 3);

    // A criterion the search refuses shows its message and leaves the criteria panel in view.
    prompts.answer(vbOK);
    // The leading tab leaves CUSTOMER empty and puts "many" into AMOUNT, a number field, so the
    // search stops before the results panel is shown.
    session->SearchProject(QStringLiteral("\tmany"), QStringLiteral("ORDERS"), 1);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Invalid Number Value."});
    EXPECT_EQ(form->CurrentPanel(), 1);
}

} // namespace
