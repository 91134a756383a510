// One grid row kept in one text buffer: cells read back as written, texts rewritten in place,
// keys dropped with their text, cells moved with their keys, and cells cut.
#include "platform/grid/rowcells.h"
#include <QUtf8StringView>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace qf::grid;

QString Texts(const RowCells& row, int columns)
{
    QStringList cells;
    for (int c = 0; c < columns; ++c) cells << row.Text(c).toString();
    return cells.join(u'|');
}

TEST(RowCells, CellsReadBackAsWrittenWithTheirKeys)
{
    RowCells row(QStringList{"1", "", "smith", "DG1", "beyond"}, {{}, 5.0, QStringLiteral("k"), {}, 7.0}, 4);
    EXPECT_EQ(row.Size(), 4) << "cells beyond the columns are dropped";
    EXPECT_EQ(Texts(row, 6), "1||smith|DG1||");
    EXPECT_TRUE(row.Key(0).IsEmpty());
    ASSERT_FALSE(row.Key(1).IsEmpty());
    EXPECT_EQ(row.Key(1), SortKey(5.0));
    EXPECT_EQ(row.Key(2), SortKey(QStringLiteral("k")));
    EXPECT_TRUE(row.Key(4).IsEmpty()) << "nor their keys";

    row.SetText(2, QStringLiteral("Jones-Smythe")); // longer, in the middle
    row.SetText(0, QString());                      // shorter, at the start
    row.SetText(6, QStringLiteral("far"));          // beyond the cells held
    EXPECT_EQ(Texts(row, 8), "||Jones-Smythe|DG1|||far|");
    row.SetText(3, row.Text(2)); // a text of the row itself
    EXPECT_EQ(Texts(row, 7), "||Jones-Smythe|Jones-Smythe|||far");
    EXPECT_TRUE(row.Key(2).IsEmpty()) << "a new text drops the old text's key";
    ASSERT_FALSE(row.Key(1).IsEmpty()) << "the other keys stay";

    row.SetKey(1, SortKey());
    EXPECT_TRUE(row.Key(1).IsEmpty()) << "the empty key removes it";
    row.SetKey(5, 3.0);
    row.SetKey(0, 1.0);
    row.SetKey(5, 4.0);
    EXPECT_EQ(row.Key(5), SortKey(4.0));
    EXPECT_EQ(row.Key(0), SortKey(1.0));

    row.Truncate(3);
    EXPECT_EQ(Texts(row, 7), "||Jones-Smythe||||");
    EXPECT_TRUE(row.Key(5).IsEmpty());
    EXPECT_FALSE(row.Key(0).IsEmpty());
}

TEST(RowCells, AMovedCellTakesItsKeyAndTheCellsBetweenShiftOver)
{
    struct Case {
        int from, to;
        const char* after;
    };
    const Case cases[] = {
        {1, 3, "a|c|d|b|e||"}, {3, 1, "a|d|b|c|e||"}, {0, 4, "b|c|d|e|a||"},
        {4, 0, "e|a|b|c|d||"}, {2, 6, "a|b|d|e|||c"}, // to a place beyond the cells held
        {6, 0, "|a|b|c|d|e|"},                        // an empty cell from beyond them
        {2, 2, "a|b|c|d|e||"},
    };
    for (const Case& c : cases) {
        const QStringList texts{"a", "b", "c", "d", "e"};
        std::vector<SortKey> keys;
        for (const QString& t : texts) keys.emplace_back(t);
        RowCells row(texts, keys, 7);
        row.MoveCell(c.from, c.to);
        EXPECT_EQ(Texts(row, 7), c.after) << c.from << " to " << c.to;
        for (int col = 0; col < 7; ++col) {
            EXPECT_EQ(row.Key(col).Text(), row.Text(col).toString()) << "the key of cell " << col;
        }
    }
}

// A row keeps one byte a character until a cell needs more than Latin-1; every cell reads back
// the text it was given, however it arrived (Latin-1, UTF-16 or UTF-8) and whatever came after it.
TEST(RowCells, TextsBeyondLatin1ReadBackAsWrittenWhereverTheyStand)
{
    const QString latin1 = QStringLiteral("Zo\u00eb M\u00fcller"), wide = QStringLiteral("\u0141\u00f3d\u017a \u65e5\u672c");
    struct Case {
        const char* name;
        QStringList texts;
    };
    const Case cases[] = {
        {"ASCII only", {"1", "SMITH, JOHN", "", "IMAGE-DG1"}},
        {"Latin-1", {"1", latin1, "", "x"}},
        {"wide first", {wide, "a", latin1, ""}},
        {"wide last", {"a", latin1, "", wide}},
    };
    for (const Case& c : cases) {
        RowCells built;
        for (int i = 0; i < c.texts.size(); ++i) {
            const QByteArray utf8 = c.texts[i].toUtf8();
            // The cells arrive as UTF-8, as UTF-16 and in two parts, in turn.
            if (i % 3 == 0) built.AppendCell(QUtf8StringView(utf8));
            if (i % 3 == 1) built.AppendCell(c.texts[i], double(i));
            if (i % 3 == 2) {
                built.AppendText(QStringView(c.texts[i]).left(1));
                built.AppendText(QStringView(c.texts[i]).mid(1));
                built.EndCell(std::nan(""));
            }
        }
        const RowCells row = built.Compact();
        ASSERT_EQ(row.Size(), c.texts.size()) << c.name;
        for (int i = 0; i < c.texts.size(); ++i) EXPECT_EQ(row.Text(i).toString(), c.texts[i]) << c.name << " cell " << i;
        EXPECT_EQ(row.Key(1), SortKey(1.0)) << c.name;
        EXPECT_TRUE(row.Key(2).IsEmpty()) << c.name;

        RowCells edited = row;
        edited.SetText(2, wide); // a wide text into any row
        edited.SetText(0, latin1);
        edited.MoveCell(3, 0);
        edited.Truncate(3);
        const QStringList expected{c.texts[3], latin1, c.texts[1]};
        EXPECT_EQ(Texts(edited, 4), expected.join(u'|') + u'|') << c.name;
        EXPECT_EQ(edited.Key(2), SortKey(1.0)) << c.name << ": the key moved with its cell";
    }
}

// Writes a value cell as "<kind>:<value>@<column>" and counts the cells it wrote.
class CountingFormatter : public CellFormatter {
public:
    QString Text(int col, int kind, double value) const override
    {
        ++written;
        return QStringLiteral("%1:%2@%3").arg(kind).arg(value).arg(col);
    }
    mutable int written = 0;
};

// A currency value written with a sign beyond Latin-1 ("€") reads back as written, and so do the
// value cells beside it.
TEST(RowCells, WrittenValuesBeyondLatin1ReadBackAsWritten)
{
    class EuroFormatter : public CellFormatter {
    public:
        QString Text(int, int kind, double value) const override
        {
            return kind == 5 ? QStringLiteral("\u20AC%1").arg(value, 0, 'f', 2) : QString::number(value);
        }
    };
    RowCells built;
    built.SetFormatter(std::make_shared<EuroFormatter>());
    built.AppendValueCell(1, 12, std::nan(""));
    built.AppendValueCell(5, 3.5, std::nan(""));
    built.AppendCell(QStringLiteral("caf\u00E9"));
    built.AppendValueCell(1, 7, std::nan(""));
    const RowCells row = built.Compact();
    EXPECT_EQ(row.Text(0).toString(), "12");
    EXPECT_EQ(row.Text(1).toString(), QStringLiteral("\u20AC3.50"));
    EXPECT_EQ(row.Text(2).toString(), QStringLiteral("caf\u00E9"));
    EXPECT_EQ(row.Text(3).toString(), "7");
}

// Value cells are written by the row's formatter only when a text of the row is first read, and
// then once; their keys are there without writing; an edit writes them out and keeps them.
TEST(RowCells, ValueCellsAreWrittenWhenFirstReadAndKeptThroughEdits)
{
    const auto formatter = std::make_shared<CountingFormatter>();
    RowCells built;
    built.SetFormatter(formatter);
    built.AppendCell(QStringLiteral("1"), 1.0);
    built.AppendValueCell(2, 7.5, std::nan(""), true); // the value is its key
    built.AppendValueCell(3, 36525, 19991231.0);       // a key of its own
    built.AppendValueCell(4, 0, std::nan(""));         // no key
    built.AppendCell(QStringLiteral("IMAGE-DG1"));
    const RowCells row = built.Compact();
    built.Clear();

    EXPECT_EQ(row.Size(), 5);
    EXPECT_EQ(row.Key(1), SortKey(7.5));
    EXPECT_EQ(row.Key(2), SortKey(19991231.0));
    EXPECT_TRUE(row.Key(3).IsEmpty());
    EXPECT_EQ(row.SortView(1).number, 7.5);
    EXPECT_EQ(row.SortView(2).number, 19991231.0);
    EXPECT_EQ(row.Text(0).toString(), "1");
    EXPECT_EQ(row.Text(4).toString(), "IMAGE-DG1");
    EXPECT_EQ(formatter->written, 0) << "keys and other cells need no value written";

    EXPECT_EQ(Texts(row, 6), "1|2:7.5@1|3:36525@2|4:0@3|IMAGE-DG1|");
    EXPECT_EQ(formatter->written, 3);
    EXPECT_EQ(row.Text(2).toString(), "3:36525@2");
    EXPECT_EQ(formatter->written, 3) << "each value is written once";

    RowCells grown = row; // a compacted row built on further
    grown.AppendCell(QStringLiteral("more"), 3.0);
    EXPECT_EQ(Texts(grown, 6), "1|2:7.5@1|3:36525@2|4:0@3|IMAGE-DG1|more");
    EXPECT_EQ(grown.Key(1), SortKey(7.5));
    EXPECT_EQ(grown.Key(5), SortKey(3.0));

    struct Edit {
        const char* name;
        void (*apply)(RowCells&);
        const char* texts;
        std::vector<SortKey> keys;
    };
    const Edit edits[] = {
        {"a text set",
         [](RowCells& r) { r.SetText(4, QStringLiteral("EXT-X")); },
         "1|2:7.5@1|3:36525@2|4:0@3|EXT-X",
         {1.0, 7.5, 19991231.0, {}, {}}},
        {"a value's text set",
         [](RowCells& r) { r.SetText(1, QStringLiteral("x")); },
         "1|x|3:36525@2|4:0@3|IMAGE-DG1",
         {1.0, {}, 19991231.0, {}, {}}},
        {"a cell moved",
         [](RowCells& r) { r.MoveCell(1, 3); },
         "1|3:36525@2|4:0@3|2:7.5@1|IMAGE-DG1",
         {1.0, 19991231.0, {}, 7.5, {}}},
        {"cells cut", [](RowCells& r) { r.Truncate(3); }, "1|2:7.5@1|3:36525@2||", {1.0, 7.5, 19991231.0, {}, {}}},
        {"a key set",
         [](RowCells& r) { r.SetKey(3, 9.0); },
         "1|2:7.5@1|3:36525@2|4:0@3|IMAGE-DG1",
         {1.0, 7.5, 19991231.0, 9.0, {}}},
    };
    for (const Edit& e : edits) {
        RowCells edited = row;
        e.apply(edited);
        EXPECT_EQ(Texts(edited, 5), e.texts) << e.name;
        for (int c = 0; c < 5; ++c) EXPECT_EQ(edited.Key(c), e.keys[size_t(c)]) << e.name << ", key of cell " << c;
    }
}

// Value texts longer together than 65535 characters, and a kind beyond the codes a value cell
// keeps (written at once), read back as written.
TEST(RowCells, LongValueTextsAndLargeKindsReadBackAsWritten)
{
    class LongFormatter : public CellFormatter {
    public:
        QString Text(int col, int kind, double) const override
        {
            ++written;
            return kind == 300 ? QStringLiteral("big@%1").arg(col) : QString(40000, QChar(u'a' + kind));
        }
        mutable int written = 0;
    };
    const auto formatter = std::make_shared<LongFormatter>();
    RowCells built;
    built.SetFormatter(formatter);
    built.AppendValueCell(1, 0, std::nan(""));
    built.AppendValueCell(300, 4.0, std::nan(""), true);
    EXPECT_EQ(formatter->written, 1) << "a kind beyond the kept codes is written as it is appended";
    built.AppendValueCell(2, 0, 8.0);
    built.AppendCell(QStringLiteral("end"));
    const RowCells row = built.Compact();
    EXPECT_EQ(row.Text(1).toString(), "big@1");
    EXPECT_EQ(row.Key(1), SortKey(4.0));
    EXPECT_EQ(row.Text(2).toString(), QString(40000, u'c'));
    EXPECT_EQ(row.Text(0).toString(), QString(40000, u'b'));
    EXPECT_EQ(row.Key(2), SortKey(8.0));
    EXPECT_EQ(row.Text(3).toString(), "end");
}

// A copy of a row, built or compacted, with text keys, changes apart from the row it was made from.
TEST(RowCells, CopiesChangeApartFromTheirRow)
{
    RowCells built(QStringList{"a", "b", "c"}, {QStringLiteral("ka"), {}, 3.0}, 3);
    const RowCells packed = built.Compact();
    for (const RowCells* from : {static_cast<const RowCells*>(&built), &packed}) {
        RowCells copy = *from;
        copy.SetText(0, QStringLiteral("x"));
        copy.SetKey(1, QStringLiteral("kb"));
        copy.SetKey(2, SortKey());
        RowCells assigned;
        assigned = *from;
        assigned.MoveCell(0, 2);
        EXPECT_EQ(Texts(copy, 3), "x|b|c");
        EXPECT_EQ(copy.Key(1), SortKey(QStringLiteral("kb")));
        EXPECT_TRUE(copy.Key(0).IsEmpty());
        EXPECT_EQ(Texts(assigned, 3), "b|c|a");
        EXPECT_EQ(assigned.Key(2), SortKey(QStringLiteral("ka")));
        EXPECT_EQ(Texts(*from, 3), "a|b|c");
        EXPECT_EQ(from->Key(0), SortKey(QStringLiteral("ka")));
        EXPECT_TRUE(from->Key(1).IsEmpty());
        EXPECT_EQ(from->Key(2), SortKey(3.0));
    }
}

} // namespace
