// The "Auto-Load Service" window of the unattended pass: its first showing runs the pass over the
// watched folders, each due folder loaded through the progress window, and then hides it.
#pragma once
#include "core/gui/programdialog.h"
#include "load/autoload.h"

class QLabel;
class QShowEvent;

namespace qf {

class frmAutoRun : public ProgramDialog, public AutoRunView {
    Q_OBJECT
public:
    explicit frmAutoRun(QWidget* parent = nullptr);

    QLabel* lblTitle = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblAutoPath = nullptr;

    void SetStatus(const QString& text) override;
    void SetAutoPath(const QString& text) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RunPass();
    bool activated_ = false;
};

// Loads the data groups of `ControlFile`'s folder through the progress window, unattended and by
// each project's own append setting, and returns the run's AutoRunResultCode.
qint16 RunAutoLoad(frmAutoRun& window, const QString& ControlFile);

// Shows frmAutoRun modally over `owner`: one pass, asking nobody (the loaders' boxes become
// error-log lines), after which the window is gone.
void ShowAutoRun(QWidget* owner);

} // namespace qf
