// The automation class's methods on the main window: each checks in order, drives the window
// through the operations its buttons use, and shows any error in an OK box without an icon.
#include "app/automation/gui/qfsession.h"
#include "app/automation/sessionrules.h"
#include "app/login.h"
#include "app/main/gui/mainhost.h"
#include "core/helpers.h"
#include "core/project.h"
#include "core/session.h"
#include "platform/grid/gui/grid.h"
#include "platform/ui/prompts.h"
#include "search/gui/criteriapanel.h"
#include "search/gui/resultspanel.h"
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

namespace qf {
namespace {

using namespace automation;

// Runs a method's steps; the first error ends them and is shown, and the method returns normally.
template <typename F>
void Trapped(F&& steps)
{
    try {
        steps();
    } catch (const QfError& e) {
        ui::MsgBox(ErrorBoxText(e), ui::vbOKOnly);
    }
}

// The runtime's error for a control array element that was never made.
QfError MissingElement(int k) { return QfError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(k)); }

void Restore(QWidget& window)
{
    if (window.isMinimized()) window.showNormal();
}

} // namespace

QFSession::QFSession(MainWindowHost* window)
    : host_(window),
      window_(window ? window->Window() : nullptr)
{}

qint16 QFSession::Login(const QString& UserName, const QString& Password)
{
    if (!Host()) return LoginError;
    MainWindowHost& w = *Host();
    qint16 result = LoginError;
    Trapped([&] {
        const QString name = CleanName(UserName);
        const QString password = CleanName(Password);
        CurrentUser = {};
        CurrentRights = {};
        const LoginResult verified = VerifyLogin(name, password);
        // The Administration menu follows whoever is logged in now (nobody after a failure); its
        // commands ask for the administrator flag themselves as well.
        w.ShowAdminMenuForCurrentUser();
        if (const std::optional<QfError> failure = LoginFailure(verified, UserName)) throw *failure;
        w.ShowNoProject();
        result = LoginAccepted;
    });
    return result;
}

void QFSession::SearchProject(const QString& SearchCriteria, const QString& ProjectName, qint32 SortField)
{
    if (!Host()) return;
    MainWindowHost& w = *Host();
    Trapped([&] {
        RequireUser(CurrentUser.gUserName);
        const QString name = SearchProjectName(ProjectName);
        const qint32 projectId = GetProjectID(name);
        if (projectId == 0) throw SessionError(errBadProject, name);
        // The project must be one the outline offers this user.
        if (!w.OpenOutlineProject(projectId)) throw SessionError(errBadProject, name);

        // One piece per criteria box from the first; surplus pieces are ignored, the range
        // boxes never filled. A box the project leaves out (a field undefined before a defined
        // one) has no element, and reaching it ends the method.
        CriteriaPanel& criteria = w.Criteria();
        const QStringList pieces = CriteriaPieces(SearchCriteria);
        const int last = std::min(static_cast<int>(pieces.size()), static_cast<int>(criteria.txtIDFrom.size())) - 1;
        for (int k = 0; k <= last; ++k) {
            QLineEdit* box = criteria.txtIDFrom[static_cast<size_t>(k)];
            if (!box) throw MissingElement(k);
            box->setText(pieces[k]);
        }
        // No entry for that field: the sort field the project restored stays.
        for (int i = 0; i < criteria.cmbSortBy->count(); ++i) {
            const QVariant field = criteria.cmbSortBy->itemData(i);
            if (field.isValid() && field.toInt() == SortField) {
                criteria.cmbSortBy->setCurrentIndex(i);
                break;
            }
        }
        // The search's btnSearch handler checks the criteria, reads the first page and shows
        // the results (or leaves the focus in a refused box).
        w.RunCommand(MainCommand::btnSearch);
    });
}

void QFSession::DisplayResults()
{
    if (!Host()) return;
    MainWindowHost& w = *Host();
    Trapped([&] {
        RequireUser(CurrentUser.gUserName);
        RequireProject(CurrentProject.gProjName);
        w.ShowPanel(panelResults);
        Restore(*w.Window());
    });
}

void QFSession::DisplayDocument(qint32 ResultsPos)
{
    if (!Host()) return;
    MainWindowHost& w = *Host();
    Trapped([&] {
        RequireUser(CurrentUser.gUserName);
        RequireProject(CurrentProject.gProjName);
        grid::Grid* results = w.Results().grdSearch;
        RequireResultsPos(results->Rows(), ResultsPos);
        results->SetRow(ResultsPos);
        QWidget& window = *w.Window();
        window.show();
        Restore(window);
        window.raise();
        window.activateWindow();
        // Hook into the viewer: its btnDisplay handler loads the current row's document and shows
        // its first page (or says it cannot). Until the viewer is installed nothing is displayed.
        w.RunCommand(MainCommand::btnDisplay);
    });
}

} // namespace qf
