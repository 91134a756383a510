// The document security levels' rows and the removal of a level from its project's documents.
#include "security/doclevels.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/rights.h"
#include "core/session.h"
#include "core/sqltext.h"
#include "core/transaction.h"
#include "db/creators.h"
#include "platform/files/fileio.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"
#include "security/uniquename.h"
#include <functional>

namespace qf {
namespace {

using Step = std::function<bool(const std::function<void()>&)>;

// Binds RunStep to one procedure name and turns its result into a condition: false means aborted,
// and any other outcome counts as passed.
Step StepsOf(const QString& procedure)
{
    return [procedure](const std::function<void()>& body) { return RunStep(procedure, body) != StepResult::Aborted; };
}

// An exceptId of 0 tests against every level, as a new one needs. An update passes its own id,
// since otherwise a level saved under an unchanged name would collide with itself.
bool LevelNameTaken(jet::Database& central, const QString& name, qint32 exceptId)
{
    QString select = QStringLiteral("SELECT LEVELID FROM DOCSECINFO WHERE LEVELNAME LIKE ") + SqlLikeName(name);
    if (exceptId != 0) select += QStringLiteral(" AND LEVELID <> ") + QString::number(exceptId);
    return !central.openSnapshot(select).noRows();
}

// The caller must have put the row into addNew or edit first; the update at the end completes
// either one. LEVELID is not written here: creating sets it before the call, and rewriting keeps
// the stored one.
void WriteLevel(jet::Recordset& row, const DocSecLevel& level)
{
    row.setField(QStringLiteral("LEVELNAME"), jet::Value::text(level.name));
    row.setField(QStringLiteral("PROJID"), jet::Value::integer(level.projId));
    // Granted ids 3 and 12 are stored as "-3--12-", the form that LoadDocSecLevel searches.
    row.setField(QStringLiteral("MEMBERS"), jet::Value::text(DashIdList(level.granted)));
    row.setField(QStringLiteral("AUTOFROM"), jet::Value::text(level.autoFrom));
    row.setField(QStringLiteral("AUTOTO"), jet::Value::text(level.autoTo));
    row.setField(QStringLiteral("AUTOTYPE"), jet::Value::text(level.autoType));
    row.update();
}

} // namespace

std::vector<ListEntry> LoadDocSecLevelRows()
{
    return ReadListEntries(QStringLiteral("LoadDocSecLevelList"), QStringLiteral("SELECT LEVELNAME, LEVELID FROM DOCSECINFO"));
}

std::vector<ListEntry> LoadDocSecUserRows()
{
    return ReadListEntries(QStringLiteral("LoadDocSecUserList"), QStringLiteral("SELECT USERNAME, USERID FROM USERINFO"));
}

qint32 CreateDocSecLevel(const DocSecLevel& level)
{
    qint32 newId = 0;
    const QString& name = level.name;
    const bool written = WriteUnderFreeName(
        QStringLiteral("CreateDocSecLevel"), name, [&](jet::Database& db) { return LevelNameTaken(db, name, 0); },
        [&](jet::Database& db) {
            // Drawn inside the same transaction as the insert, so that the number and the row that
            // uses it belong together.
            newId = NextNumber(db, QStringLiteral("DOCSECINFO"), QStringLiteral("LEVELID"));
            jet::Recordset row = db.openAppendOnly(QStringLiteral("SELECT * FROM DOCSECINFO"));
            row.addNew();
            row.setField(QStringLiteral("LEVELID"), jet::Value::integer(newId));
            WriteLevel(row, level);
            return true;
        });
    // newId may already be set when the insert fails, so only the outcome of the whole write
    // decides whether it is returned.
    return written ? newId : 0;
}

bool UpdateDocSecLevel(qint32 levelId, const DocSecLevel& level)
{
    const QString& name = level.name;
    return WriteUnderFreeName(
        QStringLiteral("UpdateDocSecLevel"), name, [&](jet::Database& db) { return LevelNameTaken(db, name, levelId); },
        [&](jet::Database& db) {
            jet::Recordset row =
                db.openDynaset(QStringLiteral("SELECT * FROM DOCSECINFO WHERE LEVELID = ") + QString::number(levelId));
            // The level's row is gone: nothing is edited, and the caller gets false.
            if (row.noRows()) return false;
            row.edit();
            WriteLevel(row, level);
            return true;
        });
}

std::optional<LoadedDocSecLevel> LoadDocSecLevel(qint32 levelId)
{
    const QString procedure = QStringLiteral("LoadDocSecLevel");
    std::optional<DocSecLevel> level;
    QString members;
    const StepResult read = RunStep(procedure, [&] {
        // Cleared at the start of the body, so that a repeated run cannot keep a level from an
        // earlier one.
        level.reset();
        jet::Database db = jet::Database::open(SystemDbFile(), jet::OpenMode::ReadOnly);
        jet::Recordset rs =
            db.openSnapshot(QStringLiteral("SELECT * FROM DOCSECINFO WHERE LEVELID = ") + QString::number(levelId));
        // Leaves the level empty although the step succeeds, which is how a missing row is told
        // from a failed read below.
        if (rs.noRows()) return;
        // Kept apart from the level, whose granted ids stay empty until they are matched with the
        // USERINFO rows.
        members = TrimSpaces(rs.field(QStringLiteral("MEMBERS")).toString());
        level = DocSecLevel{rs.field(QStringLiteral("LEVELNAME")).toString(),
                            static_cast<qint32>(rs.field(QStringLiteral("PROJID")).toInteger()),
                            {},
                            rs.field(QStringLiteral("AUTOFROM")).toString(),
                            rs.field(QStringLiteral("AUTOTO")).toString(),
                            rs.field(QStringLiteral("AUTOTYPE")).toString()};
    });
    // Only a finished read can prove the row missing, so this test comes before the one that shows
    // the box.
    if (read != StepResult::Done) return std::nullopt;
    if (!level) {
        ui::MsgBox(QStringLiteral("Unable to load Document Security Level ") + QString::number(levelId), ui::vbExclamation);
        return std::nullopt;
    }
    bool complete = false;
    const std::vector<ListEntry> everyone =
        ReadListEntries(procedure, QStringLiteral("SELECT USERNAME, USERID FROM USERINFO"), &complete);
    // A partial list must not be used: users not yet read would be in neither list, and a level
    // saved from it would lose their grants.
    if (!complete) return std::nullopt;
    LoadedDocSecLevel loaded{*level, {}, {}};
    // Rebuilds the granted ids in table order from the rows that exist. With "-3--12-" stored and
    // no row for 12, only 3 is granted.
    for (const ListEntry& entry : everyone) {
        const bool granted = DashIdListHas(members, entry.id);
        (granted ? loaded.grant : loaded.deny).push_back(entry);
        if (granted) loaded.level.granted.push_back(entry.id);
    }
    return loaded;
}

bool StripDocSecLevelFromDocuments(qint32 levelId, qint32 projId)
{
    const QString procedure = QStringLiteral("StripDocSecLevelFromDocuments");
    const Step step = StepsOf(procedure);
    const QString path = db::ProjectFilePath(gCentralDbPath, QStringLiteral("INDX"), projId);
    if (!FileExists(path)) return true; // no documents carry the level

    // Declared before the transaction, so that on an early return the transaction object is
    // destroyed first, while the database is still open.
    jet::Database index;
    if (!step([&] { index = jet::Database::open(path, jet::OpenMode::Shared); })) return false;
    // One transaction of the index file: an interrupted strip leaves every document as it was.
    StepTransaction transaction(procedure);
    if (!transaction.Begin()) return false;
    // The dashes make the match exact: for level 3 the pattern is "*-3-*", which finds "-3--12-"
    // but not "-13-".
    const QString entry = DashId(levelId);
    for (int t = 1; t <= 10; ++t) {
        // Only the rows that carry the level are read, and each is written once.
        const StepResult stripped = RunStep(procedure, [&] {
            jet::Recordset rs = index.openDynaset(QStringLiteral("SELECT SECURELIST FROM ") + Numbered("INDEX", t) +
                                                  QStringLiteral(" WHERE SECURELIST LIKE ") +
                                                  SqlText(QLatin1Char('*') + entry + QLatin1Char('*')));
            for (; !rs.eof(); rs.moveNext()) {
                const QString list = TrimSpaces(rs.field(0).toString());
                rs.edit();
                // The column takes no empty text: a document left without
                // levels carries none (Null), as a document never marked.
                const QString rest = DashIdListWithout(list, levelId);
                // Taking level 3 out of "-3--12-" leaves "-12-"; taking it out of "-3-" leaves
                // nothing, and Null is stored.
                rs.setField(0, rest.isEmpty() ? jet::Value::null() : jet::Value::text(rest));
                rs.update();
            }
        });
        // Returns without Commit, so an abort at INDEX5 also gives up the changes made in INDEX1
        // to INDEX4.
        if (stripped == StepResult::Aborted) return false;
    }
    return transaction.Commit();
}

qint32 RemoveDocSecLevel(qint32 levelId)
{
    const QString procedure = QStringLiteral("RemoveDocSecLevel");
    bool complete = false;
    const std::vector<ListEntry> rows = ReadListEntries(
        procedure, QStringLiteral("SELECT LEVELNAME, PROJID FROM DOCSECINFO WHERE LEVELID = ") + QString::number(levelId),
        &complete);
    // An unfinished read says nothing about whether the level exists, so it ends here without the
    // box.
    if (!complete) return 0;
    if (rows.empty()) {
        ui::MsgBox(QStringLiteral("Unable to locate Document Security Level ") + QString::number(levelId) + QLatin1Char('.'),
                   ui::vbExclamation);
        return 0;
    }
    // PROJID is the second selected column and so arrives as the entry's id. It picks the index
    // file to strip and is also the result on success.
    const qint32 projId = rows.front().id;
    // The strip and the delete work on different files and share no transaction. If the delete
    // fails after a committed strip, a second call finds no marks left from this level and goes on
    // to the delete.
    if (!StripDocSecLevelFromDocuments(levelId, projId)) return 0;
    long deleted = 0;
    const bool done = RunStep(procedure, [&] {
                          jet::Database db = jet::Database::open(SystemDbFile(), jet::OpenMode::Shared);
                          deleted =
                              db.execute(QStringLiteral("DELETE FROM DOCSECINFO WHERE LEVELID = ") + QString::number(levelId));
                      }) == StepResult::Done;
    // A delete that ran but removed no row also returns 0.
    return done && deleted > 0 ? projId : 0;
}

} // namespace qf
