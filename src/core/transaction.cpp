// The procedure's transaction: begun under the step rule, committed once, rolled back when left.
#include "core/transaction.h"
#include "core/errors.h"
#include "platform/jet/jet.h"

namespace qf {

StepTransaction::StepTransaction(QString procedure)
    : procedure_(std::move(procedure))
{}

StepTransaction::~StepTransaction() { Abandon(); }

void StepTransaction::Abandon()
{
    if (!open_) return;
    open_ = false;
    try {
        jet::Rollback();
    } catch (const QfError&) {}
}

bool StepTransaction::Begin()
{
    return RunStep(procedure_, [this] { BeginNow(); }) != StepResult::Aborted;
}

void StepTransaction::BeginNow()
{
    if (open_) return;
    jet::BeginTrans();
    open_ = true;
}

bool StepTransaction::Commit(bool report)
{
    if (!open_) return true;
    open_ = false;
    try {
        jet::CommitTrans();
        return true;
    } catch (const QfError& e) {
        // The workspace has rolled the files back: there is nothing left to retry.
        if (report && IsUnattended())
            LogError(procedure_, e.number(), e.description());
        else if (report)
            ReportError(e.number(), e.description());
        return false;
    }
}

} // namespace qf
