// The paged search over real index databases: pages cut per search with each table's cursor, the
// more-remaining test past hidden rows, captions and the warning, document security, cells and sorts.
#include "core/fieldtype.h"
#include "paging_fixture.h"
#include <limits>

using namespace pagingtest;
using namespace qf;

namespace {

QStringList Range(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i) out << QString::number(i);
    return out;
}

// The number in the sentence is the page size, so this text fits only tests that set gMaxRec to 2.
const QString kStopWarnText = QStringLiteral(
    "Your search criteria has been met by more than 2 documents.  The displayed documents may not completely be in "
    "the selected sort order.  Be sure to use the More Docs button to see additional documents meeting your search criteria.");

class PagedSearch : public PagingTest {
protected:
    void SetUp() override { MakeProject({{1, ftText}, {2, ftNumber}}); }
};

} // namespace

TEST_F(PagedSearch, WithoutALimitEveryHitOfEveryTableIsOnOnePage)
{
    // 0 means no limit. The warning is switched on all the same, to show that it stays away when
    // no hits remain.
    Settings.gMaxRec = 0;
    PutIni("[GENERAL]\r\nSTOPWARN=1\r\n");
    // Each entry starts with the number of the index table and the document id; the hits lie in
    // tables 1, 4 and 10 with empty tables between.
    AddDocs({{1, 1}, {1, 2}, {4, 3}, {10, 4}});
    const ResultModel page = Page();
    EXPECT_EQ(Ids(page), Range(1, 4));
    EXPECT_EQ(page.caption, QStringLiteral("Documents 1 to 4"));
    EXPECT_FALSE(page.moreRemaining);
    EXPECT_EQ(page.currentRow, 1);
    EXPECT_EQ(SearchState.HitCount, 4);
    EXPECT_TRUE(prompts.messageTexts().isEmpty());
}

TEST_F(PagedSearch, PagesAreCutPerSearchAndContinueEachTableAfterItsCursor)
{
    Settings.gMaxRec = 2;
    struct Case {
        const char* what;
        std::vector<Doc> docs;
        std::vector<QStringList> pages; // the ids of each page in turn; the last has no more
        QStringList captions;
    };
    // In the last case page 1 takes 1 from INDEX1 and 5 from INDEX2. Page 2 goes on after 5 in
    // INDEX2 with 6 and then starts INDEX9 at 3. One cursor shared by the tables would pass over
    // 3, as it is smaller than 6. Page 3 is left with 8, and its caption counts from (3 - 1) * 2 +
    // 1 = 5.
    const Case cases[] = {
        {"exactly MAXREC hits", {{1, 1}, {3, 2}}, {{"1", "2"}}, {"Documents 1 to 2"}},
        {"MAXREC + 1 hits in INDEX1; INDEX2 waits for the next page",
         {{1, 1}, {1, 2}, {1, 3}, {2, 4}},
         {{"1", "2"}, {"3", "4"}},
         {"Documents 1 to 2 - More Remaining", "Documents 3 to 4"}},
        {"five hits over three tables",
         {{1, 1}, {2, 5}, {2, 6}, {9, 3}, {9, 8}},
         {{"1", "5"}, {"6", "3"}, {"8"}},
         {"Documents 1 to 2 - More Remaining", "Documents 3 to 4 - More Remaining", "Documents 5 to 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Execute(QStringLiteral("DELETE FROM INDEX1"));
        for (int t = 2; t <= 10; ++t) Execute(QStringLiteral("DELETE FROM INDEX") + QString::number(t));
        AddDocs(c.docs);
        // Without this the next case would go on at the page and cursors where the last one
        // stopped.
        ResetSearchPaging();
        for (size_t p = 0; p < c.pages.size(); ++p) {
            const ResultModel page = Page();
            EXPECT_EQ(Ids(page), c.pages[p]) << "page " << p + 1;
            EXPECT_EQ(page.caption, c.captions.value(static_cast<qsizetype>(p))) << "page " << p + 1;
            EXPECT_EQ(page.moreRemaining, p + 1 < c.pages.size()) << "page " << p + 1;
            // HitCount is the count of this page, not a running total.
            EXPECT_EQ(SearchState.HitCount, c.pages[p].size());
        }
    }
}

TEST_F(PagedSearch, AnOrSearchOverSeveralPagesShowsEachDocumentOnce)
{
    // The condition as the builder makes it for Search Type OR: groups joined at the top level.
    Settings.gMaxRec = 2;
    // AND binds tighter than OR, so a cursor test added behind this text without brackets around
    // it would apply to the second group only, and document 1 would come back on page 2.
    SearchState.gSearchWhere = QStringLiteral("(IFIELD1 LIKE 'A*') OR (IFIELD2 = 5)");
    const auto text = [](const char* s) { return jet::Value::text(QLatin1String(s)); };
    // Document 4 meets both groups and must appear once; 3 and 7 meet neither.
    AddDocs({{1, 1, {{1, text("AB")}}},
             {1, 2, {{2, jet::Value::integer(5)}}},
             {1, 3, {{1, text("ZZ")}}},
             {1, 4, {{1, text("AC")}, {2, jet::Value::integer(5)}}},
             {2, 5, {{2, jet::Value::integer(5)}}},
             {2, 6, {{1, text("A")}}},
             {3, 7}});
    QStringList seen;
    // Five hits at two a page need three pages; the bound of 5 ends the loop if moreRemaining
    // never turns false.
    for (int p = 1; p <= 5; ++p) {
        const ResultModel page = Page();
        seen << Ids(page);
        if (!page.moreRemaining) break;
    }
    EXPECT_EQ(seen, QStringList({"1", "2", "4", "5", "6"}));
}

TEST_F(PagedSearch, HiddenRowsDoNotTakeThePlaceOfVisibleOnes)
{
    // An ordinary user outside level 4: the first rows of INDEX1 are hidden from him.
    Settings.gMaxRec = 2;
    CurrentRights.gSecLevels = QStringLiteral("-1-");
    // Page 1 skips 1 and 2 and fills up with 3 and 4. Page 2 takes 5, skips 6 and goes on to 7 in
    // INDEX2; only 8 is left, which this user may not see.
    AddDocs({{1, 1, {}, QStringLiteral("-4-")},
             {1, 2, {}, QStringLiteral("-4-")},
             {1, 3},
             {1, 4},
             {1, 5},
             {1, 6, {}, QStringLiteral("-4-")},
             {2, 7},
             {3, 8, {}, QStringLiteral("-4-")}});
    ResultModel page = Page();
    EXPECT_EQ(Ids(page), QStringList({"3", "4"}));
    // The caption numbers visible documents only, so 3 and 4 are the first and second.
    EXPECT_EQ(page.caption, QStringLiteral("Documents 1 to 2 - More Remaining"));
    page = Page();
    EXPECT_EQ(Ids(page), QStringList({"5", "7"}));
    EXPECT_EQ(page.caption, QStringLiteral("Documents 3 to 4")) << "only a hidden row follows: no later page is offered";
    EXPECT_FALSE(page.moreRemaining);
}

TEST_F(PagedSearch, TheLargestPageSizeNeverOverflows)
{
    // One added to this value no longer fits in 32 bits, so a look for one hit beyond the page has
    // to count in a wider type.
    Settings.gMaxRec = std::numeric_limits<qint32>::max();
    AddDocs({{1, 1}, {2, 2}, {3, 3}});
    const ResultModel page = Page();
    EXPECT_EQ(Ids(page), Range(1, 3));
    EXPECT_EQ(page.caption, QStringLiteral("Documents 1 to 3"));
    EXPECT_FALSE(page.moreRemaining);

    // The first number is (page - 1) * maxRec + 1 and the last is first + hits - 1: page 3 of 5000
    // with 12 hits gives 10001 to 10012. The last entry, 32766 * 2147483647 + 1 = 70364449177603,
    // needs 64 bits all through. Without hits the caption carries no numbers.
    const struct {
        qint16 page;
        qint32 maxRec;
        qint64 hits;
        bool more;
        const char* caption;
    } captions[] = {
        {1, 5000, 0, false, "No Documents Found"},
        {3, 5000, 12, false, "Documents 10001 to 10012"},
        {2, 5000, 5000, true, "Documents 5001 to 10000 - More Remaining"},
        {1, 0, 7, false, "Documents 1 to 7"},
        {2, std::numeric_limits<qint32>::max(), 3, false, "Documents 2147483648 to 2147483650"},
        {std::numeric_limits<qint16>::max(), std::numeric_limits<qint32>::max(), 1, true,
         "Documents 70364449177603 to 70364449177603 - More Remaining"},
    };
    for (const auto& c : captions) EXPECT_EQ(HitCaption(c.page, c.maxRec, c.hits, c.more), QLatin1String(c.caption)) << c.caption;
}

TEST_F(PagedSearch, StopWarnWarnsAfterEveryPageWithMoreHitsOnlyWhenItReadsOne)
{
    Settings.gMaxRec = 2;
    AddDocs({{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}});
    // Of these values 1 alone switches the warning on; 0, an empty value and YES leave it off.
    for (const char* stopWarn : {"1", "0", "", "YES"}) {
        SCOPED_TRACE(stopWarn);
        PutIni(QByteArray("[GENERAL]\r\nSTOPWARN=") + stopWarn + "\r\n");
        prompts.reset();
        const bool warns = QByteArray(stopWarn) == "1";
        // Five hits at two a page leave more after pages 1 and 2 but not after page 3, so two
        // answers are queued for three searches.
        if (warns) prompts.answer(ui::vbOK).answer(ui::vbOK);
        ResetSearchPaging();
        Page();
        Page(); // More Docs, again with more hits
        const ResultModel last = Page();
        EXPECT_EQ(last.caption, QStringLiteral("Documents 5 to 5"));
        EXPECT_EQ(prompts.messageTexts(), warns ? QStringList({kStopWarnText, kStopWarnText}) : QStringList());
        if (warns) {
            EXPECT_EQ(prompts.recorded().front().style, ui::vbInformation);
        }
    }
}

TEST_F(PagedSearch, APageWithNothingLeftReadsNoDocumentsFound)
{
    Settings.gMaxRec = 2;
    AddDocs({{1, 1}, {1, 2}, {1, 3}});
    EXPECT_TRUE(Page().moreRemaining);
    Execute(QStringLiteral("DELETE FROM INDEX1 WHERE INDEXID > 2")); // removed meanwhile
    const ResultModel page = Page();
    EXPECT_TRUE(page.rows.empty());
    EXPECT_EQ(page.caption, QStringLiteral("No Documents Found"));
    EXPECT_FALSE(page.moreRemaining);
    // Rows count from 1, so 0 means that no row is current.
    EXPECT_EQ(page.currentRow, 0);
    EXPECT_EQ(SearchState.HitCount, 0);
}

TEST_F(PagedSearch, ANewSearchStartsAgainAtTheFirstPage)
{
    Settings.gMaxRec = 2;
    AddDocs({{1, 1}, {1, 2}, {1, 3}});
    Page();
    EXPECT_EQ(Page().caption, QStringLiteral("Documents 3 to 3"));
    // The reset starts the paging over but keeps the condition, so the same search can be run
    // again from its first page.
    const QString where = SearchState.gSearchWhere;
    ResetSearchPaging();
    EXPECT_EQ(SearchState.gSearchWhere, where);
    const ResultModel page = Page();
    EXPECT_EQ(Ids(page), QStringList({"1", "2"}));
    EXPECT_EQ(page.caption, QStringLiteral("Documents 1 to 2 - More Remaining"));
}

TEST_F(PagedSearch, SecureListDecidesWhoSeesADocumentAndWhichRowsAreRed)
{
    // Each level is written between dashes and levels stand one after another, so -2--4- names
    // levels 2 and 4. The dashes belong to the comparison: a user in 4 must not see the document
    // marked -14-.
    AddDocs({{1, 1, {}, QString()},             // no value at all
             {1, 2, {}, QStringLiteral(" ")},   // blank
             {1, 3, {}, QStringLiteral("   ")}, // blank
             {1, 4, {}, QStringLiteral("-4-")},
             {1, 5, {}, QStringLiteral("-2--4-")},
             {1, 6, {}, QStringLiteral("-0-")},
             {1, 7, {}, QStringLiteral("-14-")}});
    // Blank values and -0- are shown to each user. The administrator sees every row, and those
    // with a nonblank value are red for him, -0- included; ordinary users get no red rows.
    const struct {
        const char* who;
        bool admin;
        const char* levels;
        QStringList shown;
        QStringList red;
    } cases[] = {
        {"user in level 4", false, "-4-", {"1", "2", "3", "4", "5", "6"}, {}},
        {"user in level 14 only", false, "-14-", {"1", "2", "3", "6", "7"}, {}},
        {"user in no level", false, "", {"1", "2", "3", "6"}, {}},
        {"administrator", true, "", {"1", "2", "3", "4", "5", "6", "7"}, {"4", "5", "6", "7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        CurrentUser.gUserAdmin = c.admin;
        CurrentRights.gSecLevels = QLatin1String(c.levels);
        ResetSearchPaging();
        const ResultModel page = Page();
        EXPECT_EQ(Ids(page), c.shown);
        QStringList red;
        for (const ResultRow& r : page.rows)
            if (r.red) red << r.cells.Text(0).toString();
        EXPECT_EQ(red, c.red);
    }
}

TEST_F(PagedSearch, TheDataGroupColumnShowsTheDocumentsKind)
{
    // The number before the group name picks the prefix: 10001 gives COLD and 10000 IMAGE, 4 gives
    // EXT, and 3 leaves the name bare. REPORTS1999 comes out as its first eight characters.
    AddDocs({{1, 1, {}, {}, 10001, QStringLiteral("REPORTS1999")},
             {1, 2, {}, {}, 4, QStringLiteral("ATTACHED")},
             {1, 3, {}, {}, 3, QStringLiteral("FILM7")},
             {1, 4, {}, {}, -1, QStringLiteral("SCAN1")},
             {1, 5, {}, {}, 2, QStringLiteral("DISC1")},
             {1, 6, {}, {}, 10000, QStringLiteral("G")}});
    const ResultModel page = Page();
    EXPECT_EQ(Column(page, 3), QStringList({"COLD-REPORTS1", "EXT-ATTACHED", "FILM7", "IMAGE-SCAN1", "IMAGE-DISC1", "IMAGE-G"}));
    EXPECT_EQ(page.columns.back().title, QStringLiteral("Data Group"));
}

namespace {

class CellsAndSorts : public PagingTest {
protected:
    void SetUp() override
    {
        // The fields are numbered without gaps, so in these tests column n shows field n and
        // column 8 the data group.
        MakeProject({{1, ftText},
                     {2, ftNumber},
                     {3, ftDate, QStringLiteral("mm/dd/yyyy")},
                     {4, ftBoolean, QStringLiteral("Yes/No")},
                     {5, ftCurrency, QStringLiteral("Currency")},
                     {6, ftDoubleNumber},
                     {7, ftMemo}});
    }
    static jet::Value Day(int y, int m, int d) { return jet::Value::date(jet::serialFromParts(y, m, d)); }
};

} // namespace

TEST_F(CellsAndSorts, CellsShowValuesByTypeAndDisplayFormat)
{
    AddDocs({{1,
              1,
              {{1, jet::Value::text(QStringLiteral("  padded  "))},
               {2, jet::Value::integer(42)},
               {3, Day(1999, 12, 31)},
               {4, jet::Value::boolean(true)},
               {5, jet::Value::currency(1234.5)},
               {6, jet::Value::number(2.25)},
               {7, jet::Value::text(QString())}}}});
    const ResultModel page = Page();
    ASSERT_EQ(page.rows.size(), 1u);
    EXPECT_EQ(page.rows[0].Texts(),
              QStringList({"1", "padded", "42", "12/31/1999", "Yes", "$1,234.50", "2.25", " ", "IMAGE-DG1"}));
    // What a sort compares: dates by their day, amounts by their value, other cells by their text.
    QStringList keys;
    for (int c = 0; c < page.rows[0].cells.Size(); ++c) keys << PageSortKey(page.columns, page.rows[0], c);
    // A date's key is year, month and day run together, 1999 * 10000 + 12 * 100 + 31 = 19991231,
    // so comparing keys as numbers puts days in order. The currency key drops the dollar sign and
    // the comma of the cell.
    EXPECT_EQ(keys, QStringList({"1", "padded", "42", "19991231", "Yes", "1234.5", "2.25", " ", "IMAGE-DG1"}));
    // What the grid compares, taken with the row: the figures of the number and date columns.
    using qf::grid::SortKey;
    // An empty key stands for a cell without a figure; text, boolean, memo and data group cells
    // have none.
    const std::vector<SortKey> gridKeys{1.0, {}, 42.0, 19991231.0, {}, 1234.5, 2.25, {}, {}};
    for (int c = 0; c < page.rows[0].cells.Size(); ++c) EXPECT_EQ(page.rows[0].cells.Key(c), gridKeys[size_t(c)]) << c;
    EXPECT_FALSE(page.rows[0].red);
}

// A number's cell shows its general form (at most 15 significant digits) and its key is the number
// that text reads as, also where the stored number has more digits than the text shows.
TEST_F(CellsAndSorts, ANumbersKeyIsTheNumberItsTextReadsAs)
{
    struct Case {
        double stored;
        const char* text;
        double key;
    };
    // The stored 1e15 + 2 has 16 digits and shows as 1E+15, so its key must be 1e15: two cells
    // that look the same then compare the same.
    const Case cases[] = {
        {0.1 + 0.2, "0.3", 0.3}, // 0.30000000000000004 shows 15 digits
        {2.0 / 3.0, "0.666666666666667", 0.666666666666667},
        {-2.5, "-2.5", -2.5},
        {123456.7891, "123456.7891", 123456.7891},
        {1e15 + 2, "1E+15", 1e15}, // a whole number of 16 digits
        {123456789012.34567, "123456789012.346", 123456789012.346},
        {0, "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Execute(QStringLiteral("DELETE FROM INDEX1"));
        AddDocs({{1, 1, {{6, jet::Value::number(c.stored)}}}});
        ResetSearchPaging();
        const ResultModel page = Page();
        ASSERT_EQ(page.rows.size(), 1u);
        EXPECT_EQ(page.rows[0].cells.Key(6), qf::grid::SortKey(c.key)); // column 6: field 6
        EXPECT_EQ(page.rows[0].cells.Text(6).toString(), QLatin1String(c.text));
    }
}

TEST_F(CellsAndSorts, ThePageIsSortedByTheSortByField)
{
    struct Case {
        const char* what;
        qint16 field;
        std::vector<Doc> docs;
        QStringList order;
    };
    const auto text = [](const char* s) { return jet::Value::text(QLatin1String(s)); };
    const auto number = [](qint64 n) { return jet::Value::integer(n); };
    const auto money = [](double n) { return jet::Value::currency(n); };
    // Compared as text, 10 and 100 would come before 9 in the first case and $1,000.00 before
    // $99.50 in the currency case. The tie case has same and SAME equal without regard to case, so
    // field 2 decides and puts document 2 before 1. In the last case the rows are added as 2 and 1
    // but come in id order.
    const Case cases[] = {
        {"numbers as numbers",
         2,
         {{1, 1, {{2, number(100)}}}, {1, 2, {{2, number(9)}}}, {2, 3, {{2, number(10)}}}},
         {"2", "3", "1"}},
        {"double numbers as numbers",
         6,
         {{1, 1, {{6, jet::Value::number(10.5)}}},
          {1, 2, {{6, jet::Value::number(9.75)}}},
          {1, 3, {{6, jet::Value::number(-2)}}}},
         {"3", "2", "1"}},
        {"currency by its value, not its text",
         5,
         {{1, 1, {{5, money(1000)}}}, {1, 2, {{5, money(-3)}}}, {1, 3, {{5, money(99.5)}}}},
         {"2", "3", "1"}},
        {"text ignoring case",
         1,
         {{1, 1, {{1, text("ABD")}}}, {1, 2, {{1, text("abc")}}}, {1, 3, {{1, text("Abb")}}}},
         {"3", "2", "1"}},
        {"ties ordered by the columns to the right",
         1,
         {{1, 1, {{1, text("same")}, {2, number(2)}}}, {1, 2, {{1, text("SAME")}, {2, number(1)}}}, {1, 3, {{1, text("a")}}}},
         {"3", "2", "1"}},
        {"dates by day",
         3,
         {{1, 1, {{3, Day(2000, 1, 1)}}}, {1, 2, {{3, Day(1999, 12, 31)}}}, {1, 3, {{3, Day(1999, 1, 15)}}}},
         {"3", "2", "1"}},
        {"a field not on the grid sorts nothing", 9, {{1, 2}, {1, 1}}, {"1", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Execute(QStringLiteral("DELETE FROM INDEX1"));
        Execute(QStringLiteral("DELETE FROM INDEX2"));
        AddDocs(c.docs);
        ResetSearchPaging();
        EXPECT_EQ(Ids(Page(c.field)), c.order);
    }
}

TEST_F(CellsAndSorts, DatesSortByTheirDayWhateverTheFormatShows)
{
    AddDocs({{1, 1, {{3, Day(2000, 1, 1)}}},
             {1, 2, {{3, Day(1999, 12, 31)}}},
             {1, 3, {{3, Day(1999, 2, 1)}}},
             {1, 4, {{3, Day(1999, 1, 15)}}}});
    // Sorted by their text, the dd/mm/yyyy cells would start with 01/01/2000 and the dddd cells
    // would put both Fridays before Monday. The order of ids stays 4, 3, 2, 1 for each format.
    const struct {
        const char* format;
        QStringList cells; // in the sorted order, each as the format wrote it
    } cases[] = {
        {"mm/dd/yyyy", {"01/15/1999", "02/01/1999", "12/31/1999", "01/01/2000"}},
        {"dd/mm/yyyy", {"15/01/1999", "01/02/1999", "31/12/1999", "01/01/2000"}},
        {"dddd", {"Friday", "Monday", "Friday", "Saturday"}},
        {"mmm yyyy", {"Jan 1999", "Feb 1999", "Dec 1999", "Jan 2000"}},
        {"", {"1/15/1999", "2/1/1999", "12/31/1999", "1/1/2000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // Changing the project in memory is enough: the cells are formatted when the page is read,
        // from the current project.
        CurrentProject.gIDFormat[3] = QLatin1String(c.format);
        ResetSearchPaging();
        const ResultModel page = Page(3);
        EXPECT_EQ(Ids(page), QStringList({"4", "3", "2", "1"}));
        EXPECT_EQ(Column(page, 3), c.cells);
    }
}

namespace {

class ColumnMap : public PagingTest {};
class SearchFailure : public PagingTest {};

} // namespace

TEST_F(ColumnMap, AnEmptySlotLeavesNoColumnWithoutAField)
{
    MakeProject({{1, ftText}, {2, ftNumber}, {4, ftText}});
    // MakeProject fills gGridIndx with the defined field numbers behind the 0 for the id; slot 3
    // is left out and leaves no gap.
    EXPECT_EQ(SearchState.gGridIndx, (std::vector<qint16>{0, 1, 2, 4}));
    AddDocs({{1,
              1,
              {{1, jet::Value::text(QStringLiteral("one"))},
               {2, jet::Value::integer(2)},
               {4, jet::Value::text(QStringLiteral("four"))}}}});
    // The sort is named by field number, 4, although that field stands in column 3.
    const ResultModel page = Page(4);
    EXPECT_EQ(ResultHeaderLayout(page.columns), QStringLiteral("< |<F1|<F2|<F4|<Data Group"));
    ASSERT_EQ(page.rows.size(), 1u);
    EXPECT_EQ(page.rows[0].Texts(), QStringList({"1", "one", "2", "four", "IMAGE-DG1"}));
}

TEST_F(ColumnMap, AProjectWithoutFieldsIsSearchedWithoutError)
{
    MakeProject({});
    EXPECT_EQ(SearchState.gGridIndx, std::vector<qint16>{0});
    AddDocs({{1, 1}, {5, 2}});
    // Field 1 does not exist here; asking to sort by it changes nothing and raises no error.
    const ResultModel page = Page(1);
    EXPECT_EQ(ResultHeaderLayout(page.columns), QStringLiteral("< |<Data Group"));
    EXPECT_EQ(Column(page, 1), QStringList({"IMAGE-DG1", "IMAGE-DG1"}));
    EXPECT_EQ(page.caption, QStringLiteral("Documents 1 to 2"));
}

TEST_F(ColumnMap, TheCellsFollowTheColumnOrder)
{
    MakeProject({{1, ftText}, {2, ftNumber}, {3, ftText}});
    // Set after MakeProject, which fills the same vector in field order.
    SearchState.gGridIndx = {0, 3, 1, 2};
    AddDocs({{1,
              1,
              {{1, jet::Value::text(QStringLiteral("a"))},
               {2, jet::Value::integer(2)},
               {3, jet::Value::text(QStringLiteral("c"))}}}});
    const ResultModel page = Page();
    EXPECT_EQ(ResultHeaderLayout(page.columns), QStringLiteral("< |<F3|<F1|<F2|<Data Group"));
    ASSERT_EQ(page.rows.size(), 1u);
    EXPECT_EQ(page.rows[0].Texts(), QStringList({"1", "c", "a", "2", "IMAGE-DG1"}));
}

TEST_F(SearchFailure, AMissingDatabaseIsReportedAndAbortEndsThePage)
{
    MakeProject({{1, ftText}});
    // The file goes after the project is set up, so the search itself meets the failure, not the
    // preparation.
    ASSERT_TRUE(QFile::remove(IndexDbPath()));
    prompts.answer(ui::vbAbort);
    ResultModel page;
    EXPECT_FALSE(RunSearch(0, page));
    ASSERT_EQ(prompts.messageTexts().size(), 1);
    EXPECT_TRUE(prompts.messageTexts().front().startsWith(QStringLiteral("Error 3024: ")))
        << prompts.messageTexts().front().toStdString();
    EXPECT_EQ(page.caption, QStringLiteral("No Documents Found"));
    EXPECT_EQ(SearchState.gResultPage, 1) << "the page was counted before the failure";
}

TEST_F(SearchFailure, AFailingTableIsReportedAndTheAnswerDecidesWhatFollows)
{
    // Ignore passes over the failing table and goes on, so 3 from INDEX3 is found and the search
    // succeeds. Abort stops there: the row from INDEX1 stays in the model, but the result is false
    // and the caption reads as if nothing was found.
    const struct {
        ui::MsgAnswer answer;
        bool result;
        QStringList ids;
        const char* caption;
    } cases[] = {
        {ui::vbIgnore, true, {"1", "3"}, "Documents 1 to 2"},
        {ui::vbAbort, false, {"1"}, "No Documents Found"},
    };
    MakeProject({{1, ftText}});
    AddDocs({{1, 1}, {2, 2}, {3, 3}});
    // The temporary closes the database at the end of this statement, so the exclusive hold is
    // gone before a search opens it. INDEX2 stays missing for both cases.
    jet::Database::open(IndexDbPath(), jet::OpenMode::Exclusive).dropTable(QStringLiteral("INDEX2"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        prompts.reset();
        prompts.answer(c.answer);
        ResetSearchPaging();
        ResultModel page;
        EXPECT_EQ(RunSearch(0, page), c.result);
        EXPECT_EQ(Ids(page), c.ids);
        EXPECT_EQ(page.caption, QLatin1String(c.caption));
        ASSERT_EQ(prompts.messageTexts().size(), 1);
        EXPECT_TRUE(prompts.messageTexts().front().startsWith(QStringLiteral("Error 3078: ")))
            << prompts.messageTexts().front().toStdString();
    }
}
