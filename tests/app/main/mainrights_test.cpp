// The rights rules of the main window: the result panel's buttons, and the document commands the
// document view offers, for ordinary users and administrators.
#include "search/resultrights.h"
#include "viewer/documentrights.h"
#include <gtest/gtest.h>

namespace {

// A rights string with "1" at the given positions (1-based) and "0" elsewhere.
QString Rights(std::initializer_list<int> granted, int length = 25)
{
    // Starting from all "0" keeps positions that a case does not name from granting anything.
    QString s(length, QLatin1Char('0'));
    // Positions count from 1 and the string from 0, hence the step back. A position must lie
    // between 1 and the length.
    for (int p : granted) s[p - 1] = QLatin1Char('1');
    return s;
}

// Deleting hangs on position 2 and batch printing on position 7, while positions 10 and 11
// together give attaching and migrating. The document security button is set for the administrator
// alone: even a row with the positions 1 to 11 granted leaves it off.
TEST(MainRights, ResultButtonsFollowTheirPositions)
{
    struct Case {
        const char* what;
        QString rights;
        bool admin;
        bool deleteDocs, attachDoc, batchPrint, migrate, docSec;
    };
    // Three rows guard the reading of the string itself. In "02000020002" the positions 2, 7 and
    // 11 hold a 2, which must not count as a grant. In "01" position 2 is granted, and the
    // positions past the end count as refused. An administrator has an empty string, so the
    // buttons there come from the admin flag.
    const Case cases[] = {
        {"no rights", QString(), false, false, false, false, false, false},
        {"delete without printing", Rights({2}), false, true, false, false, false, false},
        {"attach and tag", Rights({10, 11}), false, false, true, false, true, false},
        {"printing", Rights({7}), false, false, false, true, false, false},
        {"everything an ordinary user can hold", Rights({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), false, true, true, true, true,
         false},
        {"only a 1 grants", QStringLiteral("02000020002"), false, false, false, false, false, false},
        {"a short row grants nothing beyond its end", QStringLiteral("01"), false, true, false, false, false, false},
        {"an administrator has every button", QString(), true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        const qf::ResultButtonRights r = qf::RightsButtonStates(c.rights, c.admin);
        EXPECT_EQ(r.btnDeleteDocs, c.deleteDocs) << c.what;
        EXPECT_EQ(r.btnAttachDoc, c.attachDoc) << c.what;
        EXPECT_EQ(r.btnBatchPrint, c.batchPrint) << c.what;
        EXPECT_EQ(r.btnMigrate, c.migrate) << c.what;
        EXPECT_EQ(r.btnDocSec, c.docSec) << c.what;
    }
}

// Most commands hang on one position each, but annotations and printing depend on each other.
// Position 9 forces annotations and thereby also shows them, without position 3. Position 7 gives
// both kinds of printing, and position 9 takes the zoom kind away again: with 7 and 9 print is
// true and printZoom false.
TEST(MainRights, DocumentCommandsFollowTheRights)
{
    struct Case {
        const char* what;
        QString rights;
        bool admin;
        bool deleteDoc, showAnnote, forceAnnote, addAnnote, alterIndex, exportDoc, print, printZoom, email;
    };
    // Position 4 alone allows editing but does not show annotations, so the two must be tested
    // separately by callers. For an administrator every command is on with an empty string, while
    // forceAnnote stays off, since it is a restriction and comes only from position 9. With that
    // position set, an administrator still keeps zoom printing.
    const Case cases[] = {
        {"no rights", QString(), false, false, false, false, false, false, false, false, false, false},
        {"delete", Rights({2}), false, true, false, false, false, false, false, false, false, false},
        {"view annotations", Rights({3}), false, false, true, false, false, false, false, false, false, false},
        {"edit annotations alone shows none", Rights({4}), false, false, false, false, true, false, false, false, false, false},
        {"alter indexes", Rights({5}), false, false, false, false, false, true, false, false, false, false},
        {"export", Rights({6}), false, false, false, false, false, false, true, false, false, false},
        {"print with zoom", Rights({7}), false, false, false, false, false, false, false, true, true, false},
        {"e-mail", Rights({8}), false, false, false, false, false, false, false, false, false, true},
        {"forced annotations without viewing them", Rights({9}), false, false, true, true, false, false, false, false, false,
         false},
        {"forced annotations take zoom printing", Rights({7, 9}), false, false, true, true, false, false, false, true, false,
         false},
        {"forced with viewing", Rights({3, 9}), false, false, true, true, false, false, false, false, false, false},
        {"an administrator", QString(), true, true, true, false, true, true, true, true, true, true},
        {"an administrator is forced too, but keeps zoom printing", Rights({9}), true, true, true, true, true, true, true, true,
         true, true},
    };
    for (const Case& c : cases) {
        // The same kind of rights string goes into this function as into the one for the result
        // buttons, and positions 2 and 7 mean deleting and printing in both. A change to the
        // numbering therefore concerns both tests.
        const qf::DocumentRights r = qf::DocumentRightsStates(c.rights, c.admin);
        EXPECT_EQ(r.deleteDoc, c.deleteDoc) << c.what;
        EXPECT_EQ(r.showAnnote, c.showAnnote) << c.what;
        EXPECT_EQ(r.forceAnnote, c.forceAnnote) << c.what;
        EXPECT_EQ(r.addAnnote, c.addAnnote) << c.what;
        EXPECT_EQ(r.alterIndex, c.alterIndex) << c.what;
        EXPECT_EQ(r.exportDoc, c.exportDoc) << c.what;
        EXPECT_EQ(r.print, c.print) << c.what;
        EXPECT_EQ(r.printZoom, c.printZoom) << c.what;
        EXPECT_EQ(r.email, c.email) << c.what;
    }
}

} // namespace
