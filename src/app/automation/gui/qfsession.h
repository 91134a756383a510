// The automation class's methods: log a user in, open and search a project, show the results and
// display one document, each in the program's one main window and through its own operations.
#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace qf {

class MainWindowHost;

// Holds no state of its own: it works on the running program's session and main window. Every
// error is shown on the program's screen in an OK box; the caller never receives one. Once the
// window has closed, the methods do nothing (Login answers -3).
class QFSession {
public:
    explicit QFSession(MainWindowHost* window);

    // The window the methods work on; null once it has closed.
    MainWindowHost* Host() const { return window_ ? host_ : nullptr; }

    // 0 when the user is logged in, -3 otherwise; whoever was logged in is logged out first.
    qint16 Login(const QString& UserName, const QString& Password);
    // SearchCriteria holds one TAB-separated piece per criteria box; SortField is the index
    // field number to sort by (1 is the usual choice).
    void SearchProject(const QString& SearchCriteria, const QString& ProjectName, qint32 SortField);
    void DisplayResults();
    // ResultsPos counts result rows from 1.
    void DisplayDocument(qint32 ResultsPos);

private:
    MainWindowHost* host_;
    QPointer<QWidget> window_; // the host's own window, which deletes itself when it closes
};

} // namespace qf
