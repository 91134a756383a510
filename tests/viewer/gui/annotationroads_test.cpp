// Annotation editing ended by the roads that close or replace the document: Log Off and Display
// store the marks drawn before the document goes, and editing is off afterwards.
#include "app/gui/frmLogin.h"
#include "app/gui/requested_exit.h"
#include "platform/files/fileio.h"
#include "support/window_checks.h"
#include "viewer/gui/annotated_window.h"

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
    prompts.answer(qf::ui::vbOK).answer(qf::ui::vbOK).answer(qf::ui::vbOK).answer(qf::ui::vbOK);
    form->close();
    std::cerr << "CLOSE: " << qPrintable(prompts.messageTexts().join(" | ")) << "\n";
    prompts.reset();
}
