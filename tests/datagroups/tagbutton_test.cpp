// The Migrate button over the result grid: nothing without a data row or current row, the message
// without a selection, the question, the walk counting in lblInfo, the kind question's answers, and
// the grid, document view and label as they were.
#include "../output/result_rows.h"
#include "migration_support.h"

using namespace migrationtest;
using qf::ui::vbNo;
using qf::ui::vbOK;
using qf::ui::vbYes;

namespace {

class TagButtonTest : public MigrationTest {
protected:
    QString info = QStringLiteral("BEFORE");
    QStringList shown;
    int cleared = 0;
    qf::EditWindow Window()
    {
        qf::EditWindow w;
        w.clearDocument = [this] { ++cleared; };
        w.infoLine = [this] { return info; };
        w.setInfoLine = [this](const QString& text) {
            info = text;
            shown << text;
        };
        return w;
    }
    QStringList Tagged() { return TagRows(QStringLiteral("SELECT INDEXID FROM MIGRATEDB ORDER BY MIGRATEID")); }
};

TEST_F(TagButtonTest, NothingWithoutADataRowOrASelection)
{
    qf::btnMigrate_Click(qftest::ListedRows({}, {}), Window());
    qf::btnMigrate_Click(qftest::ListedRows({1, 2}, {1}, 0), Window()); // the header is current
    EXPECT_TRUE(prompts.recorded().empty());
    prompts.answer(vbOK);
    qf::btnMigrate_Click(qftest::ListedRows({1, 2}, {}), Window());
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Please select at least one document to migrate."});
    prompts.answer(vbNo);
    qf::btnMigrate_Click(qftest::ListedRows({1, 2}, {2}), Window());
    EXPECT_EQ(prompts.messageTexts().last(), QStringLiteral("Tag the selected 1 documents for migration?"));
    EXPECT_TRUE(Tagged().isEmpty());
    EXPECT_EQ(cleared, 0);
}

TEST_F(TagButtonTest, TheKindQuestionDecidesWhetherTheWalkGoesOn)
{
    qffixture::AddDocuments(source.project, {{9, 1, {}, QStringLiteral("COLD0001-10001"), 10001}});
    // Rows: 1, the COLD report 9, 3. Yes to the kind question passes the report over.
    prompts.answer(vbYes).answer(vbYes);
    qf::btnMigrate_Click(qftest::ListedRows({1, 9, 3}, {1, 2, 3}), Window());
    EXPECT_EQ(Tagged(), (QStringList{"1", "3"}));
    EXPECT_EQ(shown,
              (QStringList{"Migration Selection 1 of 3", "Migration Selection 2 of 3", "Migration Selection 3 of 3", "BEFORE"}));
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(qf::CurrentDocument.gDocID, 0);
    // No stops the walk at the report: the row after it is not tagged.
    prompts.reset();
    prompts.answer(vbYes).answer(vbNo);
    qf::btnMigrate_Click(qftest::ListedRows({9, 4}, {1, 2}), Window());
    EXPECT_EQ(Tagged(), (QStringList{"1", "3"}));
}

} // namespace
