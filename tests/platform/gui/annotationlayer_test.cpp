// The annotation layer over the image view: it covers the view and follows its size, lets the
// mouse through while marks are only viewed, and offers its tools on a floating palette.
#include "platform/annotation/gui/annotationlayer.h"
#include "platform/imaging/gui/imageview.h"
#include "support/layer_over_view.h"
#include "support/test_env.h"
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using qf::annotation::AnnotationLayer;
using qf::imaging::ImageView;

// Starts every test with a white page of 100 by 100 on show in the view, with the layer on top.
// The tests then act through the layer's own calls or through events sent to the window, and read
// the outcome from the layer's state and from spies on the signals of layer and view.
class AnnotationLayerTest : public annotationtest::LayerOverView<> {
protected:
    void SetUp() override
    {
        QImage page(100, 100, QImage::Format_RGB32);
        // A QImage made from a size alone has undefined pixels, so it is filled before use.
        page.fill(Qt::white);
        // A failed ASSERT inside a helper leaves only that helper; the macro makes it end SetUp
        // too, and GoogleTest then skips the test body.
        ASSERT_NO_FATAL_FAILURE(ShowPage(page));
    }
    // A drag through the window, so that the event reaches whichever widget lies on top.
    void dragOnWindow(Qt::MouseButton button, QPoint from, QPoint to)
    {
        // Given a widget, QTest would send the event straight to it, past whatever covers it.
        // Given the window handle, Qt looks up the widget under the point, which is the choice
        // under test. Points are in window coordinates.
        QTest::mousePress(window.windowHandle(), button, {}, from);
        QTest::mouseMove(window.windowHandle(), to);
        QTest::mouseRelease(window.windowHandle(), button, {}, to);
    }
};

TEST_F(AnnotationLayerTest, CoversTheViewAndFollowsItsSize)
{
    EXPECT_EQ(layer.parentWidget(), view);
    EXPECT_EQ(layer.AttachedView(), view);
    EXPECT_EQ(layer.geometry(), view->rect());
    // No events are processed between the resize and the check, so the layer has to follow during
    // the resize itself.
    view->resize(250, 300);
    EXPECT_EQ(layer.geometry(), QRect(0, 0, 250, 300));
    EXPECT_TRUE(layer.isVisible());
}

TEST_F(AnnotationLayerTest, TheMouseReachesTheViewUnlessMarksAreEdited)
{
    QSignalSpy zooms(view, &ImageView::ZoomRect);
    QSignalSpy downs(view, &ImageView::MouseDown);

    layer.SetEditMode(qf::annotation::ViewMarks);
    dragOnWindow(Qt::LeftButton, {100, 100}, {200, 200});
    EXPECT_EQ(zooms.size(), 1) << "viewing: a drag zooms the page";

    layer.SetEditMode(qf::annotation::EditMarks);
    // Only the view's presses are cleared. The zoom count runs on, so the 1 expected after the
    // second drag is still the one from viewing.
    downs.clear();
    dragOnWindow(Qt::LeftButton, {100, 100}, {200, 200});
    EXPECT_EQ(zooms.size(), 1) << "editing: the left button is the layer's";
    EXPECT_TRUE(downs.isEmpty());
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, QPoint(150, 150));
    ASSERT_EQ(downs.size(), 1) << "editing: the right button still opens the view's menu";
    EXPECT_EQ(downs.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
}

TEST_F(AnnotationLayerTest, ThePaletteOffersTheToolsLeftAndTellsTheChoice)
{
    for (int tool : {1, 2, 6, 999}) // 999 is no tool of the layer's
        layer.RemoveTool(tool);
    // Built from the full list less the three real tools, so removing 999 must change nothing.
    QList<int> expected = AnnotationLayer::KnownTools();
    expected.removeAll(1);
    expected.removeAll(2);
    expected.removeAll(6);
    EXPECT_EQ(layer.OfferedTools(), expected);
    EXPECT_FALSE(layer.IsToolOffered(6));

    EXPECT_FALSE(layer.ToolbarVisible());
    layer.ShowToolbar(true, 300);
    ASSERT_TRUE(layer.ToolbarVisible());
    const auto buttons = layer.Toolbar()->findChildren<QAbstractButton*>();
    EXPECT_EQ(buttons.size(), expected.size()) << "one button per tool offered";

    QSignalSpy clicks(&layer, &AnnotationLayer::ToolbarClick);
    QAbstractButton* tool5 = nullptr;
    // Each button's text is its tool number in digits.
    for (QAbstractButton* b : buttons)
        if (b->text() == "5") tool5 = b;
    ASSERT_NE(tool5, nullptr);
    tool5->click();
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.at(0), (QList<QVariant>{5, 0}));
    EXPECT_EQ(layer.CurrentTool(), 0) << "the viewer makes the chosen tool current";

    layer.SetCurrentTool(5);
    EXPECT_TRUE(layer.IsToolButtonPressed(5));
    EXPECT_FALSE(layer.IsToolButtonPressed(0));
    // The pressed look is separate from the current tool: 0 now looks pressed and 5 released, yet
    // the check after the refused tool 6 still finds 5 current.
    layer.SetToolButton(0, true);
    layer.SetToolButton(5, false);
    EXPECT_TRUE(layer.IsToolButtonPressed(0));
    EXPECT_FALSE(layer.IsToolButtonPressed(5));
    layer.SetCurrentTool(6);
    EXPECT_EQ(layer.CurrentTool(), 5) << "a tool not offered cannot be chosen";

    layer.ShowToolbar(false);
    EXPECT_FALSE(layer.ToolbarVisible());
    EXPECT_EQ(clicks.size(), 1) << "hiding it from the program is no close";
    layer.ShowToolbar(true, 300);
    layer.Toolbar()->close();
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks.at(1), (QList<QVariant>{5, 2})) << "closing the palette";
    EXPECT_FALSE(layer.ToolbarVisible());
}

TEST_F(AnnotationLayerTest, EveryToolThatDrawsAMarkShowsAPictureOfItsOwn)
{
    // The tools the document window keeps on the palette; the others are taken off.
    const QList<int> kept{0, 3, 4, 5, 10, 508, 513, 514};
    for (int tool : AnnotationLayer::KnownTools())
        if (!kept.contains(tool)) layer.RemoveTool(tool);
    layer.ShowToolbar(true, 0);
    QList<QImage> pictures;
    for (QAbstractButton* b : layer.Toolbar()->findChildren<QAbstractButton*>()) {
        SCOPED_TRACE(b->accessibleName().toStdString());
        ASSERT_FALSE(b->icon().isNull());
        // The icons are drawn to pixels because QImage compares content; separate icon objects
        // with the same drawing would otherwise pass as different.
        const QImage picture = b->icon().pixmap(24, 24).toImage();
        EXPECT_FALSE(pictures.contains(picture)) << "two tools look alike";
        pictures.append(picture);
    }
    EXPECT_EQ(pictures.size(), kept.size());
}

// A screen reader toggles a palette button instead of clicking it: that chooses the tool as a
// click does, and the program pressing and releasing buttons chooses none.
TEST_F(AnnotationLayerTest, AScreenReadersToggleChoosesATool)
{
    layer.ShowToolbar(true, 300);
    QSignalSpy clicks(&layer, &AnnotationLayer::ToolbarClick);
    QAbstractButton* rectangle = nullptr;
    for (QAbstractButton* b : layer.Toolbar()->findChildren<QAbstractButton*>())
        if (b->accessibleName() == "Hollow Rectangle") rectangle = b;
    ASSERT_NE(rectangle, nullptr) << "the palette's buttons are named by their tools";
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(rectangle);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->actionInterface(), nullptr);
    const QString toggle = QAccessibleActionInterface::toggleAction();
    ASSERT_TRUE(button->actionInterface()->actionNames().contains(toggle))
        << button->actionInterface()->actionNames().join(',').toStdString();
    // In Qt, toggling a checkable button emits toggled() but not clicked(), so a palette that
    // heard clicks alone would miss this choice.
    button->actionInterface()->doAction(toggle);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.at(0), (QList<QVariant>{4, 0}));
    // The toggle itself checks the button, so the layer has to release it again until
    // SetCurrentTool(4) is called.
    EXPECT_FALSE(layer.IsToolButtonPressed(4)) << "not current until the viewer makes it so";

    layer.SetCurrentTool(4);
    layer.SetToolButton(5, true);
    layer.SetToolButton(5, false);
    EXPECT_EQ(clicks.size(), 1) << "the program's own presses choose nothing";
    // A mouse click on a checkable button emits both toggled() and clicked(). Counting both would
    // give 3 here; the expected total is 2, even though this tool is already current.
    QTest::mouseClick(rectangle, Qt::LeftButton);
    EXPECT_EQ(clicks.size(), 2) << "a click reports once";
}

} // namespace
