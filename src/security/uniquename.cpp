// A row written under a free name: the test and the write hold the file's write lock together.
#include "security/uniquename.h"
#include "core/errors.h"
#include "core/session.h"
#include "core/transaction.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"

namespace qf {

bool WriteUnderFreeName(const QString& procedure, const QString& name, const std::function<bool(jet::Database&)>& taken,
                        const std::function<bool(jet::Database&)>& write)
{
    const auto step = [&](const std::function<void()>& body) { return RunStep(procedure, body) != StepResult::Aborted; };
    jet::Database db;
    if (!step([&] { db = jet::Database::open(SystemDbFile(), jet::OpenMode::Shared); })) return false;
    StepTransaction transaction(procedure);
    if (!transaction.Begin()) return false;

    bool inUse = true; // a failed test must not let a second row of the name in
    if (!step([&] { inUse = taken(db); })) return false;
    if (inUse) {
        transaction.Abandon(); // no box keeps the write lock from other workstations
        ui::MsgBox(QStringLiteral("The name ") + name + QStringLiteral(" is already in use."), ui::vbInformation);
        return false;
    }
    bool written = false;
    if (RunStep(procedure, [&] { written = write(db); }) != StepResult::Done || !written) return false;
    return transaction.Commit();
}

} // namespace qf
