// Per-document security against the editing fixture: the project's levels in name order, merging
// the selected documents' lists, the list written for the levels chosen, and the command's walk.
#include "edit_fixture.h"
#include "output/docsecurity.h"
#include "result_rows.h"
#include <gtest/gtest.h>

namespace {

using qf::DocSecLevel;

// Sets document security levels through btnDocSec_Click, with the dialog replaced by a callback
// that records what it is shown and returns a prepared answer. The window's info text is replaced
// too, by a string and a log of every change, so progress messages can be checked. Earlier tests
// try the parts alone: loading the project's levels, merging the lists of documents, and building
// and storing a list. Later ones run the whole command and read SECURELIST and the row colours
// back.
class DocSecurityTest : public qftest::EditProjectTest {
protected:
    // The caller must name the right table, as document 1 in INDEX1 or 3 in INDEX7. A wrong one
    // gives an empty string, just like a document that has no list.
    QString SecureList(qint32 id, int table)
    {
        return Rows("INDX", QStringLiteral("SELECT SECURELIST FROM INDEX%1 WHERE INDEXID = %2").arg(table).arg(id)).value(0);
    }

    // What the dialog was shown, and what it answers.
    struct Shown {
        std::vector<QString> names;
        std::vector<bool> checked;
        QString caption;
    };
    std::vector<Shown> shown;
    // No value means the dialog was closed without saving; an empty vector means it was saved with
    // every level unchecked.
    std::optional<std::vector<qint32>> answer;
    // Reads answer at the moment of the call, so a test can change it between two runs.
    qf::ChooseDocSecLevels choose = [this](const std::vector<DocSecLevel>& levels, const std::vector<bool>& checked,
                                           const QString& caption) {
        Shown s{{}, checked, caption};
        // Joins name and id, as in "ALPHA=5", so one comparison covers both and their order.
        for (const DocSecLevel& level : levels) s.names.push_back(level.name + QStringLiteral("=%1").arg(level.id));
        shown.push_back(s);
        return answer;
    };
    // A recognisable start value shows whether the command puts the earlier text back.
    QString info = QStringLiteral("BEFORE");
    QStringList infoSeen;
    qf::EditWindow window{{},
                          {},
                          {},
                          [this] { return info; },
                          [this](const QString& text) {
                              info = text;
                              infoSeen << text;
                          }};
};

TEST_F(DocSecurityTest, TheProjectsLevelsComeInNameOrder)
{
    const std::vector<DocSecLevel> levels = qf::LoadProjectDocSecLevels(7);
    QStringList names;
    for (const DocSecLevel& level : levels) names << level.name + QStringLiteral("=%1").arg(level.id);
    // The ids run 5, 7, 3, so the order comes from the names and not from the numbers.
    EXPECT_EQ(names, (QStringList{"ALPHA=5", "MANAGERS=7", "SECRET=3"}));
    EXPECT_EQ(qf::LoadProjectDocSecLevels(8).size(), 1u);
}

TEST_F(DocSecurityTest, MergingAppendsTheLevelsTheListDoesNotHoldYet)
{
    // Each level stands between its own pair of hyphens. Document 1 holds 3 and 7: merged into
    // "-7-" it adds only the 3, at the end, giving "-7--3-". A document with nothing to add
    // returns the list unchanged.
    const struct {
        qint32 id;
        const char* list;
        const char* merged;
    } cases[] = {
        {1, "", "-3--7-"}, {1, "-7-", "-7--3-"}, {1, "-5-", "-5--3--7-"}, {2, " ", " "}, {2, "-5-", "-5-"}, // one space: no level
        {3, "-5-", "-5-"}, {99, "-5-", "-5-"}, // no SECURELIST; no such document
    };
    for (const auto& c : cases)
        EXPECT_EQ(qf::MergeDocSecureList(7, c.id, QLatin1String(c.list)), QLatin1String(c.merged)) << c.id << " " << c.list;
}

TEST_F(DocSecurityTest, TheListWrittenHoldsTheChosenLevelsOrOneSpace)
{
    EXPECT_EQ(qf::DocSecureListOf({}), QStringLiteral(" "));
    // The levels keep the order they are given in; they are not sorted.
    EXPECT_EQ(qf::DocSecureListOf({7, 3}), QStringLiteral("-7--3-"));
    EXPECT_TRUE(qf::HoldsLevel(QStringLiteral("-13--7-"), 7));
    // Level 3 must not be found inside 13, so the hyphens on both sides count.
    EXPECT_FALSE(qf::HoldsLevel(QStringLiteral("-13--7-"), 3));
    // The call is given no table; document 4 is found in INDEX10, where the next line reads it.
    qf::SetDocSecureList(7, 4, QStringLiteral("-5-"));
    EXPECT_EQ(SecureList(4, 10), QStringLiteral("-5-"));
    qf::SetDocSecureList(7, 4, QStringLiteral(" "));
    EXPECT_EQ(SecureList(4, 10), QStringLiteral(" "));
}

TEST_F(DocSecurityTest, SavingGivesEverySelectedDocumentTheChosenLevelsAndColoursItsRow)
{
    // Rows 1 and 3 selected: documents 1 ("-3--7-") and 3 (none); row 2 (document 40) is not.
    qftest::ListedRows rows({1, 40, 3}, {1, 3});
    // The answer replaces the old lists instead of adding to them, so document 1 loses its level
    // 3.
    answer = std::vector<qint32>{5, 7};
    qf::btnDocSec_Click(rows, window, choose);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].names, (std::vector<QString>{"ALPHA=5", "MANAGERS=7", "SECRET=3"}));
    // The marks follow the name order above: the merged list holds 7 and 3 but not 5, so only
    // ALPHA is unchecked.
    EXPECT_EQ(shown[0].checked, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(shown[0].caption, QStringLiteral("Combined Security Levels for Selected Documents"));
    EXPECT_EQ(SecureList(1, 1), QStringLiteral("-5--7-"));
    EXPECT_EQ(SecureList(3, 7), QStringLiteral("-5--7-"));
    EXPECT_EQ(SecureList(40, 3), QString());
    EXPECT_EQ(rows.Colour(1), qf::kSecuredRowColour);
    EXPECT_EQ(rows.Colour(2), qf::kPlainRowColour);
    EXPECT_EQ(rows.Colour(3), qf::kSecuredRowColour);
    // The text is blank between reading and writing and returns to BEFORE at the end. The total is
    // 2, the selected rows, not the three listed.
    EXPECT_EQ(infoSeen,
              (QStringList{"Retrieving Security for 1 of 2", "Retrieving Security for 2 of 2", "", "Setting Security for 1 of 2",
                           "Setting Security for 2 of 2", "BEFORE"}));

    // Every level unchecked: one space, rows black.
    answer = std::vector<qint32>{};
    qftest::ListedRows one({1}, {1});
    qf::btnDocSec_Click(one, window, choose);
    EXPECT_EQ(shown[1].caption, QStringLiteral("Document Security Levels"));
    // Shows what the first run stored, 5 and 7, so the lists are read afresh each time.
    EXPECT_EQ(shown[1].checked, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(SecureList(1, 1), QStringLiteral(" "));
    // The row is first painted as secured, so the plain colour checked below must come from the
    // next run.
    one.SetRowColour(1, qf::kSecuredRowColour);
    qf::btnDocSec_Click(one, window, choose);
    EXPECT_EQ(shown[2].checked, (std::vector<bool>{false, false, false})); // one space holds no level
    EXPECT_EQ(one.Colour(1), qf::kPlainRowColour);
}

TEST_F(DocSecurityTest, ALevelOfNoProjectLevelIsNeitherShownNorWrittenBack)
{
    // Level 9 is not among the project's levels, while 3 is.
    qf::SetDocSecureList(7, 3, QStringLiteral("-9--3-"));
    qftest::ListedRows rows({3}, {1});
    answer = std::vector<qint32>{3};
    qf::btnDocSec_Click(rows, window, choose);
    EXPECT_EQ(shown[0].checked, (std::vector<bool>{false, false, true}));
    // The list is rebuilt from the chosen levels alone, so the 9 disappears on saving.
    EXPECT_EQ(SecureList(3, 7), QStringLiteral("-3-"));
}

TEST_F(DocSecurityTest, CloseNoSelectionNoLevelsAndNoAdministratorWriteNothing)
{
    qftest::ListedRows rows({1}, {1});
    // An odd colour set by hand makes a repaint visible.
    rows.SetRowColour(1, 0x123456);
    answer = std::nullopt; // Close
    qf::btnDocSec_Click(rows, window, choose);
    EXPECT_EQ(SecureList(1, 1), QStringLiteral("-3--7-"));
    EXPECT_EQ(rows.Colour(1), 0x123456u);
    EXPECT_EQ(info, QStringLiteral("BEFORE"));

    qftest::ListedRows none({1}, {});
    prompts.answer(qf::ui::vbOK);
    qf::btnDocSec_Click(none, window, choose);
    EXPECT_EQ(prompts.messageTexts(),
              QStringList{QStringLiteral("Please select at least one document to set document level security on.")});

    prompts.reset();
    prompts.answer(qf::ui::vbOK);
    // Empties the project's levels, so the command has nothing to offer and stops at a message.
    Exec(QStringLiteral("DELETE FROM DOCSECINFO WHERE PROJID = 7"));
    qf::btnDocSec_Click(rows, window, choose);
    EXPECT_EQ(prompts.messageTexts(), QStringList{QStringLiteral("No Document Security Levels have been defined.")});
    EXPECT_EQ(info, QStringLiteral("BEFORE"));

    // The button may still be enabled for an earlier user: the command asks for itself.
    qffixture::AddSecurityLevel({5, 7, QStringLiteral("ALPHA")});
    qf::CurrentUser.gUserAdmin = false;
    // Had the dialog opened, this answer would have changed document 1's list to "-5-".
    answer = std::vector<qint32>{5};
    qf::btnDocSec_Click(rows, window, choose);
    EXPECT_EQ(shown.size(), 1u); // only the first run, which was closed
    EXPECT_EQ(SecureList(1, 1), QStringLiteral("-3--7-"));
}

} // namespace
