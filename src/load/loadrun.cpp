// The loaders' one way of reporting their own findings: a message box in an interactive run, an
// error-log line with code -1001 in an unattended one.
#include "load/loadrun.h"
#include "core/errors.h"
#include "platform/ui/prompts.h"

namespace qf {

void ReportLoadFinding(const LoadRun& run, const QString& procedure, const QString& text, int style)
{
    if (run.Unattended())
        LogError(procedure, kUnattendedCheckFailed, text);
    else
        ui::MsgBox(text, style);
}

bool LoadStep(const QString& procedure, bool& failed, const std::function<void()>& body)
{
    if (RunStep(procedure, body) != StepResult::Aborted) return true;
    failed = true;
    return false;
}

} // namespace qf
