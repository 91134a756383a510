// Repair of a closed file: a sound file is left alone, a damaged one is rebuilt from every row
// that can still be read, and a file that is no database of this layer is refused.
#include "file_damage.h"
#include "jet_support.h"
#include <QCryptographicHash>

using namespace jettest;

namespace {

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

constexpr int kRows[] = {150, 2000, 150}; // rows of A, B and C
const char* const kTables[] = {"A", "B", "C"};

QString valueFor(int id) { return QStringLiteral("row %1 ").arg(id).repeated(6); }

class RepairTest : public ::testing::Test {
protected:
    qftest::TempHome home;
    QString path = home.file(QStringLiteral("DAMAGED.MDB"));

    void SetUp() override
    {
        jet::Database db = jet::Database::create(path);
        for (int t = 0; t < 3; ++t) {
            const QString name = QLatin1String(kTables[t]);
            db.createTable(
                {name,
                 {field("ID", jet::FieldType::Long, 0, true), field("V", jet::FieldType::Text, 200)},
                 {index(QStringLiteral("PK"), QStringLiteral("ID"), true), index(QStringLiteral("VIDX"), QStringLiteral("V"))}});
            jet::BeginTrans();
            for (int id = 1; id <= kRows[t]; ++id)
                db.execute(QStringLiteral("INSERT INTO %1 (ID, V) VALUES (%2, %3)").arg(name).arg(id).arg(lit(valueFor(id))));
            jet::CommitTrans();
        }
    }

    // Every row left in a table must be whole: its V is the one written for its ID.
    void expectRowsIntact(jet::Database& db, const QString& table, long atLeast, long atMost)
    {
        jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT ID, V FROM %1 ORDER BY ID").arg(table));
        long n = 0;
        for (; !rs.eof(); rs.moveNext(), ++n)
            ASSERT_EQ(rs.field(QStringLiteral("V")).toString(), valueFor(int(rs.field(QStringLiteral("ID")).toInteger())));
        EXPECT_GE(n, atLeast);
        EXPECT_LE(n, atMost);
    }
};

} // namespace

TEST_F(RepairTest, SoundFileIsLeftAsItIs)
{
    const QByteArray before = fileHash(path);
    EXPECT_FALSE(jet::RepairDatabase(path));
    EXPECT_EQ(fileHash(path), before);
}

TEST_F(RepairTest, DamagedIndexIsRebuilt)
{
    wipeFirstLeaf(path, QStringLiteral("B"), true);
    ASSERT_FALSE(RawFile(path).sound());

    EXPECT_TRUE(jet::RepairDatabase(path));
    EXPECT_EQ(RawFile(path).check(), QStringLiteral("ok"));
    jet::Database db = jet::Database::open(path);
    EXPECT_EQ(db.tableNames(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(kTables[t]);
        expectRowsIntact(db, QLatin1String(kTables[t]), kRows[t], kRows[t]);
        EXPECT_EQ(db.indexes(QLatin1String(kTables[t])).size(), 2u);
    }
    // The rebuilt indexes work: a lookup by V finds its row, and the key still refuses duplicates.
    EXPECT_EQ(firstColumn(db, QStringLiteral("SELECT ID FROM B WHERE V = %1").arg(lit(valueFor(1234)))),
              QStringList{QStringLiteral("1234")});
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO B (ID, V) VALUES (7, 'again')")), 0);
}

TEST_F(RepairTest, DamagedRowsAreDroppedAndTheRestKept)
{
    int pageSize = 0;
    QPair<int, int> victim;
    {
        RawFile raw(path);
        pageSize = raw.pageSize();
        const QList<QPair<int, int>> pages = raw.leafPages(QStringLiteral("B"), false);
        ASSERT_GE(pages.size(), 3);
        victim = pages[pages.size() / 2]; // a leaf in the middle: rows on both sides of it survive
    }
    wipePage(path, pageSize, victim.first);
    ASSERT_FALSE(RawFile(path).sound());

    EXPECT_TRUE(jet::RepairDatabase(path));
    EXPECT_EQ(RawFile(path).check(), QStringLiteral("ok"));
    jet::Database db = jet::Database::open(path);
    expectRowsIntact(db, QStringLiteral("A"), kRows[0], kRows[0]);
    expectRowsIntact(db, QStringLiteral("C"), kRows[2], kRows[2]);
    expectRowsIntact(db, QStringLiteral("B"), kRows[1] - victim.second, kRows[1] - 1);
    EXPECT_EQ(firstColumn(db, QStringLiteral("SELECT MAX(ID) FROM B")), QStringList{QString::number(kRows[1])});
}

TEST_F(RepairTest, FilesThatCannotBeRepairedAreRefused)
{
    const QString foreign = home.file(QStringLiteral("FOREIGN.MDB"));
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(4076, '\x11'));
    f.close();
    // Our own file with its first page, which holds the header and the table list, wiped.
    overwrite(path, 0, QByteArray(RawFile(path).pageSize(), '\0'));

    const struct {
        const char* what;
        QString path;
        long error;
    } cases[] = {
        {"missing file", home.file(QStringLiteral("NONE.MDB")), jet::err::FileNotFound},
        {"original engine's file", foreign, jet::err::UnrecognizedFormat},
        {"header wiped", path, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = fileHash(c.path);
        const long got = errorNumber([&] { jet::RepairDatabase(c.path); });
        if (c.error) {
            EXPECT_EQ(got, c.error);
        } else {
            EXPECT_NE(got, 0);
        }
        EXPECT_EQ(fileHash(c.path), before); // a refused repair leaves the file as it found it
    }
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("NONE.MDB"))));
}

TEST_F(RepairTest, RowsThatPredateALaterRuleSurviveTheRebuild)
{
    // A Required column added to a table with rows leaves them Null; a rebuild must keep them.
    {
        jet::Database db = jet::Database::open(path, jet::OpenMode::Exclusive);
        db.addField(QStringLiteral("B"), field("LATER", jet::FieldType::Text, 10, true));
    }
    wipeFirstLeaf(path, QStringLiteral("B"), true);
    EXPECT_TRUE(jet::RepairDatabase(path));
    jet::Database db = jet::Database::open(path);
    expectRowsIntact(db, QStringLiteral("B"), kRows[1], kRows[1]);
}
