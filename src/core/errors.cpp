// The shared error handling: the Abort/Retry/Ignore box, the error log, unattended mode and the
// step helpers that every procedure uses instead of its own retry loop.
#include "core/errors.h"
#include "platform/files/cp1252.h"
#include "platform/files/fileio.h"
#include "platform/files/programfolder.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"

namespace qf {
namespace {

bool unattended = false;
ErrorLogClock logClock;

QDateTime Now() { return logClock ? logClock() : QDateTime::currentDateTime(); }

// The answer for one error, by the one rule: no error leaves quietly, a cancelled dialog aborts
// quietly, unattended code logs and aborts, interactive code asks.
ErrorChoice Decide(const QString& procedure, long number, const QString& text)
{
    if (number == 0) return ErrNone;
    if (number == kCommonDialogCancel) return ErrAbort;
    if (unattended) {
        LogError(procedure, number, text);
        return ErrAbort;
    }
    const QString shown = QStringLiteral("Error ") + QString::number(number) + QStringLiteral(": ") + text;
    const ui::MsgAnswer pressed = ui::MsgBox(shown, ui::vbAbortRetryIgnore | ui::vbExclamation | ui::vbDefaultButton1);
    switch (pressed) {
    case ui::vbRetry: return ErrRetry;
    case ui::vbIgnore: return ErrIgnore;
    default: return ErrAbort; // the box has no other answer; anything else must not go on
    }
}

} // namespace

ErrorChoice ReportError(long number, const QString& text) { return Decide(QStringLiteral("ReportError"), number, text); }

QString ErrorLogLine(const QDateTime& when, long number, const QString& text)
{
    return when.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")) + QStringLiteral("\tError %1: ").arg(number) + text;
}

ErrorLogClock SetErrorLogClock(ErrorLogClock clock)
{
    ErrorLogClock previous = std::move(logClock);
    logClock = std::move(clock);
    return previous;
}

void LogError(const QString& /*procedure*/, long number, const QString& text)
{
    try {
        // Written as given, line breaks in the text included: the text is the error's own.
        AppendFileBytes(ProgramFile(QStringLiteral("ERRORS.LOG")),
                        ToCp1252(ErrorLogLine(Now(), number, text) + QStringLiteral("\r\n")));
    } catch (...) {
        // Logging must never stop the caller, least of all an unattended load.
    }
}

bool IsUnattended() { return unattended; }
void SetUnattended(bool on) { unattended = on; }

int SharedMsgBox(const QString& procedure, const QString& text, int style, int unattendedAnswer)
{
    if (unattended) {
        LogError(procedure, kUnattendedCheckFailed, text);
        return unattendedAnswer;
    }
    return ui::MsgBox(text, style);
}

bool PassOverError(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const QfError&) {
        return false;
    }
}

StepResult RunStep(const QString& procedure, const std::function<void()>& step)
{
    for (;;) {
        try {
            step();
            return StepResult::Done;
        } catch (const QfError& e) {
            switch (Decide(procedure, e.number(), e.description())) {
            case ErrRetry: continue;
            case ErrIgnore: return StepResult::Ignored;
            default: return StepResult::Aborted;
            }
        }
    }
}

const jet::Value& RequiredValue(const jet::Value& value)
{
    if (value.isNull()) throw QfError(runerr::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    return value;
}

bool RunAccessTest(const QString& procedure, const std::function<bool()>& test)
{
    bool granted = false;
    // Only a test that ran to its end may grant: Ignore and Abort both decide against access.
    return RunStep(procedure, [&] { granted = test(); }) == StepResult::Done && granted;
}

} // namespace qf
