// The global search wizard's moves and messages, the cleaned text, the criteria boxes it fills
// in the opened project, and the hand-over that opens nothing for a project the outline lacks.
#include "fixtures/central_db_fixture.h"
#include "search/globalsearchpages.h"
#include "search/search_rows.h"
#include <gtest/gtest.h>

namespace {

using namespace searchtest;
using qf::GlobalSearchPage;

// The spaces have to be cut after the apostrophes and asterisks are dropped. Cutting " ' * '' ** "
// first would leave the spaces between the marks, and a text that is really empty would pass as a
// search. The upper-casing covers letters beyond ASCII, and "&" is kept.
TEST(CleanGlobalSearchText, DropsApostrophesAndAsterisksCutsSpacesAndUpperCases)
{
    const struct {
        const char* typed;
        const char* cleaned;
    } cases[] = {
        {"  o'br*ien  ", "OBRIEN"},
        {" ' * '' ** ", ""},
        {"\tsmith ", "\tSMITH"}, // only spaces are cut
        {"caf\xc3\xa9 & co", "CAF\xc3\x89 & CO"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qf::CleanGlobalSearchText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.cleaned)) << c.typed;
}

class GlobalSearchWizard : public qftest::CentralDbTest {
protected:
    void SetUp() override
    {
        CentralDbTest::SetUp();
        qf::CurrentUser = {QStringLiteral("ADMIN"), 1, true};
        // Each project holds one name of its own, SMITH in P1 and JONES in P2, so a hit shows
        // which project was found.
        for (const qint32 id : {1, 2}) {
            MakeProject(id, QStringLiteral("P") + QString::number(id), {{1, {qf::ftText, QStringLiteral("NAME")}}});
            AddIndexRow(id, 1, {1, {{1, qf::jet::Value::text(id == 1 ? "SMITH" : "JONES")}}, {}, std::nullopt});
        }
    }

    // Wizard and hits are members so that a test can make several moves in a row; the page reached
    // by one call is where the next one starts.
    qf::GlobalSearchWizard wizard;
    qf::ProjectHits hits;

    qf::CriteriaNext Next(const QString& text, qf::GlobalSearchQuery& query)
    {
        // The query is built anew from the typed text on each call, and nextFromCriteria writes
        // the cleaned text back into it, which is why the caller passes it by reference and checks
        // it afterwards.
        query = {{1, 2}, false, 0, text};
        return wizard.nextFromCriteria(query, hits);
    }
};

TEST_F(GlobalSearchWizard, NextAndBackMoveThroughThePagesWithTheirMessages)
{
    // The lambda asks for the page's caption at each call, so it follows the wizard's moves.
    const auto caption = [&] { return QLatin1String(wizard.pageInfo().caption); };
    EXPECT_EQ(caption(), QLatin1String("Global Search"));
    EXPECT_FALSE(wizard.backEnabled());

    // One project is too few and brings a message; two go on without one, so a single answer is
    // queued.
    prompts.answer(qf::ui::vbOK);
    EXPECT_FALSE(wizard.nextFromProjects(1));
    EXPECT_EQ(wizard.page(), GlobalSearchPage::Projects);
    EXPECT_TRUE(wizard.nextFromProjects(2));
    EXPECT_EQ(caption(), QLatin1String("Global Search Criteria"));
    EXPECT_TRUE(wizard.backEnabled());

    qf::GlobalSearchQuery query;
    // The answers are used up in order: OK for the empty text, No for "smith", Yes and then OK for
    // "nowhere", and Yes for "jones". Adding or moving a call below means changing this chain as
    // well.
    prompts.answer(qf::ui::vbOK).answer(qf::ui::vbNo).answer(qf::ui::vbYes).answer(qf::ui::vbOK).answer(qf::ui::vbYes);
    // Nothing is left of this text after cleaning, so it is refused before the question about the
    // search's duration is asked.
    EXPECT_EQ(Next(QStringLiteral(" '*' "), query), qf::CriteriaNext::EmptyText);
    EXPECT_EQ(query.text, QString());
    EXPECT_EQ(Next(QStringLiteral("smith"), query), qf::CriteriaNext::Declined);
    EXPECT_EQ(query.text, QStringLiteral("SMITH")); // for the window to write back
    EXPECT_EQ(Next(QStringLiteral("nowhere"), query), qf::CriteriaNext::NoHits);
    // Neither a refusal nor a search without hits leaves the page, so the user can change the text
    // and try again.
    EXPECT_EQ(wizard.page(), GlobalSearchPage::Criteria);
    EXPECT_EQ(Next(QStringLiteral("jones"), query), qf::CriteriaNext::Hits);
    EXPECT_EQ(caption(), QLatin1String("Global Search Results"));
    ASSERT_EQ(hits.hits.size(), 1u);
    EXPECT_EQ(hits.hits[0].projId, 2);

    prompts.answer(qf::ui::vbOK);
    // The argument tells whether a project is selected in the results; without one the wizard only
    // shows a message.
    EXPECT_FALSE(wizard.nextFromResults(false));
    EXPECT_TRUE(wizard.nextFromResults(true));

    // The script collects messages from the start of the test, so the list begins with the one for
    // too few projects. Index 2, checked below, is therefore the first yes/no question.
    EXPECT_EQ(
        prompts.messageTexts(),
        (QStringList{"You must select at least two projects on which to perform a global search.",
                     "Please enter a valid search criteria.",
                     "This search may take anywhere from a few seconds to several minutes.  Are you sure you wish to continue?",
                     "This search may take anywhere from a few seconds to several minutes.  Are you sure you wish to continue?",
                     "There were no matching documents.",
                     "This search may take anywhere from a few seconds to several minutes.  Are you sure you wish to continue?",
                     "Please select a project to display."}));
    EXPECT_EQ(prompts.recorded()[2].style, qf::ui::vbYesNo | qf::ui::vbQuestion);

    // Accepting the results did not move the wizard, so the first step back leads from Results to
    // Criteria. The third finds it already on the first page and changes nothing.
    wizard.back();
    EXPECT_EQ(wizard.page(), GlobalSearchPage::Criteria);
    wizard.back();
    wizard.back();
    EXPECT_EQ(wizard.page(), GlobalSearchPage::Projects);
}

// A project with Text, Boolean, Date and Memo fields and full text; slot 4 has no field.
qf::ProjectRecord MixedProject()
{
    qf::ProjectRecord p;
    p.gProjFullText = true;
    p.gIDType[1] = qf::ftText;
    p.gIDType[2] = qf::ftBoolean;
    p.gIDType[3] = qf::ftDate;
    p.gIDType[5] = qf::ftMemo;
    return p;
}

QString Boxes(const qf::GlobalCriteriaBoxes& boxes)
{
    // "-" marks a box that gets no value at all, while nothing between two bars marks a box that
    // is set to empty text. Five fields come first and the full text last, so "*AB*||*AB*|-|*AB*|"
    // empties field 2 and the full text and leaves slot 4 alone.
    QStringList out;
    for (int n = 1; n <= 5; ++n) out << (boxes.from[n] ? *boxes.from[n] : QStringLiteral("-"));
    out << (boxes.fullText ? *boxes.fullText : QStringLiteral("-"));
    return out.join(QLatin1Char('|'));
}

TEST(GlobalSearchCriteria, AllFieldsLeaveBooleanRowsEmptyASpecificFieldEmptiesTheOthers)
{
    // The project has full text, yet its box is emptied in both searches, since the global search
    // looks at the index fields only.
    const qf::ProjectRecord project = MixedProject();
    EXPECT_EQ(Boxes(qf::GlobalSearchCriteria({{}, false, 0, QStringLiteral("AB")}, project)),
              QStringLiteral("*AB*||*AB*|-|*AB*|"));
    EXPECT_EQ(Boxes(qf::GlobalSearchCriteria({{}, true, 3, QStringLiteral("AB")}, project)), QStringLiteral("||*AB*|-||"));
    // Slots without a field must stay without a value up to the last one, as slot 4 does above.
    for (int n = 6; n <= qf::kProjectFieldSlots; ++n)
        EXPECT_FALSE(qf::GlobalSearchCriteria({{}, false, 0, QStringLiteral("AB")}, project).from[n].has_value()) << n;
}

// The main window's side of the hand-over, recording each call.
struct MainWindowCalls {
    std::vector<qf::OutlineItem> outline;
    // What the open step reports; a test sets it to false to play a project that could not be
    // opened.
    bool opens = true;
    QStringList calls;
    qf::GlobalCriteriaBoxes filled;

    qf::GlobalSearchHandover Handover()
    {
        // The functions capture this, so the MainWindowCalls object must outlive the handover made
        // from it. They stand in the order in which OpenHitProject is expected to call them.
        return {[this] {
                    calls << QStringLiteral("panel");
                    return outline;
                },
                [this](int item) { calls << QStringLiteral("select ") + QString::number(item); },
                [this] {
                    calls << QStringLiteral("open");
                    // Opening changes the current project, and the criteria are built from the
                    // record set here. If the boxes were worked out before this step, they would
                    // follow the fields of whatever project was open earlier.
                    qf::CurrentProject = MixedProject();
                    return opens;
                },
                [this](const qf::GlobalCriteriaBoxes& boxes) {
                    calls << QStringLiteral("fill");
                    filled = boxes;
                },
                [this] { calls << QStringLiteral("or"); },
                [this] { calls << QStringLiteral("search"); }};
    }
};

TEST(OpenHitProject, OpensTheProjectsOwnItemAndNothingWhenTheOutlineLacksIt)
{
    qf::SessionOverride session;
    const qf::GlobalSearchQuery query{{5, 7, 9}, false, 0, QStringLiteral("AB")};
    MainWindowCalls window;
    // Project 7 stands twice in the outline, at index 2 and 3, counted from 0; the first is the
    // one selected.
    window.outline = {{QStringLiteral(" A"), 5}, {QStringLiteral(" B"), 9}, {QStringLiteral(" C"), 7}, {QStringLiteral(" D"), 7}};

    EXPECT_TRUE(qf::OpenHitProject(query, 7, window.Handover()));
    EXPECT_EQ(window.calls, (QStringList{"panel", "select 2", "open", "fill", "or", "search"}));
    EXPECT_EQ(Boxes(window.filled), QStringLiteral("*AB*||*AB*|-|*AB*|"));

    window.calls.clear();
    // Only projects 5 and 9 remain, so 7 is not found and the hand-over stops after reading the
    // outline, with nothing selected or opened.
    window.outline.erase(window.outline.begin() + 2, window.outline.end());
    EXPECT_FALSE(qf::OpenHitProject(query, 7, window.Handover()));
    EXPECT_EQ(window.calls, QStringList{"panel"});

    window.calls.clear();
    // Project 9 is in the outline at index 1, so it is selected, but when opening fails no boxes
    // are filled and no search is started.
    window.opens = false;
    EXPECT_FALSE(qf::OpenHitProject(query, 9, window.Handover()));
    EXPECT_EQ(window.calls, (QStringList{"panel", "select 1", "open"}));
}

} // namespace
