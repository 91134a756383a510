// The image view: loading pages of PNG and multi-page TIFF files (archive paths included), the
// errors it reports, fitting, quarter turns, zoom drags and the view region, an empty black view,
// bitonal pages kept one bit and reduced to grey, and pages taller than 32767 pixels.
#include "fixtures/tiffpages.h"
#include "platform/error.h"
#include "platform/imaging/gui/imageview.h"
#include "platform/imaging/gui/pagefile.h"
#include "platform/imaging/imaging_support.h"
#include "support/test_env.h"
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using qf::imaging::ImageView;
using namespace qf::imaging;
using imagingtest::ErrorOf;

// A white page with its top-left quarter black, saved as PNG.
QString MakePng(const QString& path, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < size.height() / 2; ++y)
        for (int x = 0; x < size.width() / 2; ++x) image.setPixel(x, y, qRgb(0, 0, 0));
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

bool IsBlack(QRgb c) { return qGray(c) < 64; }

class ImageViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.resize(400, 400);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    qftest::TempHome home;
    ImageView view;
};

TEST_F(ImageViewTest, LoadsEveryPageOfEachKindOfFile)
{
    using qffixture::TiffCompression;
    const std::vector<QSize> sizes = {{120, 200}, {300, 100}, {64, 64}};
    struct Case {
        const char* name;
        bool bitonal;
        TiffCompression compression;
    };
    const Case cases[] = {
        {"grey.tif", false, TiffCompression::None},
        {"lzw.tif", false, TiffCompression::Lzw},
        {"g4.tif", true, TiffCompression::Group4},
    };
    for (const Case& c : cases) {
        std::vector<qffixture::TiffPage> pages;
        for (QSize s : sizes) pages.push_back({s.width(), s.height(), c.bitonal});
        const QString path = home.file(QString::fromLatin1(c.name));
        qffixture::WriteMultiPageTiff(path, pages, c.compression);

        view.LoadImageFile(path);
        EXPECT_EQ(view.LoadedFileName(), path) << c.name;
        EXPECT_EQ(view.PageCount(), 3) << c.name;
        EXPECT_EQ(view.PageNumber(), 1) << c.name;
        EXPECT_EQ(view.LastErrorCode(), 0) << c.name;
        for (int page = 3; page >= 1; --page) { // backwards: each page is found on its own
            view.SetPageNumber(page);
            EXPECT_EQ(view.PageNumber(), page) << c.name;
            EXPECT_EQ(QSize(view.ImageWidth(), view.ImageHeight()), sizes[size_t(page - 1)]) << c.name << " page " << page;
        }
    }
    view.LoadImageFile(MakePng(home.file("one.png"), {50, 80}));
    EXPECT_EQ(view.PageCount(), 1);
    EXPECT_EQ(QSize(view.ImageWidth(), view.ImageHeight()), QSize(50, 80));
}

TEST_F(ImageViewTest, PagesComeFromTheFileAsTheLoadOpenedIt)
{
    const QString path = home.file("three.tif");
    qffixture::WriteMultiPageTiff(path, {{120, 200, true}, {300, 100, true}, {64, 64, true}});
    view.LoadImageFile(path);
    ASSERT_TRUE(QFile::remove(path));
    view.SetPageNumber(3);
    EXPECT_EQ(QSize(view.ImageWidth(), view.ImageHeight()), QSize(64, 64)) << "the file is not opened again";
    view.SetPageNumber(1);
    EXPECT_EQ(QSize(view.ImageWidth(), view.ImageHeight()), QSize(120, 200));

    // Another file, or none, lets it go.
    view.LoadImageFile(MakePng(home.file("one.png"), {50, 80}));
    EXPECT_EQ(ErrorOf([&] { view.SetPageNumber(2); }), imgerr::InvalidPropertyValue);
    view.SetPageNumber(1);
    EXPECT_EQ(QSize(view.ImageWidth(), view.ImageHeight()), QSize(50, 80));
    view.LoadImageFile(QString());
    view.SetPageNumber(1);
    EXPECT_EQ(view.PageNumber(), 0);
    EXPECT_FALSE(view.HasImage());
}

TEST_F(ImageViewTest, FindsPageFilesByTheArchivesPaths)
{
    ASSERT_TRUE(QDir(home.path()).mkpath("dg001/img1"));
    MakePng(home.file("dg001/img1/00000001.tif"), {40, 60}); // content decides the format, not the name
    const QString archivePath = QDir::toNativeSeparators(home.path()) + "\\DG001\\IMG1\\00000001.TIF";
    view.LoadImageFile(archivePath);
    EXPECT_TRUE(view.HasImage());
    EXPECT_EQ(view.ImageWidth(), 40);
}

TEST_F(ImageViewTest, FailuresAreReportedAndLeaveNothingShown)
{
    const QString good = MakePng(home.file("good.png"), {60, 90});
    QFile text(home.file("notes.tif"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is no image\r\n");
    text.close();

    struct Case {
        const char* what;
        QString path;
        long error;
    };
    const Case cases[] = {
        {"missing file", home.file("missing.tif"), imgerr::FileNotFound},
        {"not an image", home.file("notes.tif"), imgerr::InvalidPicture},
    };
    for (const Case& c : cases) {
        view.LoadImageFile(good);
        EXPECT_EQ(ErrorOf([&] { view.LoadImageFile(c.path); }), c.error) << c.what;
        EXPECT_EQ(view.LastErrorCode(), c.error) << c.what;
        EXPECT_FALSE(view.HasImage()) << c.what << ": the previous page is gone";
        EXPECT_EQ(view.PageCount(), 0) << c.what;
        EXPECT_EQ(view.PageNumber(), 0) << c.what;
        EXPECT_EQ(view.LoadedFileName(), QString()) << c.what;
    }
    view.LoadImageFile(good);
    EXPECT_EQ(view.LastErrorCode(), 0) << "a good load clears the error";

    EXPECT_EQ(ErrorOf([&] { view.SetPageNumber(2); }), imgerr::InvalidPropertyValue) << "beyond the file's pages";
    EXPECT_EQ(ErrorOf([&] { view.SetPageNumber(0); }), imgerr::InvalidPropertyValue) << "page 0 of a held file";
    EXPECT_EQ(view.PageNumber(), 1) << "the page shown stays";
    EXPECT_EQ(ErrorOf([&] { view.RotateBy(45); }), imgerr::InvalidPropertyValue);
    EXPECT_EQ(ErrorOf([&] { view.SetFitMode(0); }), imgerr::InvalidPropertyValue);
    EXPECT_EQ(view.Rotation(), 0);

    view.LoadImageFile(QString());
    EXPECT_FALSE(view.HasImage());
    EXPECT_EQ(view.PageNumber(), 0);
    EXPECT_EQ(ErrorOf([&] { view.SetPageNumber(1); }), 0) << "no file: nothing to choose, nothing fails";
    EXPECT_EQ(view.PageNumber(), 0);
}

TEST_F(ImageViewTest, FitsToWidthOrHeightAndKeepsFittingWhenResized)
{
    view.LoadImageFile(MakePng(home.file("portrait.png"), {100, 200}));
    view.SetFitMode(FitWidth);
    EXPECT_DOUBLE_EQ(view.DisplayScale(), 4.0);
    EXPECT_EQ(QRect(QPoint(view.ViewLeft(), view.ViewTop()), QPoint(view.ViewRight(), view.ViewBottom())),
              QRect(QPoint(0, 50), QPoint(100, 150)));
    view.SetFitMode(FitHeight);
    EXPECT_DOUBLE_EQ(view.DisplayScale(), 2.0);
    EXPECT_EQ(view.ViewLeft(), -50);
    EXPECT_EQ(view.ViewRight(), 150);

    // The viewer aligns a page fitted to width to its top; resizing keeps it fitted and at the top.
    view.SetFitMode(FitWidth);
    const int top = view.ViewTop(), left = view.ViewLeft();
    view.SetViewLeft(0);
    view.SetViewTop(0);
    view.SetViewRight(view.ViewRight() - left);
    view.SetViewBottom(view.ViewBottom() - top);
    view.resize(200, 400);
    EXPECT_DOUBLE_EQ(view.DisplayScale(), 2.0);
    EXPECT_EQ(view.ViewTop(), 0);
    EXPECT_EQ(view.ViewBottom(), 200);

    // A new page is fitted by the mode in force.
    view.SetPageNumber(1);
    EXPECT_EQ(view.CurrentFitMode(), FitWidth);
    EXPECT_DOUBLE_EQ(view.DisplayScale(), 2.0);
}

TEST_F(ImageViewTest, TurnsInQuarterTurnsAlwaysTheSameWay)
{
    view.LoadImageFile(MakePng(home.file("portrait.png"), {100, 200}));
    view.SetFitMode(FitWidth);
    view.RotateBy(90);
    EXPECT_EQ(view.Rotation(), 90);
    EXPECT_EQ(QSize(view.ImageWidth(), view.ImageHeight()), QSize(200, 100));
    EXPECT_DOUBLE_EQ(view.DisplayScale(), 2.0) << "fitted again after the turn";

    // Shown 400x200 in the middle of the view; the black quarter went from top-left to top-right.
    const QImage shot = view.grab().toImage();
    EXPECT_TRUE(IsBlack(shot.pixel(300, 140))) << "top right of the page";
    EXPECT_FALSE(IsBlack(shot.pixel(100, 140))) << "top left of the page";
    EXPECT_FALSE(IsBlack(shot.pixel(300, 260))) << "bottom right of the page";
    EXPECT_TRUE(IsBlack(shot.pixel(200, 50))) << "the black ground above the page";

    view.RotateBy(180);
    const QImage threeQuarters = view.grab().toImage();
    view.RotateBy(90);
    EXPECT_EQ(view.Rotation(), 0);
    EXPECT_EQ(QSize(view.ImageWidth(), view.ImageHeight()), QSize(100, 200));
    view.RotateBy(270);
    EXPECT_EQ(view.grab().toImage(), threeQuarters) << "270 at once turns like 90 three times";
    view.RotateBy(360);
    EXPECT_EQ(view.Rotation(), 270) << "360 turns nothing";

    view.SetPageNumber(1);
    EXPECT_EQ(view.Rotation(), 0) << "a page is shown unturned";
}

TEST_F(ImageViewTest, ADraggedRectangleZoomsToIt)
{
    view.LoadImageFile(MakePng(home.file("portrait.png"), {100, 200}));
    view.SetFitMode(FitWidth); // scale 4, page top at view y -200
    QSignalSpy zooms(&view, &ImageView::ZoomRect);
    QSignalSpy downs(&view, &ImageView::MouseDown);

    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(40, 200));
    QTest::mouseMove(&view, QPoint(100, 300));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(120, 360));
    ASSERT_EQ(zooms.size(), 1);
    const QList<QVariant> r = zooms.at(0);
    EXPECT_EQ(QRect(QPoint(r[0].toInt(), r[1].toInt()), QPoint(r[2].toInt(), r[3].toInt())),
              QRect(QPoint(10, 100), QPoint(30, 140)))
        << "page pixels (view / 4, top at -200)";
    EXPECT_EQ(view.ViewLeft(), 10);
    EXPECT_EQ(view.ViewBottom(), 140);
    EXPECT_DOUBLE_EQ(view.DisplayScale(), 10.0) << "the 20x40 rectangle fills the view's height";
    ASSERT_EQ(downs.size(), 1);
    EXPECT_EQ(downs.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);

    // Setting the same edges in the viewer's order (Left, Right, Top, Bottom) shows the same.
    view.SetFitMode(FitWidth);
    view.SetViewLeft(10);
    view.SetViewRight(30);
    view.SetViewTop(100);
    view.SetViewBottom(140);
    EXPECT_DOUBLE_EQ(view.DisplayScale(), 10.0);
    EXPECT_NEAR(view.PageToView(QPointF(20, 120)).x(), 200, 1e-9) << "the rectangle's centre in the view's centre";

    // A click and a right press zoom nothing; the right press is told to the caller.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mousePress(&view, Qt::RightButton, {}, QPoint(60, 60));
    QTest::mouseRelease(&view, Qt::RightButton, {}, QPoint(300, 300));
    EXPECT_EQ(zooms.size(), 1);
    EXPECT_EQ(downs.last().at(0).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(downs.last().at(1).toPoint(), QPoint(60, 60));
}

TEST_F(ImageViewTest, AnEmptyViewIsBlackToItsEdges)
{
    view.LoadImageFile(QString());
    const QImage shot = view.grab().toImage();
    for (QPoint p : {QPoint(0, 0), QPoint(399, 0), QPoint(0, 399), QPoint(399, 399), QPoint(200, 200)})
        EXPECT_EQ(shot.pixel(p), qRgb(0, 0, 0)) << p.x() << "," << p.y();
    // The view paints every pixel itself (the window's black is left out here): the ground is
    // filled in bands of rows, and every row of it, the last band's too, is black.
    QImage painted(view.size(), QImage::Format_RGB32);
    painted.fill(Qt::red);
    view.render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);
    int notBlack = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x) notBlack += painted.pixel(x, y) != qRgb(0, 0, 0);
    EXPECT_EQ(notBlack, 0);
    EXPECT_EQ(view.ImageWidth(), 0);
}

TEST_F(ImageViewTest, BitonalPagesStayOneBitAndTheirStrokesSurviveReduction)
{
    // Lines of dashes drawn one pixel thick, on a page four times the view's size: fitted, every
    // grey pixel averages a 4x4 box, so the row of each line is grey and the rows between white.
    qffixture::TiffPage page;
    page.width = page.height = 1600;
    page.bitonal = true;
    page.dot = 1;
    page.text = std::vector<std::string>(20, std::string(200, '-'));
    qffixture::WriteMultiPageTiff(home.file("hairlines.tif"), {page}, qffixture::TiffCompression::Group4);
    view.LoadImageFile(home.file("hairlines.tif"));
    view.SetFitMode(FitHeight);
    ASSERT_DOUBLE_EQ(view.DisplayScale(), 0.25);
    EXPECT_EQ(view.PageImage().format(), QImage::Format_Mono) << "no wider copy of the page is held";

    const QImage shot = view.grab().toImage();
    // Dash lines at page rows 13, 23, 33, ...: view rows 3, 5, 8, ...; page rows 16..19 (view row 4) hold none.
    int greyOnLine = 0, darkBetween = 0;
    for (int x = 4; x < 290; ++x) {
        const int onLine = qGray(shot.pixel(x, 3));
        greyOnLine += onLine > 64 && onLine < 240;
        darkBetween += qGray(shot.pixel(x, 4)) < 250;
    }
    EXPECT_GT(greyOnLine, 250) << "a one-pixel stroke reduced four times is grey, not white";
    EXPECT_EQ(darkBetween, 0) << "the paper between the lines stays white";

    view.RotateBy(90);
    EXPECT_EQ(view.PageImage().depth(), 1) << "a turned bitonal page is still one bit";
    EXPECT_LT(qGray(view.grab().toImage().pixel(396, 100)), 240) << "the lines now run down the right side";
}

TEST_F(ImageViewTest, ALetterPageAt300DpiShowsItsTextWhenFitted)
{
    const qffixture::TiffPage letter = qffixture::LetterTextPage();
    qffixture::WriteMultiPageTiff(home.file("letter.tif"), {letter});
    view.LoadImageFile(home.file("letter.tif"));
    view.SetFitMode(FitHeight);
    EXPECT_EQ(QSize(view.ImageWidth(), view.ImageHeight()), QSize(2550, 3300));
    EXPECT_EQ(view.PageImage().depth(), 1);
    EXPECT_EQ(view.PageImage().dotsPerMeterX(), 11811) << "300 dpi";

    // Each view pixel covers about 8x8 page pixels: text rows show as grey on the page's white.
    const QImage shot = view.grab().toImage();
    const QPointF firstLine = view.PageToView(QPointF(30 + 3 * 6 * 5, 30 + 3 * 3)); // inside the sixth letter
    const QPointF margin = view.PageToView(QPointF(2400, 3250));
    EXPECT_LT(qGray(shot.pixel(firstLine.toPoint())), 230) << "text";
    EXPECT_EQ(qGray(shot.pixel(margin.toPoint())), 255) << "paper";
    EXPECT_EQ(qGray(shot.pixel(10, 10)), 0) << "the black ground beside the fitted page";
}

// A bitonal page is reduced for the fitted view while it is read; what is shown is the same as the
// reduction made when the view is drawn, for both fits, the first page and another one.
TEST_F(ImageViewTest, APageReducedWhileItIsReadLooksAsOneReducedWhenDrawn)
{
    qffixture::TiffPage tall = qffixture::LetterTextPage();
    tall.width = 1700; // narrower than the letter page: fitted to width, its lower part is outside the view
    qffixture::WriteMultiPageTiff(home.file("pages.tif"), {qffixture::LetterTextPage(), tall});
    for (int mode : {FitHeight, FitWidth}) {
        view.SetFitMode(mode);
        for (int page : {1, 2}) {
            if (page == 1)
                view.LoadImageFile(home.file("pages.tif"));
            else
                view.SetPageNumber(2);
            ASSERT_LT(view.DisplayScale(), 1.0);
            const QImage whileRead = view.grab().toImage();
            view.SetFitMode(mode); // the same fit again: the page is reduced anew when drawn
            EXPECT_EQ(view.grab().toImage(), whileRead) << "fit " << mode << ", page " << page;
        }
    }
}

TEST_F(ImageViewTest, PagesTallerThan32767PixelsAreFittedAndAligned)
{
    // A page 100 x 40000 (its top half's left side black), fitted to the view's width: scale 4.
    qffixture::WriteMultiPageTiff(home.file("tall.tif"), {{100, 40000, true}}, qffixture::TiffCompression::Group4);
    view.LoadImageFile(home.file("tall.tif"));
    view.SetFitMode(FitWidth);
    EXPECT_EQ(view.ImageHeight(), 40000);
    EXPECT_EQ(view.ViewTop(), 19950);
    EXPECT_EQ(view.ViewBottom(), 20050);

    // The viewer's alignment of a portrait page to its top, then the page's far end.
    const int top = view.ViewTop(), left = view.ViewLeft();
    view.SetViewLeft(0);
    view.SetViewTop(0);
    view.SetViewRight(view.ViewRight() - left);
    view.SetViewBottom(view.ViewBottom() - top);
    EXPECT_EQ(view.ViewBottom(), 100);
    view.SetViewBottom(40000);
    view.SetViewTop(39900);
    EXPECT_EQ(view.ViewTop(), 39900);
    EXPECT_EQ(view.ViewBottom(), 40000);
    EXPECT_DOUBLE_EQ(view.DisplayScale(), 4.0);
    EXPECT_NEAR(view.ViewToPage(QPointF(0, 400)).y(), 40000, 1e-6);
    const QImage bottom = view.grab().toImage();
    EXPECT_EQ(qGray(bottom.pixel(50, 200)), 255) << "the bottom of the page is white";

    view.SetViewTop(19900);
    view.SetViewBottom(20000);
    const QImage middle = view.grab().toImage();
    EXPECT_EQ(qGray(middle.pixel(50, 200)), 0) << "the last rows of the black half";
    EXPECT_EQ(qGray(middle.pixel(350, 200)), 255);
    view.resize(200, 400);
    EXPECT_EQ(view.ViewTop(), 19900) << "a resize keeps the place far down the page";
    EXPECT_EQ(view.ViewBottom(), 20100);
}

TEST_F(ImageViewTest, TextPagesGoThroughMemoryOntoAForm)
{
    const QString textFile = home.file("coldpage.txt");
    QFile f(textFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("INVOICE 123\r\nTOTAL 45.00\r\n");
    f.close();
    TextPageOptions options;
    options.pageWidthMils = 2000; // 2 x 1 inch at 200 dpi
    options.pageHeightMils = 1000;
    view.ImportText(textFile, options);
    EXPECT_TRUE(view.HasImage());
    EXPECT_EQ(QSize(view.ImageWidth(), view.ImageHeight()), QSize(400, 200));
    EXPECT_EQ(view.PageCount(), 1);
    EXPECT_EQ(view.LoadedFileName(), QString());

    QByteArray block;
    EXPECT_EQ(ErrorOf([&] { view.SaveToMemory(block, 16); }), imgerr::InvalidPicture) << "does not fit";
    EXPECT_TRUE(block.isEmpty());
    view.SaveToMemory(block, 500000);
    EXPECT_FALSE(block.isEmpty());

    view.LoadImageFile(MakePng(home.file("form.png"), {600, 400}));
    view.SetFitMode(FitWidth); // the whole form in the view
    view.MergeFromMemory(block, 50, 250);
    EXPECT_EQ(view.LastErrorCode(), 0);
    EXPECT_EQ(QSize(view.ImageWidth(), view.ImageHeight()), QSize(600, 400)) << "the form keeps its size";
    // The form's lower half was white; the text now shows there, and the form's black stays.
    auto darkIn = [&](const QRectF& pageRect) {
        const QImage shot = view.grab().toImage();
        const QRect onView = QRectF(view.PageToView(pageRect.topLeft()), view.PageToView(pageRect.bottomRight()))
                                 .toRect()
                                 .intersected(shot.rect());
        EXPECT_FALSE(onView.isEmpty());
        int dark = 0;
        for (int y = onView.top(); y < onView.bottom(); ++y)
            for (int x = onView.left(); x < onView.right(); ++x) dark += IsBlack(shot.pixel(x, y));
        return dark;
    };
    EXPECT_GT(darkIn(QRectF(50, 250, 400, 140)), 0) << "the text on the form";
    EXPECT_EQ(darkIn(QRectF(460, 210, 130, 180)), 0) << "white where neither has marks";
    EXPECT_GT(darkIn(QRectF(10, 10, 100, 100)), 100 * 100 / 4) << "the form's own black";
    EXPECT_EQ(ErrorOf([&] { view.MergeFromMemory(QByteArray("junk"), 0, 0); }), imgerr::InvalidPicture);
    EXPECT_EQ(view.LastErrorCode(), imgerr::InvalidPicture);
    EXPECT_NE(ErrorOf([&] { view.ImportText(home.file("gone.txt"), options); }), 0);
    EXPECT_NE(view.LastErrorCode(), 0);
}

} // namespace

TEST_F(ImageViewTest, APageLargerThanTheViewIsScrolledByItsBarsTheWheelAndTheArrows)
{
    view.LoadImageFile(MakePng(home.file("tall.png"), {400, 1600}));
    view.SetFitMode(FitWidth);
    ASSERT_LT(view.ViewBottom() - view.ViewTop(), 1600) << "a part of the page is out of the view";
    EXPECT_TRUE(view.VerticalScrollBar()->isVisible());
    EXPECT_FALSE(view.HorizontalScrollBar()->isVisible()) << "the width fits";

    // The arrow keys move it down to its bottom, and no further.
    for (int i = 0; i < 100 && view.ViewBottom() < 1600; ++i) QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.ViewBottom(), 1600);
    const int height = view.ViewBottom() - view.ViewTop();
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.ViewBottom(), 1600);
    EXPECT_EQ(view.ViewBottom() - view.ViewTop(), height) << "moved, not resized";

    // The wheel moves it back up; the bar follows and moves it too.
    const int before = view.ViewTop();
    QWheelEvent up(QPointF(200, 200), view.mapToGlobal(QPointF(200, 200)), {}, QPoint(0, 120), Qt::NoButton, {},
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &up);
    EXPECT_LT(view.ViewTop(), before);
    EXPECT_EQ(view.VerticalScrollBar()->value(), view.ViewTop());
    view.VerticalScrollBar()->setValue(0);
    EXPECT_EQ(view.ViewTop(), 0) << "the top is in reach as well";

    // Page Down is not the view's: it stays the window's page move.
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &pageDown);
    EXPECT_FALSE(pageDown.isAccepted());
    EXPECT_EQ(view.ViewTop(), 0);

    // Fitted to its height the whole page is in view: no bars.
    view.SetFitMode(FitHeight);
    EXPECT_FALSE(view.VerticalScrollBar()->isVisible());
    EXPECT_FALSE(view.HorizontalScrollBar()->isVisible());
}
