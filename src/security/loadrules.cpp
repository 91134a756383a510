// The rows of a level's project and the rule lists built from the load rules window's boxes.
#include "security/loadrules.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/session.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"
#include "search/criteriarows.h"

namespace qf {

// Covers both ends of editing load rules: this function reads the project's index fields to show
// as rows, and BuildLoadRuleLists turns the box texts into the two stored lists. The field number
// links them, picking the numbered columns here and the list position there.
std::optional<std::vector<LoadRuleRow>> ReadLoadRuleRows(qint32 projId)
{
    std::vector<LoadRuleRow> rows;
    bool found = false;
    const StepResult read = RunStep(QStringLiteral("SetupLoadRulesForm"), [&] {
        rows.clear();
        jet::Database db = jet::Database::open(SystemDbFile(), jet::OpenMode::ReadOnly);
        jet::Recordset rs =
            db.openSnapshot(QStringLiteral("SELECT * FROM PROJECTSETUP WHERE PROJID = ") + QString::number(projId));
        found = !rs.noRows();
        if (!found) return;
        for (int k = 1; k <= kProjectFieldSlots; ++k) {
            const auto type = static_cast<int>(rs.field(Numbered("IDTYPE", k)).toInteger());
            // An undefined slot gives no row but keeps its number: types 1, 0, 2 in slots 1 to 3
            // give rows for fields 1 and 3.
            if (type > 0) rows.push_back({k, rs.field(Numbered("IDNAME", k)).toString(), IsRangeRowType(type)});
        }
    });
    // An ignored error ends here too, so a failed read is not reported as a missing project.
    if (read != StepResult::Done) return std::nullopt;
    if (!found) {
        ui::MsgBox(QStringLiteral("Unable to locate Project ") + QString::number(projId) + QLatin1Char('.'), ui::vbExclamation);
        return std::nullopt;
    }
    return rows;
}

LoadRuleTexts BuildLoadRuleLists(const std::map<int, LoadRuleBoxes>& rows)
{
    RuleListFields from, to;
    for (const auto& [field, boxes] : rows) {
        // The arrays have 26 elements, so 25 is the last field taken.
        if (field < 1 || field >= int(from.size())) continue;
        from[size_t(field)] = TrimSpaces(boxes.from);
        if (boxes.range) to[size_t(field)] = TrimSpaces(boxes.to);
    }
    return {JoinRuleList(from), JoinRuleList(to)};
}

} // namespace qf
