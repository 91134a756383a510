// Conditions built from criteria run on a project's index database: the documents that a search and
// a load rule find, for dates, times of day, formatted numbers, Booleans, the catch-all, no group.
#include "db/creators.h"
#include "fixtures/central_db_fixture.h"
#include "fixtures/projectdb.h"
#include "search/condition.h"
#include "search/loadrule.h"
#include <algorithm>

namespace {

using namespace qf;
using qffixture::DocumentRow;
using qffixture::FieldDefinition;
using qffixture::ProjectDefinition;
using Ids = std::vector<qint32>;

FieldDefinition Field(const char* name, qint16 type, const QString& format = {})
{
    return FieldDefinition{type, name, format, 0, false};
}

// The time parts default to midnight, so Date(1999, 1, 2) is the value that a date typed without a
// time has to match.
jet::Value Date(int y, int m, int d, int hh = 0, int nn = 0, int ss = 0)
{
    return jet::Value::date(jet::serialFromParts(y, m, d, hh, nn, ss));
}
jet::Value Text(const char* text) { return jet::Value::text(text); }
jet::Value Number(double n) { return jet::Value::number(n); }
jet::Value Yes(bool b) { return jet::Value::boolean(b); }

// Without a fullText argument the row gets none, as document 4 of CLAIMS does; full-text cases
// must not find it.
DocumentRow Doc(qint32 id, std::map<int, jet::Value> values, std::optional<QString> fullText = std::nullopt)
{
    DocumentRow doc;
    doc.indexId = id;
    doc.values = std::move(values);
    doc.fullText = std::move(fullText);
    return doc;
}

// DUE is day-first and CREATED month-first, so the same day is typed differently: 2 January 1999
// is 02/01/1999 in DUE and 1/2/1999 in CREATED.
const ProjectDefinition kClaims{1,
                                "CLAIMS",
                                true,
                                {{1, Field("NAME", ftText)},
                                 {2, Field("AMOUNT", ftNumber)},
                                 {3, Field("PRICE", ftCurrency)},
                                 {4, Field("DUE", ftDate, "dd/mm/yyyy")},
                                 {5, Field("CREATED", ftDocCreationDate, "mm/dd/yyyy hh:nn")},
                                 {6, Field("PAID", ftBoolean)}}};
const ProjectDefinition kFlags{2, "FLAGS", false, {{1, Field("URGENT", ftBoolean)}, {2, Field("NOTE", ftText)}}};
// The fields start at slot 2 so that slot 1 stays undefined, which the catch-all case for this
// project depends on.
const ProjectDefinition kGap{3, "GAP", false, {{2, Field("COUNT", ftNumber)}}};

// Chooses the builder in Condition: Search validates the boxes and calls BuildSearchWhere,
// LoadRule calls BuildCriteriaWhere.
enum class Path { Search, LoadRule };

// One search and its answer. The project is held by reference, so it must be an object that
// outlives the table, as the constants above do.
struct RunCase {
    const char* what;
    const ProjectDefinition& project;
    // Keyed by field slot; each row holds the typed From and To, with an empty To where no range
    // is meant.
    std::map<int, CriteriaRow> typed;
    // Must be in ascending order, since Found returns its ids sorted and the lists are compared
    // element by element.
    Ids found;
    QString fullText{};
    const char* join = "AND";
    Path path = Path::Search;
};

// The documents are chosen so that a wrong reading finds another row. 02/01/1999 in DUE is
// document 1 (2 January); read month-first it would find document 2 (1 February). 1:45 PM finds
// only document 1, because document 4 is 30 seconds later, yet the range from 1 to 2 PM finds
// both. In the last case a lone & joined by OR must add no group, or every document would be
// found.
const RunCase kRuns[] = {
    {"a Text pattern", kClaims, {{1, {"smith*", ""}}}, {1, 2}},
    {"? in a typed value is no wildcard", kClaims, {{1, {"a?b", ""}}}, {3}},
    {"[ in a typed value is no pattern class", kClaims, {{1, {"[x*", ""}}}, {}},
    {"a number with thousands separators", kClaims, {{2, {"1,000", ""}}}, {1}},
    {"a range whose upper bound has a separator", kClaims, {{2, {"6", "1,000"}}}, {1, 3}},
    {"a currency amount with its sign", kClaims, {{3, {"$5", ""}}}, {1}},
    {"a currency amount with separator and cents", kClaims, {{3, {"$1,000.00", ""}}}, {3}},
    {"a day-first date", kClaims, {{4, {"02/01/1999", ""}}}, {1}},
    {"a day-first date whose day is above 12", kClaims, {{4, {"13/1/1999", ""}}}, {3}},
    {"a day-first range", kClaims, {{4, {"01/01/1999", "31/01/1999"}}}, {1, 3}},
    {"day-first dates typed as several terms", kClaims, {{4, {"13/01/1999^1/3/1999", ""}}}, {3, 4}},
    {"a date with its time of day", kClaims, {{5, {"1/2/1999 1:45 PM", ""}}}, {1}},
    {"a date without a time is midnight", kClaims, {{5, {"1/2/1999", ""}}}, {2}},
    {"a range of times", kClaims, {{5, {"1/2/1999 1:00 PM", "1/2/1999 2:00 PM"}}}, {1, 4}},
    {"a Boolean Yes", kClaims, {{6, {"yes", ""}}}, {1, 4}},
    {"a Boolean No", kClaims, {{6, {"no", ""}}}, {2, 3}},
    {"full-text words anywhere in the pages", kClaims, {}, {1, 3}, "water"},
    {"full-text words together", kClaims, {}, {1}, "water&roof"},
    {"groups joined by OR", kClaims, {{1, {"SMITHSON", ""}}, {2, {"7", ""}}}, {2, 3}, {}, "OR"},
    {"a lone & in a number field alone finds every document", kClaims, {{2, {"&", ""}}}, {1, 2, 3, 4}},
    {"a lone & in a date field beside a criterion", kClaims, {{1, {"smith", ""}}, {4, {"&", ""}}}, {1}},
    {"nothing typed: the catch-all", kClaims, {}, {1, 2, 3, 4}},
    {"nothing typed, field 1 Boolean: the catch-all finds Yes and No", kFlags, {}, {1, 2}},
    {"nothing typed, field 1 undefined: every document", kGap, {}, {1, 2}},
    {"a load rule with a day-first date", kClaims, {{4, {"02/01/1999", ""}}}, {1}, {}, "AND", Path::LoadRule},
    {"a load rule with a separator and a currency sign",
     kClaims,
     {{2, {"1,000", ""}}, {3, {"$5", ""}}},
     {1},
     {},
     "AND",
     Path::LoadRule},
    {"a load rule with a time of day", kClaims, {{5, {"1/2/1999 1:45 PM", ""}}, {4, {"&", ""}}}, {1}, {}, "OR", Path::LoadRule},
};

// SetUp fills three projects, Condition turns a case into the text of a WHERE clause, and Found
// runs that text on the project's index file. Building and running are kept apart so that a
// failure can show the condition.
class SearchRun : public qftest::CentralDbTest {
protected:
    void SetUp() override
    {
        // The override replaces the base fixture's SetUp, which therefore runs only through this
        // call.
        CentralDbTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no search meets a project
        // that was not created.
        ASSERT_TRUE(qffixture::CreateProject(kClaims));
        ASSERT_TRUE(qffixture::CreateProject(kFlags));
        ASSERT_TRUE(qffixture::CreateProject(kGap));
        using qffixture::FullTextMemo;
        // Full text on pages of their own, so that a word matches wherever it stands.
        qffixture::AddDocuments(kClaims,
                                {Doc(1,
                                     {{1, Text("SMITH")},
                                      {2, Number(1000)},
                                      {3, Number(5)},
                                      {4, Date(1999, 1, 2)},
                                      {5, Date(1999, 1, 2, 13, 45)},
                                      {6, Yes(true)}},
                                     FullTextMemo({"WATER DAMAGE", "ROOF"})),
                                 Doc(2,
                                     {{1, Text("SMITHSON")},
                                      {2, Number(5)},
                                      {3, Number(12.5)},
                                      {4, Date(1999, 2, 1)},
                                      {5, Date(1999, 1, 2)},
                                      {6, Yes(false)}},
                                     FullTextMemo({"FIRE"})),
                                 Doc(3,
                                     {{1, Text("A?B")},
                                      {2, Number(7)},
                                      {3, Number(1000)},
                                      {4, Date(1999, 1, 13)},
                                      {5, Date(1999, 2, 1, 9)},
                                      {6, Yes(false)}},
                                     FullTextMemo({"SMOKE AND WATER"})),
                                 Doc(4,
                                     {{1, Text("AXB")},
                                      {2, Number(2000)},
                                      {3, Number(0.5)},
                                      {4, Date(1999, 3, 1)},
                                      {5, Date(1999, 1, 2, 13, 45, 30)},
                                      {6, Yes(true)}})});
        // One Yes and one No document: a catch-all that tested only for Yes would lose document 2.
        qffixture::AddDocuments(kFlags, {Doc(1, {{1, Yes(true)}}), Doc(2, {{1, Yes(false)}})});
        qffixture::AddDocuments(kGap, {Doc(1, {{2, Number(1)}}), Doc(2, {{2, Number(2)}})});
    }

    // The condition, as the Search command or a load builds it; empty when none was built.
    QString Condition(const RunCase& c)
    {
        // Slots that the case does not name keep their default row, which stands for a box left
        // empty.
        CriteriaBoxes boxes;
        for (const auto& [field, row] : c.typed) boxes.rows[size_t(field)] = row;
        boxes.fullText = c.fullText;
        // A load rule takes its From and To values as two separate lists, so each typed row is
        // split under the same slot number. The full text of the case is not passed on this path.
        if (c.path == Path::LoadRule) {
            std::map<int, QString> from, to;
            for (const auto& [field, row] : c.typed) {
                from[field] = row.From;
                to[field] = row.To;
            }
            qint16 errField = 0;
            bool errInTo = false;
            QString where;
            // A refused rule ends as an empty string, which the test reports as "no condition";
            // the error field and side are not looked at.
            if (!BuildCriteriaWhere(qffixture::CriteriaList(from), qffixture::CriteriaList(to), c.join, false, c.project.id,
                                    errField, errInTo, where))
                return {};
            return where;
        }
        const ProjectRecord project = qffixture::ProjectRecordOf(c.project);
        // Validation comes before building, as in the search shapes test; a refused input gives an
        // empty condition too.
        if (!ValidateCriteria(boxes, project).passed) return {};
        // When the builder returns no condition, the result is the same empty string as for
        // refused input.
        return BuildSearchWhere(boxes, c.join, project).value_or(QString());
    }

    // Returns the matching INDEXIDs in ascending order. An error of the database layer is not
    // caught here but passes to the test.
    Ids Found(const ProjectDefinition& project, const QString& condition)
    {
        jet::Database db = jet::Database::open(db::ProjectFilePath(gCentralDbPath, "INDX", project.id), jet::OpenMode::ReadOnly);
        // The condition is put in as it was built, so it must be complete SQL for a WHERE clause.
        // Only INDEX1 is read; documents in another index table would not be found.
        jet::Recordset rs = db.openSnapshot("SELECT INDEXID FROM INDEX1 WHERE " + condition);
        Ids ids;
        for (; !rs.eof(); rs.moveNext()) ids.push_back(qint32(rs.field(0).toInteger()));
        // The query has no ORDER BY, so the order of the rows is not fixed until they are sorted.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(SearchRun, DocumentsFound)
{
    for (const RunCase& c : kRuns) {
        SCOPED_TRACE(c.what);
        const QString condition = Condition(c);
        // An empty condition would leave a WHERE with nothing after it. ASSERT ends the whole test
        // here, so the cases that follow are not run.
        ASSERT_FALSE(condition.trimmed().isEmpty()) << "no condition";
        // Adds the built condition to the messages of this case, next to its description.
        SCOPED_TRACE(condition.toStdString());
        // Without the catch, one condition that the database rejects would end the loop; this way
        // it counts as a failure and the remaining cases still run.
        try {
            EXPECT_EQ(Found(c.project, condition), c.found);
        } catch (const QfError& e) {
            ADD_FAILURE() << "the database layer refused the condition: " << e.description().toStdString();
        }
    }
}

} // namespace
