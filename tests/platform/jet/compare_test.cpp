// Comparison and order in the dialect: text compares and sorts without regard to letter case,
// dates compare as day numbers, TOP takes the first rows in table or statement order.
#include "jet_support.h"

using namespace jettest;

namespace {

// Checks how the engine compares, sorts, limits and aggregates rows. Each test creates its own
// table T, fills it with numbered rows and runs a table of cases, comparing the IDs a query
// returns, in order, with an expected list. ids() builds the query from a condition and an order,
// while the TOP and aggregate tests pass whole statements to firstColumn. The rows are chosen so
// that comparing by character code, or comparing dates as text, would give different lists.
class CompareTest : public JetTest {
protected:
    // The condition goes straight after WHERE and cannot be left out, so callers wanting all rows
    // pass "ID > 0". Sorting by ID by default makes the result comparable with a fixed list.
    QStringList ids(const QString& where, const QString& order = QStringLiteral("ID"))
    {
        return firstColumn(db, QStringLiteral("SELECT ID FROM T WHERE %1 ORDER BY %2").arg(where, order));
    }
};

// Query results arrive as text, so the expected IDs are turned into text as well.
QStringList list(std::initializer_list<int> ids)
{
    QStringList out;
    for (int i : ids) out << QString::number(i);
    return out;
}

} // namespace

TEST_F(CompareTest, TextComparisonIgnoresLetterCase)
{
    createFile({{QStringLiteral("T"), {field("ID", jet::FieldType::Long), field("V", jet::FieldType::Text, 20)}, {}}});
    // The position in this array, counted from 1, is the row's ID: 1 and 2 differ only in case, as
    // do 4 and 5, whose accented letters show that case is ignored beyond ASCII too.
    const char16_t* values[] = {u"abc", u"ABC", u"abd", u"\u00C9T\u00C9", u"\u00E9t\u00E9", u"B"};
    int id = 0;
    for (const char16_t* v : values)
        db.execute(QStringLiteral("INSERT INTO T (ID, V) VALUES (%1, %2)").arg(++id).arg(lit(QString::fromUtf16(v))));

    // By character code "B" comes before "b" and "abc", so row 6 would wrongly join V < 'b' and be
    // missing from V > 'abc'. In the BETWEEN case "AB" sorts before "abc" because it is a shorter
    // beginning of it, and the upper bound 'b' takes in "B" but not the accented words.
    const struct {
        QString where;
        QStringList ids;
    } cases[] = {
        {QStringLiteral("V = 'abc'"), list({1, 2})},
        {QStringLiteral("V = 'ABC'"), list({1, 2})},
        {QStringLiteral("V <> 'abc'"), list({3, 4, 5, 6})},
        {QStringLiteral("V = '\u00E9t\u00E9'"), list({4, 5})},
        {QStringLiteral("V = 'b'"), list({6})},
        {QStringLiteral("V < 'b'"), list({1, 2, 3})},
        {QStringLiteral("V > 'abc'"), list({3, 4, 5, 6})},
        {QStringLiteral("V >= 'B'"), list({4, 5, 6})},
        {QStringLiteral("V <= 'ABD'"), list({1, 2, 3})},
        {QStringLiteral("V BETWEEN 'AB' AND 'b'"), list({1, 2, 3, 6})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where.toStdString());
        EXPECT_EQ(ids(c.where), c.ids);
    }
}

TEST_F(CompareTest, OrderByTextIgnoresLetterCaseAndPutsAccentsWithTheirLetter)
{
    createFile({{QStringLiteral("T"),
                 {field("ID", jet::FieldType::Long), field("V", jet::FieldType::Text, 20), field("G", jet::FieldType::Long)},
                 {}}});
    // Inserted out of order; binary order would put capitals first and accented letters last.
    const struct {
        int id;
        const char16_t* v;
        int g;
    } rows[] = {
        {1, u"Zeta", 1},   {2, u"\u00F6gon", 2}, {3, u"apple", 1}, {4, u"\u00C9clair", 2},
        {5, u"Banana", 1}, {6, u"delta", 2},     {7, u"Ocean", 1},
    };
    for (const auto& r : rows)
        db.execute(
            QStringLiteral("INSERT INTO T (ID, V, G) VALUES (%1, %2, %3)").arg(r.id).arg(lit(QString::fromUtf16(r.v))).arg(r.g));

    const struct {
        QString order;
        QStringList ids;
    } cases[] = {
        {QStringLiteral("V"), list({3, 5, 6, 4, 7, 2, 1})},          {QStringLiteral("V ASC"), list({3, 5, 6, 4, 7, 2, 1})},
        {QStringLiteral("V DESC"), list({1, 2, 7, 4, 6, 5, 3})},     {QStringLiteral("G DESC, V"), list({6, 4, 2, 3, 5, 7, 1})},
        {QStringLiteral("G, ID DESC"), list({7, 5, 3, 1, 6, 4, 2})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order.toStdString());
        EXPECT_EQ(ids(QStringLiteral("ID > 0"), c.order), c.ids);
    }
}

TEST_F(CompareTest, TopTakesTheFirstRowsInTableOrStatementOrder)
{
    createFile({{QStringLiteral("T"), {field("ID", jet::FieldType::Long), field("V", jet::FieldType::Text, 20)}, {}}});
    // The IDs go in unsorted, so that table order (5, 3, 9, 1, 7) differs from both sorted orders.
    for (int id : {5, 3, 9, 1, 7}) db.execute(QStringLiteral("INSERT INTO T (ID, V) VALUES (%1, 'x')").arg(id));

    // With ORDER BY the rows are sorted before TOP cuts them: TOP 2 gives 1 and 3, not 5 and 3
    // sorted. The condition also comes first, so TOP 3 with ID > 1 gives 3, 5, 7. Asking for more
    // rows than there are gives them all, and no match gives an empty list.
    const struct {
        QString sql;
        QStringList ids;
    } cases[] = {
        {QStringLiteral("SELECT TOP 2 ID FROM T"), list({5, 3})},
        {QStringLiteral("SELECT TOP 2 ID FROM T ORDER BY ID"), list({1, 3})},
        {QStringLiteral("SELECT TOP 2 ID FROM T ORDER BY ID DESC"), list({9, 7})},
        {QStringLiteral("SELECT TOP 10 ID FROM T ORDER BY ID"), list({1, 3, 5, 7, 9})},
        {QStringLiteral("SELECT TOP 3 * FROM T WHERE (ID > 1) ORDER BY ID"), list({3, 5, 7})},
        {QStringLiteral("SELECT TOP 1 * FROM T WHERE ID > 100"), list({})},
        {QStringLiteral("SELECT ALL * FROM T WHERE ID = 9"), list({9})},
        {QStringLiteral("SELECT * FROM [T] WHERE ((ID = 3) OR (ID = 7)) AND NOT (V = 'y') ORDER BY ID"), list({3, 7})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        // The statements with * work here as well, because ID is the first column of T.
        EXPECT_EQ(firstColumn(db, c.sql), c.ids);
    }
}

TEST_F(CompareTest, DatesCompareAsPointsInTime)
{
    createFile({{QStringLiteral("T"), {field("ID", jet::FieldType::Long), field("D", jet::FieldType::DateTime)}, {}}});
    // 7 and 8 would fall inside January 2024 if dates were compared as text.
    const struct {
        int id;
        const char* date;
    } rows[] = {
        {1, "#12/31/2023 11:59:59 PM#"}, {2, "#1/1/2024#"}, {3, "#1/15/2024 10:30#"}, {4, "#1/31/2024#"},
        {5, "#1/31/2024 1:00 PM#"},      {6, "#2/1/2024#"}, {7, "#2/10/2023#"},       {8, "#12/1/2023#"},
    };
    // A row that was not stored would only show up later as a wrong list, so the test stops here
    // unless one row was written.
    for (const auto& r : rows)
        ASSERT_EQ(db.execute(QStringLiteral("INSERT INTO T (ID, D) VALUES (%1, %2)").arg(r.id).arg(QLatin1String(r.date))), 1);

    // A date without a time means midnight, and BETWEEN includes both ends. So the January range
    // ending at #1/31/2024# takes row 4 but not row 5, at 1 PM that day, which D > #1/31/2024#
    // does find. Row 1, one second before the new year, falls outside January but inside the
    // December range. Dates may also be written year first, and 10:30 equals 10:30:00 AM.
    const struct {
        QString where;
        QString order;
        QStringList ids;
    } cases[] = {
        {QStringLiteral("D BETWEEN #1/1/2024# AND #1/31/2024#"), QStringLiteral("ID"), list({2, 3, 4})},
        {QStringLiteral("D BETWEEN #2023-12-01# AND #2024-01-01#"), QStringLiteral("ID"), list({1, 2, 8})},
        {QStringLiteral("D > #1/31/2024#"), QStringLiteral("ID"), list({5, 6})},
        {QStringLiteral("D < #1/1/2024#"), QStringLiteral("ID"), list({1, 7, 8})},
        {QStringLiteral("D = #1/15/2024 10:30:00 AM#"), QStringLiteral("ID"), list({3})},
        {QStringLiteral("ID > 0"), QStringLiteral("D"), list({7, 8, 1, 2, 3, 4, 5, 6})},
        {QStringLiteral("ID > 0"), QStringLiteral("D DESC"), list({6, 5, 4, 3, 2, 1, 8, 7})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where.toStdString());
        EXPECT_EQ(ids(c.where, c.order), c.ids);
    }
}

TEST_F(CompareTest, AggregatesAndTheirEmptyResults)
{
    createFile({{QStringLiteral("T"), {field("ID", jet::FieldType::Long), field("V", jet::FieldType::Text, 20)}, {}}});
    const auto one = [&](const QString& sql) { return firstColumn(db, sql); };
    // Without GROUP BY an aggregate gives one row even for an empty table: MAX has no value and is
    // Null, while COUNT is 0.
    EXPECT_EQ(one(QStringLiteral("SELECT MAX(ID) FROM T")), QStringList{QStringLiteral("<Null>")});
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM T")), QStringList{QStringLiteral("0")});
    // QString::arg replaces both %1 marks with the same number, storing v4, v11 and v2.
    for (int id : {4, 11, 2}) db.execute(QStringLiteral("INSERT INTO T (ID, V) VALUES (%1, 'v%1')").arg(id));
    // Numbers compare by value; as text, "4" would beat "11".
    EXPECT_EQ(one(QStringLiteral("SELECT MAX(ID) FROM T")), QStringList{QStringLiteral("11")});
    EXPECT_EQ(one(QStringLiteral("SELECT MIN(ID) FROM T")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM T WHERE ID > 3")), QStringList{QStringLiteral("2")});
    // In binary order "v4" would be the largest; in text order "W" follows every "v".
    db.execute(QStringLiteral("INSERT INTO T (ID, V) VALUES (20, 'W')"));
    EXPECT_EQ(one(QStringLiteral("SELECT MAX(V) FROM T")), QStringList{QStringLiteral("W")});
}
