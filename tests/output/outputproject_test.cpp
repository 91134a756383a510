// The document-output fixture as the viewer finds it: the captured pages in their compressions,
// each showing its number in squares read back by an independent decoder, and the other kinds.
#include "core/doctype.h"
#include "fixtures/central_db_fixture.h"
#include "fixtures/outputproject.h"
#include "viewer/documentrecord.h"
#include "viewer/pagelocation.h"
#include <QFile>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using namespace qffixture;
using qf::CurrentDocument;

// The output of a tool run on `arguments`; empty when it fails or takes more than 30 seconds.
QByteArray ToolOutput(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished also returns false when the program could not be started, so a missing tool
    // gives the same empty result as a timeout, a crash or a nonzero exit code.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        return {};
    }
    return process.readAllStandardOutput();
}

// A page file decoded by ImageMagick, not by the program's readers.
QImage Decode(const QString& path)
{
    // The suffix [0] picks the first image of the file and png:- sends the result to standard
    // output. If the tool fails, the empty bytes give a null image, which the size check in the
    // calling test catches. RGB32 makes every pixel opaque, so pixel() can be compared directly
    // with qRgb().
    return QImage::fromData(ToolOutput(QStringLiteral("convert"), {path + QStringLiteral("[0]"), QStringLiteral("png:-")}), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

// Writes the output project into the central database for each test and makes it the current
// project, so that documents can be loaded by their id alone.
class OutputProject : public qftest::CentralDbTest {
protected:
    OutputFixture fixture;

    void SetUp() override
    {
        CentralDbTest::SetUp();
        fixture = WriteOutputProject();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // fixture that has no clerk.
        ASSERT_GT(fixture.clerkId, 0);
        qf::CurrentProject = ProjectRecordOf(fixture.project);
    }
    // The id travels through the global CurrentDocument: it is set first, and LoadDocumentRecord()
    // takes no argument. A failed ASSERT here leaves this helper but not the test that called it.
    void Load(qint32 id)
    {
        CurrentDocument.gDocID = id;
        ASSERT_TRUE(qf::LoadDocumentRecord());
    }
};

TEST_F(OutputProject, CapturedPagesAlternateGroupFourAndLzwColourAndShowTheirNumbers)
{
    Load(fixture.captured);
    EXPECT_EQ(CurrentDocument.gDocType, -1);
    ASSERT_EQ(qf::ImagePageCount(CurrentDocument), kCapturedPages);
    for (int k = 1; k <= kCapturedPages; ++k) {
        SCOPED_TRACE(k);
        const QString path = qf::LocateImageFile(qf::ImagePageName(CurrentDocument, k));
        ASSERT_FALSE(path.isEmpty());
        const QByteArray info = ToolOutput(QStringLiteral("tiffinfo"), {path});
        // Odd pages are bitonal Group 4 and even pages are LZW with three samples per pixel, so
        // page 1 must report "Bits/Sample: 1" and page 2 "Samples/Pixel: 3".
        EXPECT_TRUE(info.contains(k % 2 ? "CCITT Group 4" : "LZW")) << info.toStdString();
        EXPECT_TRUE(info.contains(k % 2 ? "Bits/Sample: 1" : "Samples/Pixel: 3")) << info.toStdString();

        const QImage page = Decode(path);
        ASSERT_EQ(page.size(), QSize(kOutputPageWidth, kOutputPageHeight));
        EXPECT_EQ(CountBlocks(page, kOutputPageWidth), k);
        // The squares are counted again at a third of the width; the second argument stays the
        // full page width in both calls.
        const QImage shown = page.scaledToWidth(kOutputPageWidth / 3, Qt::SmoothTransformation);
        EXPECT_EQ(CountBlocks(shown, kOutputPageWidth), k) << "told apart when scaled down too";
        // One and a half block sides in from the left and the top lies inside a square on every
        // page, so this pixel gives the ink: black on odd pages, kColourInk on even ones.
        const QRgb ink = page.pixel(kBlockSide * 3 / 2, kBlockSide * 3 / 2);
        EXPECT_EQ(ink, k % 2 ? qRgb(0, 0, 0) : qRgb(kColourInk.r, kColourInk.g, kColourInk.b));
    }
    EXPECT_TRUE(prompts.recorded().empty());
}

TEST_F(OutputProject, TheOtherDocumentsAreOfTheirKinds)
{
    Load(fixture.cold);
    EXPECT_TRUE(qf::IsColdReport(CurrentDocument.gDocType)) << CurrentDocument.gDocType;
    EXPECT_EQ(qf::ColdPageCount(CurrentDocument), kColdPages);
    // The page number is set to the last page before the file is located, and the text found must
    // begin with that page.
    CurrentDocument.gPageNum = kColdPages;
    const QString coldPage = qf::LocateColdPage(qf::ColdReportName(CurrentDocument));
    ASSERT_FALSE(coldPage.isEmpty());
    QFile text(coldPage);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_TRUE(text.readAll().startsWith(ColdReportPage(1, kColdPages)));

    Load(fixture.external);
    EXPECT_EQ(CurrentDocument.gDocType, 4);
    const QString external = qf::ExternalDocumentPath();
    ASSERT_FALSE(external.isEmpty());
    // identify prints the index of each image in the file, so three lines from 0 to 2 mean three
    // pages. The doubled backslash leaves the \n for identify to expand.
    EXPECT_EQ(ToolOutput(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%p\\n"), external}),
              "0\n1\n2\n");

    Load(fixture.film);
    EXPECT_EQ(CurrentDocument.gDocType, 3);
    EXPECT_EQ(qf::ImagePageCount(CurrentDocument), 0);

    Load(fixture.lost);
    ASSERT_EQ(qf::ImagePageCount(CurrentDocument), 1);
    // This document has a page row but no file to be found. The box opens inside
    // LocateImageFile(), so its answer has to be queued before the call.
    prompts.answer(qf::ui::vbOK);
    EXPECT_EQ(qf::LocateImageFile(qf::ImagePageName(CurrentDocument, 1)), "");
    ASSERT_EQ(prompts.recorded().size(), 1u);
    EXPECT_TRUE(prompts.recorded()[0].text.startsWith("Unable to locate image:")) << prompts.recorded()[0].text.toStdString();
}

} // namespace
