// Index columns of a saved project: the column changes in the ten index tables, each change whole,
// and the field changes that keep columns, definitions and load rules together.
#include "projects/fieldcolumns.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/session.h"
#include "db/creators.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"
#include "projects/fielddefs.h"
#include "projects/wholechange.h"
#include "security/rulelists.h"
#include <functional>

namespace qf::projects {
namespace {

QString IndexFile(qint32 projId) { return db::ProjectFilePath(gCentralDbPath, QStringLiteral("INDX"), projId); }

// A step that must be done for the change to count.
bool Done(const QString& procedure, const std::function<void()>& step) { return RunStep(procedure, step) == StepResult::Done; }

// The creation date type exists only in the definitions; its column is an ordinary date. Text
// columns must accept zero-length text, because FillValue writes '' into them and Jet would refuse
// it otherwise.
jet::FieldDef ColumnOf(qint16 type, int k)
{
    jet::FieldDef f;
    f.name = Numbered("IFIELD", k);
    f.type = static_cast<jet::FieldType>(type == ftDocCreationDate ? qint16(ftDate) : type);
    f.allowZeroLength = IsTextFieldType(type);
    return f;
}

// The result is pasted into the UPDATE statement as it stands, so the quotes around dates and
// texts belong to it. The number types, currency included, fall to the default and get 0.
QString FillValue(qint16 type)
{
    switch (type) {
    case ftBoolean: return QStringLiteral("FALSE");
    case ftDate:
    case ftDocCreationDate: return QStringLiteral("'1/1/1001'");
    case ftText:
    case ftMemo: return QStringLiteral("''");
    default: return QStringLiteral("0");
    }
}

// Works through the tables one by one and stops at the first step that is not done. It undoes
// nothing itself: the tables already changed are left to the RunWhole around the call.
bool AddColumnsIn(jet::Database& indx, qint16 type, bool indexed, int k)
{
    const QString procedure = QStringLiteral("AddIndexFieldColumn");
    const jet::FieldDef column = ColumnOf(type, k);
    for (int t = 1; t <= kIndexTables; ++t) {
        const QString table = Numbered("INDEX", t);
        // The column comes first, as both the index and the fill below refer to it.
        if (!Done(procedure, [&] { indx.addField(table, column); })) return false;
        // A memo column gets no index even when the caller asks for one.
        if (indexed && type != ftMemo) {
            jet::IndexDef ix;
            ix.name = Numbered("IFIELDIDX", k);
            ix.column = column.name;
            if (!Done(procedure, [&] { indx.createIndex(table, ix); })) return false;
        }
        // There is no WHERE clause, so each document already in the table gets the value.
        if (!Done(procedure, [&] {
                indx.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column.name + QStringLiteral(" = ") +
                                 FillValue(type),
                             true);
            }))
            return false;
    }
    return true;
}

// The plan is made anew for each table from the indexes found there, so tables whose indexes
// differ are each handled correctly.
bool RemoveColumnsIn(jet::Database& indx, int k, const db::FieldTypeCodes& types)
{
    const QString procedure = QStringLiteral("RemoveIndexFieldColumn");
    for (int t = 1; t <= kIndexTables; ++t) {
        const QString table = Numbered("INDEX", t);
        QStringList indexes;
        if (!Done(procedure, [&] {
                for (const jet::IndexDef& ix : indx.indexes(table)) indexes << ix.name;
            }))
            return false;
        for (const ColumnChange& c : ColumnRemovalPlan(k, types, indexes)) {
            // Each change is a step of its own, so a Retry repeats just the change that failed and
            // not those before it in the plan.
            const bool done = Done(procedure, [&] {
                switch (c.kind) {
                case ColumnChange::DropIndex: indx.dropIndex(table, c.from); break;
                case ColumnChange::DropColumn: indx.dropField(table, c.from); break;
                case ColumnChange::RenameColumn: indx.renameField(table, c.from, c.to); break;
                case ColumnChange::RenameIndex: indx.renameIndex(table, c.from, c.to); break;
                }
            });
            if (!done) return false;
        }
    }
    return true;
}

// The database is assigned to the caller's variable, which keeps it open for the change that
// follows.
bool OpenIndexFile(const QString& procedure, qint32 projId, jet::OpenMode mode, jet::Database& indx)
{
    return Done(procedure, [&] { indx = jet::Database::open(IndexFile(projId), mode); });
}

// Moves the load rules of the project's levels past field k; the names of the levels that held a
// criterion for it go into `lost`.
bool MoveLoadRulesIn(jet::Database& sys, qint32 projId, int k, QStringList& lost)
{
    const QString procedure = QStringLiteral("RemoveIndexField");
    jet::Recordset levels;
    if (!Done(procedure, [&] {
            levels = sys.openDynaset(QStringLiteral("SELECT LEVELNAME, AUTOFROM, AUTOTO FROM DOCSECINFO WHERE PROJID = ") +
                                     QString::number(projId));
        }))
        return false;
    // Both rule lists of a level, AUTOFROM and AUTOTO, are handled in one step and written with
    // one update.
    for (; !levels.eof(); levels.moveNext()) {
        const bool done = Done(procedure, [&] {
            const QString from = levels.field(1).toString();
            const QString to = levels.field(2).toString();
            // One test covers both lists, so a level that held the criterion in both is named for
            // one reason only. The test must use the old texts, since the new ones no longer hold
            // it.
            if (RuleListHasCriterion(from, k) || RuleListHasCriterion(to, k)) lost << levels.field(0).toString();
            const QString newFrom = RemoveRuleListField(from, k);
            const QString newTo = RemoveRuleListField(to, k);
            // This leaves only the step, which then counts as done, and the loop goes on to the
            // next level. Rows whose rules stay the same are not written.
            if (newFrom == from && newTo == to) return;
            levels.edit();
            levels.setField(1, jet::Value::text(newFrom));
            levels.setField(2, jet::Value::text(newTo));
            levels.update();
        });
        if (!done) return false;
    }
    return true;
}

} // namespace

// Say k is 2, slots 1 to 3 have types, the later ones have 0, and the table has IFIELDIDX2 and
// IFIELDIDX3. The plan is then: drop IFIELDIDX2, drop IFIELD2, rename IFIELD3 to IFIELD2, rename
// IFIELDIDX3 to IFIELDIDX2.
std::vector<ColumnChange> ColumnRemovalPlan(int k, const db::FieldTypeCodes& types, const QStringList& tableIndexes)
{
    // Jet treats names that differ only in case as the same, so the comparison does too.
    const auto has = [&](const QString& name) { return tableIndexes.contains(name, Qt::CaseInsensitive); };
    std::vector<ColumnChange> plan;
    // The index has to go first, because Jet does not drop a column that an index still uses.
    if (has(Numbered("IFIELDIDX", k))) plan.push_back({ColumnChange::DropIndex, Numbered("IFIELDIDX", k), {}});
    plan.push_back({ColumnChange::DropColumn, Numbered("IFIELD", k), {}});
    // Ascending order is required: slot j can take the name of slot j - 1 only after that name has
    // been given up.
    for (int j = k + 1; j <= kProjectFieldSlots; ++j) {
        // A slot without a type has no column to rename. The types are looked up by slot number,
        // so index 0 is not used.
        if (types[size_t(j)] <= 0) continue;
        plan.push_back({ColumnChange::RenameColumn, Numbered("IFIELD", j), Numbered("IFIELD", j - 1)});
        if (has(Numbered("IFIELDIDX", j)))
            plan.push_back({ColumnChange::RenameIndex, Numbered("IFIELDIDX", j), Numbered("IFIELDIDX", j - 1)});
    }
    return plan;
}

// The file is opened before RunWhole starts, so a failed open returns with nothing to undo. A
// shared open is enough here, while the removal asks for an exclusive one.
bool AddIndexFieldColumn(qint32 projId, qint16 type, bool indexed, int k)
{
    const QString procedure = QStringLiteral("AddIndexFieldColumn");
    jet::Database indx;
    if (!OpenIndexFile(procedure, projId, jet::OpenMode::Shared, indx)) return false;
    return RunWhole(procedure, [&] { return AddColumnsIn(indx, type, indexed, k); });
}

bool RemoveIndexFieldColumn(qint32 projId, int k, const db::FieldTypeCodes& types, const db::FieldFlags& /*indexed*/)
{
    // The flags say which fields should have an index; the tables say which have one, and only
    // those are dropped and renamed (a field loaded without its index has none to drop).
    const QString procedure = QStringLiteral("RemoveIndexFieldColumn");
    jet::Database indx;
    if (!OpenIndexFile(procedure, projId, jet::OpenMode::Exclusive, indx)) return false;
    return RunWhole(procedure, [&] { return RemoveColumnsIn(indx, k, types); });
}

bool AddIndexField(qint32 projId, const FieldSlot& field, int k)
{
    const QString procedure = QStringLiteral("AddIndexField");
    jet::Database indx, sys;
    // The index file is opened first, so its columns are on disk before the definition is.
    if (!OpenIndexFile(procedure, projId, jet::OpenMode::Shared, indx)) return false;
    if (!Done(procedure, [&] { sys = jet::Database::open(SystemDbFile()); })) return false;
    return RunWhole(procedure, [&] {
        // The && keeps the definition from being written unless all ten tables have their column.
        // The overload that takes the open database is used, so the write goes through sys instead
        // of opening the system file again.
        return AddColumnsIn(indx, field.type, field.indexed, k) &&
            SetIndexFieldDefinition(sys, projId, field.type, field.indexed, field.name, field.format, field.wildcard, k);
    });
}

bool RemoveIndexField(qint32 projId, int k, const FieldSlots& before)
{
    const QString procedure = QStringLiteral("RemoveIndexField");
    jet::Database indx, sys;
    // This step runs under the name of the column removal, while the steps on the system file
    // carry the name of the whole operation.
    if (!OpenIndexFile(QStringLiteral("RemoveIndexFieldColumn"), projId, jet::OpenMode::Exclusive, indx)) return false;
    if (!Done(procedure, [&] { sys = jet::Database::open(SystemDbFile()); })) return false;
    QStringList lost;
    const bool done = RunWhole(procedure, [&] {
        // The types must be those from before the removal, since the plan needs to know which
        // later slots have columns to move. Definitions and load rules follow only when the
        // columns are done.
        return RemoveColumnsIn(indx, k, TypesOf(before)) && RemoveIndexFieldDefinition(sys, projId, k) &&
            MoveLoadRulesIn(sys, projId, k, lost);
    });
    // The box waits until RunWhole has returned, so it does not report a loss that was undone and
    // does not keep the change open while the user reads. It has no effect on the result.
    if (done && !lost.isEmpty())
        ui::MsgBox(QStringLiteral("The load rules of these document security levels held a criterion for the removed index "
                                  "field, which is gone: ") +
                       lost.join(QStringLiteral(", ")) + QLatin1Char('.'),
                   ui::vbInformation | ui::vbOKOnly);
    return done;
}

} // namespace qf::projects
