// RunWhole: a workspace transaction around a change whose steps must all be done.
#include "projects/wholechange.h"
#include "core/errors.h"
#include "platform/jet/jet.h"

namespace qf::projects {

bool RunWhole(const QString& procedure, const std::function<bool()>& body)
{
    if (RunStep(procedure, [] { jet::BeginTrans(); }) != StepResult::Done) return false;
    bool done = false;
    try {
        done = body();
    } catch (...) {
        jet::Rollback();
        throw;
    }
    if (!done) {
        jet::Rollback();
        return false;
    }
    try {
        jet::CommitTrans();
    } catch (const QfError& e) {
        ReportError(e.number(), e.description());
        return false;
    }
    return true;
}

} // namespace qf::projects
