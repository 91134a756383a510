// The statement runner qfdb as scripts use it: the output of SELECT and of other statements,
// the schema listing, the integrity check, and the error lines and exit codes.
#include "platform/jet/file_damage.h"
#include "platform/jet/jet.h"
#include "support/test_env.h"
#include <QFile>
#include <gtest/gtest.h>

namespace jet = qf::jet;

namespace {

// Starts the program once for each call, so whatever one call leaves for the next must be in the
// database file. The input is what the program reads from standard input, and it stays empty for
// calls that carry their statement as an argument.
qftest::RunResult qfdb(const QStringList& args, const QByteArray& input = {})
{
    return qftest::runProgram(qftest::qfdbPath(), args, input);
}

// Builds the whole line, newline included, for comparisons that must match byte for byte;
// errorLine(7, "x") gives "Error 7: x". The description goes in last, so a percent sign in it is
// not taken for a place to fill.
QByteArray errorLine(long number, const QString& description)
{
    return QStringLiteral("Error %1: %2\n").arg(number).arg(description).toUtf8();
}

// Googletest makes a new object for each test, so each starts with its own home folder and no test
// sees the database of another.
class QfdbTest : public ::testing::Test {
protected:
    qftest::TempHome home;
    // Must stay below home, because members are initialised in the order they are declared. This
    // is only a name: each test makes the file itself, through the layer or with --create.
    QString path = home.file(QStringLiteral("DATA.MDB"));

    // A table with one column of each kind that prints differently, filled through the layer so
    // that the texts may hold any character.
    void makeValuesFile()
    {
        // The database and the recordset are locals, so both are gone before the test starts the
        // program on the same file.
        jet::Database db = jet::Database::create(path);
        const auto f = [](const char* name, jet::FieldType type, int size = 0) {
            jet::FieldDef d;
            d.name = QLatin1String(name);
            d.type = type;
            d.size = size;
            d.allowZeroLength = true;
            return d;
        };
        db.createTable({QStringLiteral("T"),
                        {f("ID", jet::FieldType::Long), f("T", jet::FieldType::Text, 50), f("B", jet::FieldType::Boolean),
                         f("D", jet::FieldType::DateTime), f("N", jet::FieldType::Double), f("C", jet::FieldType::Currency),
                         f("M", jet::FieldType::Memo)},
                        {}});
        // Joined in as a character of its own, so that the NUL counts in the length of the text
        // and "end" still follows it.
        const QChar nul(u'\0');
        // Row 1 has a character for each escape, a time of day and a null memo. Row 2 has letters
        // outside ASCII, a date without a time, a whole amount of money and a memo of digits whose
        // leading zeros must survive.
        const struct {
            int id;
            QString text;
            bool flag;
            double date;
            double number;
            double money;
            jet::Value memo;
        } rows[] = {
            {1, QStringLiteral("back\\slash\ttab\r\nnul") + nul + QStringLiteral("end"), true,
             jet::serialFromParts(2024, 1, 5, 13, 5, 9), 0.25, 12.5, jet::Value()},
            {2, QStringLiteral("\u00C9t\u00E9 \u20AC"), false, jet::serialFromParts(2024, 1, 5), -0.5, 3,
             jet::Value::text(QStringLiteral("00123"))},
        };
        jet::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM T"));
        for (const auto& r : rows) {
            rs.addNew();
            rs.setField(QStringLiteral("ID"), jet::Value::integer(r.id));
            rs.setField(QStringLiteral("T"), jet::Value::text(r.text));
            rs.setField(QStringLiteral("B"), jet::Value::boolean(r.flag));
            rs.setField(QStringLiteral("D"), jet::Value::date(r.date));
            rs.setField(QStringLiteral("N"), jet::Value::number(r.number));
            rs.setField(QStringLiteral("C"), jet::Value::currency(r.money));
            // Passed on as a Value and not built from a string, so that row 1 can store null,
            // which is a different thing from an empty text.
            rs.setField(QStringLiteral("M"), r.memo);
            rs.update();
        }
    }
};

} // namespace

TEST_F(QfdbTest, SelectPrintsOneLinePerRowInTheStatementsColumnOrder)
{
    makeValuesFile();
    // Columns are parted by tabs and rows end in a newline, so tabs and line ends inside a text
    // have to be escaped. Null prints as \N; a backslash in a text is doubled, so a stored "\N"
    // could not be mistaken for it. A date without a time still prints 00:00:00, and a result
    // without rows prints nothing, not even a heading. The LIKE case finds row 2 although its
    // letters, accented ones included, are in the opposite case.
    const struct {
        const char* sql;
        QByteArray out;
    } cases[] = {
        {"SELECT * FROM T ORDER BY ID",
         "1\tback\\\\slash\\ttab\\r\\nnul\\0end\tTrue\t2024-01-05 13:05:09\t0.25\t12.5\t\\N\n"
         "2\t\xC3\x89t\xC3\xA9 \xE2\x82\xAC\tFalse\t2024-01-05 00:00:00\t-0.5\t3\t00123\n"},
        {"SELECT M, ID FROM T ORDER BY ID DESC", "00123\t2\n\\N\t1\n"},
        {"select COUNT(*) from T", "2\n"},
        {"SELECT ID FROM T WHERE T LIKE '\xC3\xA9T\xC3\x89*'", "2\n"}, // UTF-8 in the argument
        {"SELECT ID FROM T WHERE ID > 5", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // The statements hold UTF-8 bytes, so they are decoded as such; read as Latin-1, the two
        // bytes of one accented letter would become two characters and the LIKE case would find
        // nothing.
        const qftest::RunResult r = qfdb({QStringLiteral("sql"), QStringLiteral("--readonly"), path, QString::fromUtf8(c.sql)});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, c.out);
        EXPECT_TRUE(r.err.isEmpty());
    }
}

TEST_F(QfdbTest, OtherStatementsPrintTheRowsAffected)
{
    // The file does not exist yet, so this call needs --create. A statement that touches no rows
    // still prints a count, here 0.
    const qftest::RunResult made = qfdb({QStringLiteral("sql"), QStringLiteral("--create"), path,
                                         QStringLiteral("CREATE TABLE T (ID LONG NOT NULL, V TEXT(5))")});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_EQ(made.out, QByteArray("0\n"));
    // The order matters, as the cases share one table. Two inserts leave two rows, the seven
    // characters of 'toolong' do not fit TEXT(5) and add none, so the UPDATE reports 2 and the
    // DELETE finds the one row with ID 1.
    const struct {
        const char* sql;
        QByteArray out;
    } cases[] = {
        {"INSERT INTO T (ID, V) VALUES (1, 'a')", "1\n"},
        {"INSERT INTO T (ID, V) VALUES (2, 'b')", "1\n"},
        {"INSERT INTO T (ID, V) VALUES (3, 'toolong')", "0\n"}, // refused by the length, no error
        {"UPDATE T SET V = 'c'", "2\n"},
        {"DELETE FROM T WHERE ID = 1", "1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // Without --create, because the file is there by now and creating over it would be an
        // error.
        const qftest::RunResult r = qfdb({QStringLiteral("sql"), path, QLatin1String(c.sql)});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, c.out);
    }
}

TEST_F(QfdbTest, StandardInputRunsOneStatementALineUntilTheFirstError)
{
    // The blank line must be passed over without output or error. The \0 before the x is a real
    // NUL inside the second statement, not the end of the script.
    static const char kScript[] = "CREATE TABLE T (ID LONG, V MEMO)\n"
                                  "INSERT INTO T (ID, V) VALUES (1, 'tab\there nul\0x')\n"
                                  "\n"
                                  "SELECT V FROM T\n"
                                  "INSERT INTO NOSUCH (ID) VALUES (2)\n"
                                  "INSERT INTO T (ID) VALUES (3)\n";
    // A single dash in place of the statement makes the program read standard input. The length
    // comes from sizeof, less the closing NUL, because a length found by searching for the first
    // NUL would cut the script off in its second line.
    const qftest::RunResult r = qfdb({QStringLiteral("sql"), QStringLiteral("--create"), path, QStringLiteral("-")},
                                     QByteArray(kScript, sizeof kScript - 1));
    EXPECT_EQ(r.exitCode, 1);
    // The 0 is from CREATE TABLE, the 1 from the first INSERT, and the last line is the memo with
    // its tab and NUL escaped. What ran before the error has been printed although the exit code
    // is 1.
    EXPECT_EQ(r.out, QByteArray("0\n1\ntab\\there nul\\0x\n"));
    EXPECT_TRUE(r.err.startsWith("Error " + QByteArray::number(jet::err::TableNotFound) + ": ")) << r.err.toStdString();
    // One line of error means that nothing was reported after the first failure.
    EXPECT_EQ(r.err.count('\n'), 1);
    // Asks the file itself in a new run. A count of 1 also shows that the row inserted before the
    // error was kept.
    const qftest::RunResult after = qfdb({QStringLiteral("sql"), path, QStringLiteral("SELECT COUNT(*) FROM T")});
    EXPECT_EQ(after.out, QByteArray("1\n")); // the line after the failed one never ran
}

TEST_F(QfdbTest, FileErrorsComeBeforeTheStatementIsRead)
{
    const QString foreign = home.file(QStringLiteral("OLD.MDB"));
    {
        // The inner block closes the file, so its bytes are on disk before the program opens it.
        QFile f(foreign);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length is given because the text begins with a NUL and would otherwise count as
        // empty: 4 bytes, the 15 of the name and a closing NUL make 20, and 2028 more make 2048.
        f.write(QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(2028, '\x01'));
    }
    // A valid, empty database for the last cases, where the file is good and something else must
    // fail.
    jet::Database::create(path).close();
    const QString missing = home.file(QStringLiteral("MISSING.MDB"));
    // This would fail with InvalidSql if it were reached, so a file error reported in its place
    // proves that the file was tried first.
    const QString nonsense = QStringLiteral("THIS IS NO STATEMENT");
    // The last case needs a valid statement, since a faulty one could be refused before the
    // read-only mode mattered.
    const struct {
        const char* what;
        QStringList args;
        long error;
    } cases[] = {
        {"missing file", {QStringLiteral("sql"), missing, nonsense}, jet::err::FileNotFound},
        {"missing file, read-only",
         {QStringLiteral("sql"), QStringLiteral("--readonly"), missing, nonsense},
         jet::err::FileNotFound},
        {"missing file, schema", {QStringLiteral("schema"), missing}, jet::err::FileNotFound},
        {"missing file, check", {QStringLiteral("check"), missing}, jet::err::FileNotFound},
        {"original engine's file", {QStringLiteral("sql"), foreign, nonsense}, jet::err::UnrecognizedFormat},
        {"original engine's file, check", {QStringLiteral("check"), foreign}, jet::err::UnrecognizedFormat},
        {"create over a file", {QStringLiteral("sql"), QStringLiteral("--create"), path, nonsense}, jet::err::DatabaseExists},
        {"the statement itself", {QStringLiteral("sql"), path, nonsense}, jet::err::InvalidSql},
        {"change through read-only",
         {QStringLiteral("sql"), QStringLiteral("--readonly"), path, QStringLiteral("CREATE TABLE T (A LONG)")},
         jet::err::ReadOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qftest::RunResult r = qfdb(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.startsWith("Error " + QByteArray::number(c.error) + ": ")) << r.err.toStdString();
        EXPECT_TRUE(r.err.endsWith('\n'));
    }
    // None of the failed calls may leave an empty database behind; only --create makes a file.
    EXPECT_FALSE(QFile::exists(missing));
    // The loop compares just the number at the start of the line; here the full text is checked as
    // well.
    const qftest::RunResult old = qfdb({QStringLiteral("sql"), foreign, nonsense});
    EXPECT_EQ(old.err,
              errorLine(jet::err::UnrecognizedFormat,
                        QStringLiteral("This database file was written by the original database engine and cannot be opened.")));
}

TEST_F(QfdbTest, SchemaListsOptionsTablesColumnsAndIndexes)
{
    {
        // Both options differ from the defaults, which the plain file at the end of this test
        // shows.
        jet::CreateOptions options;
        options.format16Bit = true;
        options.encrypted = false;
        jet::Database db = jet::Database::create(path, options);
        const auto f = [](const char* name, jet::FieldType type, int size, bool required, bool zero, bool counter) {
            jet::FieldDef d;
            d.name = QLatin1String(name);
            d.type = type;
            d.size = size;
            d.required = required;
            d.allowZeroLength = zero;
            d.autoIncrement = counter;
            return d;
        };
        // The flags are given by position: primary, unique, required, clustered.
        const auto x = [](const char* name, const char* column, bool primary, bool unique, bool required, bool clustered) {
            return jet::IndexDef{QLatin1String(name), QLatin1String(column), primary, unique, required, clustered};
        };
        // NAME gets size 0 and is listed as TEXT(255), while CODE keeps its 12. PK is primary but
        // not marked unique, so the listing must not add UNIQUE to it.
        db.createTable(
            {QStringLiteral("SYSINFO"),
             {f("DBVERSION", jet::FieldType::Long, 0, true, false, false), f("NAME", jet::FieldType::Text, 0, false, true, false),
              f("CODE", jet::FieldType::Text, 12, true, true, false), f("N", jet::FieldType::Long, 0, false, false, true),
              f("NOTES", jet::FieldType::Memo, 0, false, false, false)},
             {x("PK", "N", true, false, false, true), x("NAMEIDX", "NAME", false, true, true, false),
              x("CODEIDX", "CODE", false, false, false, false)}});
        // Covers the column types that SYSINFO lacks, and an index that is both primary and
        // unique. Its name sorts before SYSINFO although it is created second, so the listing
        // shows whether creation order is kept.
        db.createTable(
            {QStringLiteral("ALPHA"),
             {f("FLAG", jet::FieldType::Boolean, 0, false, false, false),
              f("AMOUNT", jet::FieldType::Currency, 0, false, false, false),
              f("WHEN", jet::FieldType::DateTime, 0, false, false, false),
              f("SMALL", jet::FieldType::Byte, 0, false, false, false), f("I", jet::FieldType::Integer, 0, false, false, false),
              f("S", jet::FieldType::Single, 0, false, false, false), f("D", jet::FieldType::Double, 0, false, false, false)},
             {x("BOTH", "I", true, true, false, false)}});
    }
    const qftest::RunResult r = qfdb({QStringLiteral("schema"), path});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Tables, columns and indexes come in the order they were defined. A flag that is not set
    // leaves no word behind, as with CODEIDX, and an automatic counter is not listed as REQUIRED
    // unless defined so.
    EXPECT_EQ(r.out,
              QByteArray("format 16-bit encrypted no\n"
                         "TABLE SYSINFO\n"
                         "  COLUMN DBVERSION LONG REQUIRED\n"
                         "  COLUMN NAME TEXT(255) ZEROLENGTH\n"
                         "  COLUMN CODE TEXT(12) REQUIRED ZEROLENGTH\n"
                         "  COLUMN N LONG AUTOINCREMENT\n"
                         "  COLUMN NOTES MEMO\n"
                         "  INDEX PK N PRIMARY CLUSTERED\n"
                         "  INDEX NAMEIDX NAME UNIQUE REQUIRED\n"
                         "  INDEX CODEIDX CODE\n"
                         "TABLE ALPHA\n"
                         "  COLUMN FLAG BOOLEAN\n"
                         "  COLUMN AMOUNT CURRENCY\n"
                         "  COLUMN WHEN DATETIME\n"
                         "  COLUMN SMALL BYTE\n"
                         "  COLUMN I INTEGER\n"
                         "  COLUMN S SINGLE\n"
                         "  COLUMN D DOUBLE\n"
                         "  INDEX BOTH I PRIMARY UNIQUE\n"));

    const QString plain = home.file(QStringLiteral("PLAIN.MDB"));
    jet::Database::create(plain).close();
    EXPECT_EQ(qfdb({QStringLiteral("schema"), plain}).out, QByteArray("format current encrypted yes\n"));
}

TEST_F(QfdbTest, CheckPrintsOkOrTheProblemsOfTheFile)
{
    {
        jet::Database db = jet::Database::create(path);
        jet::FieldDef id{QStringLiteral("ID"), jet::FieldType::Long};
        jet::FieldDef name{QStringLiteral("NAME"), jet::FieldType::Text, 40};
        db.createTable({QStringLiteral("T"), {id, name}, {{QStringLiteral("NAMES"), QStringLiteral("NAME")}}});
        // All 2000 rows are committed together, and the block then ends so that the database is
        // closed before the program checks it.
        jet::BeginTrans();
        // Odd numbers give 'a Name' and even ones 'B Name', so the index NAMES holds two distinct
        // values with 1000 rows each.
        for (int i = 1; i <= 2000; ++i)
            db.execute(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (%1, '%2 Name')")
                           .arg(i)
                           .arg(i % 2 ? QLatin1String("a") : QLatin1String("B")));
        jet::CommitTrans();
    }
    const qftest::RunResult sound = qfdb({QStringLiteral("check"), path});
    EXPECT_EQ(sound.exitCode, 0) << sound.err.toStdString();
    EXPECT_EQ(sound.out, QByteArray("ok\n"));
    EXPECT_TRUE(sound.err.isEmpty());

    // The damage is done between two checks of the same file, so the earlier "ok" shows that the
    // problems come from here.
    jettest::wipeFirstLeaf(path, QStringLiteral("T"), true);
    const qftest::RunResult damaged = qfdb({QStringLiteral("check"), path});
    EXPECT_EQ(damaged.exitCode, 1);
    // Checked apart from the next line, which only compares the program with what the layer finds
    // and would not by itself demand a failing verdict.
    EXPECT_NE(damaged.out, QByteArray("ok\n"));
    EXPECT_EQ(damaged.out, (jet::CheckIntegrity(path).join(u'\n') + u'\n').toUtf8()); // a line for each problem
    // Problems found are the result of the check and go to standard output. A file that cannot be
    // opened also exits with 1, but prints an error line here and nothing there, which is how a
    // script tells the two apart.
    EXPECT_TRUE(damaged.err.isEmpty()) << damaged.err.toStdString();
}

TEST_F(QfdbTest, WrongCallsPrintTheUsageAndExitWithTwo)
{
    // The file exists and is valid, so the calls that name it can fail only through their
    // arguments.
    jet::Database::create(path).close();
    // In turn: no command, an unknown one, no statement, two options that exclude each other, an
    // unknown option, no file for schema and for check, and one file too many.
    const QStringList cases[] = {
        {},
        {QStringLiteral("nosuch")},
        {QStringLiteral("sql"), path},
        {QStringLiteral("sql"), QStringLiteral("--readonly"), QStringLiteral("--exclusive"), path,
         QStringLiteral("SELECT * FROM T")},
        {QStringLiteral("sql"), QStringLiteral("--bogus"), path, QStringLiteral("SELECT * FROM T")},
        {QStringLiteral("schema")},
        {QStringLiteral("check")},
        {QStringLiteral("check"), path, path},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const qftest::RunResult r = qfdb(args);
        // 2 is kept for wrong calls, while a failing file or statement gives 1.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains("usage: qfdb sql")) << r.err.toStdString();
    }
}
