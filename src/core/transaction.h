// One transaction of the default workspace around the steps of a procedure that runs them under
// the Abort/Retry/Ignore rule: whatever the procedure leaves early is rolled back, never half kept.
#pragma once
#include <QString>

namespace qf {

class StepTransaction {
public:
    explicit StepTransaction(QString procedure);
    // Rolls back a transaction that was begun and not committed.
    ~StepTransaction();
    StepTransaction(const StepTransaction&) = delete;
    StepTransaction& operator=(const StepTransaction&) = delete;

    // Begins it through RunStep; false on Abort. On Ignore the procedure goes on without one.
    bool Begin();
    // Begins it at once; an error passes to the caller, which runs this as a step of its own.
    void BeginNow();
    // Commits what was begun. A failed commit has undone everything; its error is reported
    // (logged when unattended; neither with `report` false) and the result is false.
    bool Commit(bool report = true);
    // Undoes what was begun now, before the procedure shows why it stops (a box must not keep
    // the file's write lock from other workstations).
    void Abandon();

private:
    QString procedure_;
    bool open_ = false;
};

} // namespace qf
