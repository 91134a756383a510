// The full-text memo split into pages and the hits of the full-text box's terms in them: page
// layouts, the clean-up, excerpt bounds, occurrences inside an excerpt, and criteria that find nothing.
#include "platform/ui/prompt_script.h"
#include "search/fulltext.h"
#include <gtest/gtest.h>

namespace {

using qf::FindFullTextHits;
using qf::FullTextHits;
using qf::FullTextPages;
using qf::ParseFullTextField;

// The separator has to be a real character of the QString, which can hold NULs in its middle, so
// the memos are put together from this constant and not written as one literal.
const QChar kNul(0);

// A memo written as the loaders write it: per page NUL, number, NUL, text, NUL NUL NUL.
QString Memo(const std::vector<std::pair<QString, QString>>& pages)
{
    QString memo;
    // Page 7 with "abc" takes nine characters: NUL, 7, NUL, abc and three NULs. An empty text
    // leaves four NULs in a row after the number, and the next page adds a fifth, which the parser
    // has to keep apart. The number is passed as text so that a test can write a malformed one.
    for (const auto& [number, text] : pages) memo += kNul + number + kNul + text + QString(3, kNul);
    return memo;
}

QString Describe(const FullTextPages& pages)
{
    QStringList out;
    for (const auto& p : pages) out << QString::number(p.number) + QLatin1Char('=') + p.text;
    return out.join(QLatin1Char(';'));
}

QString Describe(const FullTextHits& hits)
{
    QStringList out;
    for (const auto& h : hits) out << QString::number(h.page) + QLatin1Char(':') + h.excerpt;
    return out.join(QLatin1Char(';'));
}

FullTextHits Hits(const FullTextPages& pages, const QString& criteria) { return FindFullTextHits(pages, criteria); }

FullTextPages OnePage(const QString& text) { return {{1, text}}; }

TEST(ParseFullTextField, ReadsEveryPageLayoutTheMemoCanHold)
{
    // A last page without its closing NULs keeps its number but loses its text, while a number
    // field without its closing NUL gives no page. Number fields are read from their leading
    // digits, 0 when there are none, and fractions round half to even: 2.5 gives 2 and 3.5 gives
    // 4.
    const struct {
        const char* what;
        QString memo;
        const char* pages;
    } cases[] = {
        {"one page", Memo({{"7", "abc"}}), "7=abc"},
        {"an empty page keeps its neighbours", Memo({{"1", "one"}, {"2", ""}, {"3", "x"}, {"4", "yz"}}), "1=one;2=;3=x;4=yz"},
        {"text before the first NUL is no page", QStringLiteral("junk") + Memo({{"5", "five"}}), "5=five"},
        {"no NUL at all", QStringLiteral("plain text"), ""},
        {"a number field never closed", kNul + QStringLiteral("12"), ""},
        {"a last page without its closing NULs", Memo({{"1", "one"}}) + kNul + QStringLiteral("2") + kNul + QStringLiteral("two"),
         "1=one;2="},
        {"a next number field never closed", Memo({{"1", "one"}}) + kNul + QStringLiteral("2"), "1=one"},
        {"a number field that is no number, one with text after the digits, one with a fraction",
         Memo({{"x1", "a"}, {"12b", "b"}, {"2.5", "c"}, {"3.5", "d"}}), "0=a;12=b;2=c;4=d"},
    };
    for (const auto& c : cases) EXPECT_EQ(Describe(ParseFullTextField(c.memo, true)), QLatin1String(c.pages)) << c.what;
}

TEST(ParseFullTextField, TheCleanUpPutsOneBlankForEachLineBreakAndTab)
{
    // CR LF counts as one break and gives one blank, but LF CR is two breaks, hence the two blanks
    // before f.
    const QString memo = Memo({{"1", QStringLiteral("a\r\nb\rc\nd\te\n\rf")}});
    EXPECT_EQ(ParseFullTextField(memo, true).at(0).text, QStringLiteral("a b c d e  f"));
    EXPECT_EQ(ParseFullTextField(memo, false).at(0).text, QStringLiteral("a\r\nb\rc\nd\te\n\rf"));
}

TEST(ParseFullTextField, APageNumberBeyondALongIsReported)
{
    // 99999999999 is above 2147483647, the largest 32-bit Long. After Ignore the page keeps its
    // text under number 0 and reading goes on with page 3. After Abort the result is empty,
    // without even page 1, which had been read before.
    const QString memo = Memo({{"1", "one"}, {"99999999999", "big"}, {"3", "three"}});
    {
        qftest::PromptScript prompts;
        prompts.answer(qf::ui::vbIgnore);
        EXPECT_EQ(Describe(ParseFullTextField(memo, true)), QStringLiteral("1=one;0=big;3=three"));
        EXPECT_EQ(prompts.messageTexts(), QStringList{QStringLiteral("Error 6: Overflow")});
    }
    qftest::PromptScript prompts;
    prompts.answer(qf::ui::vbAbort);
    EXPECT_TRUE(ParseFullTextField(memo, true).empty());
}

TEST(FindFullTextHits, ExcerptsRunFiftyCharactersBeforeAndFiftyOneAfterWithinThePage)
{
    // Digits only, so the letters of the term occur nowhere else.
    QString text;
    while (text.size() < 1000) text += QStringLiteral("0123456789");
    // An excerpt runs from at - 50 to at + 4 + 50, cut to the page's 1000 characters. At 500 that
    // is 450 to 554; at 30 the start is cut to 1, and at 990 the end, 1044, is cut to 1000. At 51
    // the start falls exactly on 1, and at 997 the term itself ends the page.
    const struct {
        qsizetype at; // counted from 1
        qsizetype from, to;
    } cases[] = {{30, 1, 84}, {51, 1, 105}, {500, 450, 554}, {990, 940, 1000}, {997, 947, 1000}};
    for (const auto& c : cases) {
        QString page = text;
        // The mixed case differs from the searched "word", so a hit shows that case is ignored,
        // and the comparison below that the excerpt keeps the letters as stored.
        page.replace(c.at - 1, 4, QStringLiteral("WoRd"));
        const FullTextHits hits = Hits(OnePage(page), QStringLiteral("word"));
        ASSERT_EQ(hits.size(), 1u) << c.at;
        EXPECT_EQ(hits[0].excerpt, page.mid(c.from - 1, c.to - c.from + 1)) << c.at;
    }
}

TEST(FindFullTextHits, AnOccurrenceInsideTheLastExcerptIsNotListedOneOnItsLastCharacterIs)
{
    // "AB" at 1 ends its excerpt at 1 + 2 + 50 = 53.
    const auto page = [](qsizetype second) {
        // The dots run past the end of the second excerpt, 105, so the page's end does not shorten
        // it.
        QString text(120, QLatin1Char('.'));
        text.replace(0, 2, QStringLiteral("AB"));
        text.replace(second - 1, 2, QStringLiteral("ab"));
        return text;
    };
    // The next search starts on the excerpt's last character, 53. An occurrence at 52 begins
    // before that and is passed over; one at 53 is found.
    EXPECT_EQ(Hits(OnePage(page(52)), QStringLiteral("ab")).size(), 1u);
    const FullTextHits listed = Hits(OnePage(page(53)), QStringLiteral("ab"));
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1].excerpt, page(53).mid(2, 103)); // positions 3 to 105
}

TEST(FindFullTextHits, TermsAreSearchedInOrderFromWhereThePreviousTermEnded)
{
    // The filler is longer than the 51 characters an excerpt takes after its term, so a term
    // behind it begins outside the previous excerpt.
    const QString filler(100, QLatin1Char('-'));
    // On page 4 the term stands at 1, 106 and 211, each beyond the excerpt before it, which gives
    // three hits. On page 1 FIRST's excerpt ends at 56, past SECOND at 7.
    const FullTextPages pages{
        {1, QStringLiteral("first ") + QStringLiteral("second ") + filler}, // SECOND lies inside FIRST's excerpt
        {2, QStringLiteral("second ") + filler},                            // no FIRST: from the page's start
        {3, QStringLiteral("FIRST ") + filler + QStringLiteral(" Second ")},
        {4, QStringLiteral("first") + filler + QStringLiteral("first") + filler + QStringLiteral("first")},
    };
    QStringList found;
    for (const auto& h : Hits(pages, QStringLiteral("*first* & second"))) found << QString::number(h.page);
    EXPECT_EQ(found, (QStringList{"1", "2", "3", "3", "4", "4", "4"}));
}

TEST(FindFullTextHits, CriteriaAndTermsThatWouldMatchForEverEnd)
{
    // A term of asterisks alone is empty once they are dropped, and an empty text would be found
    // at any position, so it must be skipped. In "A a" the second a is the page's last character
    // and its excerpt ends on itself; a search resumed there would find it again, so the term has
    // to end after two hits.
    const FullTextPages pages{{1, QStringLiteral("abc")}, {2, QStringLiteral("A a")}, {3, QString()}};
    const struct {
        const char* criteria;
        const char* hits;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"*", ""},
        {"** & ^ *", ""},
        {"c", "1:abc"}, // the term is the page's last character
        {"a", "1:abc;2:A a;2:A a"},
        {"a & c", "1:abc;1:abc;2:A a;2:A a"}, // C begins where A's excerpt ends
    };
    for (const auto& c : cases) EXPECT_EQ(Describe(Hits(pages, QLatin1String(c.criteria))), QLatin1String(c.hits)) << c.criteria;
}

} // namespace
