// The progress window of one load: it runs its road once, posted when it is first shown, shows the
// steps in its labels and bar, keeps the stop request in btnCancel's Tag, and hides itself at the end.
#pragma once
#include "core/gui/programdialog.h"
#include "load/loaddispatch.h"
#include "load/loadrun.h"
#include <QElapsedTimer>
#include <exception>
#include <optional>

class QCloseEvent;
class QLabel;
class QProgressBar;
class QPushButton;
class QShowEvent;

namespace qf {

class frmProgress : public ProgramDialog, public LoadProgress {
    Q_OBJECT
public:
    explicit frmProgress(QWidget* parent = nullptr);

    // The run's state: the opener sets AppendOption (and AutoRunPath for the unattended road)
    // before showing the window, and reads AutoRunResult afterwards.
    LoadRun run{*this};
    // The interactive road's source, as the load dialog's controls show it.
    LoadRequest Request;
    // How the interactive road ended; none before it ran and for the unattended road.
    std::optional<LoadSourceEnd> SourceEnd;

    QLabel* lblOperation = nullptr;
    QLabel* lblStatus = nullptr;
    QProgressBar* gagProgress = nullptr;
    QPushButton* btnCancel = nullptr;

    // Shows the window modally, which runs the road; an exception that is no load error, which
    // the road could not let through the event loop, is thrown again here.
    void RunModal();

    void btnCancel_Click();

    // LoadProgress
    void SetOperation(const QString& text) override;
    void SetStatus(const QString& text) override;
    void SetProgressRange(double minimum, double maximum) override;
    void SetProgressValue(double value) override;
    double ProgressMaximum() const override { return maximum_; }
    void SetCancelEnabled(bool enabled) override;
    QString CancelTag() const override;
    void SetCancelTag(const QString& tag) override;
    void Refresh() override;
    void LetEventsRun() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override; // Esc presses Cancel

private:
    void RunRoad();
    void ShowBar();

    bool activated_ = false;
    bool newStep_ = false;  // the operation changed since the last repaint
    QElapsedTimer painted_; // since the last repaint
    double minimum_ = 0, maximum_ = 0, value_ = 0;
    std::exception_ptr escaped_;
};

} // namespace qf
