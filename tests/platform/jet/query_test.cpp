// Prepared statements: "?" marks bound by position and taken as literals in their places, one
// statement run again and again with other values, and the refusals of missing or stray values.
#include "jet_support.h"

using namespace jettest;

namespace {

class QueryTest : public JetTest {
protected:
    void SetUp() override
    {
        createFile({{QStringLiteral("OCR"),
                     {field("IDNUM", jet::FieldType::Long, 0, true), field("PAGE", jet::FieldType::Long),
                      field("TEXT", jet::FieldType::Memo, 0, false, true), field("WHEN", jet::FieldType::DateTime)},
                     {}}});
        for (const char* sql : {"INSERT INTO OCR (IDNUM, PAGE, TEXT, [WHEN]) VALUES (1, 2, 'b', #1/2/1999#)",
                                "INSERT INTO OCR (IDNUM, PAGE, TEXT) VALUES (1, 1, 'a?')",
                                "INSERT INTO OCR (IDNUM, PAGE, TEXT) VALUES (2, 1, 'c*')"})
            ASSERT_EQ(db.execute(QLatin1String(sql)), 1);
    }

    static QStringList texts(jet::Recordset rs)
    {
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) out << rs.field(0).toString();
        return out;
    }
};

} // namespace

TEST_F(QueryTest, OneStatementRunsWithEachValueBound)
{
    jet::Query q = db.prepare(QStringLiteral("SELECT ALL TEXT FROM OCR WHERE IDNUM = ? ORDER BY PAGE"));
    EXPECT_EQ(q.parameterCount(), 1);
    const struct {
        jet::Value id;
        QStringList pages;
    } runs[] = {
        {jet::Value::integer(1), {QStringLiteral("a?"), QStringLiteral("b")}},
        {jet::Value::integer(2), {QStringLiteral("c*")}},
        {jet::Value::integer(3), {}},
        {jet::Value::number(1.0), {QStringLiteral("a?"), QStringLiteral("b")}},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.id.toString().toStdString());
        q.bind(1, r.id);
        EXPECT_EQ(texts(q.openSnapshot()), r.pages);
    }
}

TEST_F(QueryTest, ValuesAreTakenAsLiteralsInTheirPlaces)
{
    const struct {
        const char* sql;
        std::vector<jet::Value> values;
        QStringList texts;
    } cases[] = {
        // A date written as text compares with a date column as a #date# would.
        {"SELECT TEXT FROM OCR WHERE [WHEN] = ?", {jet::Value::text(QStringLiteral("1/2/1999"))}, {QStringLiteral("b")}},
        // After LIKE the value is a pattern with its wildcards ...
        {"SELECT TEXT FROM OCR WHERE TEXT LIKE ? ORDER BY TEXT",
         {jet::Value::text(QStringLiteral("*"))},
         {QStringLiteral("a?"), QStringLiteral("b"), QStringLiteral("c*")}},
        // ... while a "?" inside a text of the statement is one of the pattern's own characters.
        {"SELECT TEXT FROM OCR WHERE TEXT LIKE 'a?' AND PAGE = ?", {jet::Value::integer(1)}, {QStringLiteral("a?")}},
        {"SELECT TEXT FROM OCR WHERE IDNUM = ? AND PAGE > ? ORDER BY PAGE",
         {jet::Value::integer(1), jet::Value::integer(1)},
         {QStringLiteral("b")}},
        {"SELECT ? & TEXT FROM OCR WHERE IDNUM = 2", {jet::Value::text(QStringLiteral("x-"))}, {QStringLiteral("x-c*")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        jet::Query q = db.prepare(QLatin1String(c.sql));
        ASSERT_EQ(q.parameterCount(), static_cast<int>(c.values.size()));
        for (size_t k = 0; k < c.values.size(); ++k) q.bind(static_cast<int>(k + 1), c.values[k]);
        EXPECT_EQ(texts(q.openSnapshot()), c.texts);
    }
    jet::Query mismatch = db.prepare(QStringLiteral("SELECT TEXT FROM OCR WHERE IDNUM = ?"));
    mismatch.bind(1, jet::Value::text(QStringLiteral("1")));
    EXPECT_EQ(errorNumber([&] { mismatch.openSnapshot(); }), jet::err::TypeMismatch);
}

TEST_F(QueryTest, ChangesTakeTheirValuesAsStoredOnes)
{
    jet::Query insert = db.prepare(QStringLiteral("INSERT INTO OCR (IDNUM, PAGE, TEXT, [WHEN]) VALUES (?, ?, ?, ?)"));
    insert.bind(1, jet::Value::integer(7));
    insert.bind(2, jet::Value::text(QStringLiteral("3")));
    insert.bind(3, jet::Value::text(QStringLiteral("it's")));
    insert.bind(4, jet::Value::text(QStringLiteral("3/4/2005")));
    EXPECT_EQ(insert.execute(true), 1);
    insert.bind(1, jet::Value()); // a Required column left Null: skipped without fail-on-error ...
    EXPECT_EQ(insert.execute(), 0);
    EXPECT_EQ(errorNumber([&] { insert.execute(true); }), jet::err::RequiredNull); // ... refused with it
    jet::Query remove = db.prepare(QStringLiteral("DELETE FROM OCR WHERE IDNUM = ?"));
    remove.bind(1, jet::Value::integer(1));
    EXPECT_EQ(remove.execute(), 2);
    jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM OCR ORDER BY IDNUM"));
    QStringList rows;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i) cells << rs.field(i).toString();
        rows << cells.join(u'|');
    }
    EXPECT_EQ(rows, (QStringList{QStringLiteral("2|1|c*|"), QStringLiteral("7|3|it's|3/4/2005")}));
}

TEST_F(QueryTest, MissingAndStrayValuesAreRefused)
{
    jet::Query q = db.prepare(QStringLiteral("SELECT TEXT FROM OCR WHERE IDNUM = ? AND PAGE = ?"));
    q.bind(1, jet::Value::integer(1));
    EXPECT_EQ(errorNumber([&] { q.openSnapshot(); }), jet::err::TooFewParameters);
    EXPECT_EQ(errorNumber([&] { q.bind(0, jet::Value::integer(1)); }), jet::err::InvalidArgument);
    EXPECT_EQ(errorNumber([&] { q.bind(3, jet::Value::integer(1)); }), jet::err::InvalidArgument);
    EXPECT_EQ(errorNumber([&] { q.execute(); }), 3065);
    // Statements run without a prepared query take no marks.
    EXPECT_EQ(errorNumber([&] { db.openSnapshot(QStringLiteral("SELECT TEXT FROM OCR WHERE IDNUM = ?")); }),
              jet::err::TooFewParameters);
    EXPECT_EQ(errorNumber([&] { db.execute(QStringLiteral("DELETE FROM OCR WHERE IDNUM = ?")); }), jet::err::TooFewParameters);
    EXPECT_EQ(errorNumber([&] { db.prepare(QStringLiteral("CREATE TABLE X (A LONG)")); }), jet::err::InvalidSql);
    EXPECT_EQ(errorNumber([&] { db.prepare(QStringLiteral("SELECT NOSUCH FROM OCR WHERE IDNUM = ?")); }),
              jet::err::TooFewParameters);
}
