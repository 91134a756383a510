// Long operations of the main window that let window events run while they work (printing with
// its live Cancel button, an unattended load): while one runs the window refuses to close and
// automation calls wait, because both would act on objects the operation still uses.
#pragma once

namespace qf {

// Marks a long operation for the life of the scope; scopes may nest.
class LongOperationScope {
public:
    LongOperationScope();
    ~LongOperationScope();
    LongOperationScope(const LongOperationScope&) = delete;
    LongOperationScope& operator=(const LongOperationScope&) = delete;

private:
    int generation_; // the count it was added to; a reset starts a new one
};

// True while at least one LongOperationScope lives.
bool LongOperationRunning();

// Counts no long operation as running; a scope begun before ends without changing the new count.
void ResetLongOperations();

} // namespace qf
