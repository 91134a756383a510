// Test fixture of the search tests: a program folder of its own that is also the central folder,
// a fresh session, a project whose INDX database the program's own creator makes, and its rows.
#pragma once
#include "core/session.h"
#include "db/creators.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompt_script.h"
#include "search/pagedsearch.h"
#include "support/test_env.h"
#include <QFile>
#include <gtest/gtest.h>
#include <map>

namespace pagingtest {

namespace jet = qf::jet;

// One index field of the test project.
struct TestField {
    int slot;
    qint16 type;
    QString format = {};
};

// One document row of an index table; fields not given get a plain value of their type.
struct Doc {
    int table;
    qint32 id;
    std::map<int, jet::Value> values = {};
    QString secureList = {};
    qint32 type = -1;
    QString dataGroup = QStringLiteral("DG1");
};

class PagingTest : public ::testing::Test {
protected:
    static constexpr qint32 kProjId = 7;
    qftest::TempHome home;
    qftest::PromptScript prompts;
    qf::SessionOverride session;

    PagingTest()
    {
        qf::gCentralDbPath = home.path() + u'/';
        qf::gDB16Bit = false;
    }

    QString IndexDbPath() const { return home.file(QStringLiteral("INDX7.MDB")); }

    // CurrentProject "CLAIMS" with the fields given (named F<slot>), its INDX7.MDB, the default
    // column map and a search for every document of every table.
    void MakeProject(const std::vector<TestField>& fields)
    {
        qf::CurrentProject.gProjName = QStringLiteral("CLAIMS");
        qf::CurrentProject.gProjID = kProjId;
        qf::db::FieldTypeCodes types{};
        qf::db::FieldFlags indexed{};
        for (const TestField& f : fields) {
            types[static_cast<size_t>(f.slot)] = f.type;
            qf::CurrentProject.gIDType[static_cast<size_t>(f.slot)] = f.type;
            qf::CurrentProject.gIDName[static_cast<size_t>(f.slot)] = QStringLiteral("F") + QString::number(f.slot);
            qf::CurrentProject.gIDFormat[static_cast<size_t>(f.slot)] = f.format;
        }
        ASSERT_TRUE(qf::db::CreateIndexDB(qf::gCentralDbPath, kProjId, false, types, QStringList(), indexed));
        qf::SearchState.gGridIndx = qf::DefaultGridIndx(qf::CurrentProject);
        qf::SearchState.gSearchWhere = QStringLiteral("INDEXID > 0");
    }

    void AddDocs(const std::vector<Doc>& docs)
    {
        jet::Database db = jet::Database::open(IndexDbPath());
        for (const Doc& d : docs) {
            jet::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM INDEX") + QString::number(d.table));
            rs.addNew();
            rs.setField(QStringLiteral("INDEXID"), jet::Value::integer(d.id));
            rs.setField(QStringLiteral("DATAGROUP"), jet::Value::text(d.dataGroup));
            rs.setField(QStringLiteral("TYPE"), jet::Value::integer(d.type));
            rs.setField(QStringLiteral("SECURE"), jet::Value::integer(0));
            if (!d.secureList.isNull()) rs.setField(QStringLiteral("SECURELIST"), jet::Value::text(d.secureList));
            for (int f = 1; f <= qf::kProjectFieldSlots; ++f) {
                const qint16 type = qf::CurrentProject.gIDType[static_cast<size_t>(f)];
                if (type == 0) continue;
                const auto given = d.values.find(f);
                rs.setField(QStringLiteral("IFIELD") + QString::number(f), given != d.values.end() ? given->second : Plain(type));
            }
            rs.update();
        }
    }

    void Execute(const QString& sql)
    {
        jet::Database db = jet::Database::open(IndexDbPath());
        db.execute(sql, true);
    }

    void PutIni(const QByteArray& bytes)
    {
        QFile f(home.file(QStringLiteral("ZRB.INI")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // The next page; a failed read fails the test.
    qf::ResultModel Page(qint16 sortField = 0)
    {
        qf::ResultModel model;
        EXPECT_TRUE(qf::RunSearch(sortField, model));
        return model;
    }

    // Column `col` of every row of a page.
    static QStringList Column(const qf::ResultModel& model, int col)
    {
        QStringList out;
        for (const qf::ResultRow& r : model.rows) out << r.cells.Text(col).toString();
        return out;
    }
    static QStringList Ids(const qf::ResultModel& model) { return Column(model, 0); }

private:
    static jet::Value Plain(qint16 type)
    {
        switch (type) {
        case 1: return jet::Value::boolean(false);
        case 4:
        case 5:
        case 7: return jet::Value::integer(0);
        case 8:
        case 108: return jet::Value::date(jet::serialFromParts(2000, 1, 1));
        default: return jet::Value::text(QStringLiteral("x"));
        }
    }
};

} // namespace pagingtest
