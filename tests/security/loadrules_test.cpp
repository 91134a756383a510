// A level's load rules: the rows of its project and the stored lists built from the boxes.
#include "fixtures/central_db_fixture.h"
#include "fixtures/projectdb.h"
#include "security/loadrules.h"

namespace {

using namespace qf;

// Checks the two halves of load rules without a window: building the From and To lists from box
// values, and reading a project's fields as rows. The lists hold 25 fields by position, each ended
// by a TAB, so a field number alone tells where its value stands.
QString Tabs(int n) { return QString(n, QLatin1Char('\t')); }

TEST(LoadRuleLists, EveryFieldEndsInATabAndOnlyRangeRowsKeepTheirTo)
{
    struct Case {
        const char* what;
        std::map<int, LoadRuleBoxes> rows;
        QString from, to;
    };
    // " 42 " at field 2 is trimmed and follows one TAB, while "ignored" is dropped because its row
    // has no range. In the gap case field 2 has no row but keeps its TAB, so the 5 of field 3
    // follows two TABs. That 5 stays in To: moving a lone To value into From is not done here.
    const Case cases[] = {
        {"a Text row and a Number row", {{1, {false, "", "ignored"}}, {2, {true, " 42 ", ""}}}, "\t42" + Tabs(24), Tabs(25)},
        {"no rows at all", {}, Tabs(25), Tabs(25)},
        {"a range at field 25", {{25, {true, "1", "9"}}}, Tabs(24) + "1\t", Tabs(24) + "9\t"},
        {"a gap keeps its place", {{1, {false, "A", ""}}, {3, {true, "", "5"}}}, "A" + Tabs(25), Tabs(2) + "5" + Tabs(23)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LoadRuleTexts texts = BuildLoadRuleLists(c.rows);
        EXPECT_EQ(texts.from, c.from);
        EXPECT_EQ(texts.to, c.to);
        EXPECT_EQ(texts.from.count('\t'), 25);
    }
}

class LoadRuleRows : public qftest::CentralDbTest {};

TEST_F(LoadRuleRows, OneRowPerDefinedFieldWithItsRangeMark)
{
    // Field 3 is left out, so rows must carry their field number; the index alone would be wrong
    // from the third row on.
    qffixture::AddProjectRow(3, "P", {{1, ftText}, {2, ftNumber}, {4, ftDate}, {5, ftBoolean}});
    const auto rows = ReadLoadRuleRows(3);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 4u);
    const int fields[] = {1, 2, 4, 5};
    const bool ranges[] = {false, true, true, false};
    for (size_t i = 0; i < rows->size(); ++i) {
        EXPECT_EQ((*rows)[i].field, fields[i]);
        EXPECT_EQ((*rows)[i].name, "F" + QString::number(fields[i]));
        EXPECT_EQ((*rows)[i].range, ranges[i]);
    }
    // Project 8 does not exist: the reader reports it and returns no value, which differs from an
    // empty list of rows.
    prompts.answer(ui::vbOK);
    EXPECT_FALSE(ReadLoadRuleRows(8));
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Unable to locate Project 8."});
}

} // namespace
