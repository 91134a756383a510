// The project outline: which projects each user sees, in which order, with which text and data,
// and how an error in a rights test is taken.
#include "app/main/projectoutline.h"
#include "fixtures/central_db_fixture.h"
#include "fixtures/projectdb.h"
#include <vector>

namespace {

using namespace qf;

// Runs FillProjectOutline against a test database and records what it sends to its sink, so no
// outline control is needed. The fixture below adds projects, a user and two groups, a test sets
// the global CurrentUser and, where needed, rights rows, and then the fill reads all of these. The
// recorder behaves like a real list, where clearing drops the items, and also counts the clears.
// That makes an outline left alone distinguishable from one emptied and filled again.
struct Recorder : ProjectOutlineSink {
    int clears = 0;
    std::vector<std::pair<QString, qint32>> items;
    void ClearItems() override
    {
        ++clears;
        items.clear();
    }
    void AddItem(const QString& text, qint32 projId) override { items.emplace_back(text, projId); }
    QStringList texts() const
    {
        QStringList out;
        for (const auto& item : items) out << item.first;
        return out;
    }
};

class Outline : public qftest::CentralDbTest {
protected:
    void SetUp() override
    {
        // The base class comes first, since the rows below need its database.
        CentralDbTest::SetUp();
        // The projects are added out of name order and in mixed case. Neither the order of adding
        // nor a case-sensitive sort, which would put "archive" last, gives the expected list.
        qffixture::AddProjectRow(3, QStringLiteral("INVOICES"));
        qffixture::AddProjectRow(1, QStringLiteral("archive"));
        qffixture::AddProjectRow(2, QStringLiteral("CLAIMS"));
        AddUser(5, QStringLiteral("CLERK"), QStringLiteral("PW"), 0);
        // The two groups carry -1 where the user has 0, and list their members' ids between
        // dashes. User 5 is in both, in the second one not as the first member.
        AddUser(6, QStringLiteral("OFFICE"), QString(), -1, QStringLiteral("-5-"));
        AddUser(7, QStringLiteral("TEAM"), QString(), -1, QStringLiteral("-9-5-"));
    }
    void LogIn(const QString& name, qint32 id, bool admin) { CurrentUser = {name, id, admin}; }
    QStringList Fill()
    {
        Recorder r;
        FillProjectOutline(r);
        // Holds for an empty result too: a user who sees nothing still gets the outline cleared
        // once.
        EXPECT_EQ(r.clears, 1);
        // Kept so that a test can check the project ids as well, since only the texts are
        // returned.
        last = r;
        return r.texts();
    }
    Recorder last;
};

TEST_F(Outline, NobodyLoggedInSeesNothing) { EXPECT_TRUE(Fill().isEmpty()); }

TEST_F(Outline, AnAdministratorSeesEveryProjectInNameOrder)
{
    LogIn(QStringLiteral("ADMIN"), 1, true);
    // Each text is the project name behind one space. No rights rows exist here, so the list comes
    // from the admin flag.
    EXPECT_EQ(Fill(), QStringList({" archive", " CLAIMS", " INVOICES"}));
    EXPECT_EQ(last.items[0].second, 1);
    EXPECT_EQ(last.items[2].second, 3);
}

TEST_F(Outline, AnOrdinaryUserSeesWhatARowStartingWithOneGrants)
{
    struct Case {
        const char* what;
        std::vector<std::tuple<qint32, const char*, const char*>> rows; // USERID, PROJNAME, PROJRIGHTS
        QStringList expected;
    };
    // One grant is enough, whether from the own row or from a group's, and a 0 elsewhere does not
    // take it back. Only the first character counts, so "X1111" grants nothing. The text comes
    // from the project and not from the rights row: "Claims" still shows as " CLAIMS".
    const Case cases[] = {
        {"no rows", {}, {}},
        {"the own row", {{5, "CLAIMS", "1000"}}, {" CLAIMS"}},
        {"the own row in another letter case", {{5, "Claims", "1"}}, {" CLAIMS"}},
        {"an own row of 0 and a group's of 1", {{5, "CLAIMS", "0"}, {6, "CLAIMS", "1"}}, {" CLAIMS"}},
        {"the second group grants", {{6, "INVOICES", "0"}, {7, "INVOICES", "11"}}, {" INVOICES"}},
        {"an own row starting with another character does not", {{5, "CLAIMS", "X1111"}}, {}},
        {"a row of a group the user is not in", {{8, "CLAIMS", "1"}}, {}},
        {"a row for another project", {{5, "CLAIM", "1"}}, {}},
    };
    for (const Case& c : cases) {
        // The cases share one database, so rows of the case before would otherwise keep granting.
        Exec(QStringLiteral("DELETE FROM RIGHTSINFO"));
        for (const auto& [id, project, rights] : c.rows) AddRights(id, QLatin1String(project), QLatin1String(rights));
        LogIn(QStringLiteral("CLERK"), 5, false);
        EXPECT_EQ(Fill(), c.expected) << c.what;
    }
}

TEST_F(Outline, AProjectNameIsMatchedLiterally)
{
    // Taken as a pattern, "CL*" would cover CLAIMS as well, and that project would appear without
    // a row of its own.
    qffixture::AddProjectRow(4, QStringLiteral("CL*"));
    AddRights(5, QStringLiteral("CL*"), QStringLiteral("1"));
    LogIn(QStringLiteral("CLERK"), 5, false);
    EXPECT_EQ(Fill(), QStringList({" CL*"})) << "the row of CL* grants CL* only, not CLAIMS";
}

TEST_F(Outline, AnUnreadableDatabaseLeavesTheOutlineAsItWas)
{
    LogIn(QStringLiteral("ADMIN"), 1, true);
    LoseCentralDb();
    // The answer has to be in place before the fill, which raises the error prompt while it runs.
    prompts.answer(ui::vbAbort);
    Recorder r;
    // The old item is put in by hand, and Fill() is not used because it expects one clear. The
    // projects must be read before the sink is touched, or the old content would be lost on an
    // error.
    r.items.emplace_back(QStringLiteral(" OLD"), 9);
    FillProjectOutline(r);
    EXPECT_EQ(r.clears, 0);
    EXPECT_EQ(r.texts(), QStringList({" OLD"}));
    // Exactly one prompt is allowed, and the assertion also keeps the next line from reading an
    // empty list.
    ASSERT_EQ(prompts.messageTexts().size(), 1);
    EXPECT_TRUE(prompts.messageTexts()[0].startsWith("Error ")) << prompts.messageTexts()[0].toStdString();
}

} // namespace
