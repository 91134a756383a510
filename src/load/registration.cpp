// RegisterDataGroup: DGINFO's row of a loaded data group, deleted and inserted in one transaction,
// every text quoted, and the load dates of the kinds with and without their time.
#include "load/registration.h"
#include "core/errors.h"
#include "core/session.h"
#include "core/sqltext.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"
#include <QDateTime>

namespace qf {

QString LoadDateText(bool withTime)
{
    return QDateTime::currentDateTime().toString(withTime ? QStringLiteral("MM/dd/yyyy HH:mm:ss") : QStringLiteral("MM/dd/yyyy"));
}

bool RegisterDataGroup(const LoadRun& run, const QString& procedure, const DataGroupRow& row, const QString& noRowText,
                       bool keepExisting)
{
    bool failed = false;
    const auto Do = [&](const std::function<void()>& body) { return LoadStep(procedure, failed, body); };
    jet::Database sys;
    long added = -1;
    if (!Do([&] { sys = jet::Database::open(SystemDbFile()); })) return false;
    const QString named = QStringLiteral(" FROM DGINFO WHERE DGNAME LIKE ") + SqlLikeName(row.name);
    if (keepExisting) {
        bool present = true;
        if (!Do([&] { present = !sys.openSnapshot(QStringLiteral("SELECT DGNAME") + named).noRows(); })) return false;
        if (present) return true;
    }
    if (!Do([] { jet::BeginTrans(); })) return false;
    const bool replaced =
        (keepExisting || Do([&] { sys.execute(QStringLiteral("DELETE") + named); })) && Do([&] {
            added = sys.execute(QStringLiteral("INSERT INTO DGINFO (DGNAME, ASSOCPROJS, DGPATH, DGTYPE, "
                                               "LOADDATE, LASTIDNUM) VALUES (") +
                                SqlText(row.name) + QStringLiteral(", ") + SqlText(row.assocProjs) + QStringLiteral(", ") +
                                SqlText(row.path) + QStringLiteral(", ") + QString::number(row.type) + QStringLiteral(", ") +
                                SqlText(row.loadDate) + QStringLiteral(", ") + SqlText(row.lastIds) + QLatin1Char(')'));
        });
    try {
        if (replaced)
            jet::CommitTrans();
        else
            jet::Rollback();
    } catch (const QfError& e) {
        failed = true;
        ReportError(e.number(), e.description());
    }
    // A row the table refused leaves the group unlisted: the load has failed.
    if (added == 0) {
        failed = true;
        ReportLoadFinding(run, procedure, noRowText, ui::vbExclamation);
    }
    return !failed;
}

} // namespace qf
