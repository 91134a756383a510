// The rights dialog's string and boxes: the linking rules between the rights, and a stored row read.
#include "security/rightsmodel.h"
#include "core/errors.h"
#include "core/session.h"
#include "core/sqltext.h"
#include "platform/jet/jet.h"
#include <vector>

namespace qf {
namespace {

// Keeps a rights string and its boxes in step, where box n stands for the digit at index n - 1.
// Every change goes through SetBox, which writes the digit and then follows the linking rules by
// calling itself. Load and Display rebuild the boxes from a string by the same path, so the rules
// also apply to stored rights.
const QString kNoRights(kRightsLength, QLatin1Char('0'));

// What a box turning on or off sets next, in this order.
struct LinkRule {
    int box;
    std::vector<int> onTurnsOn;
    std::vector<int> offTurnsOff;
};
const std::vector<LinkRule>& LinkRules()
{
    static const std::vector<LinkRule> rules = {
        {rightViewDocuments, {}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {rightViewAnnotations, {rightViewDocuments}, {rightEditAnnotations, rightForceAnnotationOn}},
        {rightEditAnnotations, {rightViewDocuments, rightViewAnnotations}, {}},
        {rightForceAnnotationOn, {rightViewDocuments, rightViewAnnotations}, {}},
    };
    return rules;
}

} // namespace

bool GetUserProjectRights(QString& rights, qint32 userId, const QString& projName)
{
    // Set before the step, so that a missing row and a failed read both leave no rights.
    rights = kNoRights;
    return RunStep(QStringLiteral("GetUserProjectRights"), [&] {
               jet::Database db = jet::Database::open(SystemDbFile(), jet::OpenMode::ReadOnly);
               jet::Recordset rs =
                   db.openSnapshot(QStringLiteral("SELECT PROJRIGHTS FROM RIGHTSINFO WHERE USERID = ") + QString::number(userId) +
                                   QStringLiteral(" AND PROJNAME LIKE ") + SqlLikeName(projName));
               if (!rs.noRows()) rights = NormalizedRights(rs.field(0).toString());
           }) != StepResult::Aborted;
}

RightsModel::RightsModel()
    : working_(kNoRights),
      saved_(kNoRights)
{}

void RightsModel::SetBox(int n, bool on)
{
    // A cascade stops at a box that already has the wanted state.
    if (boxes_.at(n) == on) return;
    boxes_[n] = on;
    working_[n - 1] = on ? QLatin1Char('1') : QLatin1Char('0');
    for (const LinkRule& rule : LinkRules()) {
        if (rule.box != n) continue;
        for (const int next : on ? rule.onTurnsOn : rule.offTurnsOff) SetBox(next, on);
        // A box with its own rule skips the general one below; the rules that need View Documents
        // name it themselves.
        return;
    }
    // Every other right needs View Documents.
    if (on && n != rightViewDocuments) SetBox(rightViewDocuments, true);
}

void RightsModel::Load(const QString& rights)
{
    working_ = rights;
    saved_ = rights;
    Display();
}

void RightsModel::Display()
{
    // Clearing the boxes writes "0" digits into the working string, so the original is put back
    // before its digits are read.
    const QString kept = working_;
    for (int n = 1; n <= kBoxes; ++n) SetBox(n, false);
    working_ = kept;
    // A string with only position 11 set ends with the View Documents digit set as well, and
    // Changed() is then true.
    for (int n = 1; n <= kBoxes; ++n)
        if (working_.at(n - 1) == QLatin1Char('1')) SetBox(n, true);
}

void RightsModel::AllRights()
{
    // Turning Force Annotation On off has no linked boxes, so the others stay on.
    for (int n = 1; n <= kBoxes; ++n) SetBox(n, n != rightForceAnnotationOn);
}

} // namespace qf
