// Creating and opening files: the recorded options, missing and foreign files, files that exist
// already, and exclusive opens refused to every other connection.
#include "jet_support.h"
#include <QRandomGenerator>
#include <sqlite3.h>

using namespace jettest;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray randomBytes(int n)
{
    QByteArray b(n, '\0');
    QRandomGenerator gen(20240105);
    for (char& c : b) c = char(gen.bounded(256));
    return b;
}

QByteArray originalEngineFile()
{
    QByteArray b("\0\1\0\0Standard Jet DB\0", 20);
    b += randomBytes(4076);
    return b;
}

void makePlainSqliteFile(const QString& path)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE other (a TEXT); INSERT INTO other VALUES ('x');", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

const jet::OpenMode kModes[] = {jet::OpenMode::Shared, jet::OpenMode::ReadOnly, jet::OpenMode::Exclusive,
                                jet::OpenMode::ExclusiveReadOnly};

const char* modeName(jet::OpenMode m)
{
    switch (m) {
    case jet::OpenMode::Shared: return "shared";
    case jet::OpenMode::ReadOnly: return "read-only";
    case jet::OpenMode::Exclusive: return "exclusive";
    case jet::OpenMode::ExclusiveReadOnly: return "exclusive read-only";
    }
    return "?";
}

} // namespace

TEST(OpenTest, MissingFileIsRefusedAndNotCreated)
{
    qftest::TempHome home;
    const QString path = home.file(QStringLiteral("NONE.MDB"));
    for (jet::OpenMode mode : kModes) {
        SCOPED_TRACE(modeName(mode));
        EXPECT_EQ(errorNumber([&] { jet::Database::open(path, mode); }), jet::err::FileNotFound);
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST(OpenTest, CreateRecordsItsOptions)
{
    qftest::TempHome home;
    const struct {
        bool format16Bit;
        bool encrypted;
    } cases[] = {{false, true}, {true, true}, {false, false}, {true, false}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("16-bit %1, encrypted %2").arg(c.format16Bit).arg(c.encrypted).toStdString());
        const QString path = home.file(QStringLiteral("OPT%1.MDB").arg(++n));
        jet::CreateOptions options;
        options.format16Bit = c.format16Bit;
        options.encrypted = c.encrypted;
        jet::Database::create(path, options).close();
        jet::Database db = jet::Database::open(path, jet::OpenMode::ReadOnly);
        EXPECT_EQ(db.is16Bit(), c.format16Bit);
        EXPECT_EQ(db.isEncrypted(), c.encrypted);
        EXPECT_EQ(db.locale(), options.locale);
        EXPECT_TRUE(db.tableNames().isEmpty()); // the recorded options are no table of the file
    }
}

TEST(OpenTest, CreateOverAnyExistingFileIsRefused)
{
    qftest::TempHome home;
    const QString path = home.file(QStringLiteral("EXISTS.MDB"));
    const QByteArray contents[] = {QByteArray(), QByteArray("some text"), originalEngineFile()};
    for (const QByteArray& bytes : contents) {
        SCOPED_TRACE(bytes.size());
        writeFile(path, bytes);
        EXPECT_EQ(errorNumber([&] { jet::Database::create(path); }), jet::err::DatabaseExists);
        EXPECT_EQ(readFile(path), bytes);
    }
    QFile::remove(path);
    jet::Database::create(path).close();
    EXPECT_EQ(errorNumber([&] { jet::Database::create(path); }), jet::err::DatabaseExists);
}

TEST(OpenTest, ForeignFilesAreRefused)
{
    qftest::TempHome home;
    const QString plain = home.file(QStringLiteral("PLAIN.DB"));
    makePlainSqliteFile(plain);
    const struct {
        const char* what;
        QString path;
        QByteArray bytes;
    } cases[] = {
        {"random bytes", home.file(QStringLiteral("RANDOM.MDB")), randomBytes(8192)},
        {"original engine", home.file(QStringLiteral("JET.MDB")), originalEngineFile()},
        {"empty file", home.file(QStringLiteral("EMPTY.MDB")), QByteArray()},
        {"text file", home.file(QStringLiteral("TEXT.MDB")), QByteArray("not a database\n")},
        {"another program's SQLite file", plain, QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.path != plain) writeFile(c.path, c.bytes);
        const QByteArray before = readFile(c.path);
        for (jet::OpenMode mode : kModes) {
            SCOPED_TRACE(modeName(mode));
            EXPECT_EQ(errorNumber([&] { jet::Database::open(c.path, mode); }), jet::err::UnrecognizedFormat);
        }
        EXPECT_EQ(readFile(c.path), before); // refusing a file never writes to it
    }
    try {
        jet::Database::open(home.file(QStringLiteral("JET.MDB")));
        ADD_FAILURE() << "a file of the original engine was opened";
    } catch (const qf::QfError& e) {
        EXPECT_EQ(e.number(), jet::err::UnrecognizedFormat);
        EXPECT_EQ(e.description(),
                  QStringLiteral("This database file was written by the original database engine and cannot be opened."));
    }
}

TEST(OpenTest, ExclusiveOpensShutOutEveryOtherConnection)
{
    qftest::TempHome home;
    const QString path = home.file(QStringLiteral("EXCL.MDB"));
    jet::Database::create(path).close();
    for (jet::OpenMode first : kModes) {
        for (jet::OpenMode second : kModes) {
            SCOPED_TRACE(
                QStringLiteral("%1 then %2").arg(QLatin1String(modeName(first)), QLatin1String(modeName(second))).toStdString());
            jet::Database a = jet::Database::open(path, first);
            const bool refused = jet::isExclusive(first) || jet::isExclusive(second);
            EXPECT_EQ(errorNumber([&] { jet::Database::open(path, second).close(); }), refused ? jet::err::FileInUse : 0);
            a.close();
            // Closing releases the file for the mode that was refused.
            EXPECT_EQ(errorNumber([&] { jet::Database::open(path, second).close(); }), 0);
        }
    }
    // A file just created is held exclusively until it is closed.
    const QString fresh = home.file(QStringLiteral("FRESH.MDB"));
    jet::Database made = jet::Database::create(fresh);
    EXPECT_EQ(errorNumber([&] { jet::Database::open(fresh, jet::OpenMode::ReadOnly); }), jet::err::FileInUse);
}

TEST(OpenTest, ExclusiveOpenShutsOutOtherProcesses)
{
    qftest::TempHome home;
    const QString path = home.file(QStringLiteral("EXCL.MDB"));
    {
        jet::Database made = jet::Database::create(path);
        made.createTable({QStringLiteral("T"), {field("A", jet::FieldType::Long)}, {}});
    }
    const QString select = QStringLiteral("SELECT A FROM T");
    {
        jet::Database held = jet::Database::open(path, jet::OpenMode::Exclusive);
        const qftest::RunResult r = qftest::runProgram(qftest::qfdbPath(), {QStringLiteral("sql"), path, select});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.startsWith(QByteArray("Error ") + QByteArray::number(jet::err::FileInUse) + ": "))
            << r.err.toStdString();
    }
    {
        jet::Database held = jet::Database::open(path, jet::OpenMode::Shared);
        const qftest::RunResult r =
            qftest::runProgram(qftest::qfdbPath(), {QStringLiteral("sql"), QStringLiteral("--exclusive"), path, select});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.startsWith(QByteArray("Error ") + QByteArray::number(jet::err::FileInUse) + ": "))
            << r.err.toStdString();
    }
    const qftest::RunResult r =
        qftest::runProgram(qftest::qfdbPath(), {QStringLiteral("sql"), QStringLiteral("--exclusive"), path, select});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
}

TEST(OpenTest, ReadOnlyOpenRefusesChanges)
{
    qftest::TempHome home;
    const QString path = home.file(QStringLiteral("RO.MDB"));
    {
        jet::Database made = jet::Database::create(path);
        made.createTable({QStringLiteral("T"), {field("A", jet::FieldType::Long)}, {}});
        made.execute(QStringLiteral("INSERT INTO T (A) VALUES (1)"));
    }
    for (jet::OpenMode mode : {jet::OpenMode::ReadOnly, jet::OpenMode::ExclusiveReadOnly}) {
        SCOPED_TRACE(modeName(mode));
        jet::Database db = jet::Database::open(path, mode);
        const struct {
            const char* what;
            std::function<void()> call;
        } cases[] = {
            {"insert", [&] { db.execute(QStringLiteral("INSERT INTO T (A) VALUES (2)")); }},
            {"update", [&] { db.execute(QStringLiteral("UPDATE T SET A = 3")); }},
            {"delete", [&] { db.execute(QStringLiteral("DELETE FROM T")); }},
            {"record set",
             [&] {
                 jet::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM T"));
                 rs.edit();
                 rs.setField(QStringLiteral("A"), jet::Value::integer(4));
                 rs.update();
             }},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(errorNumber(c.call), jet::err::ReadOnly);
        }
        EXPECT_EQ(firstColumn(db, QStringLiteral("SELECT A FROM T")), QStringList{QStringLiteral("1")});
    }
}

// Where the lock file cannot be made, nothing would keep other connections out: an exclusive open
// (and so a create) is refused, while a shared or read-only open still reads the file.
TEST(OpenTest, ExclusiveOpenWithoutALockFileIsRefused)
{
    qftest::TempHome home;
    const QString path = home.file(QStringLiteral("NOLOCK.MDB"));
    const QString lock = home.file(QStringLiteral("NOLOCK.LDB"));
    jet::Database::create(path).close();
    // A lock file that points into a folder that is not there cannot be opened or made.
    ASSERT_TRUE(QFile::link(home.file(QStringLiteral("GONE/NOLOCK.LDB")), lock));
    try {
        jet::Database::open(path, jet::OpenMode::Exclusive);
        ADD_FAILURE() << "an exclusive open went on without a lock";
    } catch (const qf::QfError& e) {
        EXPECT_EQ(e.number(), jet::err::NoPermission);
        EXPECT_TRUE(e.description().contains(lock)) << e.description().toStdString();
    }
    const QString fresh = home.file(QStringLiteral("FRESH.MDB"));
    ASSERT_TRUE(QFile::link(home.file(QStringLiteral("GONE/FRESH.LDB")), home.file(QStringLiteral("FRESH.LDB"))));
    EXPECT_EQ(errorNumber([&] { jet::Database::create(fresh); }), jet::err::NoPermission);
    EXPECT_FALSE(QFile::exists(fresh));
    for (jet::OpenMode mode : {jet::OpenMode::Shared, jet::OpenMode::ReadOnly}) {
        SCOPED_TRACE(modeName(mode));
        EXPECT_EQ(errorNumber([&] { jet::Database::open(path, mode).close(); }), 0);
    }
}
