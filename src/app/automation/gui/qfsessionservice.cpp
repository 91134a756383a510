// The automation service on the session bus: the object and name registered, each call served at
// once or held with a delayed reply until no modal window or long operation is in the way.
#include "app/automation/gui/qfsessionservice.h"
#include "app/main/gui/mainhost.h"
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>

namespace qf {

QFSessionService::QFSessionService(MainWindowHost* window, QObject* parent)
    : QObject(parent),
      session_(window),
      queue_([this] {
          const MainWindowHost* host = session_.Host();
          return QApplication::activeModalWidget() || QApplication::activePopupWidget() || (host && host->LongOperationActive());
      })
{}

bool QFSessionService::Register()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    // The object first, so that a caller that finds the name also finds the object.
    if (!bus.registerObject(kAutomationObjectPath, this, QDBusConnection::ExportScriptableSlots)) return false;
    return bus.registerService(kAutomationServiceName);
}

int QFSessionService::Dispatch(bool answersValue, std::function<int()> method)
{
    if (!calledFromDBus() || !queue_.MustWait()) {
        int result = 0;
        queue_.Serve([&] { result = method(); });
        return result;
    }
    // The caller waits for its answer, which goes out when the call has been served in turn.
    setDelayedReply(true);
    const QDBusMessage call = message();
    QDBusConnection bus = connection();
    queue_.Hold([answersValue, call, bus, method = std::move(method)]() mutable {
        const int result = method();
        bus.send(answersValue ? call.createReply(result) : call.createReply());
    });
    return 0;
}

int QFSessionService::Login(const QString& UserName, const QString& Password)
{
    return Dispatch(true, [this, UserName, Password] { return static_cast<int>(session_.Login(UserName, Password)); });
}

void QFSessionService::SearchProject(const QString& SearchCriteria, const QString& ProjectName, int SortField)
{
    Dispatch(false, [this, SearchCriteria, ProjectName, SortField] {
        session_.SearchProject(SearchCriteria, ProjectName, SortField);
        return 0;
    });
}

void QFSessionService::DisplayResults()
{
    Dispatch(false, [this] {
        session_.DisplayResults();
        return 0;
    });
}

void QFSessionService::DisplayDocument(int ResultsPos)
{
    Dispatch(false, [this, ResultsPos] {
        session_.DisplayDocument(ResultsPos);
        return 0;
    });
}

} // namespace qf
