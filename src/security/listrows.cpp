// The list rows of the security windows, read in one read-only step.
#include "security/listrows.h"
#include "core/errors.h"
#include "core/session.h"
#include "platform/jet/jet.h"

namespace qf {

// Turns a two-column select into list entries inside one RunStep, column 0 giving the text and
// column 1 the number. ReadProjectEntries goes through the same reader with a fixed select.
std::vector<ListEntry> ReadListEntries(const QString& procedure, const QString& select, bool* complete)
{
    std::vector<ListEntry> rows;
    const StepResult read = RunStep(procedure, [&] {
        rows.clear(); // a Retry reads afresh
        jet::Database db = jet::Database::open(SystemDbFile(), jet::OpenMode::ReadOnly);
        for (jet::Recordset rs = db.openSnapshot(select); !rs.eof(); rs.moveNext())
            rows.push_back({rs.field(0).toString(), static_cast<qint32>(rs.field(1).toInteger())});
    });
    if (read == StepResult::Aborted) rows.clear();
    // After an Ignore the rows read before the error stay in the result, but the flag is false.
    if (complete) *complete = read == StepResult::Done;
    return rows;
}

std::vector<ListEntry> ReadProjectEntries(const QString& procedure)
{
    return ReadListEntries(procedure, QStringLiteral("SELECT PROJNAME, PROJID FROM PROJECTSETUP ORDER BY PROJNAME"));
}

} // namespace qf
