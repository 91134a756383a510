// The page of each kind of search against the same question asked of the index file's SQLite
// tables directly: the page reads only the columns it shows, so these must not change its rows.
#include "core/fieldtype.h"
#include "paging_fixture.h"
#include "search/condition.h"
#include "search/criteriacheck.h"
#include <sqlite3.h>

using namespace pagingtest;
using namespace qf;

namespace {

// The INDEXIDs that plain SQLite finds in INDEX1 to INDEX10 for `condition`, the secured
// documents kept only where their list holds level 3.
QStringList PlainIds(const QString& file, const char* condition)
{
    sqlite3* db = nullptr;
    QStringList ids;
    // SQLite can hand out a connection even when opening fails, so the error path closes it as
    // well; closing a null one does nothing.
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file.toStdString();
        sqlite3_close(db);
        return ids;
    }
    for (int t = 1; t <= kIndexTables; ++t) {
        // The brackets around the condition keep an OR inside it from bypassing the security part.
        // The dashes belong to the search text: "-4--3-" holds "-3-", while "-13-" does not.
        const std::string sql = "SELECT INDEXID FROM INDEX" + std::to_string(t) + " WHERE (" + condition +
            ") AND (SECURELIST IS NULL OR trim(SECURELIST) = '' OR instr(SECURELIST, '-3-') > 0)";
        sqlite3_stmt* st = nullptr;
        // A failed prepare leaves the statement null: the failure is recorded, the row loop is
        // skipped and finalizing null does nothing.
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        while (st && sqlite3_step(st) == SQLITE_ROW) ids << QString::number(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    // Sorts as text, so "2001" comes before "3". The caller sorts its own lists the same way
    // before comparing.
    ids.sort();
    return ids;
}

class SearchShapes : public PagingTest {
protected:
    void SetUp() override
    {
        // Goes first, because AddDocs reads the field types it stores and IndexDbPath names the
        // file it creates.
        MakeProject({{1, ftText}, {2, ftNumber}, {3, ftMemo}, {4, ftText}});
        CurrentProject.gProjFullText = true;
        CurrentProject.gIDWildcard[1] = 2; // the name field adds a trailing "*"
        CurrentRights.gSecLevels = QStringLiteral("-3-");
        Settings.gMaxRec = 100;
    }

    // Changes an existing row, so AddDocs must have written the document to that table before.
    void SetFullText(int table, qint32 id, const QString& text)
    {
        jet::Database db = jet::Database::open(IndexDbPath());
        jet::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM INDEX%1 WHERE INDEXID = %2").arg(table).arg(id));
        rs.edit();
        rs.setField(QStringLiteral("FULLTEXT"), jet::Value::text(text));
        rs.update();
    }
};

} // namespace

// Each search is checked twice: against ids worked out by hand and against plain SQLite on the
// same file. The second check alone would miss a mistake shared by both queries.
TEST_F(SearchShapes, EachKindOfSearchFindsWhatSqliteFindsWithTheSameSecurity)
{
    // A missing list becomes a null QString, for which AddDocs leaves SECURELIST Null. A list of
    // blanks is stored as given, so both forms of an open document are covered.
    const auto doc = [](int table, qint32 id, const char* name, qint64 account, const char* secureList = nullptr) {
        return Doc{table,
                   id,
                   {{1, jet::Value::text(QLatin1String(name))},
                    {2, jet::Value::integer(account)},
                    {3, jet::Value::text(QStringLiteral("memo of ") + QLatin1String(name))}},
                   secureList ? QLatin1String(secureList) : QString()};
    };
    // The accounts sit on and beside the bounds of the range search: 2000000 and 2999999 are
    // inside, 1999999 is just below. Document 1001 lies within the range but stays hidden by its
    // list.
    AddDocs({
        doc(1, 1, "SMITH, JOHN", 2000000), doc(1, 2, "smiley, mary", 1999999), doc(1, 3, "BLACKSMITH, ANN", 2999999, "-3-"),
        doc(2, 1001, "GOLDSMITH, LEE", 2500000, "-4-"),                                      // hidden: level 4 only
        doc(2, 1002, "SMITHERS, BOB", 3000000, "-13-"),                                      // hidden: 13 is not 3
        doc(3, 2001, "JONES, SMI", 2100000, "-4--3-"),                                       // level 3 among others
        doc(4, 3001, "MILLER, KAREN", 2200000), doc(10, 9001, "SMIT, PIET", 2999998, "   "), // a blank list leaves it open
        doc(10, 9002, "WHITE, SMILLA", 1500000, "-7-"),                                      // hidden
    });
    // The word is stored in different cases to show that case does not matter. Document 1001 has
    // it too but is hidden, and 3001 is open but lacks it.
    SetFullText(1, 1, QStringLiteral("1 the warranty of the item"));
    SetFullText(1, 3, QStringLiteral("2 WARRANTY"));
    SetFullText(2, 1001, QStringLiteral("1 Warranty"));
    SetFullText(4, 3001, QStringLiteral("1 no such word"));
    SetFullText(10, 9001, QStringLiteral("3 a warranty card"));

    struct Shape {
        const char* name;
        void (*type)(CriteriaBoxes&);
        const char* plainCondition; // in SQLite's own terms
        QStringList expected;       // worked out by hand from the rows above
    };
    // "smi" finds only names that start with it, through the "*" the name field adds. With a "*"
    // in front it also finds BLACKSMITH (3) and JONES, SMI (2001).
    const Shape shapes[] = {
        {"name prefix",
         [](CriteriaBoxes& b) { b.rows[1].From = QStringLiteral("smi"); },
         "IFIELD1 LIKE 'SMI%'",
         {"1", "2", "9001"}},
        {"word inside the name",
         [](CriteriaBoxes& b) { b.rows[1].From = QStringLiteral("*smi*"); },
         "IFIELD1 LIKE '%SMI%'",
         {"1", "2", "3", "2001", "9001"}},
        {"account range",
         [](CriteriaBoxes& b) {
             b.rows[2].From = QStringLiteral("2000000");
             b.rows[2].To = QStringLiteral("2999999");
         },
         "IFIELD2 BETWEEN 2000000 AND 2999999",
         {"1", "3", "2001", "3001", "9001"}},
        {"word of the page texts",
         [](CriteriaBoxes& b) { b.fullText = QStringLiteral("warranty"); },
         "FULLTEXT LIKE '%WARRANTY%'",
         {"1", "3", "9001"}},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        CriteriaBoxes boxes;
        s.type(boxes);
        const CriteriaVerdict verdict = ValidateCriteria(boxes, CurrentProject);
        ASSERT_TRUE(verdict.passed) << verdict.message.toStdString();
        const std::optional<QString> where = BuildSearchWhere(boxes, QStringLiteral("AND"), CurrentProject);
        ASSERT_TRUE(where.has_value());
        SearchState.gSearchWhere = *where;
        // The paging state outlives each turn of the loop, so it is reset after the new condition
        // is set and before the page is read; otherwise the read could go on from the previous
        // search.
        ResetSearchPaging();
        const ResultModel page = Page();
        QStringList layer = Ids(page);
        layer.sort();
        QStringList expected = s.expected;
        expected.sort();
        EXPECT_EQ(layer, expected);
        EXPECT_EQ(layer, PlainIds(IndexDbPath(), s.plainCondition));
        // The cells the page shows come from the columns it read.
        for (const ResultRow& r : page.rows)
            if (r.cells.Text(0) == u"1") {
                // Document 1 is in the expected result of every shape, so its cells are checked
                // each time. Column 5 is Data Group, after the id and the four fields.
                EXPECT_EQ(r.cells.Text(1), u"SMITH, JOHN");
                EXPECT_EQ(r.cells.Text(2), u"2000000");
                EXPECT_EQ(r.cells.Text(3), u"memo of SMITH, JOHN");
                EXPECT_EQ(r.cells.Text(5), u"IMAGE-DG1");
            }
    }
}
