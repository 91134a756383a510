// The session object: resetting it puts every record back as at process start, closing a project
// or a document empties its record as a whole, and a test's override puts the previous state back.
#include "core/cleardocument.h"
#include "core/errors.h"
#include "core/longoperation.h"
#include "core/session.h"
#include "platform/files/paths.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace qf;

// Every record of the session away from its start value.
void FillSession()
{
    // Every value here must differ from the one ExpectStartState checks, such as 12 against 5000
    // for gMaxRec, or a reset that skipped the field would go unnoticed. A field added to one
    // function belongs in the other too.
    gCentralDbPath = QStringLiteral("/srv/central/");
    gDB16Bit = false;
    CurrentUser = {QStringLiteral("ANNA"), 7, true};
    CurrentRights = {QStringLiteral("1111111111100000000000000"), QStringLiteral("-3-")};
    CurrentProject.gProjName = QStringLiteral("CLAIMS");
    CurrentProject.gProjID = 4;
    CurrentProject.gIDName[1] = QStringLiteral("POLICY");
    CurrentDocument.gDocID = 4711;
    CurrentDocument.gDocPages = {QStringLiteral("00000001")};
    CurrentDocument.gPageNum = 1;
    Settings.gMaxRec = 12;
    Settings.gRetDrive = QStringLiteral("/media/cd/");
    Settings.gColdFontName = QStringLiteral("Arial");
    SearchState.gSearchWhere = QStringLiteral("IFIELD1 = 'X'");
    SearchState.gResultPage = 3;
    SearchState.gGridIndx = {0, 2, 1};
    SearchState.HitCount = 40;
}

// Shared by the reset and override tests; the argument tells in a failure message which of them it
// was. The checks are EXPECTs, so one wrong field does not hide the others.
void ExpectStartState(const char* when)
{
    EXPECT_TRUE(gCentralDbPath.isEmpty()) << when << ": the central folder is located anew";
    EXPECT_TRUE(gDB16Bit) << when << ": 16-bit until the flag is read";
    EXPECT_TRUE(CurrentUser.gUserName.isEmpty()) << when;
    EXPECT_EQ(CurrentUser.gUserID, 0) << when;
    EXPECT_FALSE(CurrentUser.gUserAdmin) << when;
    EXPECT_TRUE(CurrentRights.gRights.isEmpty()) << when;
    EXPECT_TRUE(CurrentRights.gSecLevels.isEmpty()) << when;
    EXPECT_TRUE(CurrentProject.gProjName.isEmpty()) << when;
    EXPECT_EQ(CurrentProject.gProjID, 0) << when;
    EXPECT_TRUE(CurrentProject.gIDName[1].isEmpty()) << when;
    EXPECT_EQ(CurrentDocument.gDocID, 0) << when;
    EXPECT_TRUE(CurrentDocument.gDocPages.isEmpty()) << when;
    EXPECT_EQ(CurrentDocument.gPageNum, 0) << when;
    // The settings start from real defaults, not from zero or empty text.
    EXPECT_EQ(Settings.gMaxRec, 5000) << when;
    EXPECT_EQ(Settings.gRetDrive, QStringLiteral("D:\\")) << when;
    EXPECT_EQ(Settings.gColdFontName, QStringLiteral("Courier New")) << when;
    EXPECT_TRUE(SearchState.gSearchWhere.isEmpty()) << when;
    EXPECT_EQ(SearchState.gResultPage, 0) << when;
    EXPECT_EQ(SearchState.gGridIndx, std::vector<qint16>{0}) << when << ": no column mapped";
    EXPECT_EQ(SearchState.HitCount, 0) << when;
}

TEST(Session, ResetPutsEveryRecordBackIncludingDocumentAndSettings)
{
    FillSession();
    ResetSessionState();
    ExpectStartState("after a reset");
}

TEST(Session, ResetUnmapsTheDrivesAndEndsUnattendedModeAndTheLongOperations)
{
    SetDriveMount(u'D', QStringLiteral("/media/cdrom"));
    SetUnattended(true);
    // Held by pointer so that this scope can be ended at a chosen moment after the reset, not at
    // the end of the test.
    auto before = std::make_unique<LongOperationScope>();
    ASSERT_TRUE(LongOperationRunning());
    ResetSessionState();
    EXPECT_EQ(DriveMount(u'D'), QString());
    EXPECT_FALSE(IsUnattended());
    EXPECT_FALSE(LongOperationRunning());

    // A scope begun before the reset ends without touching the new count.
    {
        // A new operation is running when the old scope ends. If the old one still lowered the
        // count, it would take away the new scope's entry and the check below would find nothing
        // running.
        const LongOperationScope now;
        before.reset();
        EXPECT_TRUE(LongOperationRunning());
    }
    EXPECT_FALSE(LongOperationRunning());
}

TEST(Session, ClosingAProjectOrADocumentEmptiesOnlyThatRecord)
{
    ResetSessionState();
    FillSession();
    CloseCurrentProject();
    EXPECT_TRUE(CurrentProject.gProjName.isEmpty());
    EXPECT_EQ(CurrentProject.gProjID, 0);
    EXPECT_TRUE(CurrentProject.gIDName[1].isEmpty()) << "nothing of the closed project's definition stays";
    // The project is closed while the document is still filled, which shows that the two records
    // are emptied independently.
    EXPECT_EQ(CurrentDocument.gDocID, 4711) << "the document is closed on its own";
    ClearCurrentDocument();
    EXPECT_EQ(CurrentDocument.gDocID, 0);
    EXPECT_TRUE(CurrentDocument.gDocPages.isEmpty());
    EXPECT_EQ(CurrentDocument.gPageNum, 0);
    EXPECT_EQ(CurrentUser.gUserName, QStringLiteral("ANNA")) << "the user stays logged in";
    EXPECT_EQ(Settings.gMaxRec, 12);
    // The session outlives the test, so the filled values are cleared for whatever runs next in
    // the process.
    ResetSessionState();
}

TEST(Session, AnOverrideHoldsItsOwnStateAndPutsThePreviousOneBack)
{
    ResetSessionState();
    FillSession();
    {
        // The override starts from fresh records, not from a copy of the filled ones, and the
        // previous state returns when the block ends.
        SessionOverride scoped;
        ExpectStartState("inside the override");
        // Changes made inside the override must be gone afterwards: the name returns to ANNA and
        // the limit to 12.
        CurrentUser.gUserName = QStringLiteral("BOB");
        Settings.gMaxRec = 99;
    }
    EXPECT_EQ(CurrentUser.gUserName, QStringLiteral("ANNA"));
    EXPECT_EQ(Settings.gMaxRec, 12);
    EXPECT_EQ(CurrentDocument.gDocID, 4711);
    ResetSessionState();
}

} // namespace
