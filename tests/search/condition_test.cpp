// The search's condition text built from validated boxes: the groups of each field type, their
// operators and join word, the full-text group, and the values as the database layer reads them.
#include "fixtures/projectdb.h"
#include "search/condition.h"
#include <gtest/gtest.h>

namespace {

using namespace qf;
using qffixture::FieldDefinition;

// Only the type and the format differ between these tests; the other members stay empty, 0 and
// false. A format is passed for date fields alone, where it decides how a typed date is read.
FieldDefinition Field(qint16 type, const QString& format = {}) { return FieldDefinition{type, {}, format, 0, false}; }

// The condition as text (std::string, so a failure shows it), "(none)" when nothing was built.
std::string Where(const std::map<int, FieldDefinition>& fields, const std::map<int, CriteriaRow>& rows,
                  const QString& fullText = {}, const QString& searchType = "AND")
{
    CriteriaBoxes boxes;
    // The field number is used directly as the index into the rows, so a key must be a valid slot
    // of CriteriaBoxes. A field without a row keeps its default, empty boxes.
    for (const auto& [field, row] : rows) boxes.rows[size_t(field)] = row;
    boxes.fullText = fullText;
    // BuildSearchWhere returns an optional. A refused search type or value gives no condition and
    // shows as "(none)", which differs from " (TRUE ) ", the condition built when no row gives a
    // group.
    const auto where = BuildSearchWhere(boxes, searchType, qffixture::ProjectRecordOf({1, "P", true, fields}));
    return where.value_or("(none)").toStdString();
}

TEST(BuildSearchWhere, GroupsInFieldOrderJoinedByTheSearchType)
{
    // Field 2 has no row in the first two checks, so no group for it appears between those of
    // fields 1 and 3.
    const std::map<int, FieldDefinition> fields = {{1, Field(ftText)}, {2, Field(ftText)}, {3, Field(ftNumber)}};
    const std::map<int, CriteriaRow> rows = {{1, {"SMITH*", ""}}, {3, {"5^7", ""}}};
    // The search type joins the groups only. Inside a group the typed marks decide, so "5^7" stays
    // an OR in both results.
    EXPECT_EQ(Where(fields, rows, "WATER"),
              " (IFIELD1 LIKE 'SMITH*' ) AND (IFIELD3 = 5 OR IFIELD3 = 7 ) AND (FULLTEXT LIKE '*WATER*' ) ");
    EXPECT_EQ(Where(fields, rows, "WATER", "OR"),
              " (IFIELD1 LIKE 'SMITH*' ) OR (IFIELD3 = 5 OR IFIELD3 = 7 ) OR (FULLTEXT LIKE '*WATER*' ) ");
    // A term is joined to the one before it by its own mark, which is the operator typed after it.
    // "A&B^C" splits into &A, ^B and ^C, so B and C are both joined by OR and the mark of A, the
    // first term, is not used.
    EXPECT_EQ(Where(fields, {{2, {"A&B^C", ""}}}, {}, "OR"), " (IFIELD2 LIKE 'A' OR IFIELD2 LIKE 'B' OR IFIELD2 LIKE 'C' ) ");
    EXPECT_EQ(Where(fields, {{1, {"A&B&C^D", ""}}}),
              " (IFIELD1 LIKE 'A' AND IFIELD1 LIKE 'B' OR IFIELD1 LIKE 'C' OR IFIELD1 LIKE 'D' ) ");
    // These rows gave a condition above, so the search type alone is refused here. Text that
    // merely begins with AND and ends with OR is refused as well.
    EXPECT_EQ(Where(fields, rows, {}, "XOR"), "(none)");
    EXPECT_EQ(Where(fields, rows, {}, "AND 1=1 OR"), "(none)");
}

TEST(BuildSearchWhere, ConditionsOfEachFieldType)
{
    struct Case {
        FieldDefinition field;
        CriteriaRow row;
        const char* group; // the condition of field 4 alone
    };
    // Number text is rewritten as a plain literal: "$5" becomes 5, "1,000.50" becomes 1000.5,
    // "(2.5)" becomes -2.5 and "1E+20" is written out in digits. A value with an asterisk stays a
    // quoted LIKE pattern. Dates are read by the field's format but written month first, so
    // "13/01/1999" under dd/mm/yyyy becomes #01/13/1999#. A filled To box turns the row into
    // BETWEEN.
    const Case cases[] = {
        {Field(ftText), {"*", ""}, " (IFIELD4 LIKE '*' ) "},
        {Field(ftMemo), {"A*B&C", ""}, " (IFIELD4 LIKE 'A*B' AND IFIELD4 LIKE 'C' ) "},
        {Field(ftNumber), {"*", ""}, " (IFIELD4 LIKE '*' ) "},
        {Field(ftNumber), {"1*&5", ""}, " (IFIELD4 LIKE '1*' AND IFIELD4 = 5 ) "},
        {Field(ftNumber), {"5&", "10"}, " (IFIELD4 BETWEEN 5 AND 10 ) "},
        {Field(ftCurrency), {"$5^1,000.50", ""}, " (IFIELD4 = 5 OR IFIELD4 = 1000.5 ) "},
        {Field(ftDoubleNumber), {"(2.5)", "1E+20"}, " (IFIELD4 BETWEEN -2.5 AND 100000000000000000000 ) "},
        {Field(ftDate, "mm/dd/yyyy"), {"01/02/1999", ""}, " (IFIELD4 LIKE #01/02/1999# ) "},
        {Field(ftDate, "mm/dd/yyyy"), {"1/*/1999", ""}, " (IFIELD4 LIKE '1/*/1999' ) "},
        {Field(ftDate, "mm/dd/yyyy"), {"01/02/1999", "01/31/1999"}, " (IFIELD4 BETWEEN #01/02/1999# AND #01/31/1999# ) "},
        {Field(ftDate, "dd/mm/yyyy"), {"13/01/1999", "02/02/1999"}, " (IFIELD4 BETWEEN #01/13/1999# AND #02/02/1999# ) "},
        {Field(ftDate, "d mmmm yyyy"),
         {"2 JANUARY 1999^3/4/99", ""},
         " (IFIELD4 LIKE #01/02/1999# OR IFIELD4 LIKE #03/04/1999# ) "},
        {Field(ftDocCreationDate, "dd/mm/yyyy hh:nn"), {"02/01/1999 13:45", ""}, " (IFIELD4 LIKE #01/02/1999 13:45:00# ) "},
        {Field(ftDocCreationDate), {"1/2/1999 1:45:30 PM", ""}, " (IFIELD4 LIKE #01/02/1999 13:45:30# ) "},
        {Field(ftText), {"O'NEIL", ""}, " (IFIELD4 LIKE 'O''NEIL' ) "},
        {Field(ftText), {"A?B#[C]", ""}, " (IFIELD4 LIKE 'A[?]B[#][[]C]' ) "},
        {Field(ftText), {"&", ""}, " (IFIELD4 LIKE '' ) "},
        {Field(ftBoolean), {"&", ""}, " (IFIELD4 = FALSE ) "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Where({{4, c.field}}, {{4, c.row}}), c.group) << c.row.From.toStdString() << " / " << c.row.To.toStdString();
}

TEST(BuildSearchWhere, BooleanValues)
{
    // YELLOW counts as true although it is no word for yes, whereas ONE, which begins with ON, is
    // false in the list below.
    for (const char* yes : {"Y", "YES", "T", "TRUE", "1", "ON", "YELLOW"})
        EXPECT_EQ(Where({{2, Field(ftBoolean)}}, {{2, {yes, ""}}}), " (IFIELD2 = TRUE ) ") << yes;
    // The asterisk has its special meaning only when it stands alone, so "*YES" is an ordinary
    // value here and gives FALSE.
    for (const char* no : {"N", "NO", "F", "FALSE", "0", "OFF", "ONE", "*YES"})
        EXPECT_EQ(Where({{2, Field(ftBoolean)}}, {{2, {no, ""}}}), " (IFIELD2 = FALSE ) ") << no;
    // "*" finds every document, as in every other field type (and as the catch-all in field 1).
    EXPECT_EQ(Where({{2, Field(ftBoolean)}}, {{2, {"*", ""}}}), " (IFIELD2 LIKE '*' ) ");
}

TEST(BuildSearchWhere, FullTextTermsMatchAnywhere)
{
    // Asterisks typed at either end of a term are dropped before it is wrapped in its own pair, so
    // "*FIRE" and "SMOKE*" come out like WATER.
    EXPECT_EQ(Where({{1, Field(ftText)}}, {}, "WATER&*FIRE&SMOKE*^ASH"),
              " (FULLTEXT LIKE '*WATER*' AND FULLTEXT LIKE '*FIRE*' OR FULLTEXT LIKE '*SMOKE*' OR FULLTEXT LIKE '*ASH*' ) ");
    // A lone operator leaves one empty term, which becomes a single '*' here, while a text field
    // turns it into LIKE ''.
    EXPECT_EQ(Where({{1, Field(ftText)}}, {}, "&"), " (FULLTEXT LIKE '*' ) ");
}

TEST(BuildSearchWhere, RowsWithoutACondition)
{
    const std::map<int, FieldDefinition> fields = {{2, Field(ftText)}, {3, Field(ftNumber)}, {4, Field(ftDate)}};
    // Empty boxes, a slot without a field, a lone operator in a number or date field: no group.
    EXPECT_EQ(Where(fields, {{1, {"*", ""}}, {2, {"A", ""}}, {3, {"&", ""}}, {4, {"^", "01/02/1999"}}}), " (IFIELD2 LIKE 'A' ) ");
    // With no group at all every document is found.
    EXPECT_EQ(Where(fields, {{1, {"*", ""}}}), " (TRUE ) ");
    // With no groups there is nothing to join, so the result is the same under OR as under AND.
    EXPECT_EQ(Where(fields, {{3, {"&", ""}}}, {}, "OR"), " (TRUE ) ");
}

TEST(BuildSearchWhere, ValuesAValidationWouldRefuseBuildNothing)
{
    // A value that is not wholly of its field's type refuses the whole condition; its group is not
    // just left out, as it is for an empty box.
    EXPECT_EQ(Where({{1, Field(ftNumber)}}, {{1, {"5; DROP TABLE INDEX1", ""}}}), "(none)");
    // The To box is checked too: the 5 in From is valid, yet X still refuses the condition.
    EXPECT_EQ(Where({{1, Field(ftNumber)}}, {{1, {"5", "X"}}}), "(none)");
    EXPECT_EQ(Where({{1, Field(ftDate)}}, {{1, {"1/2/1999#) OR (TRUE", ""}}}), "(none)");
}

} // namespace
