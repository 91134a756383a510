// Document deletion against the editing fixture: one document's index and page rows, a film
// reference, a document without page rows, the shown document, and the bottom-up walk over rows.
#include "edit_fixture.h"
#include "output/deletedoc.h"
#include "result_rows.h"
#include <gtest/gtest.h>

namespace {

using qf::ui::vbExclamation;
using qf::ui::vbNo;
using qf::ui::vbOK;
using qf::ui::vbYes;

// Deletes documents from the project's INDX and PAGE files and proves it by counting what is left
// in all ten tables of each. The tests rise through three levels: DeleteDocument for one id,
// DeleteCurrentDocument for the shown document, and btnDeleteDocs_Click for the selected rows of a
// list. Window callbacks count how often the view is emptied and the results are shown. Walk holds
// the steps shared by the tests that delete several rows, and prompt answers are queued before
// each call.
class DeleteDocumentTest : public qftest::EditProjectTest {
protected:
    // Gives text such as "INDEX7x1", one row in INDEX7, and an empty string once no table holds
    // the document.
    QString IndexRows(qint32 id) { return TablesHolding("INDX", "INDEX", id); }
    QString PageRows(qint32 id) { return TablesHolding("PAGE", "PAGE", id); }

    int cleared = 0;
    int resultsShown = 0;
    // The two callbacks count into the members declared above them; the other three are left
    // empty.
    qf::EditWindow window{[this] { ++cleared; }, [this] { ++resultsShown; }, {}, {}, {}};

    void Walk(qint32 goneBefore, const QStringList& rowsAfter, const QStringList& warnings);
};

QString IndexWarning(qint32 id) { return QStringLiteral("Unable to delete Document ID %1 in the index database.").arg(id); }
QString PageWarning(qint32 id) { return QStringLiteral("Unable to delete Document ID %1 from the page database.").arg(id); }

TEST_F(DeleteDocumentTest, TheIndexRowAndItsPageRowsGoAndOtherDocumentsStay)
{
    // Checked beforehand, because the empty results after the deletion would prove nothing if the
    // rows had never been there.
    ASSERT_EQ(IndexRows(3), QStringLiteral("INDEX7x1"));
    ASSERT_EQ(PageRows(3), QStringLiteral("PAGE7x2"));
    EXPECT_TRUE(qf::DeleteDocument(3));
    EXPECT_EQ(IndexRows(3), QString());
    EXPECT_EQ(PageRows(3), QString());
    EXPECT_EQ(IndexRows(40), QStringLiteral("INDEX3x1"));
    EXPECT_EQ(PageRows(40), QStringLiteral("PAGE3x1"));
}

TEST_F(DeleteDocumentTest, AFilmReferenceAndADocumentWithoutPagesLoseTheirIndexRow)
{
    // The return value follows the index row: a document without page rows gives a warning but
    // still counts as deleted.
    const struct {
        qint32 id;
        QStringList warnings;
    } cases[] = {
        {qffixture::kFilmDocument, {}}, // the page database is not opened
        {qffixture::kNoPagesDocument, {PageWarning(qffixture::kNoPagesDocument)}},
    };
    for (const auto& c : cases) {
        prompts.reset();
        // Queues one OK for each warning expected, so the film reference gets none.
        for (int i = 0; i < c.warnings.size(); ++i) prompts.answer(vbOK);
        EXPECT_TRUE(qf::DeleteDocument(c.id)) << c.id;
        EXPECT_EQ(IndexRows(c.id), QString()) << c.id;
        EXPECT_EQ(prompts.messageTexts(), c.warnings) << c.id;
        for (const auto& p : prompts.recorded()) EXPECT_EQ(p.style, vbExclamation);
    }
    // The neighbouring film reference lies in INDEX4 and must survive.
    EXPECT_EQ(IndexRows(qffixture::kFilmDocument + 1), QStringLiteral("INDEX4x1"));
}

TEST_F(DeleteDocumentTest, AMissingDocumentIsReportedAndGivesFalse)
{
    prompts.answer(vbOK);
    // The index warning is the only message: with no index row the page database brings no second
    // one.
    EXPECT_FALSE(qf::DeleteDocument(77));
    EXPECT_EQ(prompts.messageTexts(), QStringList{IndexWarning(77)});
}

TEST_F(DeleteDocumentTest, TheShownDocumentIsDeletedWithItsGridRow)
{
    qf::CurrentDocument.gDocID = 3;
    // No row is selected, so the document to delete comes from gDocID.
    qftest::ListedRows rows({1, 3, 40}, {});
    prompts.answer(vbNo);
    qf::DeleteCurrentDocument(rows, window);
    EXPECT_EQ(IndexRows(3), QStringLiteral("INDEX7x1"));
    EXPECT_EQ(cleared, 0);
    ASSERT_EQ(prompts.recorded().size(), 1u);
    EXPECT_EQ(prompts.recorded()[0].text,
              QStringLiteral("Deleting this document will remove it from the database.  Its data group will have to be "
                             "reloaded to recover the document.  Are you sure you wish to delete this document?"));
    // The second button is No, so pressing Enter by reflex does not delete.
    EXPECT_EQ(prompts.recorded()[0].style, qf::ui::vbQuestion | qf::ui::vbYesNo | qf::ui::vbDefaultButton2);

    prompts.answer(vbYes);
    qf::DeleteCurrentDocument(rows, window);
    EXPECT_EQ(IndexRows(3), QString());
    // Just the row listing id 3 leaves the grid; its neighbours keep their order.
    EXPECT_EQ(rows.Ids(), (QStringList{"1", "40"}));
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(resultsShown, 1);
}

// Rows 3 and 5 of five selected ("&Delete Docs."), with `goneBefore` removed by another
// workstation first: the rows left and the warnings shown after the question.
void DeleteDocumentTest::Walk(qint32 goneBefore, const QStringList& rowsAfter, const QStringList& warnings)
{
    // Zero means that nobody else deleted anything. Otherwise all ten tables are swept, since the
    // table depends on the document: 3 lies in INDEX7, 40 in INDEX3. The handle closes with the
    // block, before the command runs.
    if (goneBefore) {
        qf::jet::Database db = qf::jet::Database::open(qf::db::ProjectFilePath(qf::gCentralDbPath, "INDX", 7));
        for (int t = 1; t <= 10; ++t) db.execute(QStringLiteral("DELETE FROM INDEX%1 WHERE INDEXID = %2").arg(t).arg(goneBefore));
    }
    // Rows count from 1, so rows 3 and 5 are documents 3 and 40.
    qftest::ListedRows rows({1, 4, 3, 2, 40}, {3, 5});
    // Answers are used in the order queued: Yes for the question, then an OK for each warning.
    prompts.answer(vbYes);
    for (int i = 0; i < warnings.size(); ++i) prompts.answer(vbOK);
    qf::btnDeleteDocs_Click(rows, window);
    // value(0) gives an empty string when no message was shown, so the check fails instead of
    // reading past the list.
    EXPECT_EQ(prompts.messageTexts().value(0),
              QStringLiteral("Deleting the selected 2 documents will remove them from the database.  Their data group(s) "
                             "will have to be reloaded to recover the documents.  Are you sure you wish to delete these "
                             "documents?"));
    EXPECT_EQ(prompts.messageTexts().mid(1), warnings);
    EXPECT_EQ(rows.Ids(), rowsAfter);
    EXPECT_EQ(cleared, 1);                               // the view is emptied once the answer is Yes
    EXPECT_EQ(IndexRows(2), QStringLiteral("INDEX5x1")); // row 4 was not selected
}

TEST_F(DeleteDocumentTest, BothSelectedRowsAreDeleted)
{
    Walk(0, {"1", "4", "2"}, {});
    EXPECT_EQ(IndexRows(3), QString());
    EXPECT_EQ(IndexRows(40), QString());
}

TEST_F(DeleteDocumentTest, TheLastSelectedRowGoneStopsTheWalkBeforeAnyDeletion)
{
    // The walk starts at the bottom, so row 5 with document 40 is tried first. Its failure ends
    // the walk: row 3 is never reached, and even the row of the vanished document stays listed.
    Walk(40, {"1", "4", "3", "2", "40"}, {IndexWarning(40)});
    EXPECT_EQ(IndexRows(3), QStringLiteral("INDEX7x1"));
}

TEST_F(DeleteDocumentTest, TheUpperSelectedRowGoneStopsAfterTheLowerOneIsDeleted)
{
    // Row 5 goes first and succeeds, then row 3 fails. What was deleted before the stop stays
    // deleted, so the grid has lost 40 but still lists 3.
    Walk(3, {"1", "4", "3", "2"}, {IndexWarning(3)});
    EXPECT_EQ(IndexRows(40), QString());
}

TEST_F(DeleteDocumentTest, NoSelectionNoCurrentRowOrNoChangesNothing)
{
    qftest::ListedRows none({1, 3}, {});
    prompts.answer(vbOK);
    qf::btnDeleteDocs_Click(none, window);
    EXPECT_EQ(prompts.messageTexts(), QStringList{QStringLiteral("Please select at least one document to delete.")});

    // The last argument is the current row, and 0 means none. Row 1 is selected, yet no question
    // is expected and no answer is queued.
    qftest::ListedRows noCurrent({1, 3}, {1}, 0);
    qf::btnDeleteDocs_Click(noCurrent, window); // ends without a message
    qftest::ListedRows empty({}, {}, 0);
    qf::btnDeleteDocs_Click(empty, window);

    qftest::ListedRows selected({1, 3}, {2});
    prompts.answer(vbNo);
    qf::btnDeleteDocs_Click(selected, window);
    EXPECT_EQ(selected.Ids(), (QStringList{"1", "3"}));
    EXPECT_EQ(IndexRows(3), QStringLiteral("INDEX7x1"));
    // The count covers all four runs above: none of them may empty the view.
    EXPECT_EQ(cleared, 0);
}

} // namespace
