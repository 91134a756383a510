// qfdb load CONTROLFILE --central FOLDER [--full|--append] [--project N]: the load of the data groups
// in the control file's folder, a disc queue or a C.A.R. file into a central folder, without a window.
#include "commands.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/settings.h"
#include "db/upgrade.h"
#include "load/consoleprogress.h"
#include "load/loaddispatch.h"
#include "platform/error.h"
#include "platform/files/fileio.h"
#include "stderr_prompts.h"
#include <QFileInfo>

namespace qfdb {

namespace {

// The exit status of each result: 0 Success, 1 Fail (as a failed command), 3 Cancelled (2 stays the
// usage error's).
struct ResultName {
    qint16 code;
    const char* name;
    int status;
};
constexpr ResultName kResults[] = {
    {qf::autoRunSuccess, "Success", 0}, {qf::autoRunFail, "Fail", 1}, {qf::autoRunCancelled, "Cancelled", 3}};

struct AppendFlag {
    const char* flag;
    qint16 option;
};
constexpr AppendFlag kAppendFlags[] = {{"--full", qf::appendFullLoad}, {"--append", qf::appendOnly}};

} // namespace

int runLoad(const QStringList& given)
{
    QStringList args = given;
    qf::ConsoleProgress progress(stdout);
    qf::LoadRun run(progress);
    for (const AppendFlag& a : kAppendFlags) {
        if (!args.removeAll(QLatin1String(a.flag))) continue;
        if (run.AppendOption != qf::appendByProject) throw UsageError{QStringLiteral("load takes --full or --append, not both")};
        run.AppendOption = a.option;
    }
    const qsizetype central = args.indexOf(QStringLiteral("--central"));
    if (central < 0 || central + 1 >= args.size()) throw UsageError{QStringLiteral("load needs --central FOLDER")};
    const QString folder = args.takeAt(central + 1);
    args.removeAt(central);
    qint32 filmProject = -1; // --project N: the project a C.A.R. file's references go into
    const qsizetype project = args.indexOf(QStringLiteral("--project"));
    if (project >= 0) {
        bool number = false;
        filmProject = project + 1 < args.size() ? args[project + 1].toInt(&number) : -1;
        if (!number || filmProject < 0) throw UsageError{QStringLiteral("load needs --project PROJID")};
        args.remove(project, 2);
    }
    if (args.size() != 1) throw UsageError{QStringLiteral("load takes one CONTROLFILE")};

    qf::ResetSessionState();
    qf::gCentralDbPath = qf::AddTrailingBackslash(folder);
    if (!qf::FileExists(qf::SystemDbFile()))
        throw qf::QfError(3024, QStringLiteral("Could not find file '%1'.").arg(qf::SystemDbFile()));
    qf::gDB16Bit = qf::db::ReadDB16BitFlag(qf::gCentralDbPath);
    qf::LoadSettings();

    PromptsOnStderr prompts; // an unattended load asks nothing; were it to, the question shows here
    // The error-log lines this load writes, shown on standard error as well; the lines that other
    // processes add to the shared log meanwhile are theirs.
    const qf::ErrorLogEcho before =
        qf::SetErrorLogEcho([](const QString& line) { writeUtf8(stderr, line + QStringLiteral("\r\n")); });
    // The group is registered by its folder, which must name it from anywhere: a relative path is
    // taken from the current folder.
    run.AutoRunPath = QFileInfo(args[0]).absoluteFilePath().toUpper();
    qf::LoadWithoutWindow(run, run.AutoRunPath, filmProject);
    qf::SetErrorLogEcho(before);

    for (const ResultName& r : kResults) {
        if (r.code != run.AutoRunResult) continue;
        writeUtf8(stdout, QStringLiteral("Result %1 %2\n").arg(r.code).arg(QLatin1String(r.name)));
        return r.status;
    }
    writeUtf8(stdout, QStringLiteral("Result %1\n").arg(run.AutoRunResult));
    return 1;
}

} // namespace qfdb
