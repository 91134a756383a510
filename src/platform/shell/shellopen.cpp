// Opening a file with its associated application: the checks that come first (the file exists,
// it is no program), the default application of its type or of a parent type, then xdg-open.
#include "platform/shell/shellopen.h"
#include "platform/error.h"
#include "platform/files/fileio.h"
#include "platform/shell/programfile.h"
#include <QFileInfo>
#include <QMimeType>
#include <QProcess>
#include <optional>

namespace qf::shell {

namespace {

// How long xdg-mime may take to answer before the launch counts as failed.
constexpr int kQueryTimeoutMs = 10000;

const char* const kNoAssociation = "No file association exists for this file.";
const char* const kUnknownError = "An unknown error occurred while attempting to launch the application.";

OpenResult Outcome(OpenOutcome outcome, const QString& message) { return {outcome, message}; }

QString RefusalOf(ProgramKind kind, const QString& path)
{
    switch (kind) {
    case ProgramKind::Executable: return QStringLiteral("The file ") + path + QStringLiteral(" is a program; it is not opened.");
    case ProgramKind::Script: return QStringLiteral("The file ") + path + QStringLiteral(" is a script; it is not opened.");
    case ProgramKind::DesktopEntry:
        return QStringLiteral("The file ") + path + QStringLiteral(" is a desktop entry; it is not opened.");
    case ProgramKind::None: break;
    }
    return {};
}

// The desktop file of the type's default application; empty when there is none, nothing when
// xdg-mime cannot be run.
std::optional<QString> DefaultApplicationOf(const QString& mimeType)
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForStarted(kQueryTimeoutMs) || !query.waitForFinished(kQueryTimeoutMs)) {
        query.kill();
        query.waitForFinished();
        return std::nullopt;
    }
    return QString::fromLocal8Bit(query.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
}

// The type and then each type it is a kind of, leaving out "any file", which every type is a
// kind of: an application for any file is no association of this file's type.
QStringList TypesToAsk(const QMimeType& type)
{
    const QString anyFile = QStringLiteral("application/octet-stream");
    QStringList types = {type.name()};
    for (const QString& parent : type.allAncestors())
        if (parent != anyFile) types << parent;
    return types;
}

} // namespace

OpenResult OpenWithAssociatedApplication(const QString& path)
{
    QString host;
    try {
        host = HostPathOf(path);
    } catch (const QfError&) {
        host.clear();
    }
    const QFileInfo file(host);
    if (host.isEmpty() || !file.isFile())
        return Outcome(OpenOutcome::NotFound, QStringLiteral("Unable to locate file ") + path + u'.');
    const FileTypes types = FileTypesOf(host);
    if (const ProgramKind kind = ProgramKindOf(types); kind != ProgramKind::None)
        return Outcome(OpenOutcome::Refused, RefusalOf(kind, path));

    bool associated = false;
    for (const QString& name : TypesToAsk(types.type)) {
        const std::optional<QString> application = DefaultApplicationOf(name);
        if (!application) return Outcome(OpenOutcome::LaunchFailed, QString::fromLatin1(kUnknownError));
        if (!application->isEmpty()) {
            associated = true;
            break;
        }
    }
    if (!associated) return Outcome(OpenOutcome::NoAssociation, QString::fromLatin1(kNoAssociation));
    if (!QProcess::startDetached(QStringLiteral("xdg-open"), {file.absoluteFilePath()}, file.absolutePath()))
        return Outcome(OpenOutcome::LaunchFailed, QString::fromLatin1(kUnknownError));
    return Outcome(OpenOutcome::Started, QString());
}

} // namespace qf::shell
