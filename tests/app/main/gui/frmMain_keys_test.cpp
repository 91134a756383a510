// The main window's keys and toolbar as a user presses them: the commands they reach, what the
// focused control still receives, Esc stepping back, Enter, and the states in which nothing acts.
#include "app/main/gui/main_window_fixture.h"
#include "app/main/maintoolbar.h"
#include "platform/grid/gui/grid.h"
#include "platform/imaging/gui/imageview.h"
#include "search/gui/criteriapanel.h"
#include "viewer/gui/textview.h"
#include "viewer/viewmodes.h"
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>

namespace {

using namespace qf;
using C = MainCommand;

// Sends synthetic key presses and toolbar triggers to a main window that already has an
// administrator, a named project and a document, and checks what they set off. Document commands
// are recorded, so a press shows up in `ran` as a command with its index, while panel changes, the
// idle count and the focused control's own content are read back from the window. The tests first
// choose a page or panel, because the same key means different things on an image page, on a text
// page and outside the document view. Several counts build up within a test, so the order of the
// presses matters to the expected numbers.
class Keys : public qftest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        LogIn(QStringLiteral("ADMIN"), 1, true);
        Build();
        RecordDocumentCommands();
        // The name alone makes a project count as open here. ToolbarTools clears it again to show
        // that SEARCHDOC then leaves the panel as it is.
        CurrentProject.gProjName = QStringLiteral("CLAIMS");
        LoadDocument();
    }
    // The panel is shown before the view mode is set. ToolbarTools keeps the same order: after
    // moving through other panels and back it sets the mode again before it uses the document
    // tools.
    void ShowImagePage()
    {
        form->ShowPnlImage();
        form->ViewStuffEnable(viewImageWithText);
    }
    void ShowTextPage()
    {
        form->ShowPnlImage();
        form->ViewStuffEnable(viewText);
    }
};

TEST_F(Keys, DocumentViewKeysRunTheirCommands)
{
    ShowImagePage();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        C command;
        int index;
    };
    // The index is the entry's position in its submenu. Page Down passes 3 because Find Page sits
    // at 2 between Previous and Next, while Ctrl+End passes 3 because the four document entries
    // have no such gap.
    const Case cases[] = {
        {Qt::Key_Home, Qt::NoModifier, C::mnuViewPageVal, 0},     {Qt::Key_Home, Qt::ControlModifier, C::mnuViewDocVal, 0},
        {Qt::Key_PageDown, Qt::NoModifier, C::mnuViewPageVal, 3}, {Qt::Key_End, Qt::ControlModifier, C::mnuViewDocVal, 3},
        {Qt::Key_R, Qt::ControlModifier, C::RotateImage, 0},      {Qt::Key_Space, Qt::NoModifier, C::mnuViewReset, 0},
        {Qt::Key_A, Qt::NoModifier, C::mnuViewAddAnnote, 0},      {Qt::Key_P, Qt::ControlModifier, C::mnuViewPrintDoc, 0},
        {Qt::Key_X, Qt::NoModifier, C::mnuViewExportDoc, 0},      {Qt::Key_T, Qt::NoModifier, C::mnuViewOverlay, 0},
    };
    for (const Case& c : cases) {
        ran.clear();
        // Starts at a non-zero count so that the 0 checked below proves this key reset it.
        // Clearing `ran` likewise ties the single recorded entry to this key.
        form->SetIdleCount(3);
        QTest::keyClick(Ctl<imaging::ImageView>("imgMain"), c.key, c.modifiers);
        // Stops the test on a wrong count, since the next lines index `ran[0]`, which must exist.
        ASSERT_EQ(ran.size(), 1u) << c.key;
        EXPECT_EQ(ran[0].first, c.command) << c.key;
        EXPECT_EQ(ran[0].second, c.index) << c.key;
        EXPECT_EQ(form->IdleCount(), 0) << c.key;
    }
}

TEST_F(Keys, AConsumedKeyNeverReachesTheTextView)
{
    ShowTextPage();
    TextView* text = Ctl<TextView>("txtMain");
    text->setPlainText(QStringLiteral("line one\nline two"));
    text->moveCursor(QTextCursor::End);
    // The text is 8 + 1 + 8 characters, so the end is position 17. If Home reached the control,
    // the cursor would go to the start of the second line, position 9, and the comparison below
    // would fail.
    const int end = text->textCursor().position();
    QTest::keyClick(text, Qt::Key_Home);
    EXPECT_EQ(text->textCursor().position(), end) << "Home showed page 1 instead";
    EXPECT_EQ(Count(C::mnuViewPageVal), 1);
    // S and A on a text page both show the page's textual annotation.
    QTest::keyClick(text, Qt::Key_S);
    QTest::keyClick(text, Qt::Key_A);
    EXPECT_EQ(Count(C::mnuViewShowTextAnnote), 2);
    // R passes on while Rotate is unavailable; N reaches the font command and the control.
    QTest::keyClick(text, Qt::Key_R);
    EXPECT_EQ(Count(C::RotateImage), 0);
}

TEST_F(Keys, SOnAnImageFlipsTheAnnotationsTool)
{
    ShowImagePage();
    // The starting state is read and not assumed, so the test holds whether the tool begins
    // pressed or released.
    const bool before = form->Tool(toolShowAnnote)->isChecked();
    QTest::keyClick(Ctl<imaging::ImageView>("imgMain"), Qt::Key_S);
    EXPECT_NE(form->Tool(toolShowAnnote)->isChecked(), before);
    EXPECT_EQ(Count(C::ToggleShowAnnotes), 1) << "the tool's own event runs its command";
    // With this switch off, toggling still changes the check mark but runs no command, so the
    // count stays at the 1 left by the S key. It has to be set back to true afterwards, or later
    // clicks on the tool would be ignored as well.
    form->SetProcAnotBtn(false);
    form->Tool(toolShowAnnote)->toggle();
    form->SetProcAnotBtn(true);
    EXPECT_EQ(Count(C::ToggleShowAnnotes), 1) << "a change the program makes itself runs nothing";
}

TEST_F(Keys, EscStepsBackToTheProjects)
{
    ShowImagePage();
    // Starting from the document view, panel 3, the presses lead to 2, 1 and 0, and the fourth
    // shows that Esc stays at 0. The clicks keep going to the image control although its panel has
    // been left, so the result rests on the window's handling and not on the control.
    const int expected[] = {2, 1, 0, 0};
    for (int panel : expected) {
        QTest::keyClick(Ctl<imaging::ImageView>("imgMain"), Qt::Key_Escape);
        EXPECT_EQ(form->CurrentPanel(), panel);
    }
    EXPECT_FALSE(QApplication::overrideCursor());
    form->ShowPnlResults();
    QTest::keyClick(Ctl<grid::Grid>("grdSearch"), Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(form->CurrentPanel(), 2) << "Shift+Esc is not the window's";
    QTest::keyClick(Ctl<grid::Grid>("grdSearch"), Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_EQ(form->CurrentPanel(), 1) << "Ctrl+Esc steps back like Esc";
}

TEST_F(Keys, OutsideTheDocumentViewOnlyTheOverlayAndFontKeysAct)
{
    form->ShowPnlSearch();
    // A criteria box as the search builds it: the "O" runs the overlay command and is typed too.
    CriteriaPanel& criteria = form->Criteria();
    // The box belongs to the criteria frame through its Qt parent, which deletes it; the panel's
    // vector is given the bare pointer.
    auto* box = new QLineEdit(criteria.fraIDMove[1]);
    box->setObjectName(QStringLiteral("txtIDFrom_0"));
    criteria.txtIDFrom.push_back(box);
    // Two of the five letters, O and T, run the overlay command, and the box still receives all
    // five. That is the contrast with the document view, where a consumed key stops short of the
    // control.
    QTest::keyClicks(box, QStringLiteral("HOTEL"));
    EXPECT_EQ(box->text(), QStringLiteral("HOTEL"));
    EXPECT_EQ(Count(C::mnuViewOverlay), 2) << "O and T";
    EXPECT_EQ(Count(C::mnuViewScaleHeight), 0) << "H acts only in the document view";
    QTest::keyClick(box, Qt::Key_Home);
    EXPECT_EQ(box->cursorPosition(), 0) << "Home is the box's own here";
    EXPECT_EQ(Count(C::mnuViewPageVal), 0);
}

TEST_F(Keys, NothingActsWhileBusyOrPrinting)
{
    ShowImagePage();
    // The first of two blocking states. The key runs nothing, yet it resets the idle count from 4
    // to 0, because activity is noted even when the command is refused.
    ShowHourglass();
    form->SetIdleCount(4);
    QTest::keyClick(Ctl<imaging::ImageView>("imgMain"), Qt::Key_Home);
    EXPECT_EQ(form->IdleCount(), 0) << "every key still counts as activity";
    // The pointer is restored before the print state is set, so that the rest of the test depends
    // on printing alone. The final check that `ran` is empty covers both halves.
    ShowDefaultPointer();
    Ctl<QPushButton>("btnCancelPrint")->setEnabled(true); // a print job runs
    QTest::keyClick(Ctl<imaging::ImageView>("imgMain"), Qt::Key_Escape);
    form->Tool(toolSelProj)->trigger();
    EXPECT_EQ(form->CurrentPanel(), 3);
    EXPECT_TRUE(ran.empty());
}

TEST_F(Keys, ToolbarTools)
{
    ShowImagePage();
    form->SetIdleCount(6);
    form->Tool(toolSelProj)->trigger();
    EXPECT_EQ(form->CurrentPanel(), 0);
    // The count of 6 must survive the panel tools up to this point; it falls to 0 later, once
    // ROTATE has been triggered.
    EXPECT_EQ(form->IdleCount(), 6) << "the panel tools are not counted as activity";
    form->Tool(toolSearchResults)->trigger();
    EXPECT_EQ(form->CurrentPanel(), 2);
    form->Tool(toolViewDoc)->trigger();
    EXPECT_EQ(form->CurrentPanel(), 3);
    form->ViewStuffEnable(viewImageWithText);
    form->Tool(15)->trigger(); // ROTATE
    form->Tool(10)->trigger(); // PREVPAGE
    form->Tool(toolPrintDoc)->trigger();
    // The whole vector is compared, so an extra command from the panel tools or a changed order
    // fails too. PREVPAGE carries 1, the position of Previous Page in its submenu.
    const std::vector<std::pair<C, int>> expected = {{C::RotateImage, 0}, {C::mnuViewPageVal, 1}, {C::mnuViewPrintDoc, 0}};
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(form->IdleCount(), 0) << "ROTATE counts itself";

    CurrentProject.gProjName.clear();
    form->Tool(toolSelProj)->trigger();
    // A working SEARCHDOC would move to panel 1, so staying at the 0 set by the line before shows
    // that it was refused.
    form->Tool(toolSearchDoc)->trigger();
    EXPECT_EQ(form->CurrentPanel(), 0) << "no project open: SEARCHDOC does nothing";
}

TEST_F(Keys, ToolsShowThemePicturesNamedByTheirTips)
{
    QToolBar* bar = Ctl<QToolBar>("tbrMain");
    int pictures = 0;
    for (const MainToolbarButton& b : MainToolbarButtons()) {
        SCOPED_TRACE(b.key);
        QAction* tool = form->Tool(b.index);
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(tool));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->accessibleName(), QLatin1String(b.tip));
        EXPECT_EQ(tool->toolTip(), QLatin1String(b.tip));
        // The picture where the theme has one, else the tip's words before its key.
        const QString words = QString::fromLatin1(b.tip).section(QStringLiteral(" - "), 0, 0);
        EXPECT_EQ(tool->iconText(), words);
        EXPECT_FALSE(words.contains(QLatin1String(" - ")));
        // A theme may carry the picture under the plain name or under the symbolic one, and either
        // is enough to demand an icon. Without both, the button must fall back to words.
        if (!QIcon::fromTheme(QLatin1String(b.icon)).isNull() ||
            !QIcon::fromTheme(QLatin1String(b.icon) + "-symbolic").isNull()) {
            EXPECT_FALSE(tool->icon().isNull());
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
            ++pictures;
        } else {
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
        }
    }
    // This bound depends on the icon theme installed on the machine that runs the test; with a
    // sparse theme it fails even though the fallback works.
    EXPECT_GE(pictures, 15) << "the installed theme draws most of them";
    EXPECT_EQ(form->Tool(10)->iconText(), QStringLiteral("Previous Page"));
    EXPECT_EQ(form->Tool(toolSelProj)->iconText(), QStringLiteral("Select Project"));
}

TEST_F(Keys, ASwitchedOffTwoStateToolDoesNotLookPressed)
{
    QToolBar* bar = Ctl<QToolBar>("tbrMain");
    for (const MainToolbarButton& b : MainToolbarButtons()) {
        if (b.kind != ToolKind::TwoState) continue;
        SCOPED_TRACE(b.key);
        QAction* tool = form->Tool(b.index);
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(tool));
        ASSERT_NE(button, nullptr);
        // The face drawn in each state; the handlers do not run while the state is set here.
        const auto face = [&](bool enabled, bool checked) {
            // The blocker lasts for one call. Both flags are set on every call, so it does not
            // matter which side of a comparison is evaluated first.
            const QSignalBlocker quiet(tool);
            tool->setEnabled(enabled);
            tool->setChecked(checked);
            return button->grab().toImage();
        };
        // Switched on, the pressed tool looks pressed: the comparison below can tell them apart.
        ASSERT_TRUE(face(true, true) != face(true, false)) << "an enabled pressed tool looks released";
        EXPECT_TRUE(face(false, true) == face(false, false)) << "a disabled pressed tool looks pressed";
    }
}

TEST_F(Keys, EnterPressesTheDefaultButton)
{
    Record({C::btnDisplay});
    form->ShowPnlResults();
    QTest::keyClick(Ctl<grid::Grid>("grdSearch"), Qt::Key_Return);
    EXPECT_EQ(Count(C::btnDisplay), 1);
    // On a button Enter presses that button.
    Record({C::btnMoreDocs});
    // The count of btnDisplay must stay at 1 after this press, which shows that a focused button
    // takes Enter instead of passing it on to the default button.
    QTest::keyClick(Ctl<QPushButton>("btnMoreDocs"), Qt::Key_Enter);
    EXPECT_EQ(Count(C::btnMoreDocs), 1);
    EXPECT_EQ(Count(C::btnDisplay), 1);
}

} // namespace
