// Attached external documents against the editing fixture: the new document's number and rows,
// concurrent attachments, an abandoned one, altering one, the file test, the hit caption and row.
#include "edit_fixture.h"
#include "output/attach.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using qf::jet::Value;

// Attaches a file to projects through the real INDX and PAGE files, then reads the rows back with
// separate read-only queries. Set-up first lets the base class write and open the project, then
// creates the small file whose path is attached. Each edit comes from the inherited
// NewDocumentEdit or EditWith and goes to AddAttachedDocument or UpdateAttachedDocument. Where a
// message is expected, its answer must be queued in prompts before the call. The last two tests
// need no project and check the functions that build the caption and the grid row.
class AttachTest : public qftest::EditProjectTest {
protected:
    // Only the path is made here, from the inherited home; SetUp creates the file itself.
    QString file = home.file(QStringLiteral("Scan Of Letter.pdf"));

    void SetUp() override
    {
        EditProjectTest::SetUp();
        QFile f(file);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }

    // Looks in INDEX10 alone, so an empty list says nothing about INDEX1 to INDEX9. The cells
    // follow the order of the SELECT: id, data group, type, secure, then fields 1, 2 and 12.
    QStringList IndexRow(qint32 id, qint32 projId = 7)
    {
        return Rows(
            "INDX",
            QStringLiteral("SELECT INDEXID, DATAGROUP, TYPE, SECURE, IFIELD1, IFIELD2, IFIELD12 FROM INDEX10 WHERE INDEXID = %1")
                .arg(id),
            projId);
    }
    QStringList PageRow(qint32 id, qint32 projId = 7)
    {
        return Rows("PAGE", QStringLiteral("SELECT INDEXID, DATAGROUP, IMAGELIST FROM PAGE10 WHERE INDEXID = %1").arg(id),
                    projId);
    }
};

TEST_F(AttachTest, TheNewDocumentFollowsTheLargestIndexIdInIndex10AndPage10)
{
    // The largest INDEXID, 40, lies in INDEX3; the film references 10 and 11 in INDEX4.
    const qf::IndexValueEdit edit =
        NewDocumentEdit({{1, QStringLiteral("letter")}, {2, QStringLiteral("on")}, {12, QStringLiteral("7")}});
    EXPECT_EQ(qf::AddAttachedDocument(7, edit, file), 41);
    // The typed "letter" is stored as LETTER and "on" as True, while field 12 keeps its 7.
    EXPECT_EQ(IndexRow(41), QStringList{QStringLiteral("41|ATTACHED|4|0|LETTER|True|7")});
    EXPECT_EQ(PageRow(41), QStringList{QStringLiteral("41|ATTACHED|") + file});
    // IndexRow cannot see the other nine tables, so this count over all ten shows that the row was
    // written once and nowhere else.
    EXPECT_EQ(TablesHolding("INDX", "INDEX", 41), QStringLiteral("INDEX10x1"));
    // The same edit and file are accepted a second time and get a number of their own.
    EXPECT_EQ(qf::AddAttachedDocument(7, edit, file), 42);

    // A project without documents starts at 1.
    EXPECT_EQ(qf::AddAttachedDocument(8, edit, file), 1);
    EXPECT_EQ(IndexRow(1, 8).size(), 1);
    EXPECT_EQ(PageRow(1, 8).size(), 1);
}

TEST_F(AttachTest, TwoProcessesAttachingAtOnceGetDistinctNumbers)
{
    // The edit is made before the fork so that both processes hold it. RACE marks the rows for the
    // query below.
    const qf::IndexValueEdit edit = NewDocumentEdit({{1, QStringLiteral("RACE")}});
    constexpr int kEach = 15;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child cannot report through GoogleTest, so it counts its failures and hands them
        // over as its exit status. An exception gives 100, which a count of at most 15 cannot
        // reach.
        int failed = 0;
        try {
            for (int i = 0; i < kEach; ++i)
                if (qf::AddAttachedDocument(7, edit, file) == 0) ++failed;
        } catch (...) {
            failed = 100;
        }
        // Leaves without returning into the test body or running exit handlers and destructors,
        // which would repeat the checks below and tear down the fixture that the parent still
        // uses.
        _exit(failed);
    }
    std::vector<qint32> mine;
    // The parent attaches before it waits; waiting first would run the two loops one after the
    // other and test no overlap.
    for (int i = 0; i < kEach; ++i) mine.push_back(qf::AddAttachedDocument(7, edit, file));
    int status = 0;
    // The rows are counted only after the child has ended, when its last attachment is done.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const QStringList ids = Rows("INDX", QStringLiteral("SELECT INDEXID FROM INDEX10 WHERE IFIELD1 = 'RACE' ORDER BY INDEXID"));
    ASSERT_EQ(ids.size(), 2 * kEach);
    // Thirty rows, thirty distinct numbers, the first 41 and the last 40 + 30 = 70: together these
    // checks leave no room for a gap or a number given twice.
    EXPECT_EQ(std::set<QString>(ids.begin(), ids.end()).size(), size_t(2 * kEach));
    EXPECT_EQ(ids.first(), QStringLiteral("41"));
    EXPECT_EQ(ids.last(), QString::number(40 + 2 * kEach));
    EXPECT_EQ(Rows("PAGE", QStringLiteral("SELECT INDEXID FROM PAGE10 WHERE INDEXID > 40")).size(), 2 * kEach);
    for (qint32 id : mine) EXPECT_GT(id, 40);
}

TEST_F(AttachTest, AnAttachmentAbandonedAtItsPageRowLeavesNeitherRow)
{
    {
        // The block closes this handle before the attachment runs. Without PAGE10 the page row
        // cannot be written.
        qf::jet::Database pages = qf::jet::Database::open(qf::db::ProjectFilePath(qf::gCentralDbPath, "PAGE", 7));
        pages.dropTable(QStringLiteral("PAGE10"));
    }
    // Abort answers the error message, and the call then returns 0 in place of a document number.
    prompts.answer(qf::ui::vbAbort);
    EXPECT_EQ(qf::AddAttachedDocument(7, NewDocumentEdit({{1, QStringLiteral("LOST")}}), file), 0);
    ASSERT_EQ(prompts.messageTexts().size(), 1);
    EXPECT_TRUE(prompts.messageTexts()[0].startsWith(QStringLiteral("Error "))) << qPrintable(prompts.messageTexts()[0]);
    EXPECT_TRUE(IndexRow(41).isEmpty());
    // The transaction must be closed as well, or later work in this process would fall inside it.
    EXPECT_FALSE(qf::jet::InTransaction());
}

TEST_F(AttachTest, AlteringWritesTheValuesAndThePathOrTellsWhichRowIsGone)
{
    // Document 4 lies in INDEX10 with its page row in PAGE10.
    const QString moved = home.file(QStringLiteral("moved.pdf"));
    // EditWith marks field 1 alone as changed, so fields 2 and 12 still read True and 42
    // afterwards.
    EXPECT_TRUE(qf::UpdateAttachedDocument(7, 4, EditWith({{1, QStringLiteral("ALTERED")}}), moved));
    EXPECT_EQ(IndexRow(4), QStringList{QStringLiteral("4|AB120001|-1|0|ALTERED|True|42")});
    EXPECT_EQ(PageRow(4), QStringList{QStringLiteral("4|AB120001|") + moved});

    // Its page row removed meanwhile: the values are written all the same.
    {
        qf::jet::Database pages = qf::jet::Database::open(qf::db::ProjectFilePath(qf::gCentralDbPath, "PAGE", 7));
        pages.execute(QStringLiteral("DELETE FROM PAGE10 WHERE INDEXID = 4"));
    }
    prompts.answer(qf::ui::vbOK);
    // False here does not mean that nothing was written: the missing page row is reported, yet
    // field 1 already holds AGAIN.
    EXPECT_FALSE(qf::UpdateAttachedDocument(7, 4, EditWith({{1, QStringLiteral("AGAIN")}}), file));
    EXPECT_EQ(prompts.messageTexts(), QStringList{QStringLiteral("Unable to locate page document 4 for update.")});
    // Sections count from 0, so section 4 is the fifth cell, IFIELD1.
    EXPECT_EQ(IndexRow(4).value(0).section(u'|', 4, 4), QStringLiteral("AGAIN"));

    // Only INDEX10 is searched: document 40 lies in INDEX3.
    prompts.reset();
    prompts.answer(qf::ui::vbOK);
    EXPECT_FALSE(qf::UpdateAttachedDocument(7, 40, EditWith({{1, QStringLiteral("NEVER")}}), file));
    EXPECT_EQ(prompts.messageTexts(), QStringList{QStringLiteral("Unable to locate document 40 for update.")});
    // Element 0 is IFIELD1, because StoredValues starts at field 1.
    EXPECT_EQ(StoredValues(40, 3)[0], Value::text(QStringLiteral("DOC 40")));
}

TEST_F(AttachTest, OnlyAnOrdinaryVisibleFileCanBeAttached)
{
    // A leading dot is what makes a file hidden on Unix.
    QFile hidden(home.file(QStringLiteral(".hidden")));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.close();
    const struct {
        QString typed;
        qf::AttachFileCheck check;
    } cases[] = {
        {QStringLiteral("  * *  "), qf::AttachFileCheck::Empty},
        {home.file(QStringLiteral("missing.pdf")), qf::AttachFileCheck::Invalid},
        {home.path(), qf::AttachFileCheck::Invalid}, // a folder
        {hidden.fileName(), qf::AttachFileCheck::Invalid},
        {QStringLiteral("  ") + file + QStringLiteral("*"), qf::AttachFileCheck::Usable},
        {file.toUpper(), qf::AttachFileCheck::Invalid}, // another name on this system
    };
    for (const auto& c : cases) EXPECT_EQ(qf::CheckAttachFile(qf::CleanAttachPath(c.typed)), c.check) << qPrintable(c.typed);
    // Stars go from the middle too, not just from the ends.
    EXPECT_EQ(qf::CleanAttachPath(QStringLiteral(" *a*b* ")), QStringLiteral("ab"));
}

TEST(RewriteHitCaption, OneMoreDocumentOnTheShownPage)
{
    // The last number rises by one even past the page size, as 50 becomes 51, and the "More
    // Remaining" ending stays. A caption without numbers starts at 1 to 1. On page 3 of 50 the
    // first number is 2 * 50 + 1 = 101.
    const struct {
        const char* caption;
        int pages;
        int maxRec;
        const char* expected;
    } cases[] = {
        {"Documents 1 to 50 - More Remaining", 1, 50, "Documents 1 to 51 - More Remaining"},
        {"No Documents Found", 1, 50, "Documents 1 to 1"},
        {"Documents 101 to 117", 3, 50, "Documents 101 to 118"},
        {"Documents 1 to 9", 1, 100, "Documents 1 to 10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qf::RewriteHitCaption(QLatin1String(c.caption), c.pages, c.maxRec), QLatin1String(c.expected)) << c.caption;
}

TEST(AttachedGridRow, TheColumnsFollowTheGridsFieldMapWithFormattedValues)
{
    qf::IndexValueEdit edit;
    const struct {
        int field;
        qint16 type;
        const char* format;
        const char* value;
    } fields[] = {{1, qf::ftText, "", "LETTER"},
                  {2, qf::ftBoolean, "Yes/No", "True"},
                  {3, qf::ftDate, "mmm yyyy", "03/15/1999"},
                  {4, qf::ftCurrency, "Currency", "$5.00"},
                  {5, qf::ftNumber, "0.00", "7"},
                  {6, qf::ftDocCreationDate, "yyyy-mm-dd", ""}};
    for (const auto& f : fields) {
        edit.types[f.field] = f.type;
        edit.formats[f.field] = QLatin1String(f.format);
        edit.values[f.field] = QLatin1String(f.value);
    }
    // The grid shows field 3 first, then 1, 2, 6, 5 and 4.
    const std::vector<qint16> gridIndx{0, 3, 1, 2, 6, 5, 4};
    // The id leads and EXT-ATTACHED closes the row. The empty date still takes its column, hence
    // two tabs in a row, and the 7 stays as it is despite its "0.00" format.
    EXPECT_EQ(qf::AttachedGridRow(41, edit, gridIndx, 6), QStringLiteral("41\tMar 1999\tLETTER\tYes\t\t7\t$5.00\tEXT-ATTACHED"));
}

} // namespace
