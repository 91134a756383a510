// Print List on the printer the print dialog chose: the selected rows' blocks printed into a PDF
// file, read back as text, and that printer kept as the program's one printer for what follows.
#include "platform/ui/gui/printer.h"
#include "search/gui/search_window.h"
#include <QFile>
#include <QPrinter>

namespace {

using namespace qf;
using namespace searchtest;

class PrintList : public SearchWindowTest {
protected:
    void SetUp() override
    {
        SearchWindowTest::SetUp();
        ProjectDefinition p{2, QStringLiteral("CLAIMS"), false, {}};
        p.fields[1] = FieldDefinition{ftText, QStringLiteral("NAME")};
        p.fields[2] = FieldDefinition{ftNumber, QStringLiteral("AMOUNT")};
        Open(p,
             {Doc(1, {{1, Text("SMITH")}, {2, Number(100)}}), Doc(2, {{1, Text("JONES")}, {2, Number(9)}}),
              Doc(3, {{1, Text("BROWN")}, {2, Number(7)}})});
        PressSearch();
        ASSERT_EQ(Column(1), QStringList({"BROWN", "JONES", "SMITH"}));
    }

    // The text of a PDF file as pdftotext reads it, page breaks as form feeds.
    static QString PdfText(const QString& path)
    {
        const qftest::RunResult r =
            qftest::runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        EXPECT_EQ(r.exitCode, 0) << "pdftotext (poppler-utils) reads the file: " << r.err.toStdString();
        return QString::fromUtf8(r.out);
    }

    static QStringList Lines(const QString& text)
    {
        QStringList lines;
        for (const QString& line : text.split(QLatin1Char('\n'))) lines << line.trimmed();
        while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
};

TEST_F(PrintList, TheSelectedRowsArePrintedOnTheChosenPrinter)
{
    Grid()->selectRow(0);
    Grid()->selectionModel()->select(Grid()->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QString pdf = home.file(QStringLiteral("list.pdf"));
    ui::PrintAnswer printer;
    printer.outputFileName = pdf;
    prompts.answerPrint(printer);
    Ctl<QPushButton>("btnPrintList")->click();

    ASSERT_TRUE(QFile::exists(pdf));
    // A block per selected row, an empty line after each (the text begins below an empty line,
    // which the text read back does not show).
    EXPECT_EQ(Lines(PdfText(pdf)).join(QLatin1Char('\n')),
              QStringLiteral("Document ID: 3\nNAME: BROWN\nAMOUNT: 7\nData Group: IMAGE-AB120001\n\n"
                             "Document ID: 1\nNAME: SMITH\nAMOUNT: 100\nData Group: IMAGE-AB120001"));
    const auto& request = std::get<ui::PrintRequest>(prompts.recorded().at(0).request);
    EXPECT_FALSE(request.allowPageRange || request.allowSelection || request.allowPrintToFile);
    // The printer chosen is the program's printer from now on.
    EXPECT_EQ(ui::CurrentPrinter().outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(ui::CurrentPrinter().outputFileName(), pdf);
    EXPECT_FALSE(IsHourglass());
}

TEST_F(PrintList, ALongListRunsOnOverItsPages)
{
    ProjectDefinition many{3, QStringLiteral("MANY"), false, {{1, FieldDefinition{ftText, QStringLiteral("NAME")}}}};
    std::vector<qffixture::DocumentRow> docs;
    for (int id = 1; id <= 150; ++id)
        docs.push_back(Doc(id, {{1, jet::Value::text(QStringLiteral("N%1").arg(id, 3, 10, QLatin1Char('0')))}}));
    Open(many, docs);
    PressSearch();
    SelectAllRows();
    const QString pdf = home.file(QStringLiteral("long.pdf"));
    ui::PrintAnswer printer;
    printer.outputFileName = pdf;
    prompts.answerPrint(printer);
    Ctl<QPushButton>("btnPrintList")->click();

    const QString text = PdfText(pdf);
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    EXPECT_GT(pages.size(), 1) << "600 lines do not fit one page";
    QStringList all;
    for (const QString& page : pages) all += Lines(page).filter(QRegularExpression(QStringLiteral("\\S")));
    EXPECT_EQ(all.size(), 150 * 3) << "no line lost at a page's end";
    EXPECT_EQ(all.first(), QStringLiteral("Document ID: 1"));
    EXPECT_EQ(all.last(), QStringLiteral("Data Group: IMAGE-AB120001"));
}

TEST_F(PrintList, NothingIsPrintedWithoutASelectionOrAChosenPrinter)
{
    Grid()->clearSelection();
    prompts.answer(ui::vbOK);
    Ctl<QPushButton>("btnPrintList")->click();
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Please select at least one document to print."});
    prompts.reset();

    SelectAllRows();
    const QString pdf = home.file(QStringLiteral("cancelled.pdf"));
    ui::CurrentPrinter().setOutputFileName(pdf);
    prompts.answerPrint(std::nullopt);
    Ctl<QPushButton>("btnPrintList")->click();
    EXPECT_FALSE(QFile::exists(pdf)) << "a cancelled dialog prints nothing";
    EXPECT_TRUE(prompts.messageTexts().isEmpty());
}

} // namespace
