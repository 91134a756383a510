// The main window as the command host: a subsystem installing and running its commands through
// the host alone, and a failing command reported where it runs while the window goes on.
#include "app/main/gui/main_window_fixture.h"
#include "app/main/maintoolbar.h"
#include "core/commandhost.h"
#include "core/gui/formsupport.h"
#include "core/ini.h"
#include "core/session.h"
#include "core/version.h"
#include "platform/imaging/gui/imageview.h"
#include "viewer/gui/externalframe.h"
#include "viewer/gui/textview.h"
#include "viewer/viewmodes.h"
#include <QtTest/QTest>

namespace {

using namespace qf;
using namespace qf::ui;
using C = MainCommand;

// A subsystem's installation as it will look: it knows the host only, and its search handler
// moves on to the results.
void InstallSearch(CommandHost& host, std::vector<int>& searched)
{
    host.SetCommandHandler(C::btnSearch, [&host, &searched](int index) {
        searched.push_back(index);
        host.ShowPanel(panelResults);
    });
}

class Commands : public qftest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        LogIn(QStringLiteral("ADMIN"), 1, true);
        Build();
    }

    // The runs of the failing handlers, and how many more of them fail.
    int runs = 0;
    int failures = 1000;
    // A handler that fails with a disk error while `failures` lasts.
    CommandHost::CommandHandler Failing()
    {
        return [this](int) {
            ++runs;
            if (failures > 0) {
                --failures;
                throw QfError(71, QStringLiteral("Disk not ready"));
            }
        };
    }
};

TEST_F(Commands, ASubsystemWorksThroughTheHostAlone)
{
    CommandHost& host = *form;
    QPushButton* search = Ctl<QPushButton>("btnSearch");
    const auto usable = [search] { return search->isEnabledTo(search->parentWidget()); };
    std::vector<int> searched;
    // The window's own search taken away, as if it had not been installed.
    host.SetCommandHandler(C::btnSearch, {});
    EXPECT_FALSE(host.HasCommandHandler(C::btnSearch));
    EXPECT_FALSE(usable()) << "no search installed yet";

    InstallSearch(host, searched);
    EXPECT_TRUE(host.HasCommandHandler(C::btnSearch));
    EXPECT_TRUE(usable());
    host.ShowPanel(panelSearch);
    search->click();
    EXPECT_EQ(searched, std::vector<int>({0}));
    EXPECT_EQ(host.CurrentPanel(), panelResults) << "the handler moved on through the host";

    // An empty handler takes the command away again, and the button with it.
    host.SetCommandHandler(C::btnSearch, {});
    EXPECT_FALSE(host.HasCommandHandler(C::btnSearch));
    EXPECT_FALSE(usable());
    host.RunCommand(C::btnSearch);
    EXPECT_EQ(searched.size(), 1u);

    // Each panel asked for is the one in front afterwards; the document view once a document is loaded.
    LoadDocument();
    for (MainPanel panel : {panelDocument, panelProjects, panelResults, panelSearch, panelDocument}) {
        host.ShowPanel(panel);
        EXPECT_EQ(host.CurrentPanel(), panel);
    }
}

TEST_F(Commands, AFailingCommandIsReportedAndRetriedOrEnded)
{
    struct Case {
        const char* what;
        int failures;
        std::vector<MsgAnswer> answers;
        int runs;
    };
    const Case cases[] = {
        {"Abort ends it", 9, {vbAbort}, 1},
        {"Ignore ends it", 9, {vbIgnore}, 1},
        {"Retry runs it again until it works", 2, {vbRetry, vbRetry}, 3},
        {"Retry, then Abort", 9, {vbRetry, vbAbort}, 2},
    };
    QTimer* timer = Ctl<QTimer>("Timer");
    for (const Case& c : cases) {
        runs = 0;
        failures = c.failures;
        form->SetCommandHandler(C::mnuOptionsMigrate, Failing());
        for (MsgAnswer a : c.answers) prompts.answer(a);
        Ctl<QAction>("mnuOptionsMigrate")->trigger(); // through the menu item's signal
        EXPECT_EQ(runs, c.runs) << c.what;
        EXPECT_EQ(prompts.messageTexts(), QStringList(c.answers.size(), QStringLiteral("Error 71: Disk not ready"))) << c.what;
        for (const RecordedPrompt& box : prompts.recorded()) EXPECT_EQ(box.style, vbAbortRetryIgnore | vbExclamation) << c.what;
        EXPECT_TRUE(timer->isActive()) << c.what << ": the idle timer runs again after the command";
        prompts.reset();
    }

    // Every way of running a command reports the failure, and the window carries on afterwards.
    failures = 1000;
    for (C command : {C::btnClear, C::mnuViewPrintDoc, C::btnMoreDocs}) form->SetCommandHandler(command, Failing());
    CurrentProject.gProjName = QStringLiteral("CLAIMS");
    LoadDocument();
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"a command button",
         [&] {
             form->ShowPnlSearch();
             Ctl<QPushButton>("btnClear")->click();
         }},
        {"a tool",
         [&] {
             form->ShowPnlImage();
             form->Tool(toolPrintDoc)->trigger();
         }},
        {"RunCommand", [&] { form->RunCommand(C::btnMoreDocs); }},
    };
    for (const auto& [what, run] : ways) {
        const int before = runs;
        prompts.answer(vbAbort);
        run();
        EXPECT_EQ(runs, before + 1) << what;
        EXPECT_EQ(prompts.messageTexts(), QStringList({"Error 71: Disk not ready"})) << what;
        prompts.reset();
    }
    Record({C::btnSearch});
    form->ShowPnlSearch();
    Ctl<QPushButton>("btnSearch")->click();
    EXPECT_EQ(Count(C::btnSearch), 1) << "the next command runs as ever";
}

TEST_F(Commands, AnAdministrationWindowRunsTheFramesWay)
{
    CommandHost& host = *form;
    QTimer* timer = Ctl<QTimer>("Timer");
    QLabel* caption = Ctl<QLabel>("lblProjName");
    CurrentProject.gProjName = QStringLiteral("CLAIMS");
    CurrentProject.gProjID = 4;
    LoadDocument();
    form->ShowPnlImage();
    ASSERT_TRUE(timer->isActive());
    form->SetIdleCount(7);

    host.SetProjectCaption(QStringLiteral("CLAIMS"));
    EXPECT_EQ(caption->text(), QStringLiteral("CLAIMS"));

    bool shown = false;
    host.RunAdministrationDialog([&] {
        shown = true;
        EXPECT_EQ(form->IdleCount(), 0);
        EXPECT_FALSE(timer->isActive()) << "no tick acts while the window is open";
        EXPECT_TRUE(IsHourglass());
        // What the projects and document-security windows do first.
        host.CloseShownProject();
        EXPECT_EQ(CurrentProject.gProjName, QString());
        EXPECT_EQ(CurrentProject.gProjID, 0);
        EXPECT_EQ(CurrentDocument.gDocID, 0);
        EXPECT_EQ(caption->text(), QStringLiteral("Select a Project"));
        EXPECT_EQ(form->windowTitle(), ProductName());
        form->SetIdleCount(3);
        host.RestartIdleCount();
        EXPECT_EQ(form->IdleCount(), 0);
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(host.CurrentPanel(), panelProjects);
    EXPECT_TRUE(timer->isActive()) << "the idle timer runs again";
    EXPECT_FALSE(IsHourglass());

    // A timer that was stopped before stays stopped.
    timer->stop();
    host.RunAdministrationDialog([] {});
    EXPECT_FALSE(timer->isActive());
}

TEST_F(Commands, ClosingTheShownProjectEmptiesTheDocumentViewAndTheStatusLines)
{
    LoadDocument(10003);
    form->ShowPnlImage();
    form->SetPageLine(QStringLiteral("Page 2 of 5"));
    form->SetInfoLine(QStringLiteral("ACME  2001"));
    Ctl<TextView>("txtMain")->setPlainText(QStringLiteral("COLD page text"));
    auto* external = Ctl<ExternalFrame>("fraExternal");
    external->show();
    external->lblExtDoc->setText(QStringLiteral("/data/report.doc"));

    static_cast<CommandHost&>(*form).CloseShownProject();
    EXPECT_EQ(Ctl<QLabel>("lblPage")->text(), QString());
    EXPECT_EQ(Ctl<QLabel>("lblInfo")->text(), QString());
    EXPECT_EQ(Ctl<TextView>("txtMain")->toPlainText(), QString());
    EXPECT_TRUE(external->isHidden());
    EXPECT_EQ(external->lblExtDoc->text(), QString());
}

TEST_F(Commands, ThePrintPanelsCancelAsksBeforeItStopsTheJob)
{
    QPushButton* cancel = Ctl<QPushButton>("btnCancelPrint");
    cancel->setEnabled(true); // a print job runs
    struct Case {
        ui::MsgAnswer answer;
        const char* tag; // what the job reads between its pages: not empty stops it
    };
    const Case cases[] = {{ui::vbNo, ""}, {ui::vbYes, "1"}};
    for (const Case& c : cases) {
        SetTag(cancel, QString());
        form->SetIdleCount(4);
        prompts.reset();
        prompts.answer(c.answer);
        cancel->click();
        EXPECT_EQ(prompts.messageTexts(), QStringList({"Cancel Printing?"})) << c.tag;
        EXPECT_EQ(Tag(cancel), QLatin1String(c.tag));
        EXPECT_EQ(form->IdleCount(), 0) << c.tag;
    }
}

TEST_F(Commands, KeysAndTheClosingStepsPassAFailingCommandOverWithoutABox)
{
    RecordDocumentCommands();
    form->SetCommandHandler(C::mnuViewPageVal, Failing());
    LoadDocument();
    form->ShowPnlImage();
    form->ViewStuffEnable(viewImageWithText);
    QTest::keyClick(Ctl<imaging::ImageView>("imgMain"), Qt::Key_Home);
    EXPECT_EQ(runs, 1);
    QTest::keyClick(Ctl<imaging::ImageView>("imgMain"), Qt::Key_Space);
    EXPECT_EQ(Count(C::mnuViewReset), 1) << "the next key acts as ever";

    // A failing closing step keeps none of the others from running.
    form->SetCommandHandler(C::UnloadGlobalSearch, Failing());
    Record({C::EndMailSession});
    form->show();
    EXPECT_TRUE(form->close());
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Count(C::EndMailSession), 1);
    EXPECT_NE(ReadIni(QStringLiteral("MAIN"), QStringLiteral("WIDTH"), QString()), QString()) << "the placement was saved";
    EXPECT_TRUE(prompts.recorded().empty());
}

} // namespace
