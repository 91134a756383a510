// Page export without its window: the kinds refused, the types, Create Dir, the entries' checks
// and questions, the files each type writes, a stop and an error in the middle.
#include "core/doctype.h"
#include "output/pageexport.h"
#include "platform/error.h"
#include "platform/files/fileio.h"
#include "platform/ui/prompt_script.h"
#include "support/test_env.h"
#include <QDir>
#include <gtest/gtest.h>

namespace {

using qf::CurrentDocument;
using namespace qf::ui;

// The document view over pages of given bit depths and texts; a save writes a small file that
// names the page and the code, so the files tell which page went where.
class FakeView : public qf::ExportView {
public:
    // One entry per page, with page 1 at index 0. The lookups use at(), so a test that lists too
    // few pages gets an exception, not a stray value.
    std::vector<int> depths;
    std::vector<QString> texts;
    // The pages in the order they were shown; it stays empty when a run is refused before its
    // first page.
    std::vector<qint16> shown;
    // Pages count from 1, so 0 lets every save succeed.
    int failSaveOfPage = 0;

    // The page goes into the global CurrentDocument, and the other methods read it from there. A
    // save, a depth or a text therefore belongs to the page shown last, and tests can see where a
    // run left the view.
    void ShowPage(qint16 page) override
    {
        CurrentDocument.gPageNum = page;
        shown.push_back(page);
    }
    int BitDepth() const override { return depths.at(size_t(CurrentDocument.gPageNum - 1)); }
    void SavePage(const QString& path, qint32 code, bool jpegOption) override
    {
        // Thrown before anything is written, so the failing page leaves no file. The number and
        // text come back in the box as "Error 57: Device I/O error".
        if (CurrentDocument.gPageNum == failSaveOfPage) throw qf::QfError(57, QStringLiteral("Device I/O error"));
        const QByteArray line = "page " + QByteArray::number(CurrentDocument.gPageNum) + " code " + QByteArray::number(code) +
            (jpegOption ? " jpeg" : "") + "\n";
        // Appending makes the exporter's handling of old files visible: saving twice to one path
        // leaves two lines unless the file was removed in between.
        qf::AppendFileBytes(path, line);
    }
    QString Text() const override { return texts.at(size_t(CurrentDocument.gPageNum - 1)); }
};

// Stands in for the export window. A stop is not pressed but derived from a count of
// LetEventsRun() calls, so it comes at the same point on every run.
class FakeControl : public qf::ExportControl {
public:
    int stopAfterEvents = 0; // the stop is asked while events run before this page's turn
    int events = 0;
    QStringList captions;
    bool busy = false;
    void LetEventsRun() override { ++events; }
    // With stopAfterEvents 3 the answer is false after one or two calls and true from the third
    // on; 0 means no stop at all.
    bool StopAsked() const override { return stopAfterEvents > 0 && events >= stopAfterEvents; }
    void SetCaption(const QString& caption) override { captions << caption; }
    // Keeps the last state set, so a test can check after a run that the pointer was put back.
    void SetBusyPointer(bool on) override { busy = on; }
};

// Runs exports into a temporary folder with a fake view, a fake control and queued prompt answers.
// The form and the jpeg flag are members because a run can change both, and later runs in the same
// test see the change.
class Export : public ::testing::Test {
protected:
    void SetUp() override
    {
        // CurrentDocument is global, so it is cleared here; otherwise the page number one test
        // leaves behind would reach the next.
        CurrentDocument = {};
        CurrentDocument.gDocID = 9;
        CurrentDocument.gDocType = -1;
        CurrentDocument.gPageNum = 1;
        form.folder = home.path();
        // The blanks around the name are deliberate: the expected file names begin with SCAN, so
        // the export has to trim it.
        form.baseName = QStringLiteral(" SCAN ");
    }
    // Sorted by name, which lets the tests compare the whole folder with a fixed list and so
    // notice extra files too.
    QStringList Files() const { return QDir(home.path()).entryList(QDir::Files, QDir::Name); }
    QByteArray Bytes(const char* name) const { return qf::ReadFileBytes(home.file(QLatin1String(name))); }
    qf::ExportOutcome Run(qint32 pages) { return qf::RunExport(form, view, control, pages, jpeg); }
    // Text and code describe one choice and are set together; the form does not derive one from
    // the other here.
    void Type(const char* text, qint32 code)
    {
        form.typeText = QLatin1String(text);
        form.typeCode = code;
    }

    qftest::TempHome home;
    qf::SessionOverride session;
    qftest::PromptScript prompts;
    qf::ExportForm form;
    FakeView view;
    FakeControl control;
    bool jpeg = false;
};

TEST_F(Export, KindsAndEmptyPageListsAreRefusedByName)
{
    // Each row gives a document and the message it must produce. The film reference row has no
    // pages, yet expects the message about its type, so the kind has to be checked before the page
    // list. A list holding one empty string counts as having no pages.
    const struct {
        const char* name;
        qint32 id, kind;
        QStringList pages;
        bool imageView;
        const char* message; // empty: allowed; "-": refused without a box
    } cases[] = {
        {"no document", 0, -1, {"00000001"}, true, "-"},
        {"a film reference has no pages but is named by its kind",
         5,
         qf::kFilmReference,
         {},
         false,
         "This document type cannot be exported."},
        {"an external file outside the image view",
         5,
         qf::kExternalDocument,
         {"/a.doc"},
         false,
         "This document type cannot be exported."},
        {"kind 1", 5, 1, {"00000001"}, true, "This document type cannot be exported."},
        {"a scanned document without page rows", 5, -1, {}, true, "There are no pages to export."},
        {"a scanned document with an empty page list", 5, -1, {""}, true, "There are no pages to export."},
        {"a scanned document", 5, -1, {"00000001"}, true, ""},
        {"a COLD report in either view", 5, 10002, {"40|R.TXT"}, false, ""},
        {"an external image in the image view", 5, qf::kExternalDocument, {"/a.tif"}, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the earlier rows' records, since messageTexts() is compared with this row's
        // message alone.
        prompts.reset();
        const QString expected = QLatin1String(c.message);
        // An answer is queued just for the rows that open a box; "-" is a refusal without one.
        if (!expected.isEmpty() && expected != "-") prompts.answer(vbOK);
        qf::DocumentRecord doc;
        doc.gDocID = c.id;
        doc.gDocType = c.kind;
        doc.gDocPages = c.pages;
        EXPECT_EQ(qf::ExportAllowed(doc, c.imageView), expected.isEmpty());
        EXPECT_EQ(prompts.messageTexts(), expected.isEmpty() || expected == "-" ? QStringList{} : QStringList{expected});
    }
}

TEST_F(Export, TypesAreSortedByTheirText)
{
    QStringList image, text;
    for (const qf::ExportType& t : qf::ExportTypes(true)) image << t.text + u'=' + QString::number(t.code);
    for (const qf::ExportType& t : qf::ExportTypes(false)) text << t.text + u'=' + QString::number(t.code);
    // The order follows the text and not the code: the multi-page TIF with code 1 comes before the
    // single-page TIF with code 0, and both come last.
    EXPECT_EQ(image, (QStringList{"BMP=2", "CALS=3", "DCX=4", "JPG=6", "PCX=7", "TIF (Multi-Page)=1", "TIF (Single-Page)=0"}));
    EXPECT_EQ(text, (QStringList{"TXT (Multi-Page)=-2", "TXT (Single-Page)=-1"}));
}

TEST_F(Export, CreateDirKeepsToEightLettersAndDigits)
{
    const QString folder = home.path() + u'/';
    // The order of the rows matters. The first makes NEW1 from " new1 ", trimmed and put in
    // capitals, and the second then finds it there. ABCDEFGHI has nine letters, one more than
    // allowed. An empty answer ends without a folder and without a message.
    const struct {
        const char* answer;
        const char* made;    // the folder made inside, or empty
        const char* message; // or empty
    } cases[] = {
        {" new1 ", "NEW1", ""},
        {"new1", "", "Directory already exists"},
        {"ABCDEFGHI", "", "Invalid Directory Name."},
        {"NEW-2", "", "Invalid Directory Name."},
        {"A/B", "", "Invalid Directory Name."},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        prompts.reset();
        prompts.answerInput(QLatin1String(c.answer));
        if (*c.message) prompts.answer(vbOK);
        const QString made = qf::CreateExportFolder(folder);
        // A folder that was made comes back as a full path ending in a slash, the same form as the
        // folder passed in; otherwise the result is empty.
        EXPECT_EQ(made, *c.made ? folder + QLatin1String(c.made) + u'/' : QString());
        EXPECT_EQ(prompts.recorded().front().text, "Enter the directory name to create in location\n" + folder);
        EXPECT_EQ(prompts.recorded().front().title, "Create New Directory");
        EXPECT_EQ(prompts.messageTexts(), *c.message ? QStringList{QLatin1String(c.message)} : QStringList{});
    }
    EXPECT_TRUE(QDir(home.file("NEW1")).exists());
    // Just one folder after six answers shows that the refused names left nothing behind.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"NEW1"});
}

TEST_F(Export, SinglePageTiffTakesItsCodeByThePagesDepth)
{
    // The save code follows the depth of the page and not the type alone: pages 1 and 3 with 1 bit
    // get 262184, page 2 with 24 bits gets 40.
    view.depths = {1, 24, 1};
    Type("TIF (Single-Page)", 0);
    // The folder is empty, so there is no overwrite question and the closing box is the sole
    // prompt.
    prompts.answer(vbOK);
    EXPECT_EQ(Run(3).end, qf::ExportEnd::Complete);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Export Complete."});
    EXPECT_EQ(prompts.recorded().back().style, vbOKOnly);
    EXPECT_EQ(Files(), (QStringList{"SCAN-1.TIF", "SCAN-2.TIF", "SCAN-3.TIF"}));
    EXPECT_EQ(Bytes("SCAN-1.TIF"), "page 1 code 262184\n");
    EXPECT_EQ(Bytes("SCAN-2.TIF"), "page 2 code 40\n");
    EXPECT_EQ(Bytes("SCAN-3.TIF"), "page 3 code 262184\n");
    EXPECT_EQ(control.captions.back(), "Exporting Images - Page 3");
    EXPECT_EQ(CurrentDocument.gPageNum, 1); // the page shown before
    EXPECT_FALSE(control.busy);
}

TEST_F(Export, MultiPageTiffAddsToTheFilesOfAnEarlierRun)
{
    // One bitonal and one colour page, because this type sorts pages by depth into two files,
    // SCAN-BW.TIF and SCAN-COLOR.TIF.
    view.depths = {1, 24};
    Type("TIF (Multi-Page)", 1);
    prompts.answer(vbOK);
    Run(2);
    // The second run finds SCAN*.TIF and asks; Yes goes on and adds the pages.
    prompts.answer(vbYes).answer(vbOK);
    EXPECT_EQ(Run(2).end, qf::ExportEnd::Complete);
    // Message 0 is the first run's "Export Complete.", so the question asked by the second run is
    // at index 1.
    EXPECT_EQ(prompts.messageTexts().at(1),
              "There are files in this directory that are contain the file name SCAN*.TIF.  Some (or all) of these "
              "files may get overwritten.  Are you sure you wish to continue?");
    // The second button, No, is the default, so pressing Enter does not agree to overwriting.
    EXPECT_EQ(prompts.recorded().at(1).style, vbQuestion | vbYesNo | vbDefaultButton2);
    EXPECT_EQ(Files(), (QStringList{"SCAN-BW.TIF", "SCAN-COLOR.TIF"}));
    // The page's line appears twice because the second run added to the file; had it been
    // replaced, one line would be left.
    EXPECT_EQ(Bytes("SCAN-BW.TIF"), "page 1 code 262184\npage 1 code 262184\n");
    EXPECT_EQ(Bytes("SCAN-COLOR.TIF"), "page 2 code 40\npage 2 code 40\n");
}

TEST_F(Export, NoToTheOverwriteQuestionKeepsTheDialogOpen)
{
    // The file is not one this run would write, as its page would go to SCAN-1.BMP. The name
    // pattern alone is enough to raise the question.
    qf::WriteFileBytes(home.file("scan-old.bmp"), "x"); // any letter case matches
    view.depths = {24};
    Type("BMP", 2);
    prompts.answer(vbNo);
    // KeptOpen tells the caller to leave the dialog up. No closing box follows, so the No is the
    // one answer queued.
    EXPECT_EQ(Run(1).end, qf::ExportEnd::KeptOpen);
    EXPECT_EQ(Files(), QStringList{"scan-old.bmp"});
}

TEST_F(Export, OnePerPageTypesReplaceTheirFilesAndCalsSkipsColour)
{
    // The type code of the form is not the code handed to SavePage: type 4 saves with code 8, type
    // 7 with 31 and type 3 with 4, while BMP has 2 for both.
    const struct {
        const char* text;
        qint32 type;
        const char* first;
        QByteArray firstBytes;
        bool calsQuestion;
    } cases[] = {
        {"BMP", 2, "SCAN-1.BMP", "page 1 code 2\n", false},
        {"DCX", 4, "SCAN-1.DCX", "page 1 code 8\n", false},
        {"PCX", 7, "SCAN-1.PCX", "page 1 code 31\n", false},
        {"CALS", 3, "SCAN-1.CAL", "page 1 code 4\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        prompts.reset();
        view.depths = {1, 24};
        Type(c.text, c.type);
        // An earlier file of each page, which a page's save replaces (and a skipped page loses).
        for (int p = 1; p <= 2; ++p)
            qf::WriteFileBytes(home.file(QStringLiteral("SCAN-%1.%2").arg(p).arg(QLatin1String(c.text).left(3))), "old");
        // The old files bring up the overwrite question first; CALS then asks its own question,
        // and the closing box comes last. The answers have to be queued in that order.
        prompts.answer(vbYes);
        if (c.calsQuestion) prompts.answer(vbYes);
        prompts.answer(vbOK);
        EXPECT_EQ(Run(2).end, qf::ExportEnd::Complete);
        // The fake view appends, so bytes without a leading "old" prove that the earlier file was
        // removed before the save.
        EXPECT_EQ(Bytes(c.first), c.firstBytes);
        // Three letters of the type text give the extension: CALS becomes CAL, and the other types
        // are already that long.
        const QString second = home.file(QStringLiteral("SCAN-2.") + QLatin1String(c.text).left(3));
        // Page 2 has 24 bits and is skipped for CALS, yet its earlier file is gone as well: the
        // removal comes before the decision to skip.
        if (c.calsQuestion) {
            EXPECT_FALSE(QFile::exists(second));
            // Unlike the overwrite question, this one sets no default button.
            EXPECT_EQ(prompts.recorded().at(1).style, vbQuestion | vbYesNo);
        } else {
            EXPECT_TRUE(qf::ReadFileBytes(second).startsWith("page 2"));
        }
    }
}

TEST_F(Export, CalsQuestionAnsweredNoWritesNothing)
{
    // The only page is bitonal and nothing would be skipped, but the question still comes: it
    // depends on the type and not on the pages.
    view.depths = {1};
    Type("CALS", 3);
    prompts.answer(vbNo);
    EXPECT_EQ(Run(1).end, qf::ExportEnd::KeptOpen);
    EXPECT_EQ(prompts.messageTexts(),
              QStringList{"The CALS format only supports bitonal (not color or grayscale) images.  Any color or grascale "
                          "images will be skipped.  Continue?"});
    EXPECT_TRUE(Files().isEmpty());
}

TEST_F(Export, JpegTurnsTheSaveOptionOnForAPageNotOfEightBits)
{
    // An eight-bit page stands before and after the one-bit page to show that the option outlasts
    // the page that set it. Page 1 is saved without it, page 2 turns it on, and page 3 is saved
    // with it although its own depth would not ask for it.
    view.depths = {8, 1, 8};
    Type("JPG", 6);
    prompts.answer(vbOK);
    Run(3);
    EXPECT_EQ(Bytes("SCAN-1.JPG"), "page 1 code 21\n");
    EXPECT_EQ(Bytes("SCAN-2.JPG"), "page 2 code 21 jpeg\n");
    EXPECT_EQ(Bytes("SCAN-3.JPG"), "page 3 code 21 jpeg\n"); // never turned off again
    // The flag is the fixture's own member, so the run has changed the caller's variable and a
    // later export would start with it on.
    EXPECT_TRUE(jpeg);
}

TEST_F(Export, TextTypesWriteCp1252WithTheirLineEnds)
{
    // Both texts hold a character outside ASCII whose CP1252 byte is known: ë is EB and € is 80.
    // In UTF-8 they would take two and three bytes.
    view.texts = {QStringLiteral("Zoë\nline 2"), QStringLiteral("Page 2 €")};
    Type("TXT (Multi-Page)", -2);
    prompts.answer(vbOK);
    Run(2);
    // The bare line feed inside page 1 becomes CR LF, and each page, the last included, is closed
    // by a form feed and CR LF.
    EXPECT_EQ(Bytes("SCAN.TXT"), QByteArray("Zo\xEB\r\nline 2\x0C\r\nPage 2 \x80\x0C\r\n"));
    Type("TXT (Single-Page)", -1);
    // SCAN.TXT from the first run is still in the folder, so the overwrite question comes first
    // and needs a Yes.
    prompts.answer(vbYes).answer(vbOK);
    Run(2);
    // In files of one page the text ends with CR LF and has no form feed.
    EXPECT_EQ(Bytes("SCAN-1.TXT"), QByteArray("Zo\xEB\r\nline 2\r\n"));
    EXPECT_EQ(Bytes("SCAN-2.TXT"), QByteArray("Page 2 \x80\r\n"));
}

TEST_F(Export, EntriesAreCheckedBeforeAnythingIsWritten)
{
    // Each row breaks one entry and names the field that should get the focus. The slash and
    // backslash rows keep a base name from leading out of the chosen folder. In "from 11 of 10"
    // the range is reversed too, but the start is reported, so the limits are checked before the
    // ends are exchanged.
    const struct {
        const char* name;
        const char* base;
        qf::PagesChoice pages;
        const char* from;
        const char* to;
        const char* message;
        qf::ExportFocus focus;
    } cases[] = {
        {"no base name", "  ", qf::PagesChoice::All, "", "", "Please enter a valid Base Output File Name.",
         qf::ExportFocus::FileName},
        {"a base name with a slash", "../SCAN", qf::PagesChoice::All, "", "", "Please enter a valid Base Output File Name.",
         qf::ExportFocus::FileName},
        {"a base name with a backslash", "A\\SCAN", qf::PagesChoice::All, "", "", "Please enter a valid Base Output File Name.",
         qf::ExportFocus::FileName},
        {"from 0", "SCAN", qf::PagesChoice::Pages, "0", "3", "Invalid starting page number.", qf::ExportFocus::From},
        {"from empty", "SCAN", qf::PagesChoice::Pages, "", "3", "Invalid starting page number.", qf::ExportFocus::From},
        {"from 11 of 10", "SCAN", qf::PagesChoice::Pages, "11", "3", "Invalid starting page number.", qf::ExportFocus::From},
        {"to 11 of 10", "SCAN", qf::PagesChoice::Pages, "2", "11", "Invalid ending page number.", qf::ExportFocus::To},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.reset();
        prompts.answer(vbOK);
        form.baseName = QLatin1String(c.base);
        form.pages = c.pages;
        form.fromText = QLatin1String(c.from);
        form.toText = QLatin1String(c.to);
        // Ten pages is the upper limit the rows are written against: 11 is refused, as is 0.
        const qf::ExportOutcome out = Run(10);
        EXPECT_EQ(out.end, qf::ExportEnd::KeptOpen);
        EXPECT_EQ(out.focus, c.focus);
        EXPECT_EQ(prompts.messageTexts(), QStringList{QLatin1String(c.message)});
        EXPECT_EQ(prompts.recorded().front().style, vbInformation);
    }
    EXPECT_TRUE(Files().isEmpty());
    // The view was not even moved, so a refused entry leaves the page on screen as it was.
    EXPECT_TRUE(view.shown.empty());
}

TEST_F(Export, ReversedRangeIsExchangedAndSelectionIsTheCurrentPage)
{
    view.depths = std::vector<int>(10, 24);
    Type("BMP", 2);
    form.pages = qf::PagesChoice::Pages;
    // Start 7 and end 3 are both valid pages, so this is no error. The two are exchanged, written
    // back into the form, and five files from 3 to 7 follow.
    form.fromText = QStringLiteral("7");
    form.toText = QStringLiteral("3");
    prompts.answer(vbOK);
    Run(10);
    EXPECT_EQ(form.fromText, "3");
    EXPECT_EQ(form.toText, "7");
    EXPECT_EQ(Files(), (QStringList{"SCAN-3.BMP", "SCAN-4.BMP", "SCAN-5.BMP", "SCAN-6.BMP", "SCAN-7.BMP"}));

    // Emptying the folder keeps the second run from asking about overwriting, for which no answer
    // is queued.
    for (const QString& f : Files()) QFile::remove(home.file(f));
    CurrentDocument.gPageNum = 6;
    // The form still holds 3 and 7 from the first run, but Selection ignores them and takes the
    // page in CurrentDocument.
    form.pages = qf::PagesChoice::Selection;
    prompts.answer(vbOK);
    Run(10);
    EXPECT_EQ(Files(), QStringList{"SCAN-6.BMP"});
}

TEST_F(Export, StopAfterPageTwoKeepsItsFilesAndThePage)
{
    view.depths = std::vector<int>(5, 1);
    Type("BMP", 2);
    control.stopAfterEvents = 3; // asked while page 2 is written, seen before page 3
    prompts.answer(vbOK);
    // A stop counts as a normal end: same outcome and same closing box as a full run.
    EXPECT_EQ(Run(5).end, qf::ExportEnd::Complete);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Export Complete."});
    EXPECT_EQ(Files(), (QStringList{"SCAN-1.BMP", "SCAN-2.BMP"}));
    // A full run returns to the page shown before it, here page 1; a stopped run stays on the last
    // page it wrote.
    EXPECT_EQ(CurrentDocument.gPageNum, 2);
}

TEST_F(Export, AbortEndsWithoutTheCompleteBoxAndKeepsWhatWasWritten)
{
    view.depths = std::vector<int>(4, 1);
    view.failSaveOfPage = 3;
    Type("BMP", 2);
    // The error box is the last prompt of an aborted run, so no vbOK is queued for a closing box.
    prompts.answer(vbAbort);
    EXPECT_EQ(Run(4).end, qf::ExportEnd::Aborted);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Error 57: Device I/O error"});
    EXPECT_EQ(Files(), (QStringList{"SCAN-1.BMP", "SCAN-2.BMP"}));
    // Page 3 was shown before its save failed, and the abort does not go back to page 1.
    EXPECT_EQ(CurrentDocument.gPageNum, 3);
    // The busy pointer must be taken back on the way out of an error as well as at a normal end.
    EXPECT_FALSE(control.busy);
}

TEST_F(Export, IgnoreGoesOnWithTheNextPage)
{
    view.depths = std::vector<int>(4, 1);
    view.failSaveOfPage = 3;
    Type("BMP", 2);
    // Ignore answers the error box for page 3, and OK the closing box after page 4.
    prompts.answer(vbIgnore).answer(vbOK);
    EXPECT_EQ(Run(4).end, qf::ExportEnd::Complete);
    // The numbers come from the pages and not from a running count, so the skipped page leaves a
    // gap: page 4 is still SCAN-4.BMP.
    EXPECT_EQ(Files(), (QStringList{"SCAN-1.BMP", "SCAN-2.BMP", "SCAN-4.BMP"}));
}

} // namespace
