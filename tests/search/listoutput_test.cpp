// The result list taken out of the program: Save List's bytes and its questions, Print List's
// lines and pages, and the index-information text, over a grid whose columns were dragged.
#include "core/fieldtype.h"
#include "platform/files/programfolder.h"
#include "platform/ui/prompt_script.h"
#include "search/listoutput.h"
#include "support/test_env.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using qf::ListOutcome;
using qf::ui::vbNo;
using qf::ui::vbOK;
using qf::ui::vbYes;

// A project of fields NAME (1), AMOUNT (2) and DATE (3), shown dragged into the order 2, 3, 1.
qf::ProjectRecord Project()
{
    qf::ProjectRecord p;
    p.gIDName[1] = QStringLiteral("NAME");
    p.gIDName[2] = QStringLiteral("AMOUNT");
    p.gIDName[3] = QStringLiteral("DATE");
    p.gIDType[1] = qf::ftText;
    p.gIDType[2] = qf::ftNumber;
    p.gIDType[3] = qf::ftDate;
    return p;
}

qf::ResultList Grid()
{
    qf::ResultList list;
    // Entry 0 belongs to the document id and each later entry holds the field number shown in that
    // column, so column 1 shows field 2 and column 3 shows field 1. The cells below follow this
    // order, with one more cell at the end for the data group.
    list.gridIndx = {0, 2, 3, 1};
    // The third row is not selected and must be missing from each output; the last has an empty
    // date and letters outside ASCII.
    list.rows = {
        {{"11", "12", "1/2/2003", "SMITH", "IMAGE-DG1"}, true},
        {{"12", " ", "1/3/2003", "A|B", "EXT-DG2"}, true}, // an empty number shows as a space
        {{"13", "5", "1/4/2003", "LEFT OUT", "IMAGE-DG1"}, false},
        {{"14", "7", "", QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac"), "COLD-DG"}, true},
    };
    list.currentRow = 1;
    return list;
}

// The value A|B is written as it stands, so its line has one bar more than the others, and the
// empty date leaves two bars side by side. The bytes e9 and 80 are the accented letter and the
// euro sign in code page 1252; UTF-8 would take two and three bytes for them.
const QByteArray kSaved =
    QByteArray("12|1/2/2003|SMITH|IMAGE-DG1\r\n") + " |1/3/2003|A|B|EXT-DG2\r\n" + "7||caf\xe9 \x80|COLD-DG\r\n";

TEST(SaveListBytes, SelectedRowsInShownColumnOrderWithoutTheIdInCodePage1252) { EXPECT_EQ(qf::SaveListBytes(Grid()), kSaved); }

class SaveList : public ::testing::Test {
protected:
    // Declared before path, whose initializer calls home.file; members are initialized in this
    // order.
    qftest::TempHome home;
    qftest::PromptScript prompts;
    QString path = home.file(QStringLiteral("LIST.TXT"));

    // Gives back a marker when the file cannot be opened, so a missing file and an empty one
    // compare differently.
    QByteArray Saved() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
};

TEST_F(SaveList, ANewFileIsWrittenWithoutAQuestion)
{
    prompts.answerSaveFile(path).answer(vbOK);
    EXPECT_EQ(qf::SaveResultList(Grid()), ListOutcome::Done);
    EXPECT_EQ(Saved(), kSaved);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"List saving is complete."});

    const auto& dialog = std::get<qf::ui::FileDialogRequest>(prompts.recorded().at(0).request);
    EXPECT_EQ(dialog.title, QStringLiteral("Save List"));
    EXPECT_EQ(dialog.filter, QStringLiteral("Text File|*.TXT|All Files|*.*"));
    EXPECT_EQ(dialog.filterIndex, 1);
    EXPECT_EQ(dialog.initialDir, qf::ProgramFolder());
    EXPECT_TRUE(dialog.fileName.isEmpty() && dialog.defaultExt.isEmpty());
    EXPECT_FALSE(dialog.mustExist); // no question about replacing: the list is appended
}

TEST_F(SaveList, AnExistingFileIsAppendedToOnlyWhenTheUserSaysYes)
{
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old line\r\n");
    }
    const QString question =
        path + QStringLiteral(" already exists.  Are you sure you want to append this information to this file?");

    // Answering No ends the call after the question: the old bytes stay and no completion message
    // follows.
    prompts.answerSaveFile(path).answer(vbNo);
    EXPECT_EQ(qf::SaveResultList(Grid()), ListOutcome::Declined);
    EXPECT_EQ(Saved(), QByteArray("old line\r\n"));
    EXPECT_EQ(prompts.messageTexts(), QStringList{question});
    EXPECT_EQ(prompts.recorded().back().style, qf::ui::vbQuestion | qf::ui::vbYesNo);

    prompts.reset();
    prompts.answerSaveFile(path).answer(vbYes).answer(vbOK);
    EXPECT_EQ(qf::SaveResultList(Grid()), ListOutcome::Done);
    EXPECT_EQ(Saved(), "old line\r\n" + kSaved);
}

TEST_F(SaveList, NothingIsWrittenWithoutRowsSelectionOrFile)
{
    qf::ResultList none = Grid();
    for (auto& row : none.rows) row.selected = false;
    qf::ResultList noCurrent = Grid();
    noCurrent.currentRow = 0;

    EXPECT_EQ(qf::SaveResultList(qf::ResultList{}), ListOutcome::NothingToDo);
    EXPECT_EQ(qf::SaveResultList(noCurrent), ListOutcome::NothingToDo);
    // The first two calls return before any prompt, so these answers go to the last two: OK to the
    // message about the selection, then a cancelled file dialog. The selection is checked before a
    // file is asked for.
    prompts.answer(vbOK).answerSaveFile(std::nullopt);
    EXPECT_EQ(qf::SaveResultList(none), ListOutcome::NoneSelected);
    EXPECT_EQ(qf::SaveResultList(Grid()), ListOutcome::Cancelled);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Please select at least one item to save."});
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(SaveList, AFailedWriteIsReported)
{
    // The folder is never created, so the file cannot be opened; Abort answers the error message
    // and no completion message follows.
    prompts.answerSaveFile(home.file(QStringLiteral("missing/LIST.TXT"))).answer(qf::ui::vbAbort);
    EXPECT_EQ(qf::SaveResultList(Grid()), ListOutcome::Failed);
    ASSERT_EQ(prompts.messageTexts().size(), 1);
    EXPECT_TRUE(prompts.messageTexts()[0].startsWith(QStringLiteral("Error 76: "))) << qPrintable(prompts.messageTexts()[0]);
}

TEST(PrintList, EachSelectedRowIsABlockNamedByTheShownColumnsFields)
{
    // 19 lines come out: one empty line at the top, then for each of three selected rows five
    // lines and a closing empty line. A label is looked up through the grid order, so column 1 is
    // named by field 2, AMOUNT.
    const QStringList lines = qf::PrintListLines(Grid(), Project());
    EXPECT_EQ(
        lines,
        (QStringList{"", "Document ID: 11", "AMOUNT: 12", "DATE: 1/2/2003", "NAME: SMITH", "Data Group: IMAGE-DG1", "",
                     "Document ID: 12", "AMOUNT:  ", "DATE: 1/3/2003", "NAME: A|B", "Data Group: EXT-DG2", "", "Document ID: 14",
                     "AMOUNT: 7", "DATE: ", QString::fromUtf8("NAME: caf\xc3\xa9 \xe2\x82\xac"), "Data Group: COLD-DG", ""}));

    // Pages are filled one after another; a block runs on over a page's end.
    const std::vector<QStringList> pages = qf::PrintListPages(lines, 4);
    // 19 lines at 4 a page make four full pages and one of 3.
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(pages[1], (QStringList{"NAME: SMITH", "Data Group: IMAGE-DG1", "", "Document ID: 12"}));
    EXPECT_EQ(pages[4], (QStringList{QString::fromUtf8("NAME: caf\xc3\xa9 \xe2\x82\xac"), "Data Group: COLD-DG", ""}));
    QStringList joined;
    for (const auto& page : pages) joined += page;
    EXPECT_EQ(joined, lines);
}

TEST(PrintList, ThePrintDialogComesOnlyForASelectionAndItsCancelPrintsNothing)
{
    qftest::PromptScript prompts;
    qf::ResultList none = Grid();
    for (auto& row : none.rows) row.selected = false;
    qf::ui::PrintAnswer printer;
    printer.printerName = QStringLiteral("OFFICE");
    // OK answers the message for the empty selection, nullopt cancels the first print dialog and
    // printer answers the second; the empty list uses up none of them.
    prompts.answer(vbOK).answerPrint(std::nullopt).answerPrint(printer);

    EXPECT_FALSE(qf::PreparePrintList(qf::ResultList{}, Project()));
    EXPECT_FALSE(qf::PreparePrintList(none, Project()));
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Please select at least one document to print."});
    EXPECT_FALSE(qf::PreparePrintList(Grid(), Project()));
    const auto job = qf::PreparePrintList(Grid(), Project());
    ASSERT_TRUE(job);
    EXPECT_EQ(job->printer.printerName, QStringLiteral("OFFICE"));
    EXPECT_EQ(job->lines, qf::PrintListLines(Grid(), Project()));
    const auto& request = std::get<qf::ui::PrintRequest>(prompts.recorded().back().request);
    EXPECT_FALSE(request.allowPageRange || request.allowSelection || request.allowPrintToFile);
}

TEST(IndexInfoText, FieldsInFieldNumberOrderEachWithItsOwnValue)
{
    const qf::ResultList list = Grid();
    // Row 1 holds its cells in shown order, so NAME is found in column 3, where gridIndx has 1.
    // The text runs by field number whatever the dragging, and since only the cells are passed,
    // the selection plays no part.
    EXPECT_EQ(qf::IndexInfoText(list.rows[1].cells, list.gridIndx, Project()),
              QStringLiteral("Document ID: 12\r\n\r\nNAME:\r\nA|B\r\n\r\nAMOUNT:\r\n \r\n\r\nDATE:\r\n1/3/2003\r\n\r\n"
                             "Data Group:\r\nEXT-DG2\r\n\r\n"));
}

} // namespace
