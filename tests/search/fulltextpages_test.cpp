// A document's full text read from its project's index tables: the stored text of one page for
// the viewer, and the page list with its messages for documents without pages or without hits.
#include "fixtures/central_db_fixture.h"
#include "search/fulltextpages.h"
#include "search/search_rows.h"
#include <gtest/gtest.h>

namespace {

using namespace searchtest;
using qf::ui::vbInformation;

const QChar kNul(0);
constexpr qint32 kProject = 3;

QString Page(int number, const QString& text) { return kNul + QString::number(number) + kNul + text + QString(3, kNul); }

class FullTextPages : public qftest::CentralDbTest {
protected:
    void SetUp() override
    {
        CentralDbTest::SetUp();
        MakeProject(kProject, QStringLiteral("LETTERS"), {{1, {qf::ftText, QStringLiteral("NAME")}}}, true);
        // Documents lie in different tables, as the partitions spread them.
        AddIndexRow(kProject, 1,
                    {1, {{1, Text("A")}}, {}, Page(1, "first page") + Page(2, "") + Page(3, "line one\r\nline\ttwo")});
        AddIndexRow(kProject, 4, {40, {{1, Text("B")}}, {}, Page(13, "thirteen") + Page(1, "one")});
        AddIndexRow(kProject, 10, {90, {{1, Text("C")}}, {}, std::nullopt});
        AddIndexRow(kProject, 2, {20, {{1, Text("D")}}, {}, QStringLiteral("text without any page")});
        qf::CurrentProject.gProjID = kProject;
    }

    static qf::jet::Value Text(const char* s) { return qf::jet::Value::text(QLatin1String(s)); }

    QString PageText(qint32 doc, qint16 page)
    {
        qf::CurrentDocument.gDocID = doc;
        qf::CurrentDocument.gPageNum = page;
        return qf::GetPageFullText();
    }

    QStringList Listed(qint32 doc, const QString& criteria)
    {
        QStringList rows;
        for (const auto& h : qf::ListFullTextPages(kProject, doc, criteria))
            rows << QString::number(h.page) + QLatin1Char('|') + h.excerpt;
        return rows;
    }
};

TEST_F(FullTextPages, APageTextIsReturnedAsStored)
{
    const QString none = qf::kNoPageFullText;
    const struct {
        qint32 doc;
        qint16 page;
        QString text;
    } cases[] = {
        {1, 3, QStringLiteral("line one\r\nline\ttwo")}, // line breaks and TABs kept
        {1, 1, QStringLiteral("first page")},
        {1, 2, QString()}, // stored without text: the viewer shows the image
        {1, 4, none},
        {40, 1, QStringLiteral("one")}, // not the tail of page 13's number
        {40, 13, QStringLiteral("thirteen")},
        {90, 1, none}, // no full text stored
        {77, 1, none}, // no such document
    };
    for (const auto& c : cases) EXPECT_EQ(PageText(c.doc, c.page), c.text) << c.doc << "/" << c.page;
}

TEST_F(FullTextPages, AMissingIndexDatabaseIsReportedAndLeavesTheDefaultText)
{
    qf::CurrentProject.gProjID = 55;
    prompts.answer(qf::ui::vbAbort);
    EXPECT_EQ(PageText(1, 1), qf::kNoPageFullText);
    ASSERT_EQ(prompts.messageTexts().size(), 1);
    EXPECT_TRUE(prompts.messageTexts()[0].startsWith(QStringLiteral("Error 3024: "))) << qPrintable(prompts.messageTexts()[0]);
}

TEST_F(FullTextPages, ThePageListNamesEachOccurrenceWithItsCleanedExcerpt)
{
    EXPECT_EQ(Listed(1, QStringLiteral("LINE")), (QStringList{"3|line one line two"}));
    EXPECT_EQ(Listed(1, QStringLiteral("PAGE ^ ONE")), (QStringList{"1|first page", "3|line one line two"}));
    EXPECT_TRUE(prompts.messageTexts().isEmpty());
}

TEST_F(FullTextPages, DocumentsWithoutPagesOrHitsListNothing)
{
    const struct {
        qint32 doc;
        const char* message; // nullptr: none
    } cases[] = {
        {0, nullptr},  // no document chosen
        {77, nullptr}, // no index row
        {90, nullptr}, // no full text stored
        {20, "There is no Full Text Data associated with this document."},
        {1, "None of the pages within this document meet the Full Text Search Criteria."},
    };
    for (const auto& c : cases) {
        prompts.reset();
        if (c.message) prompts.answer(qf::ui::vbOK);
        EXPECT_TRUE(Listed(c.doc, QStringLiteral("ZEBRA")).isEmpty()) << c.doc;
        EXPECT_EQ(prompts.messageTexts(), c.message ? QStringList{QLatin1String(c.message)} : QStringList()) << c.doc;
        if (c.message) {
            EXPECT_EQ(prompts.recorded().back().style, vbInformation);
        }
    }
}

} // namespace
