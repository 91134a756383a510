// Test fixture for the session procedures: a fresh program folder holding a new central database
// (ADMIN with the password "SECRET"), the session state reset, and small writers of its rows.
#pragma once
#include "app/globals.h"
#include "app/password.h"
#include "app/sqltext.h"
#include "db/creators.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompt_script.h"
#include "support/test_env.h"
#include <gtest/gtest.h>
#include <QFile>

namespace qftest {

class CentralDbTest : public ::testing::Test {
protected:
    TempHome home;
    PromptScript prompts;

    CentralDbTest()
    {
        qf::ResetSessionState();
        qf::gDB16Bit = false;
        qf::gCentralDbPath = home.path() + QLatin1Char('/');
        created_ = qf::db::CreateSystemDB(qf::gCentralDbPath, QStringLiteral("SECRET"));
    }
    ~CentralDbTest() override { qf::ResetSessionState(); }

    void SetUp() override { ASSERT_TRUE(created_) << "the central database could not be made"; }

    // Runs one statement on the central database and returns the rows it affected.
    long Exec(const QString& sql)
    {
        qf::jet::Database db = qf::jet::Database::open(qf::SystemDbFile());
        return db.execute(sql, true);
    }

    void AddUser(qint32 id, const QString& name, const QString& password, int userAdmin, const QString& members = {})
    {
        Exec(QStringLiteral("INSERT INTO USERINFO (USERNAME, PASSWORD, USERADMIN, MEMBERS, USERID) VALUES (%1, %2, %3, %4, %5)")
                 .arg(qf::SqlText(name), qf::SqlText(qf::EncodePassword(password)))
                 .arg(userAdmin)
                 .arg(qf::SqlText(members))
                 .arg(id));
    }

    void AddRights(qint32 id, const QString& projName, const QString& rights)
    {
        Exec(QStringLiteral("INSERT INTO RIGHTSINFO (USERID, PROJNAME, PROJRIGHTS) VALUES (%1, %2, %3)")
                 .arg(id)
                 .arg(qf::SqlText(projName), qf::SqlText(rights)));
    }

    void AddLevel(qint32 levelId, qint32 projId, const QString& members)
    {
        Exec(QStringLiteral("INSERT INTO DOCSECINFO (LEVELNAME, LEVELID, PROJID, MEMBERS, AUTOFROM, AUTOTO, AUTOTYPE) "
                            "VALUES ('L%1', %1, %2, %3, '', '', '')")
                 .arg(levelId)
                 .arg(projId)
                 .arg(qf::SqlText(members)));
    }

    // The rows of a query, each as its columns' texts joined by "|", in table order.
    QStringList Rows(const QString& sql)
    {
        qf::jet::Database db = qf::jet::Database::open(qf::SystemDbFile(), qf::jet::OpenMode::ReadOnly);
        qf::jet::Recordset rs = db.openSnapshot(sql);
        QStringList rows;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cols;
            for (int i = 0; i < rs.fieldCount(); ++i) cols << rs.field(i).toString();
            rows << cols.join(QLatin1Char('|'));
        }
        return rows;
    }

    QByteArray ErrorLog() const
    {
        QFile f(home.file(QStringLiteral("ERRORS.LOG")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Points the session at a folder without a central database.
    void LoseCentralDb() { qf::gCentralDbPath = home.path() + QStringLiteral("/missing/"); }

private:
    bool created_ = false;
};

} // namespace qftest
