// A security level's load rules as the load rules window edits them: the rows of the level's
// project (one per defined index field) and the AUTOFROM and AUTOTO lists built from the boxes.
#pragma once
#include "security/rulelists.h"
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace qf {

// One row of the window: index field `field` (1 to 25, shown in row field - 1), its name, and
// whether its type takes a range (a To box).
struct LoadRuleRow {
    int field = 0;
    QString name;
    bool range = false;
};

// The rows of every field of the project whose IDTYPE is above 0, in field order. A missing
// project row shows "Unable to locate Project <id>." and gives nullopt, as does an Abort.
std::optional<std::vector<LoadRuleRow>> ReadLoadRuleRows(qint32 projId);

// The texts of one row's boxes.
struct LoadRuleBoxes {
    bool range = false;
    QString from;
    QString to;
};

// AUTOFROM and AUTOTO for the rows (keyed by field number): for each field 1 to 25 its trimmed
// From text, and its trimmed To text on a range row, each followed by a TAB; a field without a
// row (and the To field of any other row) is a lone TAB. Both always hold 25 TABs.
struct LoadRuleTexts {
    QString from;
    QString to;
};
LoadRuleTexts BuildLoadRuleLists(const std::map<int, LoadRuleBoxes>& rows);

} // namespace qf
