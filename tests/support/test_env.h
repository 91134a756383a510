// Shared test scaffolding: a fresh temporary folder per test, set as the program folder.
// Every test that touches files uses one, so tests never see each other's files.
#pragma once
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace qftest {

// A temporary folder that is also QUILLFILE_HOME for as long as it lives.
class TempHome {
public:
    TempHome();
    ~TempHome();
    QString path() const;                    // without a trailing separator
    QString file(const QString& name) const; // path() + "/" + name
private:
    std::unique_ptr<QTemporaryDir> dir_;
    QByteArray previousHome_;
    bool hadHome_ = false;
};

// Runs a program and returns its exit code; stdout and stderr are captured.
struct RunResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};
RunResult runProgram(const QString& program, const QStringList& args, const QByteArray& input = {}, int timeoutMs = 60000);

// The statement runner built with the project.
QString qfdbPath();

} // namespace qftest
