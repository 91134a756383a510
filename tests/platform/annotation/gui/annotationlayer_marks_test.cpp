// The annotation layer's marks on screen: drawing a rectangle with the mouse, marks that keep their
// page pixels when the page is turned and zoomed, selection by click and Shift-click, moving and
// resizing, deleting while walking, the attribute dialog, marks that go with their page, and the
// paint call that printing uses.
#include "fixtures/marksfiles.h"
#include "platform/annotation/gui/annotationlayer.h"
#include "platform/annotation/gui/markattributesdialog.h"
#include "platform/annotation/markfile.h"
#include "platform/imaging/gui/imageview.h"
#include "support/layer_over_view.h"
#include "support/test_env.h"
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace qf::annotation;
using qf::imaging::ImageView;

// The square of the page that is black: the rest is white.
const QRect kSquare(60, 60, 40, 40);

// The limits leave room for the blending at a line's edges, so a slightly mixed red still counts
// while white and black do not.
bool IsRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }
// Dark in every channel: the page's black, also where scaling greys its edges half-way.
bool IsBlack(QRgb c) { return qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128; }

// The smallest rectangle holding every pixel that passes the test.
template <class Test>
QRect BoundsOf(const QImage& image, Test test)
{
    // A null rectangle united with a pixel gives that pixel's rectangle, so no special start is
    // needed. If no pixel passes, the result stays empty, and callers use that to prove that
    // nothing is shown.
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixel(x, y))) r |= QRect(x, y, 1, 1);
    return r;
}

// A QRect passed here becomes a QRectF, whose right and bottom lie one past the last pixel: pixels
// 97 to 302 have a width of 206 and a right side of 303. Expected values must be written in that
// form.
void ExpectNear(const QRectF& actual, const QRectF& expected, double slack, const char* what)
{
    EXPECT_NEAR(actual.left(), expected.left(), slack) << what;
    EXPECT_NEAR(actual.top(), expected.top(), slack) << what;
    EXPECT_NEAR(actual.right(), expected.right(), slack) << what;
    EXPECT_NEAR(actual.bottom(), expected.bottom(), slack) << what;
}

// A layer whose attribute dialog is answered by the test instead of the user.
class AnsweredLayer : public AnnotationLayer {
public:
    // Set this before EditMarkAttributes is called, as calling an empty std::function throws. The
    // result plays the part of the dialog's own: true accepts, false cancels.
    std::function<bool(MarkAttributesDialog&)> answer;

protected:
    bool RunAttributesDialog(MarkAttributesDialog& dialog) override { return answer(dialog); }
};

// Mouse positions in these tests are view pixels and mark rectangles are page pixels. At the
// starting scale of 2 a view position is halved to find its place on the page.
class LayerMarksTest : public annotationtest::LayerOverView<AnsweredLayer> {
protected:
    void SetUp() override
    {
        // A page of 200 x 200 pixels in a view of 400 x 400: two view pixels a page pixel.
        QImage page(200, 200, QImage::Format_RGB32);
        page.fill(Qt::white);
        // QRect::bottom() and right() are the last row and column inside the rectangle, here 99,
        // hence the <= in both loops.
        for (int y = kSquare.top(); y <= kSquare.bottom(); ++y)
            for (int x = kSquare.left(); x <= kSquare.right(); ++x) page.setPixel(x, y, qRgb(0, 0, 0));
        // A fatal failure inside a helper leaves just that helper. The wrapper makes SetUp stop as
        // well.
        ASSERT_NO_FATAL_FAILURE(ShowPage(page));
        // The coordinates in the tests depend on this factor, so a different scale stops the test
        // here and not in confusing comparisons later.
        ASSERT_DOUBLE_EQ(view->DisplayScale(), 2.0);
        layer.SetEditMode(EditMarks);
    }
    // Both points are view pixels. The stop half-way gives a freehand line its third point and
    // makes the movement a real drag, not a jump to the end.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = {})
    {
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, keys, from);
        QTest::mouseMove(window.windowHandle(), (from + to) / 2);
        QTest::mouseMove(window.windowHandle(), to);
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, keys, to);
    }
    void click(QPoint at, Qt::KeyboardModifiers keys = {}) { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, keys, at); }
    QImage screen() { return window.grab().toImage(); }
    // Marks at the given page rectangles, loaded as the viewer loads them.
    void loadRectangles(const QList<QRectF>& rects)
    {
        // The marks go through a file, and their numbers then follow the order of the list,
        // starting at 0. The selection and moving tests rely on those numbers.
        QList<Mark> marks;
        for (const QRectF& r : rects) marks.append(qffixture::RedRectangle(1, r));
        const QString path = home.file("marks.ART");
        qffixture::WriteMarksFile(path, marks);
        layer.LoadMarks(path, 1);
        ASSERT_EQ(layer.MarkCount(), rects.size());
    }
    QList<int> selected() const
    {
        QList<int> numbers;
        // The walk ends at the first negative number, so a page without marks gives an empty list.
        for (int n = layer.FirstMark(); n >= 0; n = layer.NextMark(n))
            if (layer.IsMarkSelected(n)) numbers.append(n);
        return numbers;
    }
    QRectF rectOf(int mark) const { return layer.Marks().At(mark).rect; }
};

TEST_F(LayerMarksTest, ARectangleDrawnWithTool4IsAMarkOfThePage)
{
    QSignalSpy added(&layer, &AnnotationLayer::MarkAdded);
    layer.SetCurrentTool(tool::HollowRect);
    MarkStyle red;
    // Red sits in the lowest byte of a mark colour, so 255 is pure red and 0xff0000 is blue.
    red.foreColor = red.backColor = 255;
    red.lineSize = 3;
    layer.SetNewMarkStyle(red);
    // Halved, the corners are page (50, 60) and (150, 130), which makes the rectangle 100 wide and
    // 70 high.
    drag({100, 120}, {300, 260});

    ASSERT_EQ(layer.MarkCount(), 1);
    ASSERT_EQ(added.size(), 1);
    const int mark = added.at(0).at(0).toInt();
    EXPECT_EQ(added.at(0).at(1).toInt(), tool::HollowRect);
    const Mark& m = layer.Marks().At(mark);
    EXPECT_EQ(m.tool, tool::HollowRect);
    EXPECT_EQ(m.page, 1);
    EXPECT_EQ(m.rect, QRectF(50, 60, 100, 70)) << "page pixels";
    EXPECT_EQ(m.style, red);

    const QImage shot = screen();
    const QString out =
        QFileInfo(QStringLiteral(QF_PROGRAM_PATH)).absolutePath() + QStringLiteral("/e2e-output/annotation-layer");
    QDir().mkpath(out);
    shot.save(out + QStringLiteral("/red-rectangle.png"));
    // The line of 3 page pixels is 6 view pixels wide, and half of it lies outside the rectangle.
    // The red therefore runs from 100 - 3 = 97 to 300 + 3 = 303 across and from 117 to 263 down.
    ExpectNear(BoundsOf(shot, IsRed), QRectF(97, 117, 206, 146), 2, "the mark shows red where it was drawn");

    const QString path = home.file("drawn.ART");
    layer.SaveMarks(path, 1, true);
    EXPECT_EQ(ReadMarksFile(path), QList<Mark>{m});

    layer.SetCurrentTool(tool::Pointer);
    click({50, 50});
    EXPECT_EQ(layer.MarkCount(), 1) << "the pointer draws nothing";
    layer.SetCurrentTool(tool::HollowRect);
    click({50, 50});
    EXPECT_EQ(layer.MarkCount(), 1) << "a click draws no mark";
}

TEST_F(LayerMarksTest, EachToolDrawsItsKindOfMark)
{
    auto style = [](quint32 fore, quint32 back, bool transparent) {
        MarkStyle s;
        s.foreColor = fore;
        s.backColor = back;
        s.transparent = transparent;
        s.lineSize = 3;
        return s;
    };
    auto white = [](QRgb c) { return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240; };
    auto blue = [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60; };
    auto black = [](QRgb c) { return qGray(c) < 30; };
    auto seeThroughRed = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 100 && qGreen(c) < 200; };
    struct Case {
        int tool;
        MarkStyle style;
        int points; // 0: a rectangle; -1: three or more
        std::function<bool(QRgb)> middle;
    };
    // The middle shows what a tool fills with: an opaque filled rectangle its back colour, a
    // transparent one the page's white, and the highlighter a red mixed with the white beneath.
    // For the note box 0 is a black back colour. The freehand line and the arrow pass through the
    // middle themselves.
    const Case cases[] = {
        {tool::HollowRect, style(255, 255, false), 0, white},     {tool::FilledRect, style(255, 0xff0000, false), 0, blue},
        {tool::FilledRect, style(255, 0xff0000, true), 0, white}, {tool::Highlighter, style(255, 255, false), 0, seeThroughRed},
        {tool::NoteBox, style(65535, 0, false), 0, black},        {tool::Text, style(65535, 0, true), 0, white},
        {tool::Freehand, style(255, 255, false), -1, IsRed},      {tool::ArrowLine, style(255, 255, false), 2, IsRed},
    };
    QSignalSpy added(&layer, &AnnotationLayer::MarkAdded);
    for (const Case& c : cases) {
        // An empty path removes the mark of the case before. The edit mode has to be set again
        // because the end of the loop body switches to viewing.
        layer.LoadMarks(QString(), 1);
        layer.SetEditMode(EditMarks);
        layer.SetCurrentTool(c.tool);
        layer.SetNewMarkStyle(c.style);
        added.clear();
        // The area lies clear of the black square, which covers view pixels 120 to 199, so the
        // colours read below come from the mark or from white page.
        drag({220, 220}, {360, 360}); // page (110, 110) to (180, 180), through view (290, 290)
        ASSERT_EQ(layer.MarkCount(), 1) << c.tool;
        ASSERT_EQ(added.size(), 1) << c.tool;
        EXPECT_EQ(added.at(0).at(1).toInt(), c.tool);
        const Mark& m = layer.Marks().At(layer.FirstMark());
        EXPECT_EQ(m.style, c.style) << c.tool;
        EXPECT_EQ(MarkBounds(m), QRectF(110, 110, 70, 70)) << c.tool;
        if (c.points >= 0) {
            EXPECT_EQ(m.points.size(), c.points) << c.tool;
        } else {
            // The press, the half-way stop and the end point are the least a freehand line holds.
            EXPECT_GE(m.points.size(), 3) << c.tool;
        }
        layer.SetEditMode(ViewMarks); // a text box's typing ends
        const QImage shot = screen();
        EXPECT_TRUE(c.middle(shot.pixel(290, 290))) << c.tool << " shows " << qPrintable(QColor(shot.pixel(290, 290)).name());
        // The mark begins at 220 and half its line reaches 3 pixels further left, so 210 must
        // still be untouched page.
        EXPECT_TRUE(white(shot.pixel(210, 290))) << c.tool << ": nothing outside the mark";
    }
}

TEST_F(LayerMarksTest, MarksKeepTheirPagePixelsWhenThePageTurnsAndZooms)
{
    // A red frame drawn round the black square at no turn.
    layer.SetCurrentTool(tool::HollowRect);
    MarkStyle red;
    red.foreColor = red.backColor = 255;
    red.lineSize = 2;
    layer.SetNewMarkStyle(red);
    drag({100, 100}, {220, 220}); // page (50, 50) to (110, 110): 10 pixels round the square
    ASSERT_EQ(layer.MarkCount(), 1);
    const Mark drawn = layer.Marks().At(layer.FirstMark());
    ASSERT_EQ(drawn.rect, QRectF(50, 50, 60, 60));

    // The expected frame is derived from the black square found on the same screen shot, so the
    // check needs no knowledge of the turn or the zoom. An equal margin on all four sides stays
    // valid after a quarter turn.
    auto expectFrameRoundSquare = [&](const char* what) {
        const QImage shot = screen();
        const QRect black = BoundsOf(shot, IsBlack);
        const QRect frame = BoundsOf(shot, IsRed);
        ASSERT_FALSE(black.isEmpty()) << what;
        // 10 page pixels round the square, and half the line beyond them.
        const double margin = (10 + red.lineSize / 2.0) * view->DisplayScale();
        // At scale 2 the margin is (10 + 1) * 2 = 22 view pixels: the square starts at 120 and the
        // frame at 98.
        ExpectNear(frame, QRectF(black).adjusted(-margin, -margin, margin, margin), 3, what);
    };
    expectFrameRoundSquare("no turn");
    view->RotateBy(90);
    expectFrameRoundSquare("turned by 90 degrees");
    // Zoomed to the part of the turned page round the square.
    view->SetViewLeft(80);
    view->SetViewTop(40);
    view->SetViewRight(160);
    view->SetViewBottom(120);
    ASSERT_GT(view->DisplayScale(), 4);
    expectFrameRoundSquare("turned and zoomed");
    EXPECT_EQ(layer.Marks().At(layer.FirstMark()), drawn) << "the mark keeps its page pixels";

    // Drawn on the turned and zoomed page, a mark lands on the same page pixels.
    const QRectF black = BoundsOf(screen(), IsBlack);
    const double margin = 10 * view->DisplayScale();
    drag((black.topLeft() - QPointF(margin, margin)).toPoint(), (black.bottomRight() + QPointF(margin, margin)).toPoint());
    ASSERT_EQ(layer.MarkCount(), 2);
    // Mouse positions are whole view pixels, so the page position can be off by a fraction of a
    // page pixel.
    ExpectNear(layer.Marks().At(layer.NextMark(layer.FirstMark())).rect, drawn.rect, 0.5, "drawn turned");
}

TEST_F(LayerMarksTest, ClickAndShiftClickSelect)
{
    loadRectangles({{10, 10, 20, 20}, {60, 10, 20, 20}, {110, 10, 20, 20}});
    layer.SetCurrentTool(tool::Pointer);
    // In page pixels the first three are (20, 20), (70, 20) and (120, 20), the centres of the
    // three marks. The last, (20, 150), hits none.
    const QPoint a(40, 40), b(140, 40), c(240, 40), nothing(40, 300);
    struct Step {
        QPoint at;
        bool shift;
        QList<int> selected;
    };
    // The steps build on one another. A plain click replaces the selection, and on empty page
    // clears it. A Shift-click adds or removes the one mark and leaves the others, so a second one
    // on b turns {0, 1, 2} into {0, 2}. On empty page it changes nothing.
    const Step steps[] = {
        {a, false, {0}}, {b, false, {1}},      {a, true, {0, 1}}, {c, true, {0, 1, 2}}, {b, true, {0, 2}},
        {c, false, {2}}, {nothing, false, {}}, {a, true, {0}},    {nothing, true, {0}},
    };
    int i = 0;
    for (const Step& s : steps) {
        click(s.at, s.shift ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(selected(), s.selected) << "step " << i;
        EXPECT_EQ(layer.SelectedMarkCount(), s.selected.size()) << "step " << i;
        ++i;
    }

    // Mark 0 is still selected from the last step, and leaving edit mode does not clear it.
    layer.SetEditMode(ViewMarks);
    click(b);
    EXPECT_EQ(selected(), QList<int>{0}) << "a click while marks are only viewed selects nothing";
}

TEST_F(LayerMarksTest, SelectedMarksMoveAndResize)
{
    loadRectangles({{10, 10, 20, 20}, {60, 10, 20, 20}, {110, 10, 20, 20}});
    layer.SetCurrentTool(tool::Pointer);

    // The mouse moves 40 by 20 view pixels, which is 20 by 10 page pixels, so the mark goes from
    // (10, 10) to (30, 20).
    drag({40, 40}, {80, 60}); // an unselected mark is taken and moved alone
    EXPECT_EQ(selected(), QList<int>{0});
    EXPECT_EQ(rectOf(0), QRectF(30, 20, 20, 20));
    EXPECT_EQ(rectOf(1), QRectF(60, 10, 20, 20));

    click({140, 40}, Qt::ShiftModifier);
    // The press is on mark 1, yet mark 0 moves too because both are selected. 100 view pixels down
    // are 50 page pixels.
    drag({140, 40}, {140, 140}); // both selected marks move together
    EXPECT_EQ(rectOf(0), QRectF(30, 70, 20, 20));
    EXPECT_EQ(rectOf(1), QRectF(60, 60, 20, 20));
    EXPECT_EQ(rectOf(2), QRectF(110, 10, 20, 20));

    click({240, 40}); // the third alone, then its bottom-right handle at view (260, 60)
    ASSERT_EQ(selected(), QList<int>{2});
    // The corner at page (130, 30) is view (260, 60). Pulling it 20 page pixels both ways grows
    // the mark from 20 to 40, while its top-left corner stays.
    drag({260, 60}, {300, 100});
    EXPECT_EQ(rectOf(2), QRectF(110, 10, 40, 40));
    // The left side's handle sits half-way down, at page (110, 30). It follows the mouse across by
    // 10 page pixels and ignores the 5 upward, so top and height stay as they were.
    drag({220, 60}, {200, 50}); // its left side's handle
    EXPECT_EQ(rectOf(2), QRectF(100, 10, 50, 40));
}

TEST_F(LayerMarksTest, SelectedMarksAreDeletedWhileWalking)
{
    loadRectangles({{10, 10, 20, 20}, {60, 10, 20, 20}, {110, 10, 20, 20}, {10, 60, 20, 20}, {60, 60, 20, 20}});
    layer.SetCurrentTool(tool::Pointer);
    click({40, 40});
    click({240, 40}, Qt::ShiftModifier);
    click({140, 140}, Qt::ShiftModifier);
    ASSERT_EQ(layer.SelectedMarkCount(), 3);
    for (int n = layer.FirstMark(); n >= 0;) {
        // The next number is taken before the deletion, since a deleted mark can no longer be
        // asked for its successor. This works as long as DeleteMark does not renumber the marks
        // that remain.
        const int next = layer.NextMark(n);
        if (layer.IsMarkSelected(n)) layer.DeleteMark(n);
        n = next;
    }
    EXPECT_EQ(layer.MarkCount(), 2);
    EXPECT_EQ(layer.SelectedMarkCount(), 0);
    EXPECT_EQ(rectOf(layer.FirstMark()), QRectF(60, 10, 20, 20));
    EXPECT_EQ(rectOf(layer.NextMark(layer.FirstMark())), QRectF(10, 60, 20, 20));
    // The piece cut out covers the last mark, at view 120 to 160 both ways. The page's black
    // square also shows there, but it does not pass the red test.
    EXPECT_TRUE(BoundsOf(screen().copy(110, 110, 60, 60), IsRed).isEmpty()) << "a deleted mark is no longer shown";
    EXPECT_FALSE(BoundsOf(screen().copy(10, 110, 60, 60), IsRed).isEmpty()) << "a kept one is";
}

TEST_F(LayerMarksTest, TheAttributeDialogEditsTheMarkOrLeavesIt)
{
    loadRectangles({{10, 10, 20, 20}});
    const int mark = layer.FirstMark();
    layer.FetchMarkAttributes(mark);
    EXPECT_EQ(layer.FetchedMarkType(), tool::HollowRect);
    // This must be a copy, because each fetch below replaces the fetched style.
    const MarkStyle before = layer.FetchedMarkStyle();

    layer.answer = [](MarkAttributesDialog& dialog) {
        // The fields are found by object name, so renaming one in the dialog makes the lookup
        // return null here.
        dialog.findChild<QSpinBox*>("LineSize")->setValue(7);
        dialog.findChild<QCheckBox*>("Highlight")->setChecked(true);
        dialog.SetForeColor(0x00ff00);
        return false; // Cancel
    };
    layer.EditMarkAttributes(mark);
    // The fetched style does not follow later edits, so the mark is fetched again before
    // comparing.
    layer.FetchMarkAttributes(mark);
    EXPECT_EQ(layer.FetchedMarkStyle(), before);

    layer.answer = [](MarkAttributesDialog& dialog) {
        dialog.findChild<QSpinBox*>("LineSize")->setValue(7);
        dialog.findChild<QCheckBox*>("Highlight")->setChecked(true);
        dialog.SetForeColor(0x00ff00);
        return true;
    };
    layer.EditMarkAttributes(mark);
    layer.FetchMarkAttributes(mark);
    MarkStyle expected = before;
    expected.lineSize = 7;
    expected.highlight = true;
    expected.foreColor = 0x00ff00;
    EXPECT_EQ(layer.FetchedMarkStyle(), expected);
    // There is one mark, so the following number belongs to none and the fetch must throw.
    EXPECT_THROW(layer.FetchMarkAttributes(mark + 1), qf::QfError);
}

TEST_F(LayerMarksTest, AnUntouchedDialogKeepsEveryAttribute)
{
    for (const Mark& m : qffixture::MarksOfEveryKind(1)) {
        // The dialog is built but never shown: the style goes into its fields and must come back
        // unchanged, whatever the tool.
        const MarkAttributesDialog dialog(m.style, m.tool);
        EXPECT_EQ(dialog.Style(), m.style) << "tool " << m.tool;
    }
}

TEST_F(LayerMarksTest, MarksGoWithTheirPage)
{
    loadRectangles({{10, 10, 20, 20}});
    view->RotateBy(90);
    view->SetFitMode(qf::imaging::FitWidth);
    EXPECT_EQ(layer.MarkCount(), 1) << "turning and fitting keep the page";
    view->LoadImageFile(QString());
    EXPECT_EQ(layer.MarkCount(), 0) << "an emptied view has no marks";
    // The same page file is loaded again, which shows that marks are not kept for a page once it
    // has gone.
    view->LoadImageFile(pagePath);
    EXPECT_EQ(layer.MarkCount(), 0) << "the page shown again has the marks the viewer loads, none here";
    loadRectangles({{10, 10, 20, 20}});
    layer.LoadMarks(QString(), 1);
    EXPECT_EQ(layer.MarkCount(), 0) << "an empty path clears the page";
}

TEST_F(LayerMarksTest, ATextMarkTakesItsText)
{
    QSignalSpy added(&layer, &AnnotationLayer::MarkAdded);
    layer.SetCurrentTool(tool::NoteBox);
    drag({100, 100}, {300, 200});
    ASSERT_EQ(added.size(), 1);
    // Drawing the note box opens the typing field as a child of the layer, found by its object
    // name.
    auto* editor = layer.findChild<QPlainTextEdit*>("MarkText");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    QTest::keyClicks(editor, "Checked");
    // Saving ends the typing first: the text is put into the mark and the field hidden before the
    // file is written. Without that order the file would miss the text just typed.
    layer.SaveMarks(home.file("note.ART"), 1, true);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(layer.Marks().At(added.at(0).at(0).toInt()).text, QStringLiteral("Checked"));
    EXPECT_EQ(ReadMarksFile(home.file("note.ART")).value(0).text, QStringLiteral("Checked"));
}

TEST_F(LayerMarksTest, PrintingPaintsTheMarksWithItsOwnMapping)
{
    loadRectangles({{20, 30, 40, 10}});
    // A device at half the page's pixels, as a printer page might be.
    QImage device(100, 100, QImage::Format_RGB32);
    device.fill(Qt::white);
    QPainter painter(&device);
    // The mapping is passed in, so the view's own scale of 2 must not show in the result.
    layer.PaintMarks(painter, QTransform::fromScale(0.5, 0.5));
    painter.end();
    // Halved, the rectangle is (10, 15) with a size of 20 by 5. The expected bounds add one device
    // pixel on every side for the line's width.
    ExpectNear(BoundsOf(device, IsRed), QRectF(9, 14, 22, 7), 1.5, "the frame at half size");
}

} // namespace
