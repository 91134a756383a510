// Annotation editing ended by the roads that close or replace the document: Log Off and Display
// store the marks drawn before the document goes, and editing is off afterwards.
#include "app/gui/frmLogin.h"
#include "app/gui/requested_exit.h"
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
