// Shared set-up of the editing tests: the editing fixture in a fresh central folder with its
// project open, and readers of the rows the editing writes.
#pragma once
#include "core/session.h"
#include "db/creators.h"
#include "fixtures/central_db_fixture.h"
#include "fixtures/editproject.h"
#include "output/indexedit.h"
#include "platform/jet/jet.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace qftest {

class EditProjectTest : public CentralDbTest {
protected:
    qffixture::EditFixture fixture;

    void SetUp() override
    {
        CentralDbTest::SetUp();
        fixture = qffixture::WriteEditProject();
        ASSERT_GT(fixture.clerkId, 0);
        qf::CurrentProject = qffixture::ProjectRecordOf(fixture.project);
        qf::CurrentUser.gUserName = QStringLiteral("ADMIN");
        qf::CurrentUser.gUserAdmin = true;
    }

    static qf::jet::Database Open(const char* prefix, qint32 projId = 7)
    {
        return qf::jet::Database::open(qf::db::ProjectFilePath(qf::gCentralDbPath, QLatin1String(prefix), projId),
                                       qf::jet::OpenMode::ReadOnly);
    }

    // The rows `sql` selects from the project's file `prefix`, each row's columns joined by "|".
    static QStringList Rows(const char* prefix, const QString& sql, qint32 projId = 7)
    {
        qf::jet::Database db = Open(prefix, projId);
        qf::jet::Recordset rs = db.openSnapshot(sql);
        QStringList rows;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i) cells << rs.field(i).toString();
            rows << cells.join(u'|');
        }
        return rows;
    }

    // How many rows of document `id` each of the ten tables of `prefix` ("INDEX", "PAGE") holds.
    static QString TablesHolding(const char* file, const char* table, qint32 id, qint32 projId = 7)
    {
        QStringList found;
        for (int t = 1; t <= 10; ++t) {
            const auto n =
                Rows(file, QStringLiteral("SELECT INDEXID FROM %1%2 WHERE INDEXID = %3").arg(QLatin1String(table)).arg(t).arg(id),
                     projId)
                    .size();
            if (n > 0) found << QStringLiteral("%1%2x%3").arg(QLatin1String(table)).arg(t).arg(n);
        }
        return found.join(u' ');
    }

    // The stored IFIELD values of document `id` in INDEX<table>, fields 1 to 13.
    static std::vector<qf::jet::Value> StoredValues(qint32 id, int table, qint32 projId = 7)
    {
        qf::jet::Database db = Open("INDX", projId);
        qf::jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM INDEX%1 WHERE INDEXID = %2").arg(table).arg(id));
        std::vector<qf::jet::Value> values;
        if (rs.noRows()) return values;
        for (int n = 1; n <= 13; ++n) values.push_back(rs.field(QStringLiteral("IFIELD%1").arg(n)));
        return values;
    }

    // A new document's edit of the open project as the attachment editor's Save makes it: every
    // box normalised, those not in `typed` empty.
    static qf::IndexValueEdit NewDocumentEdit(const std::map<int, QString>& typed)
    {
        std::array<QString, qf::kProjectFieldSlots + 1> boxes{};
        for (const auto& [n, text] : typed) boxes[n] = text;
        return qf::NormalisedEdit(qf::CurrentProject, boxes, nullptr, qf::EditRules::Attach);
    }

    // An edit of the open project in which only the fields of `typed` were changed.
    static qf::IndexValueEdit EditWith(const std::map<int, QString>& typed)
    {
        std::array<QString, qf::kProjectFieldSlots + 1> none{};
        std::array<QString, qf::kProjectFieldSlots + 1> values{};
        for (const auto& [n, text] : typed) values[n] = text;
        qf::IndexValueEdit edit = qf::EditOfProject(qf::CurrentProject, values, none);
        for (int n = 1; n <= qf::kProjectFieldSlots; ++n) edit.changed[n] = typed.count(n) > 0;
        return edit;
    }
};

} // namespace qftest
