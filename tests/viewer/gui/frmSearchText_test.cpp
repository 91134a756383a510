// The Search Text window offscreen over the recording stand-ins and a five-page COLD report: its
// settings in FIND, Find Next in turn, the running state with its Stop button, and the menu handler.
#include "core/gui/formsupport.h"
#include "core/gui/frameplacement.h"
#include "core/ini.h"
#include "viewer/display.h"
#include "viewer/documentrecord.h"
#include "viewer/gui/frmSearchText.h"
#include "viewer/recording_viewer.h"
#include "viewer/viewer_fixture.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

using namespace qffixture;
using qf::CurrentDocument;
using qf::frmSearchText;

// Runs the search window against a loaded report and reads the outcome from the current page
// number, the text selected in the text view and the FIND section of the settings. SetUp loads the
// report's first document and displays page 1, so a search has a known starting point. A click on
// Find Next runs the whole search before it returns; what happens in between is seen by a zero
// timer queued before the click. The window's fields are filled from FIND when it is built and
// written back by Form_Unload.
class SearchTextWindow : public qftest::ViewerTest {
protected:
    SearchTextWindow()
        : ViewerTest({3, QStringLiteral("REPORTS"), true, {{1, {qf::ftText, QStringLiteral("TITLE")}}}})
    {}
    const QString section = QStringLiteral("FIND");

    void SetUp() override
    {
        ViewerTest::SetUp();
        Load(AddColdReport(project, {groups}, qftest::FindTextReport()).ids[0]);
        CurrentDocument.gPageNum = 1;
        qf::DisplayCurrentPage(r.viewer);
    }
};

TEST_F(SearchTextWindow, PlacedAndFilledFromFindAndWrittenBackWhenUnloaded)
{
    qf::WriteIni(section, QStringLiteral("LEFT"), QStringLiteral("1440"));
    qf::WriteIni(section, QStringLiteral("TOP"), QStringLiteral("720"));
    qf::WriteIni(section, QStringLiteral("LASTTEXT"), QStringLiteral("total"));
    qf::WriteIni(section, QStringLiteral("LASTFROM"), QStringLiteral("1"));
    frmSearchText w(nullptr, r.viewer, r.textView);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Search Text"));
    EXPECT_EQ(w.txtFind->text(), QStringLiteral("TOTAL")) << "the text comes back as it was stored";
    ASSERT_EQ(w.cmbFrom->count(), 2);
    EXPECT_EQ(w.cmbFrom->itemText(0), QStringLiteral("Current Position"));
    EXPECT_EQ(w.cmbFrom->itemText(1), QStringLiteral("Start of Document"));
    EXPECT_EQ(w.cmbFrom->currentIndex(), 1);
    const QRect screen = qf::ScreenArea(&w);
    // The stored numbers are twips counted from the corner of the screen area, so they are
    // converted for this window and the corner is added.
    EXPECT_EQ(w.pos(), QPoint(screen.x() + qf::TwipsX(&w, 1440), screen.y() + qf::TwipsY(&w, 720)));
    EXPECT_TRUE(w.btnFind->isDefault());
    EXPECT_EQ(w.btnFind->text(), QStringLiteral("Find &Next"));

    w.txtFind->setText(QStringLiteral(" amount due "));
    w.cmbFrom->setCurrentIndex(0);
    // Called directly, to write the settings while the window object lives on. " amount due " is
    // stored without its outer blanks and in capitals, and list entry 0 as the text 0.
    w.Form_Unload();
    EXPECT_EQ(qf::ReadIni(section, QStringLiteral("LASTTEXT"), {}), QStringLiteral("AMOUNT DUE"));
    EXPECT_EQ(qf::ReadIni(section, QStringLiteral("LASTFROM"), {}), QStringLiteral("0"));
    EXPECT_EQ(qf::ReadIni(section, QStringLiteral("LEFT"), {}), QStringLiteral("1440"));
    EXPECT_EQ(qf::ReadIni(section, QStringLiteral("TOP"), {}), QStringLiteral("720"));

    // A position off the screen puts the window at its left edge.
    qf::WriteIni(section, QStringLiteral("LEFT"), QStringLiteral("-50"));
    frmSearchText again(nullptr, r.viewer, r.textView);
    EXPECT_EQ(again.pos().x(), screen.x());
}

TEST_F(SearchTextWindow, FindNextGoesOnAfterEachHit)
{
    frmSearchText w(nullptr, r.viewer, r.textView);
    w.txtFind->setText(QStringLiteral("total"));
    w.cmbFrom->setCurrentIndex(qf::findStartOfDocument);
    w.btnFind->click();
    EXPECT_EQ(CurrentDocument.gPageNum, 3);
    EXPECT_EQ(r.textView.Selected(), QStringLiteral("TOTAL"));
    EXPECT_EQ(w.cmbFrom->currentIndex(), qf::findCurrentPosition) << "the next press goes on after the hit";
    w.btnFind->click();
    EXPECT_EQ(r.textView.Selected(), QStringLiteral("Total"));
    // The answer is queued before the click because the third search finds nothing more and shows
    // its message within that click.
    prompts.answer(qf::ui::vbOK);
    w.btnFind->click();
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Search Text not found."});
    EXPECT_EQ(CurrentDocument.gPageNum, 5);
    EXPECT_EQ(w.btnFind->text(), QStringLiteral("Find &Next"));
    EXPECT_TRUE(qf::Tag(w.btnFind).isEmpty());
    EXPECT_TRUE(w.btnClose->isEnabled());
}

TEST_F(SearchTextWindow, WhileASearchRunsItsButtonStopsItAndTheRestIsLocked)
{
    frmSearchText w(nullptr, r.viewer, r.textView);
    w.show();
    w.txtFind->setText(QStringLiteral("grand"));
    w.cmbFrom->setCurrentIndex(qf::findCurrentPosition); // nothing on page 1: the pages follow
    // The start values are the opposite of what a running search must show, so the checks fail if
    // the timer never got its turn.
    struct Seen {
        QString caption, tag;
        bool closeEnabled = true, locked = false, isDefault = true;
    } seen;
    // Fires while the click below is still inside the search, which lets events through as it
    // goes. The state is copied out here because the controls are back to idle by the time click()
    // returns.
    QTimer::singleShot(0, &w, [&] {
        seen = {w.btnFind->text(), qf::Tag(w.btnFind), w.btnClose->isEnabled(), w.txtFind->isReadOnly(), w.btnFind->isDefault()};
        QTest::keyClick(&w, Qt::Key_Escape); // Esc stops, as a second press of the button does
    });
    w.btnFind->click();
    EXPECT_EQ(seen.caption, QStringLiteral("Stop Fi&nd"));
    EXPECT_EQ(seen.tag, QStringLiteral("0"));
    EXPECT_FALSE(seen.closeEnabled);
    EXPECT_TRUE(seen.locked);
    EXPECT_FALSE(seen.isDefault);
    EXPECT_EQ(CurrentDocument.gPageNum, 1) << "stopped before the next page";
    EXPECT_TRUE(prompts.recorded().empty());
    EXPECT_TRUE(w.isVisible()) << "Esc stopped the search and left the window open";
    EXPECT_EQ(w.btnFind->text(), QStringLiteral("Find &Next"));
    EXPECT_TRUE(qf::Tag(w.btnFind).isEmpty());
    EXPECT_TRUE(w.btnClose->isEnabled());
    EXPECT_FALSE(w.txtFind->isReadOnly());
    EXPECT_TRUE(w.btnFind->isDefault());

    QTest::keyClick(&w, Qt::Key_Escape); // no search: Esc closes
    EXPECT_FALSE(w.isVisible());
}

TEST_F(SearchTextWindow, TheMenuCommandShowsTheWindowUntilClosedAndKeepsThePageReached)
{
    // Queued first, since the menu handler returns only after the window is closed.
    QTimer::singleShot(0, [] {
        auto* w = qobject_cast<frmSearchText*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        w->txtFind->setText(QStringLiteral("total"));
        w->cmbFrom->setCurrentIndex(qf::findStartOfDocument);
        w->btnFind->click();
        w->btnClose->click();
    });
    qf::mnuViewSearchText_Click(r.viewer, r.textView, nullptr);
    EXPECT_EQ(CurrentDocument.gPageNum, 3);
    EXPECT_EQ(qf::ReadIni(section, QStringLiteral("LASTTEXT"), {}), QStringLiteral("TOTAL"));
    // The search began at the start of the document, entry 1, but its hit set the list back to
    // entry 0, and that is what closing stored.
    EXPECT_EQ(qf::ReadIni(section, QStringLiteral("LASTFROM"), {}), QStringLiteral("0"));

    // Without the Text sub-menu no window opens (one that did would be closed and seen).
    bool opened = false;
    // Hiding the window ends its modal loop, so a window opened by mistake makes the test fail and
    // not hang.
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            opened = true;
            w->hide();
        }
    });
    r.host.unavailable = {qf::ViewEntry::Text};
    qf::mnuViewSearchText_Click(r.viewer, r.textView, nullptr);
    // With no modal loop to run it, the timer fires here, before the flag is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
}

} // namespace
