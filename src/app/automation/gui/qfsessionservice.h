// The automation class served on the session bus: name Quillfile.QFSession, object /QFSession,
// interface Quillfile.QFSession; calls that must wait are answered later, in the order they came.
#pragma once
#include "app/automation/callqueue.h"
#include "app/automation/gui/qfsession.h"
#include <QDBusContext>
#include <QObject>

namespace qf {

class MainWindowHost;

inline const QString kAutomationServiceName = QStringLiteral("Quillfile.QFSession");
inline const QString kAutomationObjectPath = QStringLiteral("/QFSession");

class QFSessionService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "Quillfile.QFSession")
public:
    explicit QFSessionService(MainWindowHost* window, QObject* parent = nullptr);

    // Offers the object on the session bus and takes the bus name; false when there is no
    // session bus or the name is held by another program.
    bool Register();

public Q_SLOTS:
    // The interface's methods. A call arriving while a modal window, a popup or a long
    // operation is up, or while earlier calls are still served or waiting, is answered once its
    // turn has come.
    Q_SCRIPTABLE int Login(const QString& UserName, const QString& Password);
    Q_SCRIPTABLE void SearchProject(const QString& SearchCriteria, const QString& ProjectName, int SortField);
    Q_SCRIPTABLE void DisplayResults();
    Q_SCRIPTABLE void DisplayDocument(int ResultsPos);

private:
    // Serves the call now or holds it; `answersValue` tells whether its reply carries the result.
    int Dispatch(bool answersValue, std::function<int()> method);

    QFSession session_;
    automation::CallQueue queue_;
};

} // namespace qf
