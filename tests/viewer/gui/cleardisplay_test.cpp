// ClearImageControl and ClearDocumentDisplay on the document view's surfaces: the view emptied
// whatever it showed, each step done even when an earlier one fails, and the next page shown again.
#include "platform/error.h"
#include "platform/imaging/gui/imageview.h"
#include "support/test_env.h"
#include "viewer/gui/cleardisplay.h"
#include "viewer/gui/documentview.h"
#include "viewer/gui/externalframe.h"
#include "viewer/gui/textview.h"
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using qf::DocumentViewSurfaces;

// Fills every surface of a real document view, clears it and checks what is left. SetUp builds the
// state the tests start from: a saved PNG loaded in the image view, text in the text view, both
// labels set and the external frame shown with a path. Each test passes surfaces(), or a copy with
// one pointer set to null, to the clearing functions. The null pointer makes one step fail, and
// what is still filled afterwards tells which steps ran.
class ClearDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        image = view.imgMain;
        text = view.txtMain;
        page = new QLabel(&window);
        info = new QLabel(&window);
        external = view.fraExternal;
        // The window must be on screen before the frame is shown: isVisible() of a child is true
        // only while its parents are visible, so the checks on the frame would otherwise prove
        // nothing.
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::white);
        ASSERT_TRUE(picture.save(home.file("page.png")));
        image->LoadImageFile(home.file("page.png"));
        text->setPlainText(QStringLiteral("COLD page text"));
        page->setText(QStringLiteral("External"));
        info->setText(QStringLiteral("ACME  2001"));
        external->show();
        external->lblExtDoc->setText(QStringLiteral("/data/report.doc"));
    }
    // The view's own surfaces with the window's status labels, as the main window hands them over.
    DocumentViewSurfaces surfaces() const { return view.Surfaces(page, info); }
    void expectLabelsAndFrameCleared(const char* when)
    {
        EXPECT_TRUE(page->text().isEmpty()) << when;
        EXPECT_TRUE(info->text().isEmpty()) << when;
        EXPECT_FALSE(external->isVisible()) << when;
        EXPECT_TRUE(external->lblExtDoc->text().isEmpty()) << when;
    }
    qftest::TempHome home;
    QWidget window;
    // Takes the window's address, so it stands after it: members are built in the order of their
    // declaration.
    qf::DocumentView view{&window};
    qf::imaging::ImageView* image = nullptr;
    qf::TextView* text = nullptr;
    QLabel* page = nullptr;
    QLabel* info = nullptr;
    qf::ExternalFrame* external = nullptr;
};

TEST_F(ClearDisplayTest, EmptiesTheWholeViewAndTheNextPageShowsAgain)
{
    qf::ClearDocumentDisplay(surfaces());
    EXPECT_FALSE(image->HasImage());
    EXPECT_EQ(image->PageNumber(), 0);
    EXPECT_TRUE(image->LoadedFileName().isEmpty());
    EXPECT_TRUE(text->toPlainText().isEmpty());
    expectLabelsAndFrameCleared("after the clear");

    image->LoadImageFile(home.file("page.png"));
    EXPECT_TRUE(image->HasImage());
    EXPECT_EQ(image->PageNumber(), 1);
    external->show();
    EXPECT_TRUE(external->isVisible()) << "an external document can be shown again";
}

TEST_F(ClearDisplayTest, StepsAfterAFailingOneStillRun)
{
    DocumentViewSurfaces noImage = surfaces();
    noImage.imgMain = nullptr; // the imaging control cannot be reached
    qf::ClearDocumentDisplay(noImage);
    expectLabelsAndFrameCleared("without an image view");
    EXPECT_FALSE(text->toPlainText().isEmpty()) << "the text view is cleared after the image view, so it is skipped too";

    // The first clear emptied this label and hid the frame. Both are set again so that the second
    // clear has something to undo; the text is still there from SetUp.
    info->setText(QStringLiteral("again"));
    external->show();
    DocumentViewSurfaces noPageLabel = surfaces();
    noPageLabel.lblPage = nullptr;
    qf::ClearDocumentDisplay(noPageLabel);
    EXPECT_TRUE(info->text().isEmpty());
    EXPECT_FALSE(external->isVisible());
    // The image view is back in this set, so the text view after it is reached although the page
    // label's step fails.
    EXPECT_TRUE(text->toPlainText().isEmpty());
}

TEST_F(ClearDisplayTest, ClearImageControlPassesItsErrorsOn)
{
    DocumentViewSurfaces noImage = surfaces();
    noImage.imgMain = nullptr;
    try {
        qf::ClearImageControl(noImage);
        // Reached only when nothing was thrown; without it the test would pass silently.
        ADD_FAILURE() << "no error";
    } catch (const qf::QfError& e) {
        EXPECT_EQ(e.number(), 91);
    }
    qf::ClearImageControl(surfaces());
    EXPECT_FALSE(image->HasImage());
    EXPECT_TRUE(text->toPlainText().isEmpty());
    EXPECT_EQ(page->text(), "External") << "the labels are not the image control's";
}

} // namespace
