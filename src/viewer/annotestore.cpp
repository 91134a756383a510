// The annotation store: page keys, the annotation numbers of ANNT<n>.MDB taken under the file's
// write lock, and the paths of the annotation files with their folders.
#include "viewer/annotestore.h"
#include "core/doctype.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/sqltext.h"
#include "db/creators.h"
#include "platform/files/fileio.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"
#include <QThread>

namespace qf {
namespace {

// How often taking a number tries again for the write lock that another workstation holds, each
// try after the engine's own wait for it; then the error goes to the user.
constexpr int kLockTries = 8;

jet::Database OpenAnnoteDb() { return jet::Database::open(AnnoteDbPath(), jet::OpenMode::Shared); }

QString PageCondition(const QString& key)
{
    return QStringLiteral("IMAGE LIKE ") + SqlLikeName(key) + QStringLiteral(" AND DATAGROUP LIKE ") +
        SqlLikeName(CurrentDocument.gDocDataGroup);
}

// The page's number in the open file, 0 without a row.
qint32 ReadPageNumber(jet::Database& db, const QString& key)
{
    jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT TOP 1 ANNOTE FROM ANNOTE WHERE ") + PageCondition(key));
    return rs.noRows() ? 0 : qint32(rs.field(0).toInteger());
}

// The write lock, taken before anything is read; another holder is waited for and tried again.
void BeginLocked()
{
    for (int tries = 1;; ++tries) {
        try {
            jet::BeginTrans();
            return;
        } catch (const QfError& e) {
            if (e.number() != jet::err::Locked || tries >= kLockTries) throw;
            QThread::msleep(50);
        }
    }
}

// Ends a transaction that this store began and did not commit.
void RollbackQuietly(bool& began)
{
    if (!began) return;
    began = false;
    PassOverError([&] { jet::Rollback(); });
}

void Refuse() { ui::MsgBox(QStringLiteral("Unable to add annotation ID to the database."), ui::vbExclamation | ui::vbOKOnly); }

} // namespace

std::optional<QString> AnnotePageKey()
{
    const DocumentRecord& doc = CurrentDocument;
    if (doc.gDocPages.isEmpty()) return std::nullopt;
    const QString& text = doc.gDocPages.first();
    const qint32 page = doc.gPageNum;
    if (IsImageDocument(doc.gDocType)) return text.mid(qsizetype(page - 1) * 8, 8);
    if (IsColdReport(doc.gDocType)) return QString::number(page) + u'~' + text.right(8) + u'-' + QString::number(doc.gDocType);
    if (doc.gDocType == kExternalDocument) return text.right(240).trimmed() + u'-' + QString::number(page);
    return std::nullopt;
}

QString AnnoteDbPath() { return db::ProjectFilePath(gCentralDbPath, QStringLiteral("ANNT"), CurrentProject.gProjID); }

QString AnnoteFilePath(qint32 number, const QString& extension, bool makeFolders)
{
    const QString digits = QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0'));
    const QString project =
        AddTrailingBackslash(gCentralDbPath) + QStringLiteral("ANNOTE") + QString::number(CurrentProject.gProjID);
    const QString folder = project + u'/' + digits.left(5);
    if (makeFolders) {
        if (!FolderExists(project)) MakeFolder(project);
        if (!FolderExists(folder)) MakeFolder(folder);
    }
    return folder + u'/' + digits + u'.' + extension;
}

qint32 FindAnnoteID(const QString& key)
{
    const QString procedure = QStringLiteral("FindAnnoteID");
    jet::Database db;
    if (RunStep(procedure, [&] { db = OpenAnnoteDb(); }) == StepResult::Aborted) return 0;
    qint32 number = 0;
    if (RunStep(procedure, [&] { number = ReadPageNumber(db, key); }) == StepResult::Aborted) return 0;
    return number;
}

qint32 NewAnnoteID()
{
    const QString procedure = QStringLiteral("NewAnnoteID");
    jet::Database db;
    if (RunStep(procedure, [&] { db = OpenAnnoteDb(); }) == StepResult::Aborted) return 0;
    const std::optional<QString> key = AnnotePageKey();
    if (!key) {
        Refuse();
        return 0;
    }

    qint32 number = 0;
    long added = 0;
    bool began = false;
    // One transaction: the lock, the page's own row or the largest number, the new row.
    const StepResult taken = RunStep(procedure, [&] {
        RollbackQuietly(began); // a retried step starts its transaction again
        BeginLocked();
        began = true;
        number = ReadPageNumber(db, *key);
        if (number > 0) {
            added = 1;
        } else {
            jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT MAX(ANNOTE) FROM ANNOTE"));
            number = (rs.noRows() || rs.field(0).isNull() ? 0 : qint32(rs.field(0).toInteger())) + 1;
            rs.close();
            added = db.execute(QStringLiteral("INSERT INTO ANNOTE (IMAGE, DATAGROUP, ANNOTE) VALUES (") + SqlText(*key) +
                               QStringLiteral(", ") + SqlText(CurrentDocument.gDocDataGroup) + QStringLiteral(", ") +
                               QString::number(number) + u')');
        }
        began = false; // a failed commit has ended the transaction too
        jet::CommitTrans();
    });
    RollbackQuietly(began);
    if (taken == StepResult::Aborted) return 0;
    if (added < 1) {
        Refuse();
        return 0;
    }
    return number;
}

qint32 LookUpAnnoteID()
{
    const std::optional<QString> key = AnnotePageKey();
    CurrentDocument.gAnnoteID = key ? FindAnnoteID(*key) : 0;
    return CurrentDocument.gAnnoteID;
}

void DeleteAnnoteID(qint32 number)
{
    const QString procedure = QStringLiteral("DeleteAnnoteID");
    jet::Database db;
    if (RunStep(procedure, [&] { db = OpenAnnoteDb(); }) == StepResult::Aborted) return;
    RunStep(procedure, [&] { db.execute(QStringLiteral("DELETE FROM ANNOTE WHERE ANNOTE = ") + QString::number(number)); });
}

void RemoveAnnoteFile(qint32 number, const QString& extension)
{
    PassOverError([&] { DeleteFile(AnnoteFilePath(number, extension, false)); });
    const QString& other = extension == kMarksExtension ? kNoteExtension : kMarksExtension;
    if (FileExists(AnnoteFilePath(number, other, false))) return;
    DeleteAnnoteID(number);
    CurrentDocument.gAnnoteID = 0;
}

} // namespace qf
