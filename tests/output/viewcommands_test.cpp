// The document view's output and editing commands: which operation each one runs for each right,
// view and annotation state, the idle count, the pointer, and the page count they share.
#include "app/main/idletimer.h"
#include "core/doctype.h"
#include "output/pagecount.h"
#include "output/viewcommands.h"
#include "viewer/documentrights.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace {

using qf::MainCommand;
using C = MainCommand;

// The window as the rights leave it after the document view was shown, recording every step.
class RecordingWindow : public qf::ViewCommandWindow {
public:
    // The rights are turned into states once, here. The commands then ask the window for these
    // states and do not see the rights string.
    RecordingWindow(const QString& rights, bool admin, bool imageView, bool editing)
        : rights_(qf::DocumentRightsStates(rights, admin)),
          imageView_(imageView),
          editing_(editing)
    {}
    void ResetIdleCount() override { steps << "idle0"; }
    bool EntryAvailable(qf::ViewEntry entry) const override
    {
        using E = qf::ViewEntry;
        switch (entry) {
        case E::PrintPage:
        // Page and document printing share one state while zoom has its own, so zoom can be
        // withheld from a user who may still print pages.
        case E::PrintDoc: return rights_.print;
        case E::PrintZoom: return rights_.printZoom;
        case E::ExportDoc: return rights_.exportDoc;
        case E::Email: return rights_.email;
        case E::AlterIndex: return rights_.alterIndex;
        case E::DeleteDoc: return rights_.deleteDoc;
        // An entry outside this set fails the test, and the false lets the command finish as if it
        // were not available.
        default: ADD_FAILURE() << "unexpected entry " << int(entry); return false;
        }
    }
    bool EntryEnabled(qf::ViewEntry entry) const override
    {
        // The Image entry is the one whose enabled state is asked for. It tells the commands
        // whether the image view is showing, and so which print operation to run.
        EXPECT_EQ(entry, qf::ViewEntry::Image);
        return imageView_;
    }
    void EndAnnotationEditing() override
    {
        // The step is recorded just when editing was on, so cases that start without editing
        // expect no "end editing".
        if (editing_) steps << "end editing";
        editing_ = false;
    }
    void SetBusyPointer(bool busy) override { steps << (busy ? "hourglass" : "default pointer"); }

    QStringList steps;

private:
    qf::DocumentRights rights_;
    bool imageView_;
    bool editing_;
};

// The operations write into the caller's list, so that list must outlive them. The tests pass the
// window's own steps, which puts pointer changes and operations into one sequence and lets their
// order be checked.
qf::ViewOperations Recording(QStringList& steps)
{
    qf::ViewOperations ops;
    // The inner function refers to the caller's list itself and copies the name pointer, so it
    // stays usable after this helper is gone.
    const auto op = [&steps](const char* name) { return [&steps, name] { steps << name; }; };
    ops.PrintImagePage = op("PrintImagePage");
    ops.PrintTextPage = op("PrintTextPage");
    ops.PrintImageDocument = op("PrintImageDocument");
    ops.PrintTextDocument = op("PrintTextDocument");
    ops.PrintZoomRegion = op("PrintZoomRegion");
    ops.PrintSelectedText = op("PrintSelectedText");
    ops.ExportDocument = op("ExportDocument");
    ops.EmailDocument = op("EmailDocument");
    ops.AlterIndexValues = op("AlterIndexValues");
    ops.DeleteCurrentDocument = op("DeleteCurrentDocument");
    return ops;
}

// Positions count from 1 as the rights do, so Only(7) sets the character at index 6. The position
// must lie between 1 and 25.
QString Only(int position)
{
    QString rights(25, u'0');
    rights[position - 1] = u'1';
    return rights;
}

struct CommandCase {
    const char* name;
    QString rights;
    bool admin;
    MainCommand command;
    bool imageView;
    bool editing;
    QStringList steps; // after the idle count's reset
};

TEST(ViewCommands, EachRightRunsItsCommandsOnlyAndEndsEditingFirst)
{
    QString printForced = Only(7);
    // Index 8 is position 9. Together with right 7 it withholds zoom printing but leaves page
    // printing available, except for an administrator, who keeps both.
    printForced[8] = u'1';
    const QString none(25, u'0');
    // Where a right is missing the steps are empty even with editing on, as in printing the
    // document without right 7: the right is checked before editing is ended. Alter is the one
    // served command here that leaves the pointer alone, and export the one that shows the
    // hourglass first.
    const CommandCase cases[] = {
        {"delete with right 2", Only(2), false, C::mnuViewDeleteDoc, true, false, {"DeleteCurrentDocument", "default pointer"}},
        {"delete without right 2", Only(7), false, C::mnuViewDeleteDoc, true, false, {}},
        {"alter with right 5 keeps the pointer",
         Only(5),
         false,
         C::mnuViewAlterIndex,
         false,
         true,
         {"end editing", "AlterIndexValues"}},
        {"alter without right 5", Only(6), false, C::mnuViewAlterIndex, true, false, {}},
        {"export with right 6 shows the hourglass first",
         Only(6),
         false,
         C::mnuViewExportDoc,
         true,
         true,
         {"end editing", "hourglass", "ExportDocument", "default pointer"}},
        {"export in the text view is the same operation",
         Only(6),
         false,
         C::mnuViewExportDoc,
         false,
         false,
         {"hourglass", "ExportDocument", "default pointer"}},
        {"export without right 6", Only(7), false, C::mnuViewExportDoc, true, false, {}},
        {"print page, image view",
         Only(7),
         false,
         C::mnuViewPrintPage,
         true,
         true,
         {"end editing", "PrintImagePage", "default pointer"}},
        {"print page, text view", Only(7), false, C::mnuViewPrintPage, false, false, {"PrintTextPage", "default pointer"}},
        {"print document, image view",
         Only(7),
         false,
         C::mnuViewPrintDoc,
         true,
         false,
         {"PrintImageDocument", "default pointer"}},
        {"print document, text view", Only(7), false, C::mnuViewPrintDoc, false, false, {"PrintTextDocument", "default pointer"}},
        {"print document without right 7", Only(8), false, C::mnuViewPrintDoc, true, true, {}},
        {"zoom, image view", Only(7), false, C::mnuViewPrintZoom, true, false, {"PrintZoomRegion", "default pointer"}},
        {"zoom, text view prints the selection",
         Only(7),
         false,
         C::mnuViewPrintZoom,
         false,
         false,
         {"PrintSelectedText", "default pointer"}},
        {"zoom with 7 and forced annotations", printForced, false, C::mnuViewPrintZoom, true, false, {}},
        {"page printing with 7 and forced annotations",
         printForced,
         false,
         C::mnuViewPrintPage,
         true,
         false,
         {"PrintImagePage", "default pointer"}},
        {"e-mail with right 8", Only(8), false, C::mnuViewEmail, false, false, {"EmailDocument", "default pointer"}},
        {"e-mail without right 8", Only(7), false, C::mnuViewEmail, true, false, {}},
        {"administrator zooms despite forced annotations",
         printForced,
         true,
         C::mnuViewPrintZoom,
         true,
         true,
         {"end editing", "PrintZoomRegion", "default pointer"}},
        {"administrator deletes without rights",
         none,
         true,
         C::mnuViewDeleteDoc,
         false,
         false,
         {"DeleteCurrentDocument", "default pointer"}},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingWindow window(c.rights, c.admin, c.imageView, c.editing);
        // The operations refer to window.steps, so the window is created first and lives until the
        // end of the case.
        const qf::ViewOperations ops = Recording(window.steps);
        qf::RunViewCommand(c.command, window, ops);
        // The idle count is reset before the right is checked, so a refused command still leaves
        // "idle0" behind.
        QStringList expected{"idle0"};
        expected << c.steps;
        EXPECT_EQ(window.steps, expected);
    }
}

TEST(ViewCommands, TheLongCommandsStopTheIdleTimer)
{
    // Print document, Export, E-mail and Alter stop the timer while they run; Delete leaves it.
    for (MainCommand c : {C::mnuViewPrintDoc, C::mnuViewExportDoc, C::mnuViewEmail, C::mnuViewAlterIndex})
        EXPECT_TRUE(qf::StopsIdleTimer(c)) << int(c);
    EXPECT_FALSE(qf::StopsIdleTimer(C::mnuViewDeleteDoc));
}

TEST(ViewCommands, OtherCommandsAreNotServed)
{
    // The window has administrator rights, so a missing right cannot be what keeps the command
    // from running.
    RecordingWindow window(Only(7), true, true, false);
    const qf::ViewOperations ops = Recording(window.steps);
    qf::RunViewCommand(C::btnBatchPrint, window, ops);
    // Not even the idle count is reset for a command that is not served here.
    EXPECT_TRUE(window.steps.isEmpty());
    EXPECT_FALSE(qf::IsViewOutputCommand(C::btnBatchPrint));
}

// The imaging pages are given in most cases although few use them, so a count taken from the wrong
// source shows up.
struct CountCase {
    const char* name;
    qint32 docType;
    QStringList pages;
    bool imageView;
    int imagingPages;
    std::optional<qint32> count;
};

TEST(OutputPageCount, CountsByTheDocumentKind)
{
    // Image kinds take eight characters a page, and halves round to the even number: 12 / 8 = 1.5
    // gives 2, 20 / 8 = 2.5 also gives 2, and 28 / 8 = 3.5 gives 4. A COLD report ignores the 5
    // imaging pages and uses its 12. Kind 10000 lies just outside the COLD range, so the number
    // before its bar is not read.
    const CountCase cases[] = {
        {"24 characters are 3 pages", -1, {"000000010000000200000003"}, true, 9, 3},
        {"disc-publishing pages", qf::kDiscImageDocument, {"0000000100000002"}, false, 0, 2},
        {"12 characters round to the even 2", -3, {"000000010000"}, true, 0, 2},
        {"20 characters round to the even 2", -3, {"00000001000000020000"}, true, 0, 2},
        {"28 characters round to 4", -3, {"0000000100000002000000030000"}, true, 0, 4},
        {"a COLD report by the number before the bar", 10003, {"12|REPORT.TXT"}, false, 5, 12},
        {"an external file in the image view", qf::kExternalDocument, {"/x/a.tif"}, true, 7, 7},
        {"an external file outside the image view", qf::kExternalDocument, {"/x/a.doc"}, false, 7, std::nullopt},
        {"a film reference", qf::kFilmReference, {}, false, 0, std::nullopt},
        {"kind 10000 is no COLD report", 10000, {"12|R"}, false, 0, std::nullopt},
        {"kind 1", 1, {"00000001"}, true, 1, std::nullopt},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case keeps the kind and pages of one from leaking into the next.
        qf::DocumentRecord doc;
        doc.gDocID = 5;
        doc.gDocType = c.docType;
        doc.gDocPages = c.pages;
        EXPECT_EQ(qf::OutputPageCount(doc, c.imageView, c.imagingPages), c.count);
    }
}

TEST(OutputPageCount, LoadedNeedsAnIdAndAPageListEntry)
{
    qf::DocumentRecord doc;
    doc.gDocID = 1;
    // One empty string is an entry, so the list counts as filled: the test is on the number of
    // entries, not on their text.
    doc.gDocPages = QStringList{QString()};
    EXPECT_TRUE(qf::OutputDocumentLoaded(doc));
    doc.gDocID = 0;
    EXPECT_FALSE(qf::OutputDocumentLoaded(doc));
    // The ID is valid again, so the emptied list alone makes the next check fail.
    doc.gDocID = 1;
    doc.gDocPages.clear();
    EXPECT_FALSE(qf::OutputDocumentLoaded(doc));
}

} // namespace
