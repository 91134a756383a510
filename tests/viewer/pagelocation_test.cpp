// Page files of every document kind found in their data groups: letter case and separators, the
// retrieval drive and the insert-disc prompt, the COLD page and its form, names that would leave the folder.
#include "core/doctype.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "fixtures/central_db_fixture.h"
#include "fixtures/datagroups.h"
#include "platform/files/cp1252.h"
#include "platform/files/fileio.h"
#include "platform/files/paths.h"
#include "platform/files/programfolder.h"
#include "viewer/documentrecord.h"
#include "viewer/pagelocation.h"
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace qffixture;
using qf::CurrentDocument;
using qf::Settings;

// The prompts of a test in which the user does something while a box is up: `onMessage` runs with
// the number of the box (from 1) before the scripted answer is given.
class PromptsWithHands : public qftest::PromptScript {
public:
    // May be left empty; the boxes are then answered from the script alone.
    std::function<void(int)> onMessage;

    // The hook runs first, so a folder it moves or a drive it maps is already in place when the
    // code under test gets the answer and looks again.
    qf::ui::MsgAnswer message(const qf::ui::MessageRequest& request) override
    {
        if (onMessage) onMessage(++shown_);
        return PromptScript::message(request);
    }

private:
    // Counts only the boxes shown while onMessage is set.
    int shown_ = 0;
};

// Creates the file or empties an existing one, then writes four bytes. A failed assertion returns
// from this helper only, and the caller goes on.
void Touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("bait");
}

// Gives each test a project in the central database, a place for its data groups and a folder that
// can play the disc in the retrieval drive. The locators take the document, the settings and the
// drive mounts from globals, so a test sets these through Load, Use or direct assignment before it
// calls one. Tests that expect no box check that none was recorded.
class PageLocation : public qftest::CentralDbTest {
protected:
    ProjectDefinition project{2, QStringLiteral("ARCHIVE"), false, {{1, {qf::ftText, QStringLiteral("TITLE")}}}};
    QString groups = home.file(QStringLiteral("groups"));
    // Stands for the retrieval drive once a drive letter is mapped to it or the retrieval drive
    // setting names it.
    QString mount = home.file(QStringLiteral("cdrom"));

    // Drive mounts are global and would carry over from one test to the next, so they are cleared
    // here and again in TearDown. The base set-up comes first because the project is created in
    // its database.
    void SetUp() override
    {
        CentralDbTest::SetUp();
        qf::ClearDriveMounts();
        ASSERT_TRUE(CreateProject(project));
        // LoadDocumentRecord takes no argument, so the project has to stand in this global before
        // a document is loaded.
        qf::CurrentProject = ProjectRecordOf(project);
        ASSERT_TRUE(QDir().mkpath(mount));
    }
    void TearDown() override { qf::ClearDriveMounts(); }

    // Expects a document that has already been added to the project; its page names, type and
    // group folder then come from the database.
    void Load(qint32 id)
    {
        CurrentDocument.gDocID = id;
        ASSERT_TRUE(qf::LoadDocumentRecord());
    }

    // The current document as migration sets it, without loading a record.
    static void Use(const QString& dataGroup, const QString& dgPath, qint32 docType)
    {
        // Starting from an empty record keeps pages and numbers of the previous case out of this
        // one.
        CurrentDocument = {};
        CurrentDocument.gDocDataGroup = dataGroup;
        CurrentDocument.gDocDGPath = dgPath;
        CurrentDocument.gDocType = docType;
    }

    // The group fills both places marked %1, since arg replaces every occurrence of a marker.
    static QString Prompt(const QString& group, const QString& drive)
    {
        return QStringLiteral("Data Group %1 could not be located.  Please insert %1 in drive %2.").arg(group, drive);
    }
};

// The first five characters of a page name give its sub-folder, and the path returned has the
// spelling on disk: FGHIJ001 is found as img3/Fghij/FGHIJ001.Tif.
TEST_F(PageLocation, CapturedPagesAreFoundInAnyLetterCaseTheJpegBeforeTheTiff)
{
    const BuiltDataGroup g = AddCaptureGroup(project, {groups, {}, 3, 1});
    Load(g.ids[0]);
    EXPECT_EQ(qf::LocateImageFile(qf::ImagePageName(CurrentDocument, 1)), g.folder + "/img3/abcde/ABCDE001.jpg");
    EXPECT_EQ(qf::LocateImageFile(qf::ImagePageName(CurrentDocument, 2)), g.folder + "/img3/abcde/abcde002.tif");
    Load(g.ids[1]);
    EXPECT_EQ(qf::LocateImageFile(QStringLiteral("FGHIJ001")), g.folder + "/img3/Fghij/FGHIJ001.Tif");
    EXPECT_TRUE(prompts.recorded().empty());

    // A missing page is reported once. The message gives the folders as they are spelled on disk,
    // then the name asked for with .TIF added.
    prompts.answer(qf::ui::vbOK);
    EXPECT_EQ(qf::LocateImageFile(QStringLiteral("ABCDE009")), "");
    ASSERT_EQ(prompts.recorded().size(), 1u);
    EXPECT_EQ(prompts.recorded()[0].text,
              "Unable to locate image:\n" + g.folder + "/img3/abcde/ABCDE009.TIF\non data group AB120001.");
    EXPECT_EQ(prompts.recorded()[0].style, qf::ui::vbInformation | qf::ui::vbOKOnly);
}

// The first five digits without their leading zeros name the sub-folder: 00100001 lies in 100 and
// 00099001 in 99.
TEST_F(PageLocation, DiscPagesLieInTheSubFolderTheirNamesGive)
{
    const BuiltDataGroup g = AddDiscGroup(project, {groups, {}, 1, 1});
    Load(g.ids[0]);
    EXPECT_EQ(qf::LocateOrbiSetImage(qf::ImagePageName(CurrentDocument, 1)), g.folder + "/100/00100001.TIF");
    EXPECT_EQ(qf::LocateOrbiSetImage(qf::ImagePageName(CurrentDocument, 2)), g.folder + "/99/00099001.tif");

    // 00101001 leads to folder 101, and the message shows that path built from the name.
    prompts.answer(qf::ui::vbOK);
    EXPECT_EQ(qf::LocateOrbiSetImage(QStringLiteral("00101001")), "");
    EXPECT_EQ(prompts.messageTexts(),
              QStringList{"Unable to locate image:\n" + g.folder + "/101/00101001.TIF\non data group CD000123."});
}

TEST_F(PageLocation, AGroupMissingAtItsFolderIsTakenFromTheRetrievalDriveWithoutAPrompt)
{
    const struct {
        const char* what;
        bool driveLetter; // RETDRIVE E:\ mapped to the folder, else the folder itself as settings keep it
        bool registered;  // registered at a folder that no longer exists, else unregistered
    } cases[] = {
        {"a drive letter, registered elsewhere", true, true},
        {"a drive letter, unregistered", true, false},
        {"a folder standing for the drive", false, true},
    };
    // Captured and COLD groups lie under datagrp on the drive, disc groups under Orbiset. The
    // capitals differ from those used in the other tests, so the search cannot depend on one
    // spelling.
    const BuiltDataGroup capture = AddCaptureGroup(project, {mount + "/datagrp", {}, 1, 1, 1, false});
    const BuiltDataGroup disc = AddDiscGroup(project, {mount + "/Orbiset", {}, 1, 10, 1, false});
    const BuiltDataGroup cold = AddColdGroup(project, {mount + "/datagrp", {}, 1, 20, 1, false});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Mounts and registrations outlast a case, so each case starts by removing both.
        qf::ClearDriveMounts();
        Exec(QStringLiteral("DELETE FROM DGINFO"));
        if (c.registered) {
            // The rows have to be there before Load, because loading the document takes the
            // group's registered folder into the record.
            for (const BuiltDataGroup* g : {&capture, &disc, &cold}) AddDataGroupRow({g->name, QStringLiteral("\\gone\\away\\")});
        }
        if (c.driveLetter) {
            qf::SetDriveMount('E', mount);
            Settings.gRetDrive = QStringLiteral("E:\\");
        } else {
            // The path is in capitals although the folder is not, so the search has to find the
            // real folder in spite of the letter case.
            Settings.gRetDrive = qf::AnsiUpper(mount) + QLatin1Char('/');
        }
        Load(capture.ids[0]);
        EXPECT_EQ(qf::LocateImageFile(QStringLiteral("ABCDE002")), capture.folder + "/img1/abcde/abcde002.tif");
        Load(disc.ids[0]);
        EXPECT_EQ(qf::LocateOrbiSetImage(QStringLiteral("00099001")), disc.folder + "/99/00099001.tif");
        Load(cold.ids[0]);
        EXPECT_EQ(qf::LocateOverlayFile(), cold.folder + "/Overlays/ol1.TIF");
    }
    // Checked once after the loop: no box came up in any of the three cases.
    EXPECT_TRUE(prompts.recorded().empty());
}

TEST_F(PageLocation, ARetrievalDriveLetterMappedInTheSettingsFindsTheGroupsPagesThere)
{
    const BuiltDataGroup g = AddCaptureGroup(project, {mount + "/DataGrp", {}, 1, 1, 1, false});
    // Writes the settings file and loads it, so that the retrieval drive and its mapping both come
    // from the file and not from SetDriveMount.
    const auto settings = [](const QString& drives) {
        qf::WriteTextFile(qf::ProgramFile(QStringLiteral("ZRB.INI")),
                          QStringLiteral("[GENERAL]\r\nRETDRIVE=E:\r\n[DRIVES]\r\n") + drives + QStringLiteral("\r\n"));
        qf::LoadSettings();
    };
    settings(QStringLiteral("E=") + mount);
    Load(g.ids[0]);
    ASSERT_TRUE(CurrentDocument.gDocDGPath.isEmpty()) << "unregistered: only the retrieval drive holds it";
    EXPECT_EQ(qf::LocateImageFile(QStringLiteral("ABCDE002")), g.folder + "/img1/abcde/abcde002.tif");
    EXPECT_TRUE(prompts.recorded().empty());

    // Another letter mapped, E: stands for nothing: the disc is asked for, and a path on it fails.
    settings(QStringLiteral("F=") + mount);
    // Loading the settings again has dropped the mapping of E:. Had it stayed, the page would be
    // found as before and no prompt would come.
    prompts.answer(qf::ui::vbCancel);
    EXPECT_EQ(qf::LocateImageFile(QStringLiteral("ABCDE002")), "");
    EXPECT_EQ(prompts.messageTexts(), QStringList{Prompt(g.name, "E:")});
    // The read has to throw, so reaching the line after it counts as a failure. This shows that a
    // path with an unmapped letter is refused by the file functions too, not just by the locators.
    try {
        qf::ReadFileBytes(QStringLiteral("E:\\DATAGRP\\") + g.name + QStringLiteral("\\DATAGRP.MDB"));
        ADD_FAILURE() << "a file on an unmapped drive was read";
    } catch (const qf::QfError& e) {
        EXPECT_EQ(e.number(), 68);
    }
}

TEST_F(PageLocation, TheInsertDiscPromptLooksAgainOnlyAtTheRetrievalDrive)
{
    // An unregistered group is looked for in the program folder first, then on the drive.
    const BuiltDataGroup g = AddCaptureGroup(project, {home.file("elsewhere"), {}, 1, 1, 1, false});
    Load(g.ids[0]);
    ASSERT_TRUE(CurrentDocument.gDocDGPath.isEmpty());
    const QString prompt = Prompt(g.name, "D:");
    // Where the group's folder lies at the moment. The lambda place updates it, so the second
    // block moves the folder on from where the first left it.
    QString at = g.folder;
    // Moves the whole group under another parent and keeps its folder name. The rename is enough
    // because the places used all lie under the test's home folder.
    const auto place = [&](const QString& parent) {
        ASSERT_TRUE(QDir().mkpath(parent));
        const QString to = QDir(parent).filePath(QFileInfo(at).fileName());
        ASSERT_TRUE(QDir().rename(at, to));
        at = to;
    };

    { // OK before the disc is in asks again; OK after it was put in finds the page there.
        PromptsWithHands user;
        user.answer(qf::ui::vbOK).answer(qf::ui::vbOK);
        // At box 1 nothing changes, so the look after the first OK fails and box 2 comes. During
        // box 2 the drive is mapped and the group moved there, so the look after the second OK
        // finds the page.
        user.onMessage = [&](int box) {
            if (box == 2) {
                qf::SetDriveMount('D', mount);
                place(mount + "/DATAGRP");
            }
        };
        EXPECT_EQ(qf::LocateImageFile(QStringLiteral("ABCDE002")), mount + "/DATAGRP/Ab120001/img1/abcde/abcde002.tif");
        EXPECT_EQ(user.messageTexts(), (QStringList{prompt, prompt}));
        // The box offers Cancel as well, which is the only way out while the disc stays away.
        EXPECT_EQ(user.recorded()[0].style, qf::ui::vbOKCancel);
    }
    { // The group turning up in the program folder meanwhile is not seen; Cancel gives up quietly.
        // The group now lies in the folder mapped to D:, so the mapping must go before the prompt
        // can come up again.
        qf::ClearDriveMounts();
        PromptsWithHands user;
        user.answer(qf::ui::vbOK).answer(qf::ui::vbCancel);
        // The move happens during the first box, so that one more look follows it. If that look
        // included the program folder, the page would be found and the second box would never
        // appear.
        user.onMessage = [&](int box) {
            if (box == 1) place(qf::ProgramFolder());
        };
        // After Cancel the result is empty, and no message about a missing image follows the two
        // prompts.
        EXPECT_EQ(qf::LocateImageFile(QStringLiteral("ABCDE002")), "");
        EXPECT_EQ(user.messageTexts(), (QStringList{prompt, prompt}));
    }
    // The next call looks at the program folder first again.
    EXPECT_EQ(qf::LocateImageFile(QStringLiteral("ABCDE002")), home.path() + "/Ab120001/img1/abcde/abcde002.tif");
}

TEST_F(PageLocation, ThePromptNamesTheDriveLetterOrTheFolder)
{
    const struct {
        QString retDrive;
        QString named;
    } cases[] = {
        {QStringLiteral("D:\\"), QStringLiteral("D:")},
        {QStringLiteral("e:\\"), QStringLiteral("E:")},
        {QStringLiteral("/MEDIA/ARCHIVE/"), QStringLiteral("/MEDIA/ARCHIVE")},
    };
    // A group name and a type are enough here: the group is not found anywhere, so each pass ends
    // at the prompt.
    Use(QStringLiteral("CD000777"), QString(), qf::kDiscImageDocument);
    for (const auto& c : cases) {
        Settings.gRetDrive = c.retDrive;
        prompts.reset();
        prompts.answer(qf::ui::vbCancel);
        EXPECT_EQ(qf::LocateOrbiSetImage(QStringLiteral("00100001")), "");
        EXPECT_EQ(prompts.messageTexts(), QStringList{Prompt("CD000777", c.named)});
    }
    // The overlay locator has no message of its own, but it asks for the disc as well.
    prompts.reset();
    prompts.answer(qf::ui::vbCancel);
    // The retrieval drive is still the folder of the last case, which is why the prompt below
    // names /MEDIA/ARCHIVE.
    Use(QStringLiteral("COLD0009"), QString(), 10001);
    EXPECT_EQ(qf::LocateOverlayFile(), "");
    EXPECT_EQ(prompts.messageTexts(), QStringList{Prompt("COLD0009", "/MEDIA/ARCHIVE")});
}

// LocateColdPage takes the report's name as its argument and the page from gPageNum, writes that
// page to COLDPAGE.TXT in the program folder and returns this path. The 3 given to the group comes
// back in the document type 10003, the form ol3.TIF and the folder Txt3.
TEST_F(PageLocation, AColdPageIsCutFromItsReportAndItsFormFoundByTheReportsProject)
{
    const BuiltDataGroup g = AddColdGroup(project, {groups, {}, 3, 1});
    const QString page = qf::ProgramFile(QStringLiteral("COLDPAGE.TXT"));
    Load(g.ids[0]);
    EXPECT_EQ(CurrentDocument.gDocType, 10003);
    CurrentDocument.gPageNum = 2;
    EXPECT_EQ(qf::LocateColdPage(QStringLiteral("00000001")), page);
    QFile written(page);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file holds just page 2 of the report, closed by one line end.
    EXPECT_EQ(written.readAll(), ColdReportPage(1, 2) + "\r\n");
    // Closed here because a later call in this test has to remove the same file.
    written.close();

    const QString form = g.folder + "/Overlays/ol3.TIF";
    // The form counts as found only when both its image and its .dat file are there. Each is
    // renamed away in turn, and the image is put back before the settings go, so that each empty
    // result has a single cause.
    EXPECT_EQ(qf::LocateOverlayFile(), form);
    const QString settings = g.folder + "/Overlays/OL3.dat";
    ASSERT_TRUE(QFile::rename(form, form + ".away"));
    EXPECT_EQ(qf::LocateOverlayFile(), "") << "no form image";
    ASSERT_TRUE(QFile::rename(form + ".away", form));
    ASSERT_TRUE(QFile::rename(settings, settings + ".away"));
    EXPECT_EQ(qf::LocateOverlayFile(), "") << "no settings file";
    EXPECT_TRUE(prompts.recorded().empty());

    // A failed extraction leaves no page behind, not even a read-only one.
    ASSERT_TRUE(QFile::setPermissions(page, QFile::ReadOwner));
    // The report is there but page 4 is not. The file still holds page 2 from above and has to go,
    // or that old page could be taken for the one asked for.
    CurrentDocument.gPageNum = 4;
    prompts.answer(qf::ui::vbOK);
    EXPECT_EQ(qf::LocateColdPage(QStringLiteral("00000001")), "");
    EXPECT_FALSE(QFile::exists(page));
    // value(0) gives an empty text if no box came, so the check fails instead of reading past the
    // end of the list.
    EXPECT_TRUE(prompts.messageTexts().value(0).startsWith("Unable to locate page 4 in file "));

    prompts.reset();
    prompts.answer(qf::ui::vbOK);
    // Here the report itself is missing. Its sub-folder is the first five digits with their zeros
    // kept, 00000, unlike the folders of disc pages.
    EXPECT_EQ(qf::LocateColdPage(QStringLiteral("00000009")), "");
    EXPECT_EQ(prompts.messageTexts(),
              QStringList{"Unable to locate Cold Document:\n" + g.folder + "/Txt3/00000/00000009.TXT\non data group COLD0001."});
}

// A page name of nothing but blanks does not count as a page: both documents have one page row and
// still a page count of 0.
TEST_F(PageLocation, AnImageDocumentWithoutPagesLooksForNothing)
{
    AddDocuments(project, {{7, 1, {}, "AB129999", -1}, {8, 1, {}, "CD009999", 2}});
    AddPages(project, {{7, 1, "AB129999", "   "}, {8, 1, "CD009999", "   "}});
    // Pairs each document with the locator of its kind, 7 being a captured one of type -1 and 8 a
    // disc one of type 2.
    for (const auto& [id, locate] :
         std::vector<std::pair<qint32, QString (*)(const QString&)>>{{7, qf::LocateImageFile}, {8, qf::LocateOrbiSetImage}}) {
        Load(id);
        EXPECT_EQ(qf::ImagePageCount(CurrentDocument), 0);
        // The group is nowhere, yet no disc is asked for and nothing is reported.
        EXPECT_EQ(locate(qf::ImagePageName(CurrentDocument, 1)), "");
    }
    EXPECT_TRUE(prompts.recorded().empty());
}

// Stored paths are joined to the group's folder and come back as spelled on disk. The expected
// list runs in the order of the group's documents, one path for each.
TEST_F(PageLocation, ExternalFilesAreFoundInTheirGroupsFolderAttachedOnesByTheirOwnPath)
{
    const BuiltDataGroup g = AddExternalGroup(project, {groups + "/Batch7", {}, 1, 1});
    const QStringList expected = {g.folder + "/docs/scan3.tif", g.folder + "/docs/photo.png", g.folder + "/notes/README.TXT",
                                  g.folder + "/notes/LICENSE"};
    for (size_t i = 0; i < g.ids.size(); ++i) {
        Load(g.ids[i]);
        EXPECT_EQ(qf::ExternalDocumentPath(), expected[qsizetype(i)]);
    }
    // With ATTACHED as its data group, a document's page name is a full path and is not joined to
    // a group folder. It is stored in capitals here and is still found as docs/scan3.tif.
    AddDocuments(project, {{50, 1, {}, "ATTACHED", 4}});
    AddPages(project, {{50, 1, "ATTACHED", g.folder + "/DOCS/SCAN3.TIF"}});
    Load(50);
    EXPECT_EQ(qf::ExternalDocumentPath(), g.folder + "/docs/scan3.tif");
    EXPECT_TRUE(prompts.recorded().empty());
}

TEST_F(PageLocation, NamesThatWouldLeaveTheDataGroupsFolderAreNotFound)
{
    // The groups lie deep enough for a name climbing out to reach files that are really there.
    const QString deep = home.file("a/b/c/groups");
    const QString bait = home.file("a/b");
    AddCaptureGroup(project, {deep, {}, 1, 1});
    // A real group with pages, lying beside the groups folder and left unregistered. From
    // a/b/c/groups the name ..\BAIT0001 leads straight to it, so only the check of the name keeps
    // its page from being found.
    AddCaptureGroup(project, {home.file("a/b/c"), "BAIT0001", 1, 10, 1, false});
    AddColdGroup(project, {deep, {}, 3, 20});
    AddDiscGroup(project, {deep, {}, 1, 30});
    AddExternalGroup(project, {deep + "/ext", {}, 1, 40});
    for (const char* file : {"BAIT.TIF", "BAIT.TXT", "BAIT.JPG"}) Touch(bait + "/" + file);
    // An unregistered group is looked for in the program folder, which is the home folder here. A
    // name that climbs out of it has to come back in through the folder's own name to reach
    // a/b/c/BAIT0001.
    const QString homeName = QFileInfo(home.path()).fileName();
    // Maps C: to the folder of the bait files, so C:\BAIT.TIF names a file that exists and is not
    // turned down merely because the drive is unknown.
    qf::SetDriveMount('C', bait);
    const QString registered = qf::AddTrailingBackslash(deep);

    // These wrappers give the five locators one signature for the table. The overlay one ignores
    // the name, and the external one makes its path the document's only page.
    const auto image = [](const QString& name) { return qf::LocateImageFile(name); };
    const auto disc = [](const QString& name) { return qf::LocateOrbiSetImage(name); };
    const auto cold = [](const QString& name) { return qf::LocateColdPage(name); };
    const auto overlay = [](const QString&) { return qf::LocateOverlayFile(); };
    const auto external = [](const QString& path) {
        CurrentDocument.gDocPages = {path};
        return qf::ExternalDocumentPath();
    };
    const struct {
        const char* what;
        QString dataGroup;
        QString dgPath;
        qint32 type;
        std::function<QString(const QString&)> locate;
        QString name;
        const char* message; // the start of the one message shown; none for the overlay
    } cases[] = {
        {"a data group's name climbing out", "..\\BAIT0001", registered, -1, image, "ABCDE001", "Unable to locate image:\n"},
        {"an unregistered one's", "..\\" + homeName + "\\a\\b\\c\\BAIT0001", "", -1, image, "ABCDE001",
         "Unable to locate image:\n"},
        {"an overlay's group", "..\\Cold0001", registered + "ext\\", 10003, overlay, "", nullptr},
        {"a captured page's name", "AB120001", registered, -1, image, "..\\..\\BAIT", "Unable to locate image:\n"},
        {"a disc page's name", "CD000123", registered, 2, disc, "\\..\\..\\..\\BAIT", "Unable to locate image:\n"},
        {"a COLD report's name", "COLD0001", registered, 10003, cold, "..\\..\\BAIT", "Unable to locate Cold Document:\n"},
        {"an external path climbing out", "EXTG0042", registered + "ext\\", 4, external, "..\\..\\..\\BAIT.TIF",
         "Unable to locate file "},
        {"an absolute external path", "EXTG0042", registered + "ext\\", 4, external, bait + "/BAIT.TIF",
         "Unable to locate file "},
        {"an external path on a drive", "EXTG0042", registered + "ext\\", 4, external, "C:\\BAIT.TIF", "Unable to locate file "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Use(c.dataGroup, c.dgPath, c.type);
        CurrentDocument.gPageNum = 1;
        prompts.reset();
        // The overlay locator gives up without a box, so no answer is scripted for its row.
        if (c.message) prompts.answer(qf::ui::vbOK);
        EXPECT_EQ(c.locate(c.name), "");
        // A wrong number of boxes does not end the loop, so the list is tested again before its
        // first entry is read.
        const QStringList shown = prompts.messageTexts();
        EXPECT_EQ(shown.size(), c.message ? 1 : 0);
        if (c.message && !shown.isEmpty()) {
            EXPECT_TRUE(shown[0].startsWith(QLatin1String(c.message))) << shown[0].toStdString();
        }
    }
    // The COLD row must not have cut a page out of the bait text file either.
    EXPECT_FALSE(QFile::exists(qf::ProgramFile(QStringLiteral("COLDPAGE.TXT"))));
}

} // namespace
