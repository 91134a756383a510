// The result grid's rules without the grid: what a mouse press and a typed key do where, the
// header sort's markers, the column map after a drop, and the sort keys a page's cells carry.
#include "core/fieldtype.h"
#include "search/resultgridevents.h"
#include "search/resultmodel.h"
#include <gtest/gtest.h>

namespace {

using qf::GridKeyEffect;
using qf::GridMouseEffect;

// Rows 1 and 3 stand for document rows, while 0 and -1 both act as the header. On a document row
// only the right button does something; in the header the left button sorts and the right one
// drags.
TEST(ResultGridRules, AMousePressActsByRowColumnAndButton)
{
    // A grid of 5 columns: the id, three fields, Data Group.
    struct Case {
        int row, col;
        bool right;
        GridMouseEffect effect;
    };
    // The edge columns differ: column 0 is not sorted by a left press, the last one (4) is sorted
    // but cannot be dragged, and column 5 lies outside the grid of 5 and does nothing.
    const Case cases[] = {
        {1, 2, true, GridMouseEffect::HitListMenu},  {3, 0, true, GridMouseEffect::HitListMenu},
        {1, 2, false, GridMouseEffect::None},        {0, 0, false, GridMouseEffect::None},
        {0, -1, true, GridMouseEffect::None},        {0, 4, true, GridMouseEffect::None},
        {0, 4, false, GridMouseEffect::SortColumn},  {0, 1, true, GridMouseEffect::DragColumn},
        {0, 3, true, GridMouseEffect::DragColumn},   {-1, 3, true, GridMouseEffect::DragColumn},
        {-1, 2, false, GridMouseEffect::SortColumn}, {0, 5, false, GridMouseEffect::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qf::GridMouseDownEffect(c.row, c.col, 5, c.right), c.effect) << c.row << "," << c.col << " " << c.right;
}

// The match is by exact character, so lower-case "i" and "f" do nothing although their capitals
// run commands.
TEST(ResultGridRules, OnlyTheirOwnCharactersRunTheKeysCommands)
{
    const std::pair<char, GridKeyEffect> cases[] = {
        {'+', GridKeyEffect::Display},       {' ', GridKeyEffect::Display}, {'I', GridKeyEffect::ShowIndexFields},
        {'F', GridKeyEffect::FullTextPages}, {'i', GridKeyEffect::None},    {'f', GridKeyEffect::None},
        {'-', GridKeyEffect::None},          {'\r', GridKeyEffect::None},
    };
    for (const auto& [typed, effect] : cases) EXPECT_EQ(qf::GridKeyEffectFor(QLatin1Char(typed)), effect) << typed;
}

TEST(ResultGridRules, SortMarkersComeAndGo)
{
    EXPECT_EQ(qf::WithSortMarker(QStringLiteral("NAME"), false), QStringLiteral("NAME <A>"));
    EXPECT_EQ(qf::WithSortMarker(QStringLiteral("NAME"), true), QStringLiteral("NAME <D>"));
    // Removing a marker also takes the blanks around the name; the heading without a marker
    // further down keeps its blanks.
    EXPECT_EQ(qf::WithoutSortMarker(QStringLiteral(" NAME <D>")), QStringLiteral("NAME"));
    // The marker is found without a blank before it too.
    EXPECT_EQ(qf::WithoutSortMarker(QStringLiteral("NAME<A>")), QStringLiteral("NAME"));
    EXPECT_EQ(qf::WithoutSortMarker(QStringLiteral(" NAME ")), QStringLiteral(" NAME ")) << "no marker: as it is";
    EXPECT_TRUE(qf::MarkedAscending(QStringLiteral("NAME <A>")));
    EXPECT_FALSE(qf::MarkedAscending(QStringLiteral("NAME <D>")));
    // False does not mean descending: a heading without a marker gives it as well.
    EXPECT_FALSE(qf::MarkedAscending(QStringLiteral("NAME")));
}

TEST(ResultGridRules, ADropMovesTheMapAsTheColumnsMove)
{
    // The map has one entry fewer than the grid has columns, because Data Group has none. Neither
    // column 0 nor Data Group can be moved or dropped onto.
    const std::vector<qint16> map{0, 1, 2, 3}; // columns 0 to 4, Data Group last
    struct Case {
        int from, to;
        std::optional<std::vector<qint16>> moved;
    };
    // Dragging 1 onto 3 takes entry 1 out, shifts 2 and 3 to the left and puts it at index 3,
    // giving 0, 2, 3, 1. A drop that changes nothing or is not allowed gives nullopt, not the old
    // map.
    const Case cases[] = {
        {1, 3, std::vector<qint16>{0, 2, 3, 1}},
        {3, 1, std::vector<qint16>{0, 3, 1, 2}},
        {2, 3, std::vector<qint16>{0, 1, 3, 2}},
        {1, 4, std::nullopt},
        {1, 0, std::nullopt},
        {1, -1, std::nullopt},
        {2, 2, std::nullopt},
        {4, 1, std::nullopt},
        {0, 2, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(qf::DroppedColumnMap(map, c.from, c.to, 5), c.moved) << c.from << " onto " << c.to;
}

TEST(ResultGridRules, NumbersAndDaysSortByTheirValuesAndTextsByTheirCells)
{
    qf::ProjectRecord project;
    project.gIDType[1] = qf::ftText;
    project.gIDType[2] = qf::ftNumber;
    project.gIDType[3] = qf::ftDate;
    const std::vector<qf::ResultColumn> columns = qf::ResultColumns(project, {0, 1, 2, 3});
    // This stops the test before the fixed indexes below could run past the end: four map entries
    // plus Data Group make five columns.
    ASSERT_EQ(columns.size(), 5u);
    // The page sort keys of a row showing "12", "SMITH", "1,000", "Tuesday", "IMAGE-X".
    const QStringList pageKeys{"12", "SMITH", "1000", "19990302", "IMAGE-X"};
    std::vector<qf::grid::SortKey> keys;
    // The column's order decides how the same kind of string is read: "1000" becomes a number,
    // "SMITH" gives an empty key.
    for (size_t c = 0; c < columns.size(); ++c) keys.push_back(qf::GridSortKey(columns[c].order, pageKeys[qsizetype(c)]));
    EXPECT_EQ(keys[0], qf::grid::SortKey(12.0));
    EXPECT_TRUE(keys[1].IsEmpty()) << "a text column compares its cells";
    EXPECT_EQ(keys[2], qf::grid::SortKey(1000.0));
    EXPECT_EQ(keys[3], qf::grid::SortKey(19990302.0)) << "a date by its day, whatever its cell shows";
    EXPECT_TRUE(keys[4].IsEmpty());
    // An empty page key must give an empty sort key and not the number 0.
    EXPECT_TRUE(qf::GridSortKey(columns[3].order, QString()).IsEmpty()) << "no date";
}

} // namespace
