// Annotation editing in the real main window over the document view's layer: Add/Edit starts and
// ends editing with the palette, tool 16 held down while editing and by Force Annotation On, the
// palette's tool colours and its close, and a panel switch that ends editing.
#include "app/main/gui/main_window_fixture.h"
#include "app/main/maintoolbar.h"
#include "fixtures/annotations.h"
#include "fixtures/datagroups.h"
#include "platform/annotation/gui/annotationlayer.h"
#include "platform/files/fileio.h"
#include "viewer/documentrecord.h"
#include "viewer/gui/frmAnnoteTxt.h"
#include "viewer/viewmodes.h"
#include <QPlainTextEdit>
#include <QTest>

namespace {

using namespace qf;
using C = MainCommand;

// Builds the main window on a one-page document, works its menu items, tools and palette signals
// as a user would, and reads the state back from the annotation layer "Art". Each test calls Open
// first, with the rights it is about. Editing shows in several places that must agree: the
// Add/Edit item's check, the palette's visibility and the layer's edit mode, which is why the
// tests look at more than one after a step.
class MainAnnotations : public qftest::MainWindowTest {
protected:
    qffixture::ProjectDefinition project{2, QStringLiteral("ARCHIVE"), false, {{1, {ftText, QStringLiteral("TITLE")}}}};

    // The order matters: the user and rights are in place before Build makes the window, and the
    // project and document ids are set before LoadDocumentRecord looks the document up. The rights
    // are a string of flags read by position, so "1111" grants right 4 and "110000001" does not.
    void Open(const QString& rights, bool admin)
    {
        ASSERT_TRUE(qffixture::CreateProject(project));
        const qffixture::BuiltDataGroup g = qffixture::AddCaptureGroup(project, {home.file(QStringLiteral("groups"))});
        LogIn(QStringLiteral("CLERK"), 2, admin);
        CurrentRights.gRights = rights;
        Build();
        CurrentProject = qffixture::ProjectRecordOf(project);
        CurrentDocument.gDocID = g.ids[0];
        ASSERT_TRUE(LoadDocumentRecord());
        CurrentDocument.gPageNum = 1;
        form->ShowPnlImage();
    }
    annotation::AnnotationLayer* Art() const { return Ctl<annotation::AnnotationLayer>("Art"); }
    QAction* Item(const char* name) const { return Ctl<QAction>(QLatin1String(name)); }
};

TEST_F(MainAnnotations, AddEditStartsAndEndsEditingWithThePalette)
{
    Open(QStringLiteral("1111"), false);
    // With button processing off, raising the tool runs no command. The test thus starts with the
    // marks hidden and can show that Add/Edit brings them up itself.
    form->SetProcAnotBtn(false);
    form->Tool(toolShowAnnote)->setChecked(false);
    form->SetProcAnotBtn(true);
    Item("mnuViewAddAnnote")->trigger();
    EXPECT_TRUE(Item("mnuViewAddAnnote")->isChecked());
    EXPECT_TRUE(form->Tool(toolShowAnnote)->isChecked()) << "marks shown first";
    EXPECT_TRUE(Item("mnuViewShowAnnote")->isChecked());
    EXPECT_EQ(Ctl<QLabel>("lblPage")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_TRUE(Art()->ToolbarVisible());
    EXPECT_EQ(Art()->EditMode(), annotation::EditMarks);
    EXPECT_EQ(Art()->CurrentTool(), 0);

    // Triggering a checkable action flips it first, so the tool is up for a moment and the window
    // has to press it down again.
    form->Tool(toolShowAnnote)->trigger(); // the user presses it up
    EXPECT_TRUE(form->Tool(toolShowAnnote)->isChecked()) << "held down while editing";

    // Emitted by hand in place of a click on the palette: the first number is the tool picked, and
    // the window answers by selecting it and setting both colours to red.
    emit Art()->ToolbarClick(4, 0);
    EXPECT_EQ(Art()->CurrentTool(), 4);
    EXPECT_EQ(Art()->ForeColor(), QColor(255, 0, 0));
    EXPECT_EQ(Art()->BackColor(), QColor(255, 0, 0));

    emit Art()->ToolbarClick(0, 2); // the palette's close
    EXPECT_FALSE(Item("mnuViewAddAnnote")->isChecked());
    EXPECT_FALSE(Art()->ToolbarVisible());
    EXPECT_EQ(Art()->EditMode(), annotation::ViewMarks);
}

TEST_F(MainAnnotations, APanelSwitchAndTheHostEndEditing)
{
    // An administrator with an empty rights string can still edit. A disabled item ignores
    // trigger(), so the ASSERT below also proves that it was enabled.
    Open(QString(), true);
    Item("mnuViewAddAnnote")->trigger();
    ASSERT_TRUE(Item("mnuViewAddAnnote")->isChecked());
    form->ShowPnlResults();
    EXPECT_FALSE(Item("mnuViewAddAnnote")->isChecked());
    EXPECT_FALSE(Art()->ToolbarVisible());

    // What other commands call before they work on the stored document.
    form->ShowPnlImage();
    Item("mnuViewAddAnnote")->trigger();
    ASSERT_TRUE(Item("mnuViewAddAnnote")->isChecked());
    // Called through the CommandHost interface, the way a command that knows only the host reaches
    // it.
    static_cast<CommandHost&>(*form).EndAnnotationEditing();
    EXPECT_FALSE(Item("mnuViewAddAnnote")->isChecked());
    EXPECT_EQ(Art()->EditMode(), annotation::ViewMarks);
    // A second call finds editing already off. The menu item works as a switch, so simply
    // triggering it again here would turn editing back on.
    form->EndAnnotationEditing();
    EXPECT_FALSE(Item("mnuViewAddAnnote")->isChecked()) << "off stays off";
}

TEST_F(MainAnnotations, ForceAnnotationOnHoldsTheToolDown)
{
    // The fourth flag is 0 and the ninth is 1: this user may not edit marks and may not hide them
    // either.
    Open(QStringLiteral("110000001"), false);
    ASSERT_TRUE(form->Tool(toolShowAnnote)->isChecked());
    // Both ways of hiding the marks are tried, the menu item here and the tool below, and after
    // each the tool must be down.
    Item("mnuViewShowAnnote")->trigger();
    EXPECT_TRUE(form->Tool(toolShowAnnote)->isChecked());
    EXPECT_TRUE(Item("mnuViewShowAnnote")->isChecked());
    form->Tool(toolShowAnnote)->trigger();
    EXPECT_TRUE(form->Tool(toolShowAnnote)->isChecked()) << "the button springs back down";
    EXPECT_FALSE(Item("mnuViewAddAnnote")->isEnabled()) << "no right 4";
}

// The note's tool 20 set by the program runs nothing: the window opens once per command.
TEST_F(MainAnnotations, ANoteSavedFromTheWindowPressesToolTwenty)
{
    Open(QStringLiteral("1111"), false);
    form->ViewStuffEnable(viewText);
    ASSERT_TRUE(Item("mnuViewShowTextAnnote")->isEnabled());
    int shown = 0;
    // Queued before the tool is triggered, because the note window is modal and trigger() returns
    // only once it has closed. The zero timer fires inside the window's own event loop, where the
    // window is the active modal one.
    QTimer::singleShot(0, [&] {
        auto* note = qobject_cast<frmAnnoteTxt*>(QApplication::activeModalWidget());
        ASSERT_NE(note, nullptr);
        ++shown;
        QTest::keyClicks(note->txtAnnote, " Filed.");
        note->btnSave->click();
    });
    form->Tool(toolShowText)->trigger(); // a click on tool 20
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(form->Tool(toolShowText)->isChecked());
    // Processing is on again after the program pressed the tool itself, so the user's next click
    // will act.
    EXPECT_TRUE(form->ProcAnotBtnOn());
    EXPECT_TRUE(qf::ReadFileBytes(qffixture::AnnoteFileOf(project, 1, "DAT")).endsWith(" (CLERK): Filed.\r\n"));
    // Comparing the whole list shows that the save left exactly one row.
    EXPECT_EQ(qffixture::AnnoteRows(project), QStringList{"ABCDE001|AB120001|1"});
}

} // namespace
