// The two roads of a load: the dialog's load types with their messages and the loaders each control
// file starts, and the unattended road over one folder that asks nothing.
#include "load/loaddispatch.h"
#include "load/loadfiles.h"
#include "load_support.h"
#include "platform/files/fileio.h"
#include "platform/files/paths.h"

using namespace loadtest;
namespace ui = qf::ui;

namespace {

// Drives loads without the dialog, by a filled LoadRequest given to RunLoadFromSource or by a path
// given to LoadDataGroupFolder. Capture groups are real and show that they were loaded by their
// name in DGINFO. COLD and external control files are stubs without a group name, so the loader's
// own complaint is the proof that it was started, and the order of the complaints is the order of
// the loaders. Answers are queued before a run that shows messages, and `prompts` is reset between
// runs.
class LoadDispatchTest : public LoadTest {
protected:
    // A capture group named `name` with one project of `documents` documents, in folder `folder`.
    QString CaptureGroup(const QString& folder, const QString& name, int documents = 2)
    {
        qffixture::CaptureProject p;
        p.name = QStringLiteral("PROJECT ") + name;
        p.documents = documents;
        return OneProjectGroup(folder, name, p);
    }
    // The film test uses this too, where the file only has to exist for the load to get as far as
    // picking a project.
    void Touch(const QString& path) { qf::WriteFileBytes(path, "control file\r\nwithout a name\r\n"); }
    // Sorted by name, so this tells which groups were registered but not in what order they were
    // loaded.
    QStringList Registered() { return Rows(QStringLiteral("SELECT DGNAME FROM DGINFO ORDER BY DGNAME")); }
    // A COLD or external group's loader, given a control file without a group name, says so.
    static QString NoName(const QString& file) { return QStringLiteral("Error Loading the data group name for ") + file; }
};

} // namespace

TEST_F(LoadDispatchTest, CdDrive)
{
    CaptureGroup(QStringLiteral("CD"), QStringLiteral("CD000001"));
    // Maps E: to the test's folder, so that a drive letter can be loaded from without a drive. The
    // LoadTest destructor removes the mapping.
    qf::SetDriveMount(u'E', home.file(QStringLiteral("CD")));
    qf::LoadRequest request;
    // Lower case and followed by a label, as a drive list may show it; the load must still find
    // E:.
    request.CdDrive = QStringLiteral("e: [DISC]");
    prompts.answer(ui::vbOK);
    EXPECT_EQ(qf::RunLoadFromSource(run, request), qf::LoadSourceEnd::Finished);
    EXPECT_EQ(prompts.messageTexts(), QStringList{kFinished});
    EXPECT_EQ(prompts.recorded()[0].style, ui::vbInformation);
    EXPECT_EQ(Registered(), QStringList{QStringLiteral("CD000001")});

    prompts.reset();
    prompts.answer(ui::vbOK);
    // F: has no folder mapped to it, so the load stops with its own message and without the
    // closing one.
    request.CdDrive = QStringLiteral("F:");
    EXPECT_EQ(qf::RunLoadFromSource(run, request), qf::LoadSourceEnd::Stopped);
    EXPECT_EQ(prompts.messageTexts(), QStringList{QStringLiteral("Unable to locate a Data Group at F:\\.")});
}

TEST_F(LoadDispatchTest, JukeboxFolders)
{
    const QString juke = home.file(QStringLiteral("JUKE"));
    CaptureGroup(QStringLiteral("JUKE/DISC ONE WITH A LONG NAME"), QStringLiteral("DISC0001"));
    CaptureGroup(QStringLiteral("JUKE/DISC3"), QStringLiteral("DISC0003"));
    GroupFolder(QStringLiteral("JUKE/EMPTY"));
    qf::LoadRequest request;
    request.Type = qf::loadFromJukebox;
    request.JukeboxPath = juke;
    prompts.answer(ui::vbOK);
    // No rows are selected yet, so the load stops before it looks into any folder.
    EXPECT_EQ(qf::RunLoadFromSource(run, request), qf::LoadSourceEnd::Stopped);
    EXPECT_EQ(prompts.messageTexts(), QStringList{QStringLiteral("Please select at least on CD in the jukebox to load.")});

    // A row's first 20 characters name its folder (the date column follows them).
    QDir(juke).rename(QStringLiteral("DISC ONE WITH A LONG NAME"), QStringLiteral("DISC ONE WITH A LONG"));
    // "DISC ONE WITH A LONG" is exactly 20 characters, so the date follows it without a space. The
    // shorter names are padded to 20, and the padding must go before the path is built, as the
    // /EMPTY/ in the question shows.
    request.SelectedJukeboxRows = {QStringLiteral("DISC ONE WITH A LONG12/31/1999"), QStringLiteral("EMPTY               None"),
                                   QStringLiteral("DISC3               None")};
    const QString question = QStringLiteral("Unable to locate a Data Group in the jukebox at ") + juke +
        QStringLiteral("/EMPTY/.  Continue loading any other selected Data Groups?");
    prompts.reset();
    // No ends the run at EMPTY. The first disc was loaded before the question and stays
    // registered, while DISC3 behind it is not reached.
    prompts.answer(ui::vbNo);
    EXPECT_EQ(qf::RunLoadFromSource(run, request), qf::LoadSourceEnd::Stopped); // no closing message
    EXPECT_EQ(prompts.messageTexts(), QStringList{question});
    EXPECT_EQ(prompts.recorded()[0].style, ui::vbYesNo | ui::vbQuestion);
    EXPECT_EQ(Registered(), QStringList{QStringLiteral("DISC0001")});

    prompts.reset();
    // Yes skips EMPTY and goes on to DISC3. The first disc is loaded a second time, which brings
    // no further message and no second DGINFO row.
    prompts.answer(ui::vbYes).answer(ui::vbOK);
    EXPECT_EQ(qf::RunLoadFromSource(run, request), qf::LoadSourceEnd::Finished);
    EXPECT_EQ(prompts.messageTexts(), (QStringList{question, kFinished}));
    EXPECT_EQ(Registered(), (QStringList{QStringLiteral("DISC0001"), QStringLiteral("DISC0003")}));
}

TEST_F(LoadDispatchTest, AChosenControlFileAndTheOnesBesideIt)
{
    const QString mdb = CaptureGroup(QStringLiteral("MIXED"), QStringLiteral("MIX00001"));
    const QString folder = qf::ControlFileFolder(mdb);
    Touch(folder + QStringLiteral("COLDGRP.DAT"));
    Touch(folder + QStringLiteral("DATAGRP.EXT"));
    qf::LoadRequest request;
    request.Type = qf::loadFromOtherLocation;
    // The chosen file decides which loader starts first, and the other control files in its folder
    // follow. With DATAGRP.EXT chosen, its complaint comes before that of COLDGRP.DAT; with the
    // capture group chosen, it comes after. A name that is no control file starts no loader, yet
    // the closing message still appears. Folder Q is never created, hence error 76.
    const struct {
        const char* what;
        QString location;
        QStringList messages;
        bool captureLoaded;
    } cases[] = {
        {"nothing chosen", QString(), {QStringLiteral("Please select a location to load from.")}, false},
        {"not selected", QStringLiteral("Not Selected"), {QStringLiteral("Please select a location to load from.")}, false},
        {"no control file", folder + QStringLiteral("README.TXT"), {kFinished}, false},
        {"the capture group first",
         mdb,
         {NoName(folder + QStringLiteral("COLDGRP.DAT")), NoName(folder + QStringLiteral("DATAGRP.EXT")), kFinished},
         true},
        {"the external group first, the capture group last",
         folder + QStringLiteral("DATAGRP.EXT"),
         {NoName(folder + QStringLiteral("DATAGRP.EXT")), NoName(folder + QStringLiteral("COLDGRP.DAT")), kFinished},
         true},
        {"a disc queue alone",
         home.file(QStringLiteral("Q/CDSTAMP.MDB")),
         {QStringLiteral("Error 76: Path not found"), kFinished},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the MIX00001 row of one case would still be there in the next, which could
        // then pass without loading the group or fail for having it.
        Exec(QStringLiteral("DELETE FROM DGINFO"));
        prompts.reset();
        // One OK for each message the case expects.
        for (qsizetype i = 0; i < c.messages.size(); ++i) prompts.answer(ui::vbOK);
        request.OtherLocation = c.location;
        qf::RunLoadFromSource(run, request);
        EXPECT_EQ(prompts.messageTexts(), c.messages);
        EXPECT_EQ(Registered(), c.captureLoaded ? QStringList{QStringLiteral("MIX00001")} : QStringList());
    }
}

TEST_F(LoadDispatchTest, CarFileImport)
{
    const QString car = home.file(QStringLiteral("FILM.TXT"));
    qf::LoadRequest request;
    request.Type = qf::loadCarFile;
    int picked = 0;
    request.PickProject = [&] {
        ++picked;
        // The first call acts as a picker closed without a choice, the later ones as project 3
        // chosen.
        return picked == 1 ? -1 : 3;
    };
    const struct {
        QString file;
        QStringList messages;
        qf::LoadSourceEnd end;
    } cases[] = {
        {QStringLiteral("NOT SELECTED"), {QStringLiteral("Please select a location to load from.")}, qf::LoadSourceEnd::Stopped},
        {car, {QStringLiteral("Unable to locate file ") + car + u'.'}, qf::LoadSourceEnd::Stopped},
    };
    for (const auto& c : cases) {
        prompts.reset();
        prompts.answer(ui::vbOK);
        request.CarFile = c.file;
        EXPECT_EQ(qf::RunLoadFromSource(run, request), c.end);
        EXPECT_EQ(prompts.messageTexts(), c.messages);
    }
    // Created only now, because the second case above needs the file to be absent.
    Touch(car);
    prompts.reset();
    // No answer is queued for this run, since closing the picker must end it without a message.
    EXPECT_EQ(qf::RunLoadFromSource(run, request), qf::LoadSourceEnd::Stopped); // the picker closed: silently
    prompts.answer(ui::vbOK).answer(ui::vbOK);
    EXPECT_EQ(qf::RunLoadFromSource(run, request), qf::LoadSourceEnd::Finished);
    // The film loader ran: project 3 has no index database to add to.
    const QStringList shown = prompts.messageTexts();
    // Stops the test here if a message is missing, as the lines below index into the list.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Error 3024: Could not find file"))) << shown[0].toStdString();
    EXPECT_EQ(shown[1], kFinished);
    // Both calls come from the last two runs, so the two cases with no usable file never got as
    // far as the picker.
    EXPECT_EQ(picked, 2);
}

TEST_F(LoadDispatchTest, TheUnattendedRoadLoadsEveryKindInItsOrderAndAsksNothing)
{
    const QString mdb = CaptureGroup(QStringLiteral("AUTO"), QStringLiteral("AUT00001"));
    const QString folder = qf::ControlFileFolder(mdb);
    Touch(folder + QStringLiteral("COLDGRP.DAT"));
    // The shared creators' own box ("already exists") becomes an error-log line as well.
    qf::WriteFileBytes(qf::db::ProjectFilePath(qf::gCentralDbPath, QStringLiteral("PAGE"), 1), "there");
    // The path names the COLD file and is in capitals. The capture group is still loaded first, so
    // the order does not depend on the file named, and the folder in the logged message is in
    // capitals as well.
    run.AutoRunPath = (folder + QStringLiteral("COLDGRP.DAT")).toUpper();
    // No answers are queued: whatever would have been a message box has to end up in the error
    // log.
    qf::LoadDataGroupFolder(run, run.AutoRunPath);
    EXPECT_FALSE(qf::IsUnattended()); // only for the run
    const QString upperFolder = qf::ControlFileFolder(run.AutoRunPath);
    // The first two lines come from the capture group, whose page database cannot be created over
    // the file written above. The third comes from the COLD loader, which shows that one failed
    // kind does not keep the next from running.
    EXPECT_EQ(LogLines(),
              (QStringList{QStringLiteral("Error -1001: The database ") +
                               qf::db::ProjectFilePath(qf::gCentralDbPath, QStringLiteral("PAGE"), 1) +
                               QStringLiteral(" already exists."),
                           QStringLiteral("Error -1001: Unable to create page databases."),
                           QStringLiteral("Error -1001: ") + NoName(upperFolder + QStringLiteral("COLDGRP.DAT"))}));
    EXPECT_EQ(run.AutoRunResult, qf::autoRunFail);
    // Neither kind got far enough to be registered: one failed on its page database, the other had
    // no group name.
    EXPECT_TRUE(Registered().isEmpty());
}

TEST_F(LoadDispatchTest, AFolderOfTwoKindsIsDispatchedByItsKindSum)
{
    qf::SetDriveMount(u'G', home.file(QStringLiteral("BOTH")));
    const QString mdb = CaptureGroup(QStringLiteral("BOTH"), QStringLiteral("BOT00001"));
    Touch(qf::ControlFileFolder(mdb) + QStringLiteral("COLDGRP.DAT"));
    qf::LoadRequest request;
    request.CdDrive = QStringLiteral("G:");
    prompts.answer(ui::vbOK).answer(ui::vbOK);
    EXPECT_EQ(qf::RunLoadFromSource(run, request), qf::LoadSourceEnd::Finished);
    // The COLD loader's complaint and the registered capture group together show that both kinds
    // were started from one drive. The path in the message is built on the drive letter, not on
    // the folder mapped to it.
    EXPECT_EQ(prompts.messageTexts(), (QStringList{NoName(QStringLiteral("G:\\COLDGRP.DAT")), kFinished}));
    EXPECT_EQ(Registered(), QStringList{QStringLiteral("BOT00001")});
}
