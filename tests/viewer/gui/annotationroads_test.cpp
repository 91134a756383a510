// Annotation editing ended by the roads that close or replace the document: Log Off and Display
// store the marks drawn before the document goes, and editing is off afterwards.
#include "app/gui/frmLogin.h"
#include "app/gui/requested_exit.h"
#include "platform/files/fileio.h"
#include "support/window_checks.h"
#include "viewer/gui/annotated_window.h"
#include <QPlainTextEdit>

namespace {

using namespace annotest;

class AnnotationRoads : public AnnotatedWindowTest {
protected:
    ~AnnotationRoads() override { qftest::ForgetRequestedExit(); }

    // A rectangle drawn on the first document's page 1 while editing.
    void DrawOnFirstPage()
    {
        ShowFirstPage(true);
        Choose(QStringLiteral("Hollow Rectangle"));
        DrawRectangle(PageRect(0.3, 0.3, 0.7, 0.6));
        ASSERT_EQ(Art()->MarkCount(), 1);
    }
};

} // namespace

TEST_F(AnnotationRoads, LogOffStoresTheMarksBeforeTheDocumentCloses)
{
    DrawOnFirstPage();
    // The login that follows is cancelled: the program ends, the marks must be stored by then.
    qftest::WhenModal<qf::frmLogin>([](qf::frmLogin* d) { d->btnCancel->click(); });
    Item("mnuViewLogOff")->trigger();
    EXPECT_EQ(qf::annotation::ReadMarksFile(ArtFile(1)).size(), 1);
    EXPECT_EQ(AnnoteRows(project), QStringList{"ABCDE001|AB120001|1"});
    EXPECT_FALSE(Item("mnuViewAddAnnote")->isChecked());
}

TEST_F(AnnotationRoads, DisplayingAnotherDocumentEndsEditingFirst)
{
    DrawOnFirstPage();
    // The second row displayed while the page is in front, as the automation's DisplayDocument does.
    Grid()->SetRow(2);
    ASSERT_EQ(Grid()->TextMatrix(2, 0), QString::number(group.ids[1]));
    form->RunCommand(qf::MainCommand::btnDisplay);
    ASSERT_EQ(qf::CurrentDocument.gDocID, group.ids[1]);
    EXPECT_FALSE(Item("mnuViewAddAnnote")->isChecked());
    EXPECT_FALSE(Art()->ToolbarVisible());
    EXPECT_EQ(qf::annotation::ReadMarksFile(ArtFile(1)).size(), 1);
    EXPECT_EQ(Art()->MarkCount(), 0) << "the other document's page shows none of them";
}

TEST_F(AnnotationRoads, MarksOnAPageWhoseMarksFileIsDamagedAreNotDroppedSilently)
{
    // The page's marks file is one this program cannot read.
    AddAnnoteRows(project, {{QStringLiteral("ABCDE001"), QStringLiteral("AB120001"), 5}});
    const QByteArray damaged("QFMARKS 99\nsomething this program cannot know\n");
    qf::WriteFileBytes(ArtFile(5), damaged);
    // The load's error box.
    prompts.answer(qf::ui::vbIgnore);
    DrawOnFirstPage();
    ASSERT_EQ(prompts.messageTexts().size(), 1);
    EXPECT_TRUE(prompts.messageTexts()[0].startsWith(QLatin1String("Error 321: "))) << prompts.messageTexts()[0].toStdString();
    prompts.reset();

    prompts.answer(qf::ui::vbOK);
    Item("mnuViewAddAnnote")->trigger(); // ending editing cannot store them
    EXPECT_EQ(prompts.messageTexts(), QStringList{QStringLiteral("The marks of this page could not be saved.")});
    EXPECT_TRUE(Item("mnuViewAddAnnote")->isChecked()) << "editing goes on";
    EXPECT_TRUE(Art()->ToolbarVisible());
    EXPECT_EQ(Art()->MarkCount(), 1) << "the marks drawn are still there";
    EXPECT_EQ(qf::ReadFileBytes(ArtFile(5)), damaged) << "the damaged file is left as it is";

    // Asked again, the page keeps them on as before without telling the user twice.
    prompts.reset();
    Item("mnuViewAddAnnote")->trigger();
    EXPECT_TRUE(prompts.messageTexts().isEmpty());
    EXPECT_TRUE(Item("mnuViewAddAnnote")->isChecked());
}

TEST_F(AnnotationRoads, ATextMarkIsTypedInFullAndTheLetterKeysWaitForTheEditor)
{
    ShowFirstPage(true);
    Choose(QStringLiteral("Text"));
    DrawRectangle(PageRect(0.2, 0.2, 0.6, 0.3));
    auto* editor = Art()->findChild<QPlainTextEdit*>(QStringLiteral("MarkText"));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible()) << "the new mark's text is typed in place";
    ASSERT_TRUE(editor->hasFocus()) << (QApplication::focusWidget()
                                            ? qPrintable(QApplication::focusWidget()->objectName() + " in " +
                                                         QApplication::focusWidget()->window()->objectName() + " / " +
                                                         QApplication::focusWidget()->parentWidget()->objectName())
                                            : "none");
    // "a" is Add/Edit's key and "P" no key of the page, but both belong to the text here.
    QTest::keyClicks(editor, QStringLiteral("Paid 03/15 la"));
    EXPECT_TRUE(Item("mnuViewAddAnnote")->isChecked()) << "typing ends no editing";
    Item("mnuViewAddAnnote")->trigger();
    const QList<Mark> stored = qf::annotation::ReadMarksFile(ArtFile(1));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].text, QStringLiteral("Paid 03/15 la"));

    // Without an editor in the way the page's letter keys act again: A starts editing.
    QTest::keyClick(Image(), Qt::Key_A);
    EXPECT_TRUE(Item("mnuViewAddAnnote")->isChecked());
}

TEST_F(AnnotationRoads, APaletteChoiceGivesTheKeyboardBackToThePage)
{
    ShowFirstPage(true);
    Choose(QStringLiteral("Hollow Rectangle"));
    ASSERT_EQ(Art()->CurrentTool(), tool::HollowRect);
    QCoreApplication::processEvents(); // the click's activation of the palette comes in
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->window(), form.get()) << "the focus is in " << focused->metaObject()->className();
    QTest::keyClick(focused, Qt::Key_PageDown);
    EXPECT_EQ(Ctl<QLabel>("lblPage")->text(), QStringLiteral("Page 2 of 2"));
}
