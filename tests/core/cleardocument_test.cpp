// ClearCurrentDocument: every field of the shared current-document record back to "no document".
#include "core/cleardocument.h"
#include "core/session.h"
#include <gtest/gtest.h>

namespace {

using qf::CurrentDocument;

// Fills the shared CurrentDocument record, clears it and checks that its fields are empty or 0
// again. The values given here all differ from the cleared state, so a field the clear misses
// shows up in ExpectNoDocument. A field added to the record needs a line in both helpers.
void FillDocument()
{
    CurrentDocument.gDocID = 4711;
    CurrentDocument.gDocDataGroup = QStringLiteral("DG000123");
    CurrentDocument.gDocDGPath = QStringLiteral("\\\\SERVER\\DG\\");
    CurrentDocument.gDocType = -3;
    // Starts at 1, leaving element 0 as it was, while the check after a clear covers element 0
    // too.
    for (size_t i = 1; i < CurrentDocument.gDocValue.size(); ++i)
        CurrentDocument.gDocValue[i] = QStringLiteral("value %1").arg(i);
    CurrentDocument.gDocPages = {QStringLiteral("0000000100000002"), QStringLiteral("00000003")};
    CurrentDocument.gAnnoteID = 12;
    CurrentDocument.gPageNum = 2;
}

void ExpectNoDocument(const char* when)
{
    const qf::DocumentRecord& d = CurrentDocument;
    EXPECT_EQ(d.gDocID, 0) << when;
    EXPECT_TRUE(d.gDocDataGroup.isEmpty()) << when;
    EXPECT_TRUE(d.gDocDGPath.isEmpty()) << when;
    EXPECT_EQ(d.gDocType, 0) << when;
    for (size_t i = 0; i < d.gDocValue.size(); ++i)
        EXPECT_TRUE(d.gDocValue[i].isEmpty()) << when << ": value " << i;
    EXPECT_EQ(d.gDocPages.size(), 0) << when << ": the highest page number is 0";
    EXPECT_EQ(d.gAnnoteID, 0) << when;
    EXPECT_EQ(d.gPageNum, 0) << when;
}

TEST(ClearCurrentDocument, EmptiesEveryFieldAndTwiceIsLikeOnce)
{
    FillDocument();
    qf::ClearCurrentDocument();
    ExpectNoDocument("after one clear");
    // Runs on an already empty record, which has to stay valid input.
    qf::ClearCurrentDocument();
    ExpectNoDocument("after two clears");
    FillDocument();  // a new document after a clear is held as usual
    EXPECT_EQ(CurrentDocument.gDocPages.size(), 2);
    qf::ClearCurrentDocument();
    ExpectNoDocument("after clearing a second document");
}

} // namespace
