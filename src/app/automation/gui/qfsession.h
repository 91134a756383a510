// The automation class's methods: log a user in, open and search a project, show the results and
// display one document, each in the program's one main window and through its own operations.
#pragma once
#include <QPointer>
#include <QString>
#include <QtGlobal>

namespace qf {

class frmMain;

// Holds no state of its own: it works on the running program's session and main window. Every
// error is shown on the program's screen in an OK box; the caller never receives one.
class QFSession {
public:
    explicit QFSession(frmMain* window);

    // 0 when the user is logged in, -3 otherwise; whoever was logged in is logged out first.
    qint16 Login(const QString& UserName, const QString& Password);
    // SearchCriteria holds one TAB-separated piece per criteria box; SortField is the index
    // field number to sort by (1 is the usual choice).
    void SearchProject(const QString& SearchCriteria, const QString& ProjectName, qint32 SortField);
    void DisplayResults();
    // ResultsPos counts result rows from 1.
    void DisplayDocument(qint32 ResultsPos);

private:
    QPointer<frmMain> window_;
};

} // namespace qf
