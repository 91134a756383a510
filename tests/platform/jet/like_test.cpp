// LIKE in the dialect: the pattern characters, whole-value matching, letter case, Null and the
// empty text, checked one value against one pattern at a time.
#include "jet_support.h"
#include <optional>

using namespace jettest;

namespace {

struct LikeCase {
    const char* pattern;
    std::optional<QString> value; // nullopt stores Null
    bool matches;
};

const LikeCase kLikeCases[] = {
    // '*' is any run of characters, the empty run included; Null matches nothing.
    {"*", QString(), true},
    {"*", QStringLiteral("abc"), true},
    {"*", std::nullopt, false},
    {"a*", QStringLiteral("ABC"), true},
    {"a*", QStringLiteral("bA"), false},
    {"*c", QStringLiteral("abc"), true},
    {"*b*", QStringLiteral("abc"), true},
    {"*a*b*", QStringLiteral("xaxbx"), true},
    {"*a*b*", QStringLiteral("xbxax"), false},
    {"*-7-*", QStringLiteral("-1-7-12-"), true},
    {"*-7-*", QStringLiteral("-1-17-"), false},
    // The whole value must match, not a part of it.
    {"abc", QStringLiteral("abc"), true},
    {"abc", QStringLiteral("abcd"), false},
    {"abc", QStringLiteral("xabc"), false},
    {"abc", QString(), false},
    // '?' one character, '#' one digit.
    {"a?c", QStringLiteral("abc"), true},
    {"a?c", QStringLiteral("ac"), false},
    {"a?c", QStringLiteral("abbc"), false},
    {"a#c", QStringLiteral("a7c"), true},
    {"a#c", QStringLiteral("abc"), false},
    {"##", QStringLiteral("123"), false},
    // Character lists and ranges, and their negation.
    {"[abc]x", QStringLiteral("bx"), true},
    {"[abc]x", QStringLiteral("dx"), false},
    {"[a-c]x", QStringLiteral("bx"), true},
    {"[a-c]x", QStringLiteral("Bx"), true},
    {"[a-c]x", QStringLiteral("dx"), false},
    {"[!abc]x", QStringLiteral("dx"), true},
    {"[!abc]x", QStringLiteral("ax"), false},
    {"[!abc]x", QStringLiteral("x"), false},
    // Brackets make the pattern characters plain.
    {"a[*]c", QStringLiteral("a*c"), true},
    {"a[*]c", QStringLiteral("abc"), false},
    {"a[?]c", QStringLiteral("a?c"), true},
    {"a[?]c", QStringLiteral("abc"), false},
    {"a[#]c", QStringLiteral("a#c"), true},
    {"a[#]c", QStringLiteral("a1c"), false},
    {"a[[]c", QStringLiteral("a[c"), true},
    {"a[[]c", QStringLiteral("abc"), false},
    // Letter case is ignored, for accented letters too.
    {"SMITH", QStringLiteral("smith"), true},
    {"smi*", QStringLiteral("SMITHERS"), true},
    {"\u00C9cole", QStringLiteral("\u00E9COLE"), true},
    {"*\u00E9*", QStringLiteral("CAF\u00C9"), true},
    {"\u00C9*", QStringLiteral("ECOLE"), false},
    // A plain "*word*" is searched in the stored text directly; letters beyond Latin-1 in the text
    // still fold as they do everywhere else (the Kelvin sign U+212A folds to "k").
    {"*water*", QStringLiteral("Cold WATER here"), true},
    {"*water*", QStringLiteral("wate"), false},
    {"*water*", QStringLiteral("w\u00E0ter"), false},
    {"*cafe*", QStringLiteral("\u0152uvre CAFE"), true},
    {"*k*", QStringLiteral("\u212A"), true},
    {"*ok*", QStringLiteral("O\u212A"), true},
    {"*xyz*", QStringLiteral("\u0152uvre"), false},
    // The Angstrom sign folds to a-ring, also where an index range stands before the LIKE.
    {"\u00E5*", QStringLiteral("\u212Bngstr\u00F6m"), true},
    // An apostrophe in the pattern is written doubled in the statement.
    {"o'b*", QStringLiteral("O'Brien"), true},
};

class LikeTest : public JetTest {};

} // namespace

TEST_F(LikeTest, PatternRules)
{
    jet::TableDef t{
        QStringLiteral("T"), {field("ID", jet::FieldType::Long), field("V", jet::FieldType::Text, 100, false, true)}, {}};
    createFile({t});
    int id = 0;
    for (const LikeCase& c : kLikeCases) {
        ++id;
        const QString insert = c.value ? QStringLiteral("INSERT INTO T (ID, V) VALUES (%1, %2)").arg(id).arg(lit(*c.value))
                                       : QStringLiteral("INSERT INTO T (ID) VALUES (%1)").arg(id);
        ASSERT_EQ(db.execute(insert), 1) << insert.toStdString();
    }
    id = 0;
    for (const LikeCase& c : kLikeCases) {
        ++id;
        const QString pattern = QString::fromUtf8(c.pattern);
        SCOPED_TRACE(QStringLiteral("'%1' LIKE '%2'").arg(c.value.value_or(QStringLiteral("<Null>")), pattern).toStdString());
        EXPECT_EQ(countOf(db, QStringLiteral("ID = %1 AND V LIKE %2").arg(id).arg(lit(pattern))), c.matches ? 1 : 0);
    }
}

TEST_F(LikeTest, NotLikeAndOrCombine)
{
    jet::TableDef t{QStringLiteral("T"), {field("ID", jet::FieldType::Long), field("V", jet::FieldType::Text, 50)}, {}};
    createFile({t});
    const char* names[] = {"SMITH", "SMYTHE", "JONES", "BLACKSMITH"};
    int id = 0;
    for (const char* n : names)
        db.execute(QStringLiteral("INSERT INTO T (ID, V) VALUES (%1, '%2')").arg(++id).arg(QLatin1String(n)));
    EXPECT_EQ(firstColumn(db, QStringLiteral("SELECT ID FROM T WHERE NOT (V LIKE 'SM*') ORDER BY ID")),
              (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_EQ(firstColumn(db, QStringLiteral("SELECT ID FROM T WHERE (V LIKE 'J*') OR (V LIKE '*SMITH') ORDER BY ID")),
              (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")}));
}

TEST_F(LikeTest, UnbalancedBracketIsAnError)
{
    jet::TableDef t{QStringLiteral("T"), {field("ID", jet::FieldType::Long), field("V", jet::FieldType::Text, 50)}, {}};
    createFile({t});
    db.execute(QStringLiteral("INSERT INTO T (ID, V) VALUES (1, 'a[bc')"));
    for (const char* pattern : {"a[bc", "[", "*[a-"}) {
        SCOPED_TRACE(pattern);
        EXPECT_NE(errorNumber([&] { countOf(db, QStringLiteral("V LIKE '%1'").arg(QLatin1String(pattern))); }), 0);
    }
}

// A pattern taken from a column is checked as each row is compared: reads and changes alike
// refuse one with an unbalanced "[".
TEST_F(LikeTest, UnbalancedBracketInAColumnIsAnError)
{
    jet::TableDef t{QStringLiteral("T"), {field("ID", jet::FieldType::Long), field("V", jet::FieldType::Text, 50)}, {}};
    createFile({t});
    db.execute(QStringLiteral("INSERT INTO T (ID, V) VALUES (1, '[a')"));
    const struct {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"snapshot", [&] { db.openSnapshot(QStringLiteral("SELECT ID FROM T WHERE 'x' LIKE V")); }},
        {"UPDATE", [&] { db.execute(QStringLiteral("UPDATE T SET ID = 2 WHERE 'x' LIKE V")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorNumber(c.run), jet::err::SyntaxInExpression);
    }
    EXPECT_EQ(firstColumn(db, QStringLiteral("SELECT ID FROM T")), QStringList{QStringLiteral("1")});
}

// The full-text memo keeps NUL characters between its pages; LIKE and reading back see it whole.
TEST_F(LikeTest, MemoWithNulCharactersIsSearchedWhole)
{
    jet::TableDef t{QStringLiteral("T"), {field("ID", jet::FieldType::Long), field("FULLTEXT", jet::FieldType::Memo)}, {}};
    createFile({t});
    const QChar nul(u'\0');
    const QString pages = nul + QStringLiteral("1") + nul + QStringLiteral("first page") + QString(3, nul) + nul +
        QStringLiteral("2") + nul + QStringLiteral("the keyword is here") + QString(3, nul);
    ASSERT_EQ(db.execute(QStringLiteral("INSERT INTO T (ID, FULLTEXT) VALUES (1, %1)").arg(lit(pages))), 1);

    const struct {
        const char* pattern;
        bool matches;
    } cases[] = {
        {"*keyword*", true},                        // text after several NULs
        {"*first*", true},   {"*page*here*", true}, // a run that spans a NUL
        {"*absent*", false}, {"first*", false},     // the value starts with a NUL, not with the text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(countOf(db, QStringLiteral("FULLTEXT LIKE '%1'").arg(QLatin1String(c.pattern))), c.matches ? 1 : 0);
    }
    jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT FULLTEXT FROM T WHERE ID = 1"));
    EXPECT_EQ(rs.field(QStringLiteral("FULLTEXT")).toString(), pages);
}
