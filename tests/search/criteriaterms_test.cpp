// Splitting criteria texts into terms with and without operator marks, and the cleaning every
// criteria box gets before it is read.
#include "search/criteriaterms.h"
#include <gtest/gtest.h>

namespace {

using namespace qf;

struct SplitCase {
    const char* typed;
    QStringList withMarks;
    QStringList withoutMarks;
};

// Every "&" is cut first, so a "^" before the last "&" stays inside a term; a term carries the
// operator written after it, the last term the last operator found.
TEST(SplitCriteriaTerms, TheGrammarOfOperators)
{
    const SplitCase cases[] = {
        {"A", {"A"}, {"A"}},
        {"A&B", {"&A", "&B"}, {"A", "B"}},
        {"A^B^C", {"^A", "^B", "^C"}, {"A", "B", "C"}},
        {"A&B^C", {"&A", "^B", "^C"}, {"A", "B", "C"}},
        {"A&B&C^D", {"&A", "&B", "^C", "^D"}, {"A", "B", "C", "D"}},
        {"A^B&C", {"&A^B", "&C"}, {"A^B", "C"}},
        {"&A", {"&A"}, {"A"}},
        {"A&", {"&A"}, {"A"}},
        {"  A  &  ", {"&A"}, {"A"}},
        {"A&&B", {"&A", "&B"}, {"A", "B"}},
        {" A ^ ^ B ", {"^A", "^B"}, {"A", "B"}},
        {"SMITH JONES", {"SMITH JONES"}, {"SMITH JONES"}},
        {"&", {""}, {""}},
        {"&^", {""}, {""}},
        {"^^", {""}, {""}},
        {"^&", {"&^"}, {"^"}},
        {"", {""}, {""}},
        {"   ", {""}, {""}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(SplitCriteriaTerms(c.typed, true), c.withMarks) << c.typed;
        EXPECT_EQ(SplitCriteriaTerms(c.typed, false), c.withoutMarks) << c.typed;
    }
}

TEST(SplitCriteriaTerms, MarksAndValuesOfTerms)
{
    const QStringList terms = SplitCriteriaTerms("^X&Y^Z", true);
    ASSERT_EQ(terms, QStringList({"&^X", "^Y", "^Z"}));
    EXPECT_EQ(TermMark(terms[0]), QChar('&'));
    EXPECT_EQ(TermValue(terms[0]), "^X"); // the "^" before the last "&" stays in the value
    EXPECT_EQ(TermMark(terms[1]), QChar('^'));
    EXPECT_TRUE(TermMark("PLAIN").isNull());
    EXPECT_EQ(TermValue("PLAIN"), "PLAIN");
}

TEST(CleanCriteriaText, ApostrophesGoSpacesAreTrimmedLettersUpperCased)
{
    EXPECT_EQ(CleanCriteriaText("  o'neil's  "), "ONEILS");
    EXPECT_EQ(CleanCriteriaText(" ' "), "");
    EXPECT_EQ(CleanCriteriaText("\tcafé\t"), QString::fromUtf8("\tCAFÉ\t")); // only spaces are trimmed
}

} // namespace
