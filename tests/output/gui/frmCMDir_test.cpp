// The export dialog offscreen: where it opens, the types of each view, the page boxes, Create Dir,
// OK writing the pages and closing, a refused entry keeping it open, and Cancel while idle.
#include "core/folderpicker.h"
#include "core/gui/formsupport.h"
#include "core/session.h"
#include "output/gui/frmCMDir.h"
#include "platform/files/fileio.h"
#include "platform/files/programfolder.h"
#include "platform/ui/prompt_script.h"
#include "support/test_env.h"
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using namespace qf;

class NamingView : public ExportView {
public:
    void ShowPage(qint16 page) override { CurrentDocument.gPageNum = page; }
    int BitDepth() const override { return 1; }
    void SavePage(const QString& path, qint32 code, bool) override
    {
        WriteFileBytes(path, "page " + QByteArray::number(CurrentDocument.gPageNum) + " code " + QByteArray::number(code));
    }
    QString Text() const override { return QStringLiteral("text of page ") + QString::number(CurrentDocument.gPageNum); }
};

class ExportWindow : public ::testing::Test {
protected:
    // Page 2 is neither the first nor the last of three, so an export that fails to return to it
    // is noticed.
    ExportWindow() { CurrentDocument.gPageNum = 2; }
    // The pointer belongs to the whole application, so a busy one must not carry over into the
    // next test.
    ~ExportWindow() override { ShowDefaultPointer(); }
    qftest::TempHome home;
    SessionOverride session;
    qftest::PromptScript prompts;
    NamingView view;
    bool jpeg = false;
};

TEST_F(ExportWindow, OpensInTheProgramFolderWithTheFirstTypeAndAllPages)
{
    // The function supplies the page count, here three pages.
    frmCMDir image(
        true, view, [] { return 3; }, jpeg);
    EXPECT_EQ(image.lblDir->text(), ProgramFolder());
    // The closing slash matters because file names are appended directly to the folder.
    EXPECT_TRUE(ProgramFolder().endsWith(u'/'));
    EXPECT_EQ(image.cmbType->currentText(), "BMP");
    EXPECT_EQ(image.cmbType->count(), 7);
    EXPECT_TRUE(image.optPages[0]->isChecked());
    EXPECT_FALSE(image.txtFrom->isEnabled());
    // Option 1 is the page range, the choice that opens the boxes; option 2 closes them again.
    image.optPages[1]->click();
    EXPECT_TRUE(image.txtFrom->isEnabled());
    EXPECT_TRUE(image.Label3[1]->isEnabled());
    image.optPages[2]->click();
    EXPECT_FALSE(image.txtTo->isEnabled());
    EXPECT_TRUE(image.btnOK->isDefault());

    frmCMDir text(
        false, view, [] { return 3; }, jpeg);
    EXPECT_EQ(text.cmbType->currentText(), "TXT (Multi-Page)");
    EXPECT_EQ(text.cmbType->count(), 2);
}

TEST_F(ExportWindow, CreateDirSelectsTheNewFolderAndOkExportsIntoIt)
{
    frmCMDir dialog(
        true, view, [] { return 3; }, jpeg);
    dialog.show();
    // The name comes back in upper case as NEW1, with a slash added, and becomes the current
    // folder.
    prompts.answerInput(QStringLiteral("new1"));
    dialog.btnCreateDir->click();
    const QString made = ProgramFolder() + QStringLiteral("NEW1/");
    EXPECT_EQ(dialog.lblDir->text(), made);
    dialog.txtFileName->setText(QStringLiteral("  SCAN "));
    // Chosen by its text, so the test does not depend on the order of the list. This type writes a
    // file per page and adds the page number to the name.
    dialog.cmbType->setCurrentIndex(dialog.cmbType->findText(QStringLiteral("TIF (Single-Page)")));
    prompts.answer(ui::vbOK);
    dialog.btnOK->click();
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Export Complete."});
    EXPECT_EQ(QDir(made).entryList(QDir::Files, QDir::Name), (QStringList{"SCAN-1.TIF", "SCAN-2.TIF", "SCAN-3.TIF"}));
    EXPECT_EQ(ReadFileBytes(made + "SCAN-3.TIF"), "page 3 code 262184");
    // The trimmed name is also written back into the box.
    EXPECT_EQ(dialog.txtFileName->text(), "SCAN");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(CurrentDocument.gPageNum, 2);
}

TEST_F(ExportWindow, ARefusedRangeKeepsTheDialogOpenWithTheFocusOnTheBox)
{
    frmCMDir dialog(
        true, view, [] { return 3; }, jpeg);
    dialog.show();
    dialog.txtFileName->setText(QStringLiteral("SCAN"));
    dialog.optPages[1]->click();
    dialog.txtFrom->setText(QStringLiteral("1"));
    // One beyond the three pages, while From is valid, so the message and the focus must concern
    // To.
    dialog.txtTo->setText(QStringLiteral("4"));
    prompts.answer(ui::vbOK);
    dialog.btnOK->click();
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Invalid ending page number."});
    EXPECT_TRUE(dialog.isVisible());
    // The dialog's own focusWidget remembers the box even when the window is not the active one.
    EXPECT_EQ(dialog.focusWidget(), dialog.txtTo);
    EXPECT_TRUE(QDir(ProgramFolder()).entryList({"SCAN*"}, QDir::Files).isEmpty());
}

TEST_F(ExportWindow, CancelWhileIdleClosesWithoutAQuestion)
{
    frmCMDir dialog(
        true, view, [] { return 3; }, jpeg);
    dialog.show();
    dialog.reject(); // the close box and Esc
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(prompts.recorded().empty());
}

TEST_F(ExportWindow, CancelDuringAnExportAsksAndStops)
{
    // The user presses Cancel while page 1 is being written and confirms.
    class StoppingView : public NamingView {
    public:
        frmCMDir* dialog = nullptr;
        void SavePage(const QString& path, qint32 code, bool jpegOption) override
        {
            // The page is written before Cancel is pressed, so SCAN-1.BMP exists and remains after
            // the stop.
            NamingView::SavePage(path, code, jpegOption);
            // This click runs inside the one on OK: the question is asked and answered before
            // SavePage returns to the export loop.
            if (CurrentDocument.gPageNum == 1) dialog->btnCancel->click();
        }
    } stopping;
    frmCMDir dialog(
        true, stopping, [] { return 3; }, jpeg);
    // Set after construction, because the dialog needs the view first and the view needs the
    // dialog.
    stopping.dialog = &dialog;
    dialog.show();
    dialog.txtFileName->setText(QStringLiteral("SCAN"));
    // Yes confirms the stop and OK closes the completion message, which appears after a stopped
    // export as well.
    prompts.answer(ui::vbYes).answer(ui::vbOK);
    dialog.btnOK->click();
    EXPECT_EQ(prompts.messageTexts(), (QStringList{"Are you sure you wish to stop the Export process?", "Export Complete."}));
    // The second button is the default, so a hasty Enter answers No and the export goes on.
    EXPECT_EQ(prompts.recorded().front().style, ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2);
    EXPECT_EQ(QDir(ProgramFolder()).entryList({"SCAN*"}, QDir::Files), QStringList{"SCAN-1.BMP"});
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
