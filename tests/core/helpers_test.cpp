// The shared text and path helpers: trailing separators, the "|" and TAB splitters with the
// messages and log lines of a bad import line, and the name cleaners.
#include "core/errors.h"
#include "core/helpers.h"
#include "platform/ui/scripted_prompts.h"
#include "support/test_env.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Checks the text helpers with tables of input and expected output. The ParseLine tests need more,
// since a bad line leads to a message or a log entry: this fixture puts scripted prompts in place
// of the current ones for the length of a test, and a temporary home receives ERRORS.LOG. An
// attended failure must appear in the prompts and not in the log, an unattended one the other way
// round. The other helpers are judged by their results alone and use no fixture.
class WithPrompts : public ::testing::Test {
protected:
    qftest::TempHome home;
    qf::ui::ScriptedPrompts prompts;
    qf::ui::Prompts* previous = nullptr;
    void SetUp() override { previous = qf::ui::setPrompts(&prompts); }
    // The scripted prompts are a member and end with the fixture, so the earlier ones must be back
    // in place before that; otherwise the program would keep a pointer to a destroyed object.
    void TearDown() override { qf::ui::setPrompts(previous); }

    // Gives an empty array when there is no log file, which the attended test relies on.
    QByteArray log()
    {
        QFile f(home.file("ERRORS.LOG"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST(AddTrailingBackslash, TrimsAndEndsWithTheSeparator)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // A backslash at the end counts as a separator too, so no slash is added to it. An empty path
    // turns into "/", the root, so a caller for whom empty means "not set" has to test for that
    // first.
    const Case cases[] = {
        {"  /srv/archive/dg1  ", "/srv/archive/dg1/"},
        {"/srv/archive/dg1/", "/srv/archive/dg1/"},
        {"D:\\DG001\\", "D:\\DG001\\"}, // already ends with a separator of its own
        {"", "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(qf::AddTrailingBackslash(c.in), c.out) << c.in;
}

using ParseLine = WithPrompts;

TEST_F(ParseLine, AcceptsExactlyTheWantedFieldsOrReportsTheLine)
{
    struct Case {
        qint16 wanted;
        const char* line;
        bool ok;
        QStringList fields;  // checked when ok
        const char* message; // checked when not ok
    };
    // One field more than wanted is accepted if it is empty, which allows a closing "|": "A|B|C|"
    // gives four fields, the last one "". "A|B|C||" gives five and fails. Empty fields count, so
    // "A||" has its three, and an empty line counts as one field, not none.
    const Case cases[] = {
        {3, "A|B|C", true, {"A", "B", "C"}, ""},
        {3, "A|B|C|", true, {"A", "B", "C", ""}, ""},
        {3, "A||", true, {"A", "", ""}, ""},
        {1, "ONLY", true, {"ONLY"}, ""},
        {1, "ONLY|", true, {"ONLY", ""}, ""},
        {3, "A|B|C|D", false, {}, "Line #12 appears to have more than 3.  The operation will be halted."},
        {3, "A|B|C||", false, {}, "Line #12 appears to have more than 3.  The operation will be halted."},
        {1, "A|B", false, {}, "Line #12 appears to have more than 1.  The operation will be halted."},
        {3, "A|B", false, {}, "Line #12 appears to have only 2 fields when 3 are required.  The operation will be halted."},
        {3, "A|", false, {}, "Line #12 appears to have only 2 fields when 3 are required.  The operation will be halted."},
        {3, "", false, {}, "Line #12 appears to have only 1 fields when 3 are required.  The operation will be halted."},
    };
    for (const Case& c : cases) {
        prompts.reset();
        // Only a bad line raises a message, so only then is an answer queued.
        if (!c.ok) prompts.answer(qf::ui::vbOK);
        QStringList fields;
        EXPECT_EQ(qf::ParseLine(12, c.line, fields, c.wanted, false), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(fields, c.fields) << c.line;
            EXPECT_TRUE(prompts.recorded().empty()) << c.line;
        } else {
            EXPECT_EQ(prompts.messageTexts(), QStringList{c.message}) << c.line;
            ASSERT_EQ(prompts.recorded().size(), 1u) << c.line;
            EXPECT_EQ(prompts.recorded()[0].style, qf::ui::vbExclamation | qf::ui::vbOKOnly);
        }
    }
    // Attended failures are shown to the user and leave nothing in the log.
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(ParseLine, UnattendedWritesTheErrorLogInsteadOfAsking)
{
    QStringList fields;
    EXPECT_FALSE(qf::ParseLine(7, "A|B|C|D", fields, 3, true));
    {
        // Holds until the end of this block and outweighs the false passed as the last argument.
        qf::UnattendedScope unattended; // the whole run is unattended, whatever the caller passes
        EXPECT_FALSE(qf::ParseLine(8, "A", fields, 2, false));
    }
    EXPECT_TRUE(prompts.recorded().empty());
    // Both entries end in CR LF, so splitting at LF leaves the CR on each line and an empty third
    // piece. The logged text lacks the sentence about halting that the message has.
    const QList<QByteArray> lines = log().split('\n');
    ASSERT_EQ(lines.size(), 3) << log().constData();
    // Only the end is compared; what stands before the TAB is left open.
    EXPECT_TRUE(lines[0].endsWith("\tError -1001: Line #7 appears to have more than 3.\r")) << lines[0].constData();
    EXPECT_TRUE(lines[1].endsWith("\tError -1001: Line #8 appears to have only 1 fields when 2 are required.\r"))
        << lines[1].constData();
    EXPECT_TRUE(lines[2].isEmpty());
}

TEST(SplitTabFields25, SucceedsForExactly25Fields)
{
    QStringList values;
    for (int i = 1; i <= 26; ++i) values << QString("V%1").arg(i);
    const QStringList first25 = values.mid(0, 25);
    const QStringList first24 = values.mid(0, 24);
    struct Case {
        const char* what;
        QString text;
        bool ok;
    };
    // 25 values need 24 TABs, and one more TAB may close the last value. An empty 25th field
    // counts only if its own TAB follows: 24 values and one TAB fail, 24 values and two TABs pass.
    const Case cases[] = {
        {"25 values, 24 TABs", first25.join('\t'), true},
        {"25 values each followed by a TAB", first25.join('\t') + '\t', true},
        {"a 26th value", first25.join('\t') + '\t' + "V26", false},
        {"24 values", first24.join('\t'), false},
        {"24 values and a TAB", first24.join('\t') + '\t', false},
        {"an empty 25th field behind its TAB", first24.join('\t') + "\t\t", true},
        {"25 TABs, all empty", QString(25, '\t'), true},
    };
    for (const Case& c : cases) {
        QStringList fields;
        EXPECT_EQ(qf::SplitTabFields25(c.text, fields), c.ok) << c.what;
        if (c.ok) {
            // The closing TAB adds no 26th empty field here, unlike the closing "|" in ParseLine,
            // which leaves an extra one.
            EXPECT_EQ(fields.size(), 25) << c.what;
        }
    }
    QStringList fields;
    // Two TABs before "C" and 22 after it make 24, which puts "Y" at index 24, the last field.
    ASSERT_TRUE(qf::SplitTabFields25("A\t\tC" + QString(22, '\t') + "Y", fields));
    EXPECT_EQ(fields[0], "A");
    EXPECT_EQ(fields[1], "");
    EXPECT_EQ(fields[2], "C");
    EXPECT_EQ(fields[24], "Y");
}

TEST(CleanName, KeepsUpperCaseLettersDigitsAndInnerSpaces)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // Removed characters leave no blank behind, so "brien-smith" closes up to "BRIENSMITH". A name
    // without any usable character comes out empty, as " - " shows.
    const Case cases[] = {
        {"  o'brien-smith 2nd  ", "OBRIENSMITH 2ND"},
        {"José Müller", "JOS MLLER"}, // letters outside A to Z go
        {" - ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(qf::CleanName(QString::fromUtf8(c.in)), c.out) << c.in;
}

TEST(CleanFieldText, RemovesTheCharactersStatementsCannotTake)
{
    struct Case {
        QString in;
        // The greatest length of the result; 0 means no limit, as the last row shows with 300
        // characters.
        qint32 max;
        // When true, "*" is removed along with the other characters; when false, it stays.
        bool star;
        QString out;
    };
    const Case cases[] = {
        {"  it's invoice #1? ", 255, true, "ITS INVOICE 1"},
        {"a!b\"c%d&e`f|g*h", 255, true, "ABCDEFGH"},
        {"a*b", 255, false, "A*B"},
        {"#name", 255, true, "NAME"},
        {QString(300, 'n'), 255, true, QString(255, 'N')},
        {"abc def", 4, true, "ABC"}, // the cut leaves a trailing blank, which goes too
        {QString(300, 'n'), 0, true, QString(300, 'N')},
    };
    for (const Case& c : cases) EXPECT_EQ(qf::CleanFieldText(c.in, c.max, c.star), c.out) << c.in.toStdString();
}

TEST(RemoveAll, RemovesEveryOccurrenceAndNothingElse)
{
    // The case of the text is kept, and matching respects it: removing "a" from "aAa*" leaves the
    // "A". An empty search text occurs nowhere and returns the input unchanged.
    EXPECT_EQ(qf::RemoveAll("O'Brien's 'file'", "'"), "OBriens file");
    EXPECT_EQ(qf::RemoveAll("aAa*", "a"), "A*");
    EXPECT_EQ(qf::RemoveAll("no change", "'"), "no change");
    EXPECT_EQ(qf::RemoveAll("abc", ""), "abc");
}

} // namespace
