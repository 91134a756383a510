// The "Textual Annotation" window offscreen: its controls, an editor's stamp with the caret after
// it, Save and Close through Show Textual Annotations, and the read-only note of a viewer.
#include "fixtures/annotations.h"
#include "platform/files/fileio.h"
#include "viewer/gui/frmAnnoteTxt.h"
#include "viewer/viewer_fixture.h"
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace qffixture;
using qf::CurrentDocument;
using qf::frmAnnoteTxt;

// Drives the note window through its menu command and reads the stored .DAT file back as bytes.
// Open queues a step, runs the command, and the step then works on the window while the command is
// still waiting for it. SetUp gives the user CLERK, four rights and a current page; the read-only
// test shortens the rights before it calls Open. Save, Close and Esc are told apart by what the
// file holds afterwards.
class AnnoteTxtWindow : public qftest::ViewerTest {
protected:
    AnnoteTxtWindow()
        : ViewerTest({6, QStringLiteral("CASES")})
    {}

    void SetUp() override
    {
        ViewerTest::SetUp();
        qf::CurrentUser.gUserName = QStringLiteral("CLERK");
        qf::CurrentRights.gRights = QStringLiteral("1111");
        SetCurrentPage(-1, QStringLiteral("AB120001"), QStringLiteral("ABCDE001"), 1);
    }

    // Shows the note as the command does and lets `act` work on the open window.
    void Open(const std::function<void(frmAnnoteTxt&)>& act)
    {
        bool acted = false;
        // Queued before the command, because that call does not come back until the window is
        // closed; the zero timer fires once the window's event loop runs. A failed ASSERT leaves
        // this lambda only, and acted then stays false for the check at the end.
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<frmAnnoteTxt*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            acted = true;
            act(*form);
            // An act that leaves the window open, as the read-only test does, gets it closed here
            // so that the command can return.
            if (form->isVisible()) form->btnClose->click();
        });
        qf::mnuViewShowTextAnnote_Click(r.host, nullptr);
        EXPECT_TRUE(acted) << "the window was shown";
    }
    QString Stamp() const { return QDate::currentDate().toString("MM/dd/yyyy") + QStringLiteral(" (CLERK):"); }
    QString Dat(qint32 number) { return AnnoteFileOf(project, number, "DAT"); }
};

TEST_F(AnnoteTxtWindow, ItsControls)
{
    frmAnnoteTxt form(r.host);
    EXPECT_EQ(form.windowTitle(), "Textual Annotation");
    EXPECT_EQ(form.findChild<QPlainTextEdit*>("txtAnnote"), form.txtAnnote);
    EXPECT_EQ(form.btnSave->text(), "&Save");
    EXPECT_EQ(form.btnClose->text(), "&Close");
    EXPECT_EQ(form.txtAnnote->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Without the customised frame the window manager adds its own minimise and maximise buttons.
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::CustomizeWindowHint));
}

TEST_F(AnnoteTxtWindow, AnEditorSeesTheStampAndSaves)
{
    Open([&](frmAnnoteTxt& form) {
        EXPECT_EQ(form.txtAnnote->toPlainText(), Stamp()) << "a page without a note: the stamp alone";
        // The stamp is 19 characters, ten for the date and nine for " (CLERK):", so the caret
        // stands at 19 and typing goes on behind it.
        EXPECT_EQ(form.txtAnnote->textCursor().position(), Stamp().size()) << "the caret after it";
        EXPECT_FALSE(form.txtAnnote->isReadOnly());
        EXPECT_TRUE(form.btnSave->isVisible());
        form.btnClose->click();
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_FALSE(qf::FileExists(AnnoteFileOf(project, 1, "DAT"))) << "Close stores nothing";
    EXPECT_TRUE(AnnoteRows(project).isEmpty());

    Open([&](frmAnnoteTxt& form) {
        QTest::keyClicks(form.txtAnnote, " Filed.");
        QTest::keyClick(form.txtAnnote, Qt::Key_Return);
        QTest::keyClicks(form.txtAnnote, "Second line");
        form.btnSave->click();
        EXPECT_FALSE(form.isVisible());
    });
    // The typed line break is stored as CR LF and one more ends the last line. On the next opening
    // that closing break puts the new stamp on a line of its own.
    EXPECT_EQ(qf::ReadFileBytes(Dat(1)), (Stamp() + QStringLiteral(" Filed.\r\nSecond line\r\n")).toLatin1());
    EXPECT_TRUE(r.host.textDown);

    Open([&](frmAnnoteTxt& form) {
        EXPECT_EQ(form.txtAnnote->toPlainText(), Stamp() + QStringLiteral(" Filed.\nSecond line\n") + Stamp());
        QTest::keyClicks(form.txtAnnote, "Changed");
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible()) << "Esc closes";
    });
    EXPECT_EQ(qf::ReadFileBytes(Dat(1)), (Stamp() + QStringLiteral(" Filed.\r\nSecond line\r\n")).toLatin1()) << "unsaved";
}

TEST_F(AnnoteTxtWindow, WithoutTheEditRightTheNoteIsReadOnly)
{
    AddAnnoteRows(project, {{QStringLiteral("ABCDE001"), QStringLiteral("AB120001"), 3}});
    WriteNoteFile(project, 3, QStringLiteral("Signed off."));
    // One character fewer than SetUp gives; with the fourth gone the note can be read but not
    // changed.
    qf::CurrentRights.gRights = QStringLiteral("111");
    Open([&](frmAnnoteTxt& form) {
        EXPECT_EQ(form.txtAnnote->toPlainText(), "Signed off.") << "no stamp";
        EXPECT_TRUE(form.txtAnnote->isReadOnly());
        EXPECT_FALSE(form.btnSave->isVisible());
        EXPECT_FALSE(form.btnSave->isEnabled());
    });
    EXPECT_EQ(qf::ReadFileBytes(Dat(3)), QByteArray("Signed off.\r\n"));
}

} // namespace
