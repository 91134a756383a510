// The grid's row order: figures read from cells, each sort mode's comparison with and without hidden
// keys, sorting over several key columns with equal rows kept in place, and the header layout text.
#include "platform/grid/cellorder.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qf::grid;

TEST(CellOrder, FiguresAsTheGridReadsThem)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"42", 42},
        {" -3.5 ", -3.5},
        {"1,234.50", 1234.5},
        {"$12.00", 12},
        {"-$5", -5},
        {"(3)", -3},
        {"($1,000)", -1000},
        {"19990315", 19990315},
        {"", std::nullopt},
        {"12AB", std::nullopt},
        {"ABC", std::nullopt},
        {"$", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {" \t7 ", 7},
        {"  x1", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FigureValue(QString::fromLatin1(c.text)), c.value) << c.text;
        EXPECT_EQ(FigureValue(QLatin1StringView(c.text)), c.value) << c.text << " as Latin-1";
        EXPECT_EQ(FigureValue(QUtf8StringView(c.text)), c.value) << c.text << " as UTF-8";
    }
}

TEST(CellOrder, EachModeComparesItsOwnWay)
{
    struct Case {
        const char* a;
        const char* b;
        SortMode mode;
        int sign;
    };
    const Case cases[] = {
        {"9", "10", SortMode::GenericAscending, -1},   // figures as numbers
        {"10", "ABC", SortMode::GenericAscending, -1}, // figures before text
        {"abc", "ABD", SortMode::GenericAscending, 1}, // text with its case: lower after upper
        {"9", "10", SortMode::NumericAscending, -1},
        {"", "5", SortMode::NumericAscending, -1},   // an empty cell counts as 0
        {"ABC", "0", SortMode::NumericAscending, 0}, // so does any text that is no figure
        {"$1,200.00", "$950.00", SortMode::NumericAscending, 1},
        {"abc", "ABC", SortMode::TextNoCaseAscending, 0},
        {"9", "10", SortMode::TextNoCaseAscending, 1}, // text order, not numbers
        {"SMITH, JOHN", "smith, john", SortMode::TextNoCaseAscending, 0},
        {"smith", "SMITHS", SortMode::TextNoCaseAscending, -1},
        {"[", "A", SortMode::TextNoCaseAscending, -1},     // letters compare as lower case
        {"a\xe9", "AF", SortMode::TextNoCaseAscending, 1}, // accented letters after the plain ones
        {"\xc9MILE", "\xe9mile", SortMode::TextNoCaseAscending, 0},
    };
    auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
    for (const Case& c : cases) {
        const QString a = QString::fromLatin1(c.a), b = QString::fromLatin1(c.b);
        EXPECT_EQ(sign(CompareCells(a, b, c.mode)), c.sign) << c.a << " vs " << c.b;
        EXPECT_EQ(sign(CompareCells(b, a, c.mode)), -c.sign) << c.b << " vs " << c.a;
        // The same texts kept one byte a character (Latin-1, or UTF-8) compare alike.
        const QByteArray bUtf8 = b.toUtf8();
        EXPECT_EQ(sign(CompareCells(SortCell{QLatin1StringView(c.a)}, SortCell{b}, c.mode)), c.sign) << c.a << " as Latin-1";
        EXPECT_EQ(sign(CompareCells(SortCell{QUtf8StringView(bUtf8)}, SortCell{QLatin1StringView(c.a)}, c.mode)), -c.sign)
            << c.b << " as UTF-8";
    }
}

TEST(CellOrder, RowsSortByTheKeyColumnsInTurnAndKeepTiesInPlace)
{
    // Column 0 an id, column 1 a number, column 2 a name.
    const std::vector<QStringList> rows = {
        {"1", "10", "b"}, {"2", "9", "z"}, {"3", "10", "a"}, {"4", "100", "c"}, {"5", "10", "a"},
    };
    auto ids = [&](const std::vector<int>& order) {
        QStringList out;
        for (int i : order) out << rows[size_t(i)][0];
        return out.join(u',');
    };
    EXPECT_EQ(ids(SortedRowOrder(rows, 1, 2, SortMode::NumericAscending)), "2,1,3,5,4")
        << "ties in column 1 ordered by column 2, as numbers (names count as 0: ties stay)";
    EXPECT_EQ(ids(SortedRowOrder(rows, 1, 2, SortMode::GenericAscending)), "2,3,5,1,4") << "names break the ties in column 1";
    EXPECT_EQ(ids(SortedRowOrder(rows, 1, 2, SortMode::GenericDescending)), "4,1,3,5,2")
        << "descending turns every key, but equal rows keep their order";
    EXPECT_EQ(ids(SortedRowOrder(rows, 2, 2, SortMode::TextNoCaseAscending)), "3,5,1,4,2");
    EXPECT_EQ(ids(SortedRowOrder({{"1"}, {"2", "x"}}, 1, 1, SortMode::GenericAscending)), "1,2") << "a missing cell is empty";
}

// A sort without regard to case orders the rows as their cells compare one pair at a time, for
// ASCII names of either case, accented ones and texts that are prefixes of others; ties stay.
TEST(CellOrder, ASortWithoutCaseOrdersRowsAsTheirCellsCompare)
{
    const QStringList names{"smith, john", "SMITH, JOHN", "Smiley", "smith", "\u00c9mile", "emile", "Zo\u00eb", "zoe", "",
                            "SMITH, JOHN", "a\u00e9", "AF", "\u0141\u00f3d\u017a", "lodz", "[x", "b",
                            // Eight bytes and more: texts alike in their first eight, or in all of a shorter one.
                            "smithson", "SMITHSONIAN", "smithsonia", "abcdefgh", "ABCDEFG", "ab", QString::fromUtf16(u"ab\0", 3),
                            QString::fromUtf16(u"abcdefgh\0", 9)};
    std::vector<QStringList> rows;
    for (int i = 0; i < names.size(); ++i) rows.push_back({QString::number(i), names[i]});
    for (const SortMode mode : {SortMode::TextNoCaseAscending, SortMode::TextNoCaseDescending}) {
        std::vector<int> expected(rows.size());
        for (size_t i = 0; i < expected.size(); ++i) expected[i] = int(i);
        const int direction = mode == SortMode::TextNoCaseAscending ? 1 : -1;
        std::stable_sort(expected.begin(), expected.end(),
                         [&](int x, int y) { return direction * CompareCells(names[x], names[y], mode) < 0; });
        EXPECT_EQ(SortedRowOrder(rows, 1, 1, mode), expected) << "descending: " << (direction < 0);
    }
}

TEST(CellOrder, AKeyIsComparedInPlaceOfTheShownText)
{
    // Day numbers counted from 30 Dec 1899, as the database stores dates.
    const SortKey dec31 = 36160.0, jan15 = 36175.0, mar02 = 36221.0;
    const SortKey nine = 9.0, ten = 10.0, none, notANumber = std::nan("");
    struct Case {
        const char* a;
        const SortKey* aKey;
        const char* b;
        const SortKey* bKey;
        SortMode mode;
        int sign;
    };
    const SortKey textB = QStringLiteral("b"), textTwelve = QStringLiteral("12");
    const Case cases[] = {
        {"31/12/1998", &dec31, "15/01/1999", &jan15, SortMode::NumericAscending, -1}, // day first: text says otherwise
        {"Tuesday", &mar02, "Friday", &dec31, SortMode::NumericAscending, 1},
        {"Mar 1999", &mar02, "Jan 1999", &jan15, SortMode::GenericAscending, 1},
        {"9", &nine, "10", &ten, SortMode::TextNoCaseAscending, -1},     // numbers by value in a text mode
        {"zzz", &nine, "0", nullptr, SortMode::TextNoCaseAscending, -1}, // and before text there
        {"nine", &nine, "abc", nullptr, SortMode::GenericAscending, -1}, // a number key is a figure
        {"x", &ten, "9", nullptr, SortMode::GenericAscending, 1},        // compared with figures shown
        {"", nullptr, "Friday", &dec31, SortMode::NumericAscending, -1}, // no date: 0, before every day
        {"zzz", &textB, "A", nullptr, SortMode::TextNoCaseAscending, 1}, // a text key as text
        {"zzz", &textB, "a", nullptr, SortMode::GenericAscending, 1},
        {"x", &textTwelve, "9", nullptr, SortMode::NumericAscending, 1},     // a text key read as a figure
        {"10", &none, "9", nullptr, SortMode::NumericAscending, 1},          // the empty key is none
        {"10", &notANumber, "9", nullptr, SortMode::NumericAscending, 1},    // so is a number that is none
        {"abc", nullptr, "ABD", nullptr, SortMode::TextNoCaseAscending, -1}, // no keys: text as before
    };
    auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
    for (const Case& c : cases) {
        const QString a = QString::fromLatin1(c.a), b = QString::fromLatin1(c.b);
        const SortCell x{a, c.aKey}, y{b, c.bKey};
        EXPECT_EQ(sign(CompareCells(x, y, c.mode)), c.sign) << c.a << " vs " << c.b;
        EXPECT_EQ(sign(CompareCells(y, x, c.mode)), -c.sign) << c.b << " vs " << c.a;
    }
    EXPECT_TRUE(notANumber.IsEmpty());
}

TEST(CellOrder, RowsSortByTheirKeysAndEachCellIsReadOnce)
{
    // Column 0 a date shown day first with its day number as key (row 3 holds no date), column 1
    // a name that breaks ties.
    struct Cell {
        QString text;
        SortKey key;
    };
    const std::vector<std::vector<Cell>> rows = {
        {{"02/03/1999", 36221.0}, {"b", {}}}, {{"31/12/1998", 36160.0}, {"z", {}}},
        {{"15/01/1999", 36175.0}, {"c", {}}}, {{"", {}}, {"q", {}}},
        {{"31/12/1998", 36160.0}, {"a", {}}},
    };
    int reads = 0;
    auto cell = [&](int row, int col) {
        ++reads;
        const Cell& c = rows[size_t(row)][size_t(col)];
        return SortCell{c.text, c.key.IsEmpty() ? nullptr : &c.key};
    };
    auto names = [&](const std::vector<int>& order) {
        QString out;
        for (int i : order) out += rows[size_t(i)][1].text;
        return out;
    };
    EXPECT_EQ(names(SortedRowOrder(5, 0, 1, SortMode::NumericAscending, cell)), "qzacb")
        << "by day, the empty date first; equal days in the order of column 1, names counting as 0";
    EXPECT_LE(reads, 5 * 2);
    EXPECT_EQ(names(SortedRowOrder(5, 0, 1, SortMode::GenericDescending, cell)), "qbcza")
        << "generic descending: the empty text before the figures, every key turned";
    EXPECT_EQ(names(SortedRowOrder(0, 0, 1, SortMode::GenericAscending, cell)), "");
}

TEST(CellOrder, HeaderLayoutTextGivesTitlesAndAlignment)
{
    const std::vector<ColumnLayout> columns = ParseHeaderLayout(QStringLiteral("< |<Name|Amount|<Data Group"));
    ASSERT_EQ(columns.size(), 4u);
    const ColumnLayout expected[] = {{" ", true}, {"Name", true}, {"Amount", false}, {"Data Group", true}};
    for (size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].title, expected[i].title) << i;
        EXPECT_EQ(columns[i].alignLeft, expected[i].alignLeft) << i;
    }
}

} // namespace
