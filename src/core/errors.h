// The shared way of handling errors: the Abort/Retry/Ignore box, the error log,
// the unattended mode in which boxes become log lines, and the step helper that applies the rule.
#pragma once
#include "platform/error.h"
#include <QDateTime>
#include <QString>
#include <functional>

namespace qf {

namespace jet {
class Value;
}

// ReportError's result.
enum ErrorChoice : short { ErrNone = 0, ErrAbort = 3, ErrRetry = 4, ErrIgnore = 5 };

constexpr long kCommonDialogCancel = 32755;
constexpr long kUnattendedCheckFailed = -1001;

// 0: returns ErrNone, shows nothing. 32755 (a cancelled common dialog): returns ErrAbort, shows
// nothing. Otherwise the "Error N: text" box with Abort, Retry and Ignore; unattended, the error is
// logged instead and the answer is ErrAbort.
ErrorChoice ReportError(long number, const QString& text);

// Appends one line to ERRORS.LOG in the program folder; never fails (a lost line is preferred to
// stopping an unattended load). `procedure` is not written into the line.
void LogError(const QString& procedure, long number, const QString& text);

// The log line for `when`, without its line end: "MM/dd/yyyy HH:mm:ss<TAB>Error N: text" (24-hour clock).
QString ErrorLogLine(const QDateTime& when, long number, const QString& text);

// The clock LogError reads (local time). Tests fix it; an empty function restores the real one.
// Returns the previous clock.
using ErrorLogClock = std::function<QDateTime()>;
ErrorLogClock SetErrorLogClock(ErrorLogClock clock);

// While on, ReportError and the shared procedures' message boxes become LogError lines
// and the procedure takes its failure path (an unattended load must never wait for an answer).
bool IsUnattended();
void SetUnattended(bool on);
// Scoped switch for an unattended run.
class UnattendedScope {
public:
    UnattendedScope()
        : previous_(IsUnattended())
    {
        SetUnattended(true);
    }
    ~UnattendedScope() { SetUnattended(previous_); }

private:
    bool previous_;
};

// A message box shown from a shared procedure: in unattended mode it is logged under
// `procedure` with number -1001 and `unattendedAnswer` is returned without asking.
int SharedMsgBox(const QString& procedure, const QString& text, int style, int unattendedAnswer);

// The outcome of one step run under the Abort/Retry/Ignore rule.
enum class StepResult { Done, Ignored, Aborted };

// Runs `step`; on a QfError asks ReportError (or logs it under `procedure` when unattended, which
// aborts) and retries it on Retry, returns Ignored on Ignore and Aborted on Abort or any other answer.
// Error 0 and a cancelled common dialog (32755) abort without a box. Other exceptions pass through.
StepResult RunStep(const QString& procedure, const std::function<void()>& step);

// Runs `step` and passes over a QfError it raises, without a word: for a procedure that lets its
// steps fail one by one, so that the next step runs all the same. True when the step ran to its end.
// Other exceptions pass through.
bool PassOverError(const std::function<void()>& step);

// The value itself where a value is required: a Null raises the runtime's "Invalid use of Null"
// (94), as reading it into a number or a text would.
const jet::Value& RequiredValue(const jet::Value& value);

// For a test that decides access: true only when the test ran and passed. An ignored or
// aborted error decides against access.
bool RunAccessTest(const QString& procedure, const std::function<bool()>& test);

} // namespace qf
