// One page cut out of a COLD report: pages between form feeds and the two characters after them,
// form feeds at the edges of the 32768-character blocks, pages that are not there, the code page.
#include "platform/files/cp1252.h"
#include "platform/ui/prompt_script.h"
#include "support/test_env.h"
#include "viewer/coldpage.h"
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QByteArray kEnd("\f\r\n");

QByteArray Report(const std::vector<QByteArray>& pages)
{
    QByteArray report;
    for (const QByteArray& page : pages) report += page + kEnd;
    return report;
}

class ColdPage : public ::testing::Test {
protected:
    qftest::TempHome home;
    qftest::PromptScript prompts;
    QString report = home.file(QStringLiteral("00000042.TXT"));
    QString output = home.file(QStringLiteral("COLDPAGE.TXT"));

    void WriteReport(const QByteArray& bytes)
    {
        QFile f(report);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // The page's text as written (without the CR LF added), or nothing after the not-found message.
    std::optional<QByteArray> Extract(qint32 page)
    {
        QFile::remove(output);
        const size_t before = prompts.recorded().size();
        if (!qf::ExtractColdPage(output, report, page)) {
            const QString expected = QStringLiteral("Unable to locate page %1 in file %2.").arg(page).arg(report);
            EXPECT_EQ(prompts.messageTexts().mid(qsizetype(before)), QStringList{expected});
            if (prompts.recorded().size() > before) {
                EXPECT_EQ(prompts.recorded()[before].style, qf::ui::vbExclamation | qf::ui::vbOKOnly);
            }
            EXPECT_FALSE(QFile::exists(output));
            return std::nullopt;
        }
        EXPECT_EQ(prompts.recorded().size(), before);
        QFile f(output);
        if (!f.open(QIODevice::ReadOnly)) return QByteArray("(no output)");
        QByteArray written = f.readAll();
        EXPECT_TRUE(written.endsWith("\r\n"));
        written.chop(2);
        return written;
    }

    // Answers the not-found message the next extraction shows.
    void ExpectNotFound(qint32 page)
    {
        prompts.answer(qf::ui::vbOK);
        const auto text = Extract(page);
        EXPECT_FALSE(text.has_value()) << "page " << page << " gave " << text.value_or("").toStdString();
    }
};

TEST_F(ColdPage, APageIsTheTextBetweenItsFormFeeds)
{
    WriteReport(Report({"FIRST PAGE\r\nSECOND LINE", "PAGE TWO", "  PAGE THREE  "}) + "trailer");
    EXPECT_EQ(Extract(1), QByteArray("FIRST PAGE\r\nSECOND LINE"));
    EXPECT_EQ(Extract(2), QByteArray("PAGE TWO"));
    EXPECT_EQ(Extract(3), QByteArray("  PAGE THREE  "));
    // The trailer ends with no form feed: it is no page.
    ExpectNotFound(4);
}

TEST_F(ColdPage, TheTwoCharactersAfterAFormFeedAreDroppedWhateverTheyAre)
{
    WriteReport("ONE\fXYTWO\f\r\nZ");
    EXPECT_EQ(Extract(2), QByteArray("TWO"));
}

TEST_F(ColdPage, AFormFeedAtTheEdgeOfABlockStartsTheNextPageRightAfterItsLineFeed)
{
    // Page 1's length puts its form feed at each place around the end of the first block, so that
    // the block ends after the form feed, after its CR, after its LF, or just before it.
    const qsizetype block = qsizetype(qf::kColdBlockSize);
    for (qsizetype length : {block - 4, block - 3, block - 2, block - 1, block}) {
        SCOPED_TRACE(length);
        const QByteArray first(length, 'A');
        WriteReport(Report({first, "SECOND", "THIRD"}) + "x");
        EXPECT_EQ(Extract(1), first);
        EXPECT_EQ(Extract(2), QByteArray("SECOND"));
        EXPECT_EQ(Extract(3), QByteArray("THIRD"));
    }
}

TEST_F(ColdPage, APageSpanningSeveralBlocksComesOutWhole)
{
    QByteArray longPage;
    for (int line = 0; longPage.size() < 3 * qf::kColdBlockSize; ++line) longPage += "LINE " + QByteArray::number(line) + "\r\n";
    WriteReport(Report({"ONE", longPage, "THREE"}) + "x");
    EXPECT_EQ(Extract(2), longPage);
    EXPECT_EQ(Extract(3), QByteArray("THREE"));
}

TEST_F(ColdPage, PagesThatAreNotThereAreReported)
{
    const struct {
        const char* what;
        QByteArray report;
        qint32 page;
    } cases[] = {
        {"an empty page", "ONE\f\r\n\f\r\nTHREE\f\r\nx", 2},
        {"a last page without its form feed", "ONE\f\r\nTWO", 2},
        {"a form feed as the file's last character", "ONE\f\r\nTWO\f", 2},
        {"page 0", Report({"ONE", "TWO"}), 0},
        {"a page below 0", Report({"ONE", "TWO"}), -1},
        {"a page beyond the last", Report({"ONE", "TWO"}), 3},
        {"an empty file", "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteReport(c.report);
        ExpectNotFound(c.page);
    }
    // One character more and the form feed is no longer the last one read.
    WriteReport("ONE\f\r\nTWO\f\r");
    EXPECT_EQ(Extract(2), QByteArray("TWO"));
}

TEST_F(ColdPage, TheCharactersOfTheCodePageComeOutUnchanged)
{
    QByteArray every;
    for (int b = 0x20; b <= 0xFF; ++b) every += char(b);
    WriteReport(Report({"X", every + "\t\r\n" + every}) + "x");
    EXPECT_EQ(Extract(2), every + "\t\r\n" + every);

    // A longer page written before is replaced as a whole.
    WriteReport(Report({"SHORT", "A MUCH LONGER PAGE THAN THE FIRST"}) + "x");
    ASSERT_TRUE(qf::ExtractColdPage(output, report, 2));
    ASSERT_TRUE(qf::ExtractColdPage(output, report, 1));
    QFile f(output);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("SHORT\r\n"));
}

TEST_F(ColdPage, AReportThatCannotBeReadGoesToTheErrorBox)
{
    report = home.file(QStringLiteral("MISSING.TXT"));
    prompts.answer(qf::ui::vbAbort);
    EXPECT_FALSE(qf::ExtractColdPage(output, report, 1));
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Error 53: File not found"});
    EXPECT_FALSE(QFile::exists(output));

    // Ignored, there is nothing to read, so the page is not there.
    prompts.reset();
    prompts.answer(qf::ui::vbIgnore).answer(qf::ui::vbOK);
    EXPECT_FALSE(qf::ExtractColdPage(output, report, 1));
    ASSERT_EQ(prompts.messageTexts().size(), 2);
    EXPECT_TRUE(prompts.messageTexts()[1].startsWith("Unable to locate page 1 in file "));
}

} // namespace
