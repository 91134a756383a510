// Shared scaffolding of the database file tests: a fresh program folder and central folder per
// test with the scripted prompts installed, the shared state restored, and small readers of files.
#pragma once
#include "core/session.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompt_script.h"
#include "support/test_env.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace dbtest {

namespace jet = qf::jet;

class DbTest : public ::testing::Test {
protected:
    qftest::TempHome home;
    qftest::PromptScript prompts;
    QString central = home.file(QStringLiteral("central")); // the central folder, without a separator

    DbTest()
    {
        QDir().mkpath(central);
        qf::gCentralDbPath = central + u'/';
        qf::gDB16Bit = false;
    }
    ~DbTest() override
    {
        qf::gCentralDbPath = savedPath_;
        qf::gDB16Bit = savedFlag_;
    }

    QString centralFile(const QString& name) const { return central + u'/' + name; }

private:
    QString savedPath_ = qf::gCentralDbPath;
    bool savedFlag_ = qf::gDB16Bit;
};

// The rows of a statement, each as its values' texts joined by "|".
inline QStringList Rows(const QString& path, const QString& sql)
{
    jet::Database db = jet::Database::open(path, jet::OpenMode::ReadOnly);
    jet::Recordset rs = db.openSnapshot(sql);
    QStringList out;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList values;
        for (int i = 0; i < rs.fieldCount(); ++i)
            values << (rs.field(i).isNull() ? QStringLiteral("<null>") : rs.field(i).toString());
        out << values.join(u'|');
    }
    return out;
}

// Runs a statement without fail-on-error, as the program does; the rows it affected.
inline long Execute(const QString& path, const QString& sql)
{
    jet::Database db = jet::Database::open(path, jet::OpenMode::Shared);
    return db.execute(sql);
}

inline QStringList TableNames(const QString& path) { return jet::Database::open(path, jet::OpenMode::ReadOnly).tableNames(); }

inline QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// "Error <number>: " — how every box of ReportError begins.
inline QString ErrorBox(long number) { return QStringLiteral("Error %1: ").arg(number); }

} // namespace dbtest
