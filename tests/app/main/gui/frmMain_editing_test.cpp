// The editing commands as the main window runs them over its result grid: Doc. Security colouring
// the selected rows, Attach Doc. appending the new row and counting it in the hit caption, and
// Delete Docs. removing the rows of the documents it deleted.
#include "app/main/gui/main_window_fixture.h"
#include "fixtures/editproject.h"
#include "output/gui/frmAttach.h"
#include "output/gui/frmDocSecSelect.h"
#include "output/gui/indexentrypanel.h"
#include "platform/grid/gui/grid.h"
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using namespace qf;
using C = MainCommand;

// Runs the security, attach and delete commands through the main window and checks the result
// twice, in the grid the user sees and in the project's index tables on disk. SetUp writes a fresh
// project and fills the grid by hand with documents 1, 3 and 40, in place of a search. Tests that
// need selected rows call Select before the command, and answers to message boxes are queued
// before it too. Dialogs are worked through WithModal, which takes the command that opens the
// dialog and the steps to do inside it.
class EditingCommands : public qftest::MainWindowTest {
protected:
    qffixture::EditFixture fixture;
    grid::Grid* grid = nullptr;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        fixture = qffixture::WriteEditProject();
        LogIn(QStringLiteral("ADMIN"), 1, true);
        Build();
        CurrentProject = qffixture::ProjectRecordOf(fixture.project); // the window starts without one
        grid = Ctl<grid::Grid>(QStringLiteral("grdSearch"));
        // Leaves the heading row alone, as row 0. The three items added below become rows 1 to 3,
        // so Rows() is 4 when a test starts.
        grid->SetRows(1);
        grid->SetCols(15); // INDEXID, the 13 fields, Data Group
        for (const char* row : {"1\tDOC 1\tIMAGE-AB120001", "3\tDOC 3\tIMAGE-AB120001", "40\tDOC 40\tIMAGE-AB120001"})
            grid->AddItem(QLatin1String(row));
        grid->SetRow(1);
    }

    // Takes grid row numbers, which count the heading, while the model does not: row 2 is model
    // row 1, document 3. The old selection is cleared first, so exactly the given rows are
    // selected.
    void Select(std::initializer_list<int> rows)
    {
        grid->clearSelection();
        for (int r : rows)
            grid->selectionModel()->select(grid->model()->index(r - 1, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Reads the stored list from the project file, not from the grid, so it proves what the
    // command wrote. A document that no longer exists gives "(none)", which sets it apart from one
    // with an empty list.
    QString SecureList(qint32 id, int table) const
    {
        jet::Database db =
            jet::Database::open(db::ProjectFilePath(gCentralDbPath, QStringLiteral("INDX"), 7), jet::OpenMode::ReadOnly);
        jet::Recordset rs =
            db.openSnapshot(QStringLiteral("SELECT SECURELIST FROM INDEX%1 WHERE INDEXID = %2").arg(table).arg(id));
        return rs.noRows() ? QStringLiteral("(none)") : rs.field(0).toString();
    }
};

TEST_F(EditingCommands, DocSecurityColoursTheSelectedRowsAndPutsTheInformationLineBack)
{
    Ctl<QLabel>(QStringLiteral("lblInfo"))->setText(QStringLiteral("DOC 3  On"));
    // Documents 3 and 40, whose records lie in different tables, INDEX7 and INDEX3. Row 1 stays
    // out as the control: its list and its colour must not change.
    Select({2, 3});
    WithModal<frmDocSecSelect>([&] { form->RunCommand(C::btnDocSec); },
                               [](frmDocSecSelect& d) {
                                   EXPECT_EQ(d.fraDocSec->title(),
                                             QStringLiteral("Combined Security Levels for Selected Documents"));
                                   d.lstDocSec->item(0)->setCheckState(Qt::Checked); // ALPHA
                                   d.btnSave->click();
                               });
    // The level ticked in the dialog becomes the stored list of both documents.
    EXPECT_EQ(SecureList(3, 7), QStringLiteral("-5-"));
    EXPECT_EQ(SecureList(40, 3), QStringLiteral("-5-"));
    EXPECT_EQ(SecureList(1, 1), QStringLiteral("-3--7-"));
    // The colour has to cover the whole row, through to the Data Group column.
    for (int col = 0; col < 15; ++col) {
        EXPECT_EQ(grid->CellForeColor(2, col), QColor(255, 0, 0)) << col;
        EXPECT_EQ(grid->CellForeColor(3, col), QColor(255, 0, 0)) << col;
        EXPECT_NE(grid->CellForeColor(1, col), QColor(255, 0, 0)) << col;
    }
    EXPECT_EQ(Ctl<QLabel>(QStringLiteral("lblInfo"))->text(), QStringLiteral("DOC 3  On"));
}

TEST_F(EditingCommands, AttachDocAppendsTheNewRowAndCountsIt)
{
    // Stands in for what a search leaves behind: the first result page, each field shown in the
    // column of its own number, and room for more rows than the three present.
    SearchState.gResultPage = 1;
    SearchState.gGridIndx = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    Settings.gMaxRec = 50;
    Ctl<QLabel>(QStringLiteral("lblHitCount"))->setText(QStringLiteral("Documents 1 to 3"));
    const QString file = home.file(QStringLiteral("Note.txt"));
    // Opening for writing and closing again creates an empty file, which is enough to attach.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    WithModal<frmAttach>([&] { form->RunCommand(C::btnAttachDoc); },
                         [&](frmAttach& d) {
                             d.panel->txtIDVal[0]->setText(QStringLiteral("a note"));
                             d.txtFile->setText(file);
                             d.btnSave->click();
                         });
    ASSERT_EQ(grid->Rows(), 5);
    // The new row comes last, at index 4, and its id is one above the 40 in the row before it.
    EXPECT_EQ(grid->TextMatrix(4, 0), QStringLiteral("41"));
    // Typed as "a note": the value is stored and shown in capitals.
    EXPECT_EQ(grid->TextMatrix(4, 1), QStringLiteral("A NOTE"));
    EXPECT_EQ(grid->TextMatrix(4, 2), QStringLiteral("Off")); // ONOFF, in its format
    EXPECT_EQ(grid->TextMatrix(4, 14), QStringLiteral("EXT-ATTACHED"));
    EXPECT_EQ(Ctl<QLabel>(QStringLiteral("lblHitCount"))->text(), QStringLiteral("Documents 1 to 4"));

    // Closed: nothing is added.
    WithModal<frmAttach>([&] { form->RunCommand(C::btnAttachDoc); }, [](frmAttach& d) { d.btnClose->click(); });
    // Still the five rows left by the first attachment.
    EXPECT_EQ(grid->Rows(), 5);
    EXPECT_EQ(Ctl<QLabel>(QStringLiteral("lblHitCount"))->text(), QStringLiteral("Documents 1 to 4"));
}

TEST_F(EditingCommands, DeleteDocsRemovesTheRowsOfTheDeletedDocuments)
{
    // Two rows that are not neighbours. Once row 1 is gone, document 40 moves from row 3 to row 2,
    // so a removal that kept using the old numbers would miss it.
    Select({1, 3});
    // Queued first, because the command asks for confirmation while it runs.
    prompts.answer(ui::vbYes);
    form->RunCommand(C::btnDeleteDocs);
    // The heading and document 3, which has moved up to row 1.
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("3"));
    EXPECT_EQ(SecureList(1, 1), QStringLiteral("(none)"));
    EXPECT_EQ(SecureList(40, 3), QStringLiteral("(none)"));
}

} // namespace
