// The rights dialog without its widgets: the working rights string of the shown project, its
// saved copy, the eleven boxes under the linking rules, and the reading of a stored rights row.
#pragma once
#include "core/rights.h"
#include <QString>
#include <array>

namespace qf {

// Reads the RightsString of user or group `userId` for the project of that name (compared
// literally, letter case ignored) through NormalizedRights; 25 "0" when it has no row. Errors go
// to ReportError; on Abort the result is false and `rights` holds 25 "0".
bool GetUserProjectRights(QString& rights, qint32 userId, const QString& projName);

// The boxes chkRights(1) to chkRights(11) and the string they edit. Every change of a box writes
// its digit into the working string, then sets the boxes its linking rule names, in the rule's
// order, each running the same step; setting a box to the state it has changes nothing.
class RightsModel {
public:
    static constexpr int kBoxes = 11;
    RightsModel();

    const QString& Working() const { return working_; }
    const QString& Saved() const { return saved_; }
    bool Box(int n) const { return boxes_.at(n); }
    // The working string differs from the saved copy.
    bool Changed() const { return working_ != saved_; }

    // A box changes state, by a click or by code.
    void SetBox(int n, bool on);
    // A project's string read: working string and saved copy, then shown (DisplayRights).
    void Load(const QString& rights);
    // The working string was written: the saved copy follows it.
    void MarkSaved() { saved_ = working_; }
    // DisplayRights: every box cleared with the string kept, then each "1" of positions 1 to 11
    // set in turn, so that a string breaking the rules is corrected (and then counts as changed).
    void Display();
    // All Rights: boxes 1 to 11 on, except Force Annotation On, which is set off.
    void AllRights();

private:
    QString working_;
    QString saved_;
    std::array<bool, kBoxes + 1> boxes_{}; // by box index; element 0 unused
};

} // namespace qf
