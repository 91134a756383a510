// The integrity check of a file: a sound file has no problems in the layer's own text order, a
// damaged page of a table or an index is listed, and files that cannot be opened give their error.
#include "file_damage.h"
#include "jet_support.h"

using namespace jettest;

namespace {

// Names whose order ignores letter case and puts accented letters with their base letter, so
// that an index on them is in another order than their bytes.
const char* const kNames[] = {"apple",
                              "Banana",
                              "cherry",
                              "\xC3\x84pfel",
                              "zebra",
                              "Zulu",
                              "\xC3\xA9"
                              "clair",
                              "Eagle"};
constexpr int kRows = 3000;

class IntegrityTest : public ::testing::Test {
protected:
    qftest::TempHome home;
    QString path = home.file(QStringLiteral("CHECK.MDB"));

    void SetUp() override
    {
        jet::Database db = jet::Database::create(path);
        db.createTable(
            {QStringLiteral("T"),
             {field("ID", jet::FieldType::Long, 0, true), field("NAME", jet::FieldType::Text, 60)},
             {index(QStringLiteral("PK"), QStringLiteral("ID"), true), index(QStringLiteral("NAMES"), QStringLiteral("NAME"))}});
        jet::BeginTrans();
        for (int id = 1; id <= kRows; ++id) {
            const QString name = QString::fromUtf8(kNames[id % std::size(kNames)]) + QStringLiteral(" %1").arg(id % 97);
            db.execute(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (%1, %2)").arg(id).arg(lit(name)));
        }
        jet::CommitTrans();
    }
};

} // namespace

TEST_F(IntegrityTest, SoundFileHasNoProblemsInTheLayersTextOrder)
{
    // Checked in the order of plain bytes, the name index would look out of order.
    ASSERT_NE(RawFile(path).column(QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
    EXPECT_EQ(jet::CheckIntegrity(path), QStringList());
    // Another workstation may have the file open meanwhile.
    jet::Database other = jet::Database::open(path);
    EXPECT_EQ(jet::CheckIntegrity(path), QStringList());
}

TEST_F(IntegrityTest, DamagedPagesAreListedUntilTheFileIsRepaired)
{
    for (const bool ofIndexes : {true, false}) {
        SCOPED_TRACE(ofIndexes ? "index page" : "table page");
        wipeFirstLeaf(path, QStringLiteral("T"), ofIndexes);
        const QStringList problems = jet::CheckIntegrity(path);
        EXPECT_FALSE(problems.isEmpty());
        EXPECT_FALSE(problems.contains(QStringLiteral("ok")));
        EXPECT_TRUE(jet::RepairDatabase(path));
        EXPECT_EQ(jet::CheckIntegrity(path), QStringList());
    }
}

TEST_F(IntegrityTest, FilesThatCannotBeOpenedGiveTheirError)
{
    const QString foreign = home.file(QStringLiteral("TEXT.MDB"));
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database\n");
    f.close();
    jet::Database held = jet::Database::open(path, jet::OpenMode::Exclusive);
    const struct {
        const char* what;
        QString path;
        long error;
    } cases[] = {
        {"missing file", home.file(QStringLiteral("NONE.MDB")), jet::err::FileNotFound},
        {"foreign file", foreign, jet::err::UnrecognizedFormat},
        {"file in exclusive use", path, jet::err::FileInUse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorNumber([&] { jet::CheckIntegrity(c.path); }), c.error);
    }
}
