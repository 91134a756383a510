// The annotation store: page keys of every kind, the paths of the annotation files, numbers taken
// and looked up in ANNT<n>.MDB (also with pattern characters and other data groups), and two
// processes taking numbers at once.
#include "fixtures/annotations.h"
#include "fixtures/central_db_fixture.h"
#include "platform/files/fileio.h"
#include "viewer/annotestore.h"
#include <QDir>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace qffixture;
using qf::CurrentDocument;

// Makes a page current without opening a document; the store works from the current document's
// fields alone.
void ShowPage(qint32 type, const QString& pageText, qint16 page, const QString& dataGroup = QStringLiteral("AB120001"))
{
    SetCurrentPage(type, dataGroup, pageText, page);
}

TEST(AnnotePageKey, EveryKindOfPage)
{
    qf::SessionOverride session;
    QString tenPages;
    // Keys are eight characters long, PG000001 to PG000010, so page 10 begins after 9 x 8 = 72
    // characters.
    for (int p = 1; p <= 10; ++p) tenPages += QStringLiteral("PG%1").arg(p, 6, 10, QLatin1Char('0'));
    // The length is 20 + 2 + 236 + 2 = 260. The last 240 characters drop the 20 letters A and
    // leave the blanks on both sides, which trimming removes, so the key is the 236 letters B with
    // the page number after them.
    const QString longPath = QString(20, u'A') + QStringLiteral("  ") + QString(236, u'B') + QStringLiteral("  ");
    struct Case {
        const char* what;
        qint32 type;
        QString pageText;
        qint16 page;
        std::optional<QString> key;
    };
    // A COLD key is the page text with its bar turned into a tilde and the document type added, so
    // 3|00000001 of type 10001 becomes 3~00000001-10001. Types 10000 and 10001 mark the border:
    // the first gives no key.
    const Case cases[] = {
        {"page 10 of a captured document: characters 73 to 80", -3, tenPages, 10, QStringLiteral("PG000010")},
        {"page 2 of a disc-publishing document", 2, QStringLiteral("0010000100099001"), 2, QStringLiteral("00099001")},
        {"a COLD page", 10001, QStringLiteral("3|00000001"), 3, QStringLiteral("3~00000001-10001")},
        {"an external file: its last 240 characters trimmed", 4, longPath, 2, QString(236, u'B') + QStringLiteral("-2")},
        {"a film reference has none", 3, QString(), 1, std::nullopt},
        {"DocType 10000 is no COLD report", 10000, QStringLiteral("1|00000001"), 1, std::nullopt},
        {"DocType 0 has none", 0, QStringLiteral("ABCDEFGH"), 1, std::nullopt},
    };
    for (const Case& c : cases) {
        ShowPage(c.type, c.pageText, c.page);
        EXPECT_EQ(qf::AnnotePageKey(), c.key) << c.what;
    }
    CurrentDocument.gDocPages.clear();
    EXPECT_EQ(qf::AnnotePageKey(), std::nullopt) << "a document without page list";
}

// Starts each test with a fresh project 7 that is also the current one, so that numbers and paths
// are taken for it.
class AnnoteStore : public qftest::CentralDbTest {
protected:
    ProjectDefinition project{7, QStringLiteral("LEDGERS")};

    void SetUp() override
    {
        CentralDbTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a project
        // that was not created.
        ASSERT_TRUE(CreateProject(project));
        qf::CurrentProject = ProjectRecordOf(project);
    }
};

TEST_F(AnnoteStore, FilePathsNameTheNumberInEightDigits)
{
    const QString central = qf::gCentralDbPath;
    // The number is padded to eight digits and its first five name the folder: 42 becomes 00000042
    // in 00000. A folder therefore holds at most the 1000 numbers that differ in their last three
    // digits.
    EXPECT_EQ(qf::AnnoteFilePath(42, QStringLiteral("ART"), false), central + QStringLiteral("ANNOTE7/00000/00000042.ART"));
    EXPECT_FALSE(qf::FolderExists(central + QStringLiteral("ANNOTE7"))) << "folders only when asked";
    // The last argument asks for the folders to be made, as is needed before writing; a mere
    // lookup leaves the disk alone.
    EXPECT_EQ(qf::AnnoteFilePath(12345678, QStringLiteral("DAT"), true), central + QStringLiteral("ANNOTE7/12345/12345678.DAT"));
    EXPECT_TRUE(qf::FolderExists(central + QStringLiteral("ANNOTE7/12345")));
    EXPECT_EQ(qf::AnnoteFilePath(12345678, QStringLiteral("DAT"), true), central + QStringLiteral("ANNOTE7/12345/12345678.DAT"))
        << "folders that exist are kept";
}

TEST_F(AnnoteStore, NumbersAreTheLargestPlusOne)
{
    ShowPage(-1, QStringLiteral("ABCDE001ABCDE002"), 1);
    EXPECT_EQ(qf::NewAnnoteID(), 1) << "an empty table";
    // This row belongs to a page outside the document, yet its number counts: the next one is 41 +
    // 1, and the gap from 2 to 40 is not filled.
    AddAnnoteRows(project, {{QStringLiteral("OTHER001"), QStringLiteral("AB120001"), 41}});
    CurrentDocument.gPageNum = 2;
    EXPECT_EQ(qf::NewAnnoteID(), 42) << "whatever numbers below 41 are free";
    EXPECT_EQ(qf::FindAnnoteID(QStringLiteral("ABCDE002")), 42);
    EXPECT_EQ(qf::NewAnnoteID(), 42) << "a page that has a row keeps it";
    // Three calls that succeeded added two rows, because asking again for a page with a row
    // returns its number.
    EXPECT_EQ(AnnoteRows(project), (QStringList{"ABCDE001|AB120001|1", "OTHER001|AB120001|41", "ABCDE002|AB120001|42"}));
}

TEST_F(AnnoteStore, KeysAndDataGroupsAreComparedLiterally)
{
    struct Case {
        const char* what;
        QString key, dataGroup;
    };
    // An apostrophe would end a quoted text in a query, and the number sign, brackets and star
    // have a meaning in Access patterns. Each is tried in the key and in the data group, as both
    // go into the comparison.
    const Case cases[] = {
        {"an apostrophe", QStringLiteral("O'BRIEN1"), QStringLiteral("D'GROUP1")},
        {"a number sign", QStringLiteral("AB#00001"), QStringLiteral("DG#2")},
        {"square brackets", QStringLiteral("A[B]C001"), QStringLiteral("[DG]")},
        {"a star", QStringLiteral("AB*C0001"), QStringLiteral("D*")},
    };
    for (const Case& c : cases) {
        ShowPage(-1, c.key, 1, c.dataGroup);
        const qint32 number = qf::NewAnnoteID();
        ASSERT_GT(number, 0) << c.what;
        EXPECT_EQ(qf::FindAnnoteID(c.key), number) << c.what;
        EXPECT_TRUE(AnnoteRows(project).contains(c.key + u'|' + c.dataGroup + u'|' + QString::number(number))) << c.what;
    }
    // A pattern character in a key matches only itself.
    ShowPage(-1, QStringLiteral("ABXC0001"), 1, QStringLiteral("DX"));
    EXPECT_EQ(qf::FindAnnoteID(QStringLiteral("ABXC0001")), 0);
    // The same stored row is found again in small letters, so comparing literally does not mean
    // comparing case.
    ShowPage(-1, QStringLiteral("ab*c0001"), 1, QStringLiteral("d*"));
    EXPECT_GT(qf::FindAnnoteID(QStringLiteral("ab*c0001")), 0) << "letter case is ignored";
}

// The same page key in a second data group is another page: it gets a row of its own.
TEST_F(AnnoteStore, TheSameKeyInAnotherDataGroupGetsItsOwnRow)
{
    AddAnnoteRows(project, {{QStringLiteral("ABCDE001"), QStringLiteral("AB120001"), 5}});
    ShowPage(-1, QStringLiteral("ABCDE001"), 1, QStringLiteral("AB120002"));
    // 0 means that the page has no number. Key and data group must both match, so the row of the
    // other group does not count.
    EXPECT_EQ(qf::FindAnnoteID(QStringLiteral("ABCDE001")), 0);
    // Numbers run through the whole table and not per data group, so the new row gets 5 + 1.
    // Starting again at 1 for each group could let two pages share annotation files.
    EXPECT_EQ(qf::NewAnnoteID(), 6);
    EXPECT_TRUE(prompts.messageTexts().isEmpty());
    EXPECT_EQ(AnnoteRows(project), (QStringList{"ABCDE001|AB120001|5", "ABCDE001|AB120002|6"}));
    ShowPage(-1, QStringLiteral("ABCDE001"), 1, QStringLiteral("AB120001"));
    EXPECT_EQ(qf::FindAnnoteID(QStringLiteral("ABCDE001")), 5);
}

TEST_F(AnnoteStore, APageWithoutKeyGetsNoRow)
{
    ShowPage(3, QString(), 1, QStringLiteral("@R12@F345"));
    // The answer is queued first, since the message comes up during the call below.
    prompts.answer(qf::ui::vbOK);
    // 0 is also the result of failure, so a caller must check for it before using the number in a
    // path.
    EXPECT_EQ(qf::NewAnnoteID(), 0);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Unable to add annotation ID to the database."});
    EXPECT_EQ(prompts.recorded().at(0).style, qf::ui::vbExclamation);
    EXPECT_TRUE(AnnoteRows(project).isEmpty());
}

TEST_F(AnnoteStore, DeletingRemovesEveryRowOfTheNumber)
{
    // Number 3 stands in two rows of different data groups, and deletion goes by number alone, so
    // both must go.
    AddAnnoteRows(project,
                  {{QStringLiteral("ABCDE001"), QStringLiteral("AB120001"), 3},
                   {QStringLiteral("ABCDE001"), QStringLiteral("AB120009"), 3},
                   {QStringLiteral("ABCDE002"), QStringLiteral("AB120001"), 4}});
    qf::DeleteAnnoteID(0);
    qf::DeleteAnnoteID(99);
    EXPECT_EQ(AnnoteRows(project).size(), 3) << "numbers without rows change nothing";
    qf::DeleteAnnoteID(3);
    EXPECT_EQ(AnnoteRows(project), QStringList{"ABCDE002|AB120001|4"});
}

// Two workstations at once: every page gets a number of its own, and a page both take a number
// for at the same moment ends with one row.
TEST_F(AnnoteStore, TwoProcessesTakingNumbersAtOnceNeverShareOne)
{
    constexpr int kPages = 80;
    QStringList keysA, keysB;
    for (int i = 1; i <= kPages; ++i) {
        keysA << QStringLiteral("A%1").arg(i, 7, 10, QLatin1Char('0'));
        keysB << QStringLiteral("B%1").arg(i, 7, 10, QLatin1Char('0'));
    }
    // A asks for the shared page last and B asks for it first, so its number is the last in A's
    // output and the first in B's.
    keysA << QStringLiteral("SHARED01");
    keysB.prepend(QStringLiteral("SHARED01"));
    QProcess a, b;
    // Both processes are started before either is waited for, so that they run side by side on the
    // same database. The pairs hold pointers because a QProcess cannot be copied.
    for (auto [process, keys] : {std::pair{&a, &keysA}, std::pair{&b, &keysB}})
        process->start(QStringLiteral(QF_QFFIXTURE_PATH),
                       QStringList{QStringLiteral("annote"), home.path(), QStringLiteral("7"), QStringLiteral("AB120001")} +
                           *keys);
    for (QProcess* process : {&a, &b}) {
        ASSERT_TRUE(process->waitForFinished(120000));
        ASSERT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }
    // Trimming removes the final line end, which would otherwise give an empty last element and a
    // count of 82 instead of 81.
    const QList<QByteArray> numbersA = a.readAllStandardOutput().trimmed().split('\n');
    const QList<QByteArray> numbersB = b.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(numbersA.size(), kPages + 1);
    ASSERT_EQ(numbersB.size(), kPages + 1);
    EXPECT_EQ(numbersA.last(), numbersB.first()) << "the shared page has one number";
    QSet<QByteArray> all(numbersA.begin(), numbersA.end());
    all.unite(QSet<QByteArray>(numbersB.begin(), numbersB.end()));
    // Each process printed 81 numbers, and the shared one appears in both: 81 + 81 - 1 = 161. A
    // smaller set would mean that two pages got the same number.
    EXPECT_EQ(all.size(), 2 * kPages + 1);

    const QStringList rows = AnnoteRows(project);
    // The table is checked apart from the output, since a process could print a number that was
    // never stored, or store the shared page twice.
    EXPECT_EQ(rows.size(), 2 * kPages + 1);
    EXPECT_EQ(rows.filter(QStringLiteral("SHARED01|")).size(), 1);
    QSet<QString> numbers;
    // The number is the third field of a row, after the key and the data group.
    for (const QString& row : rows) numbers.insert(row.section(u'|', 2));
    EXPECT_EQ(numbers.size(), rows.size()) << "every row has a number of its own";
}

} // namespace
