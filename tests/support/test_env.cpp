// Shared test scaffolding: temporary program folders and running the project's own tools.
#include "support/test_env.h"
#include <QDir>
#include <QProcess>
#include <stdexcept>

namespace qftest {

// TempHome points QUILLFILE_HOME at a new temporary folder and puts the earlier setting back when
// destroyed. Child processes inherit the environment, so a program started by runProgram meanwhile
// sees that folder too.
TempHome::TempHome()
    : dir_(std::make_unique<QTemporaryDir>())
{
    if (!dir_->isValid()) throw std::runtime_error("cannot create a temporary folder");
    // qgetenv gives an empty value for both unset and empty, so this flag is needed to restore the
    // right one.
    hadHome_ = qEnvironmentVariableIsSet("QUILLFILE_HOME");
    previousHome_ = qgetenv("QUILLFILE_HOME");
    qputenv("QUILLFILE_HOME", QDir::toNativeSeparators(dir_->path()).toUtf8());
}

TempHome::~TempHome()
{
    if (hadHome_)
        qputenv("QUILLFILE_HOME", previousHome_);
    else
        qunsetenv("QUILLFILE_HOME");
}

QString TempHome::path() const { return dir_->path(); }
QString TempHome::file(const QString& name) const { return dir_->path() + "/" + name; }

RunResult runProgram(const QString& program, const QStringList& args, const QByteArray& input, int timeoutMs)
{
    QProcess p;
    p.start(program, args);
    RunResult r;
    // A program that cannot start leaves exit code -1 and no output.
    if (!p.waitForStarted(timeoutMs)) return r;
    if (!input.isEmpty()) p.write(input);
    // Without this, a program that reads its input to the end would wait until the timeout.
    p.closeWriteChannel();
    p.waitForFinished(timeoutMs);
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

QString qfdbPath() { return QStringLiteral(QF_QFDB_PATH); }

} // namespace qftest
