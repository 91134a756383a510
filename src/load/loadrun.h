// The state of one load run (LoadRun) and the progress it reports through: the progress window and
// the console implement LoadProgress; every loader and import reads and writes the run it is given.
#pragma once
#include <QSet>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace qf {

// AppendOptionCode: how each target project's documents are brought in.
enum AppendOptionCode : qint16 {
    appendByProject = 0, // each project's own append-only setting decides
    appendFullLoad = 1,  // a full load for every project
    appendOnly = 2,      // append only, for every project
};

// AutoRunResultCode, equal to the stored AutoLoadResult of a watched folder.
enum AutoRunResultCode : qint16 {
    autoRunNotRun = 0, // "N/A": only the auto-load list shows it
    autoRunSuccess = 1,
    autoRunFail = 2,
    autoRunCancelled = 3,
};

// What a run shows while it works: the progress window's operation and status labels, its bar and
// its Cancel button, whose tag holds the stop request ("" go on, anything else stop).
class LoadProgress {
public:
    virtual ~LoadProgress() = default;
    virtual void SetOperation(const QString& text) = 0;                // lblOperation
    virtual void SetStatus(const QString& text) = 0;                   // lblStatus
    virtual void SetProgressRange(double minimum, double maximum) = 0; // gagProgress
    virtual void SetProgressValue(double value) = 0;
    virtual double ProgressMaximum() const = 0;
    virtual void SetCancelEnabled(bool enabled) = 0; // btnCancel.Enabled
    virtual QString CancelTag() const = 0;           // btnCancel.Tag
    virtual void SetCancelTag(const QString& tag) = 0;
    // Repaints what changed at once: the thread is busy between the points where events run.
    virtual void Refresh() = 0;
    // Lets pending window events run, a press of Cancel among them.
    virtual void LetEventsRun() = 0;
};

// One load, from its start to its end: set by whoever starts it, read and written by the loaders.
struct LoadRun {
    explicit LoadRun(LoadProgress& shown)
        : progress(shown)
    {}

    qint16 AppendOption = appendByProject; // AppendOptionCode, set by the opener
    // Empty: interactive; else the control file, upper-cased. The unattended road runs inside an
    // UnattendedScope, so that the shared procedures the loaders call ask nothing either.
    QString AutoRunPath;
    qint16 AutoRunResult = autoRunFail; // AutoRunResultCode; the loaders set it in unattended runs
    LoadProgress& progress;
    // The old rows the current group load has deleted, as "PROJID|GROUP": each central project's
    // are deleted once, before the first of the group's projects that loads into it.
    QSet<QString> cleanedGroups;

    bool Unattended() const { return !AutoRunPath.isEmpty(); }
    bool StopAsked() const { return !progress.CancelTag().isEmpty(); }
};

// A finding of a loader itself: interactive, a message box of `style` (platform/ui MsgStyle);
// unattended, an error-log line with code -1001.
void ReportLoadFinding(const LoadRun& run, const QString& procedure, const QString& text, int style);

// A step of a loader run through RunStep: true unless the user chose Abort, which marks `failed`.
bool LoadStep(const QString& procedure, bool& failed, const std::function<void()>& body);

} // namespace qf
