// Load_PerformDocSec: the security levels of the project read from DOCSECINFO, each rule built by
// the search's criteria builder and applied table by table to the data group's documents.
#include "load/docsecurity.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/rights.h"
#include "core/session.h"
#include "core/sqltext.h"
#include "db/creators.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"
#include "search/loadrule.h"

namespace qf {
namespace {

const QString kProcedure = QStringLiteral("Load_PerformDocSec");

struct Level {
    qint32 id = 0;
    QString name, from, to, join;
};

// Restores CurrentProject when the call ends: the criteria builder loads each rule's project into it.
class CurrentProjectKept {
public:
    CurrentProjectKept()
        : saved_(CurrentProject)
    {}
    ~CurrentProjectKept() { CurrentProject = saved_; }
    CurrentProjectKept(const CurrentProjectKept&) = delete;
    CurrentProjectKept& operator=(const CurrentProjectKept&) = delete;

private:
    ProjectRecord saved_;
};

} // namespace

bool Load_PerformDocSec(LoadRun& run, qint32 ProjectId, const QString& DataGroup)
{
    const CurrentProjectKept kept;
    bool allApplied = true;
    // Ignore goes on with the next statement; only Abort (and a logged error) leaves at once.
    const auto go = [&](const std::function<void()>& body) {
        const StepResult r = RunStep(kProcedure, body);
        if (r != StepResult::Done) allApplied = false;
        return r != StepResult::Aborted;
    };

    jet::Database sys;
    std::vector<Level> levels;
    if (!go([&] { sys = jet::Database::open(SystemDbFile(), jet::OpenMode::ReadOnly); })) return false;
    if (!go([&] {
            jet::Recordset rs =
                sys.openSnapshot(QStringLiteral("SELECT * FROM DOCSECINFO WHERE PROJID = ") + QString::number(ProjectId));
            for (; !rs.eof(); rs.moveNext())
                levels.push_back({qint32(rs.field(QStringLiteral("LEVELID")).toInteger()),
                                  rs.field(QStringLiteral("LEVELNAME")).toString(),
                                  TrimSpaces(rs.field(QStringLiteral("AUTOFROM")).toString()),
                                  TrimSpaces(rs.field(QStringLiteral("AUTOTO")).toString()),
                                  TrimSpaces(rs.field(QStringLiteral("AUTOTYPE")).toString())});
        }))
        return false;
    sys.close();

    // The documents of the load: DATAGROUP begins with the value, whose own characters are literal.
    const QString ofTheLoad =
        QStringLiteral("(DATAGROUP LIKE ") + SqlText(LikeLiteral(DataGroup) + QLatin1Char('*')) + QLatin1Char(')');
    for (const Level& level : levels) {
        if (level.from.isEmpty()) continue;
        qint16 errField = 0;
        bool errInTo = false;
        QString where;
        if (!BuildCriteriaWhere(level.from, level.to, level.join, false, ProjectId, errField, errInTo, where)) {
            ReportLoadFinding(
                run, kProcedure,
                QStringLiteral("Unable to apply Document Security Level ") + level.name +
                    QStringLiteral(
                        ".  Make sure index fields have not been added or removed since configuring the field criteria."),
                ui::vbInformation);
            allApplied = false;
            continue;
        }
        if (TrimSpaces(where).isEmpty()) continue;

        jet::Database index;
        if (!go([&] { index = jet::Database::open(db::ProjectFilePath(gCentralDbPath, QStringLiteral("INDX"), ProjectId)); }))
            return false;
        const QString entry = DashId(level.id);
        qint32 counted = 0;
        for (int t = 1; t <= 10; ++t) {
            jet::Recordset rs;
            // The rule is one operand: an OR rule's groups must not reach past the data group test.
            if (!go([&] {
                    rs = index.openDynaset(QStringLiteral("SELECT SECURELIST FROM INDEX") + QString::number(t) +
                                           QStringLiteral(" WHERE ") + ofTheLoad + QStringLiteral(" AND (") + where +
                                           QLatin1Char(')'));
                }))
                return false;
            if (!go([] { jet::BeginTrans(); })) return false;
            bool left = false;
            for (; rs.isOpen() && !rs.eof() && !left; rs.moveNext()) {
                ++counted;
                run.progress.SetStatus(QStringLiteral("Document ") + QString::number(counted));
                run.progress.Refresh();
                left = !go([&] {
                    const QString list = TrimSpaces(rs.field(0).toString());
                    if (list.contains(entry)) return;
                    rs.edit();
                    rs.setField(0, jet::Value::text(list + entry));
                    rs.update();
                });
            }
            // What was rewritten stays, also when the call is left here.
            go([] { jet::CommitTrans(); });
            if (left) return false;
        }
    }
    return allApplied;
}

} // namespace qf
