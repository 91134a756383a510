// The viewer in the main window offscreen, from a search of a fixture project: Display from the
// grid, pages and Esc back, an external file in its frame with View Doc. against shell stand-ins,
// the Text sub-menu's keys on a COLD page, and the two information views.
#include "fixtures/datagroups.h"
#include "platform/imaging/gui/imageview.h"
#include "search/gui/frmIDXInfo.h"
#include "search/gui/search_window.h"
#include "support/shell_standins.h"
#include "viewer/gui/externalframe.h"
#include "viewer/gui/frmSearchText.h"
#include "viewer/gui/textview.h"
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

using namespace qffixture;
using qf::CurrentDocument;

// Works the main window as a user would, with keys, clicks and menu actions, and reads the results
// from named controls. SetUp makes a project with a group of external files and one of COLD
// reports, opens it and searches, so each test begins at a grid of 7 rows. Display brings a
// document into the document panel, and Key then sends keys to it. Which surface is in front is
// read from its x position, 0 for the one shown. Answers to messages and dialogs must be queued in
// prompts before the action that asks.
class ViewerWindow : public searchtest::SearchWindowTest {
protected:
    ProjectDefinition project{4, QStringLiteral("ARCHIVE"), false, {{1, {qf::ftText, QStringLiteral("TITLE")}}}};
    QString groups = home.file(QStringLiteral("groups"));
    BuiltDataGroup external, cold;

    void SetUp() override
    {
        SearchWindowTest::SetUp();
        qf::Settings.gRetDrive = home.file(QStringLiteral("nodrive/"));
        ASSERT_TRUE(CreateProject(project));
        // The project must exist before groups are added, and both groups before it is opened and
        // searched, or the grid would lack their documents.
        external = AddExternalGroup(project, {groups});
        cold = AddColdGroup(project, {groups, {}, 1, 10});
        OpenAgain(project.id);
        PressSearch(); // every document
        ASSERT_EQ(Grid()->Rows(), 7);
    }

    // The window as it looks now, into build/e2e-output for a person to look at.
    void SavePicture(const QString& name) const
    {
        const QString folder =
            QFileInfo(QStringLiteral(QF_PROGRAM_PATH)).absolutePath() + QStringLiteral("/e2e-output/viewer-window");
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(form->grab().save(folder + u'/' + name));
    }

    QString PageLine() const { return Ctl<QLabel>("lblPage")->text(); }
    qf::imaging::ImageView* Image() const { return Ctl<qf::imaging::ImageView>("imgMain"); }
    qf::TextView* Text() const { return Ctl<qf::TextView>("txtMain"); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Keys go to the control that has the focus, as a user's would, and to the window itself
        // when nothing has it.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(target, key, modifiers);
    }
};

TEST_F(ViewerWindow, DisplayFromTheGridPagesAndEscBack)
{
    Display(external.ids[0]); // the three-page TIFF
    EXPECT_EQ(form->CurrentPanel(), qf::panelDocument);
    EXPECT_EQ(PageLine(), QStringLiteral("Page 1 of 3"));
    EXPECT_TRUE(Image()->HasImage());
    EXPECT_EQ(Image()->x(), 0) << "the image is in front";

    Key(Qt::Key_PageDown);
    EXPECT_EQ(PageLine(), QStringLiteral("Page 2 of 3"));
    EXPECT_EQ(Image()->PageNumber(), 2);
    Key(Qt::Key_End);
    EXPECT_EQ(PageLine(), QStringLiteral("Page 3 of 3"));
    Key(Qt::Key_Home);
    EXPECT_EQ(PageLine(), QStringLiteral("Page 1 of 3"));

    // The view's keys on the real image view.
    Key(Qt::Key_R);
    // R turns the page by a quarter; Space, further down, takes the turn back to 0.
    EXPECT_EQ(Image()->Rotation(), 90);
    Key(Qt::Key_W);
    EXPECT_TRUE(Ctl<QAction>("mnuViewScaleWidth")->isChecked());
    EXPECT_FALSE(Ctl<QAction>("mnuViewScaleHeight")->isChecked());
    Key(Qt::Key_Space);
    EXPECT_EQ(Image()->Rotation(), 0);
    Key(Qt::Key_W);
    SavePicture(QStringLiteral("image-page-fitted-to-width.png"));
    Key(Qt::Key_H);
    EXPECT_TRUE(Ctl<QAction>("mnuViewScaleHeight")->isChecked());

    // Ctrl+End: the last document of the list, from its first page.
    const int last = Grid()->Rows() - 1;
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Grid()->Row(), last);
    // Row and document must move together: column 0 of the row holds the document's number,
    // compared here as text.
    EXPECT_EQ(QString::number(CurrentDocument.gDocID), Grid()->TextMatrix(last, 0));
    EXPECT_EQ(form->CurrentPanel(), qf::panelDocument);

    Key(Qt::Key_Escape);
    EXPECT_EQ(form->CurrentPanel(), qf::panelResults);
    EXPECT_EQ(QString::number(CurrentDocument.gDocID), Grid()->TextMatrix(last, 0))
        << "the document stays loaded behind the list";

    // The next document of the list, from the list's own row.
    Display(external.ids[1]);
    EXPECT_EQ(form->CurrentPanel(), qf::panelDocument);
    EXPECT_EQ(PageLine(), QStringLiteral("Page 1 of 1"));
    EXPECT_TRUE(Image()->LoadedFileName().endsWith(QLatin1String("docs/photo.png"))) << Image()->LoadedFileName().toStdString();
}

TEST_F(ViewerWindow, AnExternalFileInItsFrameOpensWithItsApplication)
{
    // Put in place before the click, so that View Doc. reaches a recorder and not a real
    // application.
    qftest::ShellStandIns shell(home.file(QStringLiteral("bin")));
    Display(external.ids[2]); // notes/README.TXT
    EXPECT_EQ(PageLine(), QStringLiteral("External"));
    auto* frame = Ctl<qf::ExternalFrame>("fraExternal");
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->x(), 0);
    const QString path = groups + QStringLiteral("/notes/README.TXT");
    EXPECT_EQ(Ctl<QLabel>("lblExtDoc")->text(), path);

    Ctl<QPushButton>("btnViewExt")->click();
    ASSERT_TRUE(shell.WaitForOpened(1));
    // The record joins the file's path and a folder with a bar. The folder is compared in
    // canonical form, since the way to a temporary folder may lead through a link.
    EXPECT_EQ(shell.Opened().at(0), path + u'|' + QFileInfo(groups + QStringLiteral("/notes")).canonicalFilePath());
    EXPECT_TRUE(prompts.recorded().empty());

    struct Case {
        const char* what;
        std::function<void()> change;
        QString message;
    };
    // The order counts, as each change stays in force for the next. The association is already
    // gone when the file becomes a script, so the script message takes precedence over the
    // association one. Removing the file comes last because the script case writes it anew.
    const Case cases[] = {
        {"no association", [&] { shell.Defaults(""); }, QStringLiteral("No file association exists for this file.")},
        {"a script", [&] { qftest::ShellStandIns::Write(path, "#!/bin/sh\nrm -rf ~\n"); },
         QStringLiteral("The file ") + path + QStringLiteral(" is a script; it is not opened.")},
        {"the file removed", [&] { QFile::remove(path); }, QStringLiteral("Unable to locate file ") + path + u'.'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // Drops the messages of the case before, so that the list compared below holds this
        // click's alone.
        prompts.reset();
        prompts.answer(qf::ui::vbOK);
        Ctl<QPushButton>("btnViewExt")->click();
        EXPECT_EQ(prompts.messageTexts(), QStringList{c.message});
    }
    EXPECT_EQ(shell.Opened().size(), 1) << "nothing else was started";
}

TEST_F(ViewerWindow, TheTextSubMenusKeysOnAColdPage)
{
    Display(cold.ids[0]);
    EXPECT_EQ(PageLine(), QStringLiteral("Page 1 of 3"));
    EXPECT_TRUE(Text()->toPlainText().startsWith(QLatin1String("REPORT 1 PAGE 1")));

    Key(Qt::Key_O); // onto the form
    EXPECT_TRUE(Ctl<QAction>("mnuViewOverlay")->isChecked());
    EXPECT_TRUE(Image()->HasImage());
    EXPECT_EQ(Image()->x(), 0);
    SavePicture(QStringLiteral("cold-page-on-its-form.png"));
    Key(Qt::Key_O); // back to the text
    EXPECT_FALSE(Ctl<QAction>("mnuViewOverlay")->isChecked());
    EXPECT_EQ(Text()->x(), 0);

    // While annotating the switch is refused.
    Ctl<QAction>("mnuViewAddAnnote")->setChecked(true);
    // Only the action's check mark was set; that is enough for the switch to be refused, and the
    // overlay stays off as it was.
    prompts.answer(qf::ui::vbOK);
    Key(Qt::Key_O);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Please close the Annotation toolbar before disabling overlays."});
    EXPECT_FALSE(Ctl<QAction>("mnuViewOverlay")->isChecked());
    Ctl<QAction>("mnuViewAddAnnote")->setChecked(false);

    // Clears the refusal just recorded, so that entry 0 below is the font dialog.
    prompts.reset();
    prompts.answerFont(qf::ui::FontChoice{QStringLiteral("DejaVu Sans Mono"), 11.5, true, false});
    Key(Qt::Key_N);
    // The chosen 11.5 points become a whole 12, in the view and in the setting alike.
    EXPECT_EQ(Text()->font().pointSize(), 12);
    EXPECT_TRUE(Text()->font().bold());
    EXPECT_EQ(qf::Settings.gColdFontSize, 12);
    EXPECT_EQ(prompts.recorded().at(0).title, QStringLiteral("Configure Font"));

    // The first function opens the window and blocks until it is closed; the second works on it
    // meanwhile and closes it as its last step.
    WithModal<qf::frmSearchText>([&] { Key(Qt::Key_F, Qt::ControlModifier); },
                                 [](qf::frmSearchText& w) {
                                     w.txtFind->setText(QStringLiteral("page 3"));
                                     w.cmbFrom->setCurrentIndex(qf::findStartOfDocument);
                                     w.btnFind->click();
                                     w.btnClose->click();
                                 });
    EXPECT_EQ(PageLine(), QStringLiteral("Page 3 of 3")) << "the page the search reached stays shown";
    // The selection keeps the report's own capitals although "page 3" was searched.
    EXPECT_EQ(Text()->textCursor().selectedText(), QStringLiteral("PAGE 3"));
}

TEST_F(ViewerWindow, ImageAndIndexInformation)
{
    Display(external.ids[0]);
    prompts.answer(qf::ui::vbOK);
    Ctl<QAction>("mnuPUViewImageInfo")->trigger();
    const QString scan = groups + QStringLiteral("/docs/scan3.tif");
    EXPECT_EQ(prompts.messageTexts(),
              QStringList{QStringLiteral("Displayed image:\n") + scan + QStringLiteral("\n\nSize:  ") +
                          QString::number(QFileInfo(scan).size()) + QStringLiteral(" Bytes")});

    QLabel* info = Ctl<QLabel>("lblInfo");
    EXPECT_EQ(info->text(), QStringLiteral("EXTERNAL 1"));
    QTimer* idle = Ctl<QTimer>("Timer");
    ASSERT_TRUE(idle->isActive());
    bool idleStopped = false;
    WithModal<qf::frmIDXInfo>([&] { QTest::mouseClick(info, Qt::RightButton); },
                              [&](qf::frmIDXInfo& w) {
                                  // Field name with a colon, its value on the next line, then a
                                  // blank line. TITLE holds the same text as the label that was
                                  // clicked.
                                  EXPECT_EQ(w.txtInfo->toPlainText(), QStringLiteral("TITLE:\nEXTERNAL 1\n\n"));
                                  // Read while the window is open, because the timer runs again
                                  // once it has been closed.
                                  idleStopped = !idle->isActive();
                                  w.btnClose->click();
                              });
    EXPECT_TRUE(idleStopped) << "no idle minute counts while the window is open";
    EXPECT_TRUE(idle->isActive());
    // The left button opens nothing.
    bool opened = false;
    // Finds and hides a window that did open, so a wrong left click cannot leave the test waiting
    // in a modal loop.
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            opened = true;
            w->hide();
        }
    });
    QTest::mouseClick(info, Qt::LeftButton);
    // When no window opened, the timer gets its turn here, before the flag is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
}

} // namespace
