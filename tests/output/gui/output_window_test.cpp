// The output's commands in the main window on real documents: a page range of a multi-page TIFF
// printed to PDF, the current page, a COLD report's text, the export of the pages into files.
#include "fixtures/datagroups.h"
#include "output/gui/frmCMDir.h"
#include "platform/files/cp1252.h"
#include "platform/files/programfolder.h"
#include "platform/imaging/gui/pagefile.h"
#include "search/gui/search_window.h"
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>

namespace {

using namespace qffixture;
using qf::MainCommand;

// The commands run in the real main window on documents built for the test: a three-page TIFF in
// an external group and a three-page COLD report. Printing goes to a PDF file, which the programs
// pdfinfo and pdftotext then read, so both have to be installed where the tests run. SetUp creates
// the project and its groups before opening and searching it, and the tests display documents by
// the IDs the groups returned. Printing and export must leave the window on the page it showed.
class OutputWindow : public searchtest::SearchWindowTest {
protected:
    ProjectDefinition project{4, QStringLiteral("ARCHIVE"), false, {{1, {qf::ftText, QStringLiteral("TITLE")}}}};
    QString groups = home.file(QStringLiteral("groups"));
    QString pdf = home.file(QStringLiteral("printed.pdf"));
    BuiltDataGroup external, cold;

    void SetUp() override
    {
        SearchWindowTest::SetUp();
        qf::Settings.gRetDrive = home.file(QStringLiteral("nodrive/"));
        ASSERT_TRUE(CreateProject(project));
        external = AddExternalGroup(project, {groups});
        cold = AddColdGroup(project, {groups, {}, 1, 10});
        // Opened and searched after both groups are added, so that their documents can be found.
        OpenAgain(project.id);
        PressSearch();
    }
    qf::ui::PrintAnswer ToPdf(int from = 0, int to = 0) const
    {
        qf::ui::PrintAnswer a;
        a.outputFileName = pdf;
        // A start of 0 means the whole document; a start above 0 turns the page range on.
        a.pageRange = from > 0;
        a.fromPage = from;
        a.toPage = to;
        return a;
    }
    QString Run(const QString& program, const QStringList& args) const
    {
        const qftest::RunResult r = qftest::runProgram(program, args);
        // A failing program is reported here, but its output is still returned and the test
        // continues.
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        return QString::fromLatin1(r.out);
    }
    int PdfPages() const
    {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Run("pdfinfo", {pdf}));
        // Without a page line the result is -1, which matches no expected count.
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    QString PageLine() const { return Ctl<QLabel>("lblPage")->text(); }
};

TEST_F(OutputWindow, PagesTwoToThreeOfTheTiffPrintOnTwoSheets)
{
    Display(external.ids[0]); // the three-page TIFF
    ASSERT_EQ(PageLine(), "Page 1 of 3");
    // The range is given backwards, from 3 to 2, and must still print two sheets.
    prompts.answerPrint(ToPdf(3, 2));
    form->RunCommand(MainCommand::mnuViewPrintDoc);
    EXPECT_EQ(PdfPages(), 2);
    EXPECT_EQ(PageLine(), "Page 1 of 3"); // the page shown before
    // The end of printing restores the window: Cancel is disabled, the menu works again and the
    // print panel lies left of the visible area.
    EXPECT_FALSE(Ctl<QPushButton>("btnCancelPrint")->isEnabled());
    EXPECT_TRUE(form->menuBar()->isEnabled());
    EXPECT_LT(Ctl<QWidget>("pnlPrint")->x(), 0);

    // The current page goes to the printer the dialog chose, without a dialog.
    QFile::remove(pdf);
    prompts.answer(qf::ui::vbOK);
    form->RunCommand(MainCommand::mnuViewPrintPage);
    EXPECT_EQ(prompts.messageTexts().back(), "Printing Complete.");
    EXPECT_EQ(PdfPages(), 1);
}

TEST_F(OutputWindow, AColdReportPrintsItsPagesTextsInOrder)
{
    Display(cold.ids[0]); // three pages shown as text
    ASSERT_FALSE(Ctl<QAction>("mnuViewImage")->isEnabled());
    prompts.answerPrint(ToPdf());
    form->RunCommand(MainCommand::mnuViewPrintDoc);
    ASSERT_EQ(PdfPages(), 3);
    const QString text = Run("pdftotext", {"-layout", pdf, "-"});
    // pdftotext ends a page with a form feed, so part page-1 is that page's sheet.
    const QStringList sheets = text.split(u'\f');
    for (int page = 1; page <= 3; ++page) {
        // One line identifies a page. It is trimmed because the layout may shift its blanks.
        const QString first = qf::FromCp1252(ColdReportPage(1, page)).section(u'\r', 0, 0).trimmed();
        // value() gives an empty text for a sheet that is not there, so the check fails instead of
        // reading past the list.
        EXPECT_TRUE(sheets.value(page - 1).contains(first)) << "sheet " << page << " lacks " << first.toStdString();
    }
}

TEST_F(OutputWindow, ExportWritesTheTiffsPagesIntoTheChosenFolder)
{
    Display(external.ids[0]);
    // The command blocks while the dialog is open, so the steps on the dialog are passed in as a
    // second function.
    WithModal<qf::frmCMDir>([&] { form->RunCommand(MainCommand::mnuViewExportDoc); },
                            [&](qf::frmCMDir& dialog) {
                                EXPECT_EQ(dialog.windowTitle(), "Export Document");
                                dialog.txtFileName->setText(QStringLiteral("SCAN"));
                                dialog.cmbType->setCurrentIndex(dialog.cmbType->findText(QStringLiteral("TIF (Single-Page)")));
                                // Queued before OK is pressed, because the completion message
                                // comes up during that click.
                                prompts.answer(qf::ui::vbOK);
                                dialog.btnOK->click();
                            });
    EXPECT_EQ(prompts.messageTexts().back(), "Export Complete.");
    const QString folder = qf::ProgramFolder();
    EXPECT_EQ(QDir(folder).entryList({"SCAN*"}, QDir::Files, QDir::Name),
              (QStringList{"SCAN-1.TIF", "SCAN-2.TIF", "SCAN-3.TIF"}));
    for (int page = 1; page <= 3; ++page) {
        // Each file is the page of its number, as the viewer reads it again.
        const QImage written = qf::imaging::ReadPage(folder + QStringLiteral("SCAN-%1.TIF").arg(page), 1);
        // The source is read at the page's number, whereas a written file holds a single page and
        // is read at 1.
        const QImage source = qf::imaging::ReadPage(external.folder + QStringLiteral("/docs/scan3.tif"), page);
        // Both are brought to one pixel format, so that the comparison is about the picture and
        // not about how it is stored.
        EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), source.convertToFormat(QImage::Format_RGB32)) << page;
    }
    EXPECT_EQ(PageLine(), "Page 1 of 3");
}

} // namespace
