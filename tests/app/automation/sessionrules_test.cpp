// The automation session's rules: the texts of its errors and of the box that shows them, the
// login results, the checks in their order, the project name and the criteria pieces.
#include "app/automation/sessionrules.h"
#include <gtest/gtest.h>

namespace {

using namespace qf::automation;

// Runs the automation session's rules as plain function calls, with no session or database behind
// them. Errors are built from a code and a detail text and compared by number and by the text of
// the box. The checks that throw go through Raised, which turns a throw into a number that a table
// can hold. The remaining tests compare returned values: an optional error for a login result, a
// cleaned project name and a list of criteria.
TEST(SessionRules, ErrorsCarryTheirNumbersAndTextsInTheBox)
{
    struct Case {
        SessionErrorCode code;
        const char* detail;
        const char* box;
    };
    const Case cases[] = {
        {errNoUser, "", "Error: 13000 - No User is currently logged into the system."},
        {errNoDocuments, "", "Error: 13001 - No Documents are Available for Display."},
        {errBadResultsPos, "", "Error: 13002 - Invalid Results Position"},
        {errUnknownUser, "j.smith", "Error: 13003 - User j.smith could not be located."},
        {errBadPassword, "", "Error: 13004 - Invalid Password."},
        {errLoginFailed, "", "Error: 13005 - An error occurred while verifying your login."},
        {errBadProject, "<BLANK>", "Error: 13006 - Invalid Project Name: <BLANK>"},
        {errNoProject, "", "Error: 13007 - No Project has been searched."},
    };
    for (const Case& c : cases) {
        const qf::QfError e = SessionError(c.code, QString::fromLatin1(c.detail));
        EXPECT_EQ(e.number(), c.code);
        EXPECT_EQ(ErrorBoxText(e), QString::fromLatin1(c.box));
    }
    // Any other trapped error is shown the same way.
    EXPECT_EQ(ErrorBoxText(qf::QfError(3024, QStringLiteral("Could not find file."))), "Error: 3024 - Could not find file.");
}

TEST(SessionRules, LoginResultsGiveTheirErrorsWithTheNameAsPassed)
{
    // An accepted login yields an empty optional, so a caller can test the result itself for
    // failure.
    EXPECT_FALSE(LoginFailure(qf::LoginAccepted, QStringLiteral("admin")));
    const struct {
        qf::LoginResult result;
        long code;
        const char* description;
    } cases[] = {
        {qf::LoginNoSuchUser, errUnknownUser, "User mr. x could not be located."},
        {qf::LoginWrongPassword, errBadPassword, "Invalid Password."},
        {qf::LoginError, errLoginFailed, "An error occurred while verifying your login."},
    };
    for (const auto& c : cases) {
        const std::optional<qf::QfError> e = LoginFailure(c.result, QStringLiteral("mr. x"));
        // Stops the test here on an empty optional, because the lines below dereference it.
        ASSERT_TRUE(e) << c.code;
        EXPECT_EQ(e->number(), c.code);
        EXPECT_EQ(e->description(), QString::fromLatin1(c.description));
    }
}

// Returns the number of the QfError that the check throws, or 0 when it returns normally, so 0 in
// the tables below means passed. Another exception type is not caught here.
long Raised(const std::function<void()>& check)
{
    try {
        check();
    } catch (const qf::QfError& e) {
        return e.number();
    }
    return 0;
}

TEST(SessionRules, ChecksRaiseTheirErrorsInOrder)
{
    EXPECT_EQ(Raised([] { RequireUser(QString()); }), errNoUser);
    EXPECT_EQ(Raised([] { RequireUser(QStringLiteral("ADMIN")); }), 0);
    EXPECT_EQ(Raised([] { RequireProject(QString()); }), errNoProject);
    EXPECT_EQ(Raised([] { RequireProject(QStringLiteral("CLAIMS")); }), 0);

    // Rows count the header: n result rows are rows 1..n of a grid of n + 1 rows.
    const struct {
        int gridRows;
        qint32 pos;
        long raised;
    } positions[] = {
        {1, 1, errNoDocuments},   {1, 0, errNoDocuments},    {4, 1, 0}, {4, 3, 0}, {4, 4, errBadResultsPos},
        {4, 0, errBadResultsPos}, {4, -2, errBadResultsPos}, {2, 1, 0},
    };
    // With 4 grid rows there are 3 results, so positions 1 and 3 pass while 4, 0 and -2 are out of
    // range. A grid of 1 row holds just the header and gives errNoDocuments even for position 0:
    // the empty grid is tested before the position.
    for (const auto& p : positions)
        EXPECT_EQ(Raised([&] { RequireResultsPos(p.gridRows, p.pos); }), p.raised) << p.gridRows << " rows, row " << p.pos;
}

TEST(SessionRules, ProjectNameAndCriteriaPieces)
{
    // Outer blanks go and letters become capitals, but the blank inside the name stays.
    EXPECT_EQ(SearchProjectName(QStringLiteral("  claims 2024 ")), "CLAIMS 2024");
    EXPECT_EQ(SearchProjectName(QStringLiteral("   ")), "<BLANK>");
    EXPECT_EQ(SearchProjectName(QString()), "<BLANK>");

    EXPECT_EQ(CriteriaPieces(QStringLiteral("SMITH")), QStringList({"SMITH"}));
    EXPECT_EQ(CriteriaPieces(QString()), QStringList({""}));
    // Pieces are split at tabs and empty ones are kept, so a trailing tab adds a last empty piece
    // and positions stay aligned.
    EXPECT_EQ(CriteriaPieces(QStringLiteral("A\t\tC\t")), QStringList({"A", "", "C", ""}));
}

} // namespace
