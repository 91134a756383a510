// Small helpers shared by the image tests: the error number a step fails with, files written
// whole or their first bytes read back, and files of other types made by GraphicsMagick's converter.
#pragma once
#include "platform/error.h"
#include "support/test_env.h"
#include <QFile>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace imagingtest {

// The number of the QfError the step throws; 0 when it succeeds.
inline long ErrorOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const qf::QfError& e) {
        return e.number();
    }
    return 0;
}

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return;
    }
    f.write(bytes);
}

// The first bytes of the file, as a reader looks at them to tell its type.
inline QByteArray HeaderOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(4096) : QByteArray();
}

// Converts the source files with GraphicsMagick's own program ("gm convert") into `target` of
// the type `type` (GraphicsMagick's name); several sources make several pages where the type
// holds them. Returns the target.
inline QString ConvertWithGm(const QStringList& sources, const QString& target, const QString& type)
{
    const qftest::RunResult r = qftest::runProgram(
        QStringLiteral("gm"), QStringList{QStringLiteral("convert")} + sources + QStringList{type + u':' + target});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    return target;
}

} // namespace imagingtest
