// The Qt print sink on a PDF printer: sheets counted with pdfinfo, pages rendered with pdftoppm and
// told apart by their blocks, text read back with pdftotext, and a discarded job writing nothing.
#include "platform/imaging/gui/qtprintsink.h"
#include "platform/ui/gui/printer.h"
#include "support/test_env.h"
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace qf::imaging;

// A white page with `number` black blocks in a row along its top, so that printed pages are told
// apart; tall (1 : 1.4) as sheets are.
QImage NumberedPage(int number)
{
    QImage page(500, 700, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    for (int i = 0; i < number; ++i) p.fillRect(20 + i * 60, 20, 40, 40, Qt::black);
    return page;
}

// Black blocks in the top band of a rendered sheet, counted along the row through their middles.
int BlocksOf(const QImage& sheet)
{
    const int y = int(sheet.height() * 40.0 / 700);
    int blocks = 0;
    bool inBlock = false;
    for (int x = 0; x < sheet.width(); ++x) {
        const bool dark = qGray(sheet.pixel(x, y)) < 100;
        if (dark && !inBlock) ++blocks;
        inBlock = dark;
    }
    return blocks;
}

class PdfSink : public ::testing::Test {
protected:
    void SetUp() override
    {
        qf::ui::PrintAnswer answer;
        answer.outputFileName = pdf;
        sink.UseAnswer(answer);
    }
    int Pages()
    {
        const qftest::RunResult r = qftest::runProgram(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromLatin1(r.out));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    QImage Sheet(int page)
    {
        const QString stem = home.file(QStringLiteral("sheet"));
        const qftest::RunResult r = qftest::runProgram(QStringLiteral("pdftoppm"),
                                                       {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-f"),
                                                        QString::number(page), QStringLiteral("-l"), QString::number(page),
                                                        QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        return QImage(stem + QStringLiteral(".png"));
    }
    qftest::TempHome home;
    QString pdf = home.file(QStringLiteral("job.pdf"));
    int shown = 1;
    QtPrintSink sink{[this] { return ShownPage{NumberedPage(shown), 0}; }};
};

TEST_F(PdfSink, EachPageOnItsOwnSheetWithoutATrailingOne)
{
    sink.Begin();
    for (shown = 2; shown <= 4; ++shown) {
        sink.DrawShownPage(PrintArea{});
        sink.NewSheet(); // a break after the last page too: it is not printed
    }
    sink.End();
    ASSERT_EQ(Pages(), 3);
    for (int sheet = 1; sheet <= 3; ++sheet) EXPECT_EQ(BlocksOf(Sheet(sheet)), sheet + 1) << "sheet " << sheet;
}

TEST_F(PdfSink, ADiscardedJobWritesNothingAndTheNextOnePrints)
{
    sink.Begin();
    sink.DrawShownPage(PrintArea{});
    sink.Discard();
    EXPECT_FALSE(QFile::exists(pdf));
    shown = 5;
    sink.Begin();
    sink.DrawShownPage(PrintArea{});
    sink.End();
    ASSERT_EQ(Pages(), 1);
    EXPECT_EQ(BlocksOf(Sheet(1)), 5);
}

TEST_F(PdfSink, AJobThatDrewNothingPrintsNothing)
{
    sink.Begin();
    sink.NewSheet();
    sink.End();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PdfSink, TextGoesOnToTheNextSheetUnwrapped)
{
    QStringList lines;
    for (int i = 1; i <= 200; ++i) lines << QStringLiteral("LINE %1 ").arg(i, 3, 10, QLatin1Char('0')) + QString(150, u'X');
    sink.Begin();
    sink.DrawText(lines.join(u'\n'), PrintFont{QStringLiteral("Monospace"), 10, false, false});
    sink.End();
    const int pages = Pages();
    EXPECT_GE(pages, 2);
    const qftest::RunResult r =
        qftest::runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const QString text = QString::fromLatin1(r.out);
    EXPECT_TRUE(text.contains(QLatin1String("LINE 001")));
    EXPECT_TRUE(text.contains(QLatin1String("LINE 200")));
    // Unwrapped: a line's X run is never split over two printed lines, it is cut at the edge.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\n\\s*X{10}"))));
}

TEST_F(PdfSink, AZoomRegionKeepsItsAspectInsideItsDestination)
{
    // The region holds the two leftmost blocks (x 20 to 140); its destination is as wide as the
    // whole page would print. Stretched, the blocks would be wider than tall.
    sink.Begin();
    shown = 3;
    PrintArea area;
    area.mode = 6;
    area.source = QRect(QPoint(0, 0), QPoint(160, 80));
    area.destination = QRectF(0, 0, 500, 350); // K = 0.5 of a 500 x 700 page: 500 by 0.5 x 700
    sink.DrawShownPage(area);
    sink.End();
    const QImage sheet = Sheet(1);
    // The first block's extent on the sheet: as wide as tall.
    int left = -1, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width() / 2; ++x)
            if (qGray(sheet.pixel(x, y)) < 100) {
                if (left < 0 || x < left) left = x;
                right = std::max(right, x);
                if (top < 0) top = y;
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(left, 0);
    const int width = right - left, height = bottom - top;
    EXPECT_NEAR(width, height, 3);
}

} // namespace
