// Log-off: the project closed and the closing steps run with the window kept open, the login
// dialog shown with the previous user still current, and the window rebuilt for the next user;
// a cancelled login ends the program.
#include "app/gui/frmLogin.h"
#include "app/gui/requested_exit.h"
#include "app/main/gui/main_window_fixture.h"
#include "core/fieldtype.h"
#include "support/window_checks.h"
#include <QFile>
#include <QMenu>

namespace {

using namespace qf;
using C = MainCommand;

// Logs off from an open project and follows the window through the modal login to its two
// outcomes, a new user or the end of the program. Answer has to be armed before the log-off is
// triggered, because the trigger does not return until the dialog has been dealt with. The armed
// callback copies the window's state into `during` first and then answers, so the tests can check
// the middle of the log-off after it is over. The recorded UnloadGlobalSearch command serves as a
// counter for the closing steps.
class LogOff : public qftest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        qffixture::AddProjectRow(2, QStringLiteral("CLAIMS"), {{1, ftText}});
        qffixture::AddProjectRow(3, QStringLiteral("INVOICES"), {{1, ftNumber}});
        AddUser(5, QStringLiteral("CLERK"), QStringLiteral("PW"), 0);
        AddRights(5, QStringLiteral("INVOICES"), QStringLiteral("11000010001"));
        LogIn(QStringLiteral("ADMIN"), 1, true);
        Build();
        form->show();
        Record({C::UnloadGlobalSearch});
        // An open project, as the search would have left it.
        CurrentProject.gProjName = QStringLiteral("CLAIMS");
        CurrentProject.gProjID = 2;
        // Set by hand to match the open project, so that finding "Select a Project" after the
        // log-off is a real change.
        Ctl<QLabel>("lblProjName")->setText(QStringLiteral("CLAIMS"));
        form->ShowPnlSearch();
    }
    // The exit request outlives the window, so it is dropped here; otherwise a cancelled login
    // would still be seen by the next test.
    ~LogOff() override { qftest::ForgetRequestedExit(); }

    QStringList Outline() const
    {
        QStringList items;
        const QListWidget* outline = Ctl<QListWidget>("olnMain");
        for (int i = 0; i < outline->count(); ++i) items << outline->item(i)->text();
        return items;
    }
    // A missing or unreadable file gives an empty array, so a search for a section simply fails.
    QByteArray Ini() const
    {
        QFile ini(home.file(QStringLiteral("ZRB.INI")));
        return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
    }

    // What the window looked like while the login dialog was up.
    struct DuringLogin {
        QString user;
        // This default, like the -1 and false below, is a value the first test rejects, so a login
        // dialog that never appeared cannot pass unnoticed.
        bool timerActive = true;
        QString projName;
        int panel = -1;
        bool saved = false;
    } during;
    void Answer(const QString& name, const QString& password)
    {
        qftest::WhenModal<frmLogin>([this, name, password](frmLogin* d) {
            during = {CurrentUser.gUserName, Ctl<QTimer>("Timer")->isActive(), CurrentProject.gProjName, form->CurrentPanel(),
                      Ini().contains("[MAIN]")};
            // A null name, as QString() gives, means cancel.
            if (name.isNull()) {
                d->btnCancel->click();
                return;
            }
            d->txtName->setText(name);
            d->txtPassword->setText(password);
            d->btnOK->click();
        });
    }
};

TEST_F(LogOff, ASecondLoginAsAnOrdinaryUserRebuildsTheWindowForThem)
{
    ASSERT_TRUE(Ctl<QMenu>("mnuAdmin")->menuAction()->isVisible());
    EXPECT_EQ(Outline(), QStringList({" CLAIMS", " INVOICES"}));
    // Typed in lower case although the user is stored as CLERK with PW; the login is accepted, and
    // the current user afterwards has the stored spelling.
    Answer(QStringLiteral("clerk"), QStringLiteral("pw"));
    Ctl<QAction>("mnuViewLogOff")->trigger();

    EXPECT_EQ(during.user, QStringLiteral("ADMIN")) << "the user who logged off stays current until the next login";
    EXPECT_FALSE(during.timerActive) << "no idle tick during the login";
    EXPECT_TRUE(during.projName.isEmpty()) << "the project is closed first";
    EXPECT_EQ(during.panel, 0);
    EXPECT_TRUE(during.saved) << "the closing steps saved the placement before the login";
    EXPECT_EQ(Count(C::UnloadGlobalSearch), 1) << "the closing steps ran once";

    EXPECT_EQ(CurrentUser.gUserName, QStringLiteral("CLERK"));
    EXPECT_FALSE(Ctl<QMenu>("mnuAdmin")->menuAction()->isVisible()) << "the Administration menu is gone";
    EXPECT_EQ(Outline(), QStringList({" INVOICES"})) << "only the new user's projects";
    EXPECT_EQ(CurrentProject.gProjID, 0);
    EXPECT_EQ(Ctl<QLabel>("lblProjName")->text(), QStringLiteral("Select a Project"));
    EXPECT_EQ(form->CurrentPanel(), 0);
    EXPECT_TRUE(form->isVisible()) << "the window stays loaded";
    EXPECT_TRUE(Ctl<QTimer>("Timer")->isActive());
    EXPECT_EQ(form->IdleCount(), 0);
    EXPECT_FALSE(QApplication::overrideCursor());
    EXPECT_FALSE(qftest::ExitRequested());
}

TEST_F(LogOff, ACancelledLoginEndsTheProgramAfterTheClosingStepsRanAgain)
{
    Answer(QString(), QString());
    Ctl<QAction>("mnuViewLogOff")->trigger();
    EXPECT_EQ(during.user, QStringLiteral("ADMIN"));
    // One run belongs to the log-off itself and the second to the closing window, so the closing
    // steps have to bear being repeated.
    EXPECT_EQ(Count(C::UnloadGlobalSearch), 2) << "the closing steps ran for the log-off and again as the window closed";
    EXPECT_FALSE(form->isVisible()) << "the window is closed";
    EXPECT_TRUE(qftest::ExitRequested()) << "the program ends";
    EXPECT_TRUE(Ini().contains("[MAIN]"));
}

} // namespace
