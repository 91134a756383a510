// The main window as the automation service drives it: the command host, the search's two parts
// and the few operations of the frame that a remote caller's methods need.
#pragma once
#include "core/commandhost.h"
#include <QString>
#include <QtGlobal>

class QWidget;

namespace qf {

class CriteriaPanel;
class ResultsPanel;

// frmMain implements this; the automation knows the window only through it.
class MainWindowHost : public CommandHost {
public:
    // The window itself, to be shown, restored, raised, activated and titled; it deletes itself
    // when it closes, so a holder watches it (QPointer) rather than keeping this interface.
    virtual QWidget* Window() = 0;
    virtual CriteriaPanel& Criteria() = 0;
    virtual ResultsPanel& Results() = 0;

    // Selects the project in the outline by its PROJID and opens it as the Search button does;
    // false, with nothing selected and nothing opened, when the outline does not offer it.
    virtual bool OpenOutlineProject(qint32 projId) = 0;
    // No project open: the project and the document closed, the status bar's caption "Select a
    // Project", the document view emptied with the page and index labels, the window titled with
    // the product's name, and the projects panel shown.
    virtual void ShowNoProject() = 0;
    // The Administration menu shown to an administrator only, hidden from everybody else.
    virtual void ShowAdminMenuForCurrentUser() = 0;
    // True while one of the window's long operations lets events run (a print job, a load).
    virtual bool LongOperationActive() const = 0;
};

} // namespace qf
