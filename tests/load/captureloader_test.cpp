// The capture loader: a data group's projects verified or created, their documents imported and
// the group registered; a refused project, Cancel in the first or second project, the result codes.
#include "load/captureloader.h"
#include "load/loadfiles.h"
#include "load/reconcile.h"
#include "load/registry.h"
#include "load_support.h"
#include "platform/files/fileio.h"
#include <QDateTime>

using namespace loadtest;
namespace ui = qf::ui;

namespace {

// Each test fills `group`, then calls Load, which writes the group's files on its first call and
// runs the loader on them. Results are read back from the central files, the DGINFO register, the
// recorded progress and prompts, and the error log. Later calls of Load reuse the files already
// written, so a change to `group` has no effect until `control` is cleared.
class CaptureLoaderTest : public LoadTest {
protected:
    qffixture::CaptureGroup group;
    // Path of the group's control file. Empty means the group is not written yet; Load tests
    // exactly this.
    QString control;
    // A test that writes a second group changes this as well, so that the new files do not land
    // among those of the first.
    QString folderName = QStringLiteral("GROUP");

    // Gives two fields with formats, a text and a number. Tests depend on these types: a central
    // project whose field 2 is Boolean disagrees with the number here and provokes the conversion
    // question.
    static qffixture::CaptureProject Project(qint32 number, const QString& name, int documents)
    {
        qffixture::CaptureProject p;
        p.number = number;
        p.name = name;
        p.fields = {{1, {qf::ftText, QStringLiteral("NAME"), QStringLiteral(">")}},
                    {2, {qf::ftNumber, QStringLiteral("AMOUNT"), QStringLiteral("#,##0")}}};
        p.documents = documents;
        return p;
    }

    // Writes the group into its folder (once) and loads it; unattended when `unattended`.
    void Load(bool unattended = false)
    {
        if (control.isEmpty()) control = qffixture::WriteCaptureGroup(GroupFolder(folderName), group);
        // Unattended runs get the path in upper case. The loader registers the folder as it was
        // given, which is why the unattended tests expect an upper-case DGPATH or message and the
        // interactive ones do not.
        run.AutoRunPath = unattended ? control.toUpper() : QString();
        // The scope has to outlive the loader call but exist for unattended runs alone. An
        // optional declared here does both: it is filled on demand and ends when Load returns.
        std::optional<qf::UnattendedScope> scope;
        if (unattended) scope.emplace();
        qf::Load_DataGroup(run, unattended ? run.AutoRunPath : control);
    }

    // Cancel pressed when the status first reads `status`.
    void CancelAt(const QString& status)
    {
        // The text is captured by value because the callback runs during a later Load, when the
        // argument may be gone. The import lets Cancel in at multiples of ten, so `status` has to
        // name such a document, as "Document 10 of 25" does.
        progress.cancelWhen = [status](const RecordingProgress& p) { return p.statuses.last() == status; };
    }
};

} // namespace

TEST(LimitFieldFormat, OnlyALimitTextOf151ItemsGivesFormats)
{
    // Builds I0|I1|... followed by a tab and a tail that holds one more bar. Splitting the whole
    // text at bars would find 151 pieces for limit(150), yet that case has to give nothing: the
    // items are counted up to the tab.
    const auto limit = [](int items) {
        QStringList parts;
        for (int i = 0; i < items; ++i) parts << QStringLiteral("I%1").arg(i);
        return parts.join(u'|') + QStringLiteral("\tX|Y");
    };
    // Six items belong to each field and the format is the first of them, so field k reads item (k
    // - 1) * 6: field 1 reads I0, field 3 reads I12 and field 25 reads I144.
    EXPECT_EQ(qf::GetLimitFieldFormat(limit(151), 1), QStringLiteral("I0"));
    EXPECT_EQ(qf::GetLimitFieldFormat(limit(151), 3), QStringLiteral("I12"));
    EXPECT_EQ(qf::GetLimitFieldFormat(limit(151), 25), QStringLiteral("I144"));
    // One item too few, one too many and a single item: any other count gives an empty format,
    // even where item 12 exists.
    for (int items : {150, 152, 1}) EXPECT_EQ(qf::GetLimitFieldFormat(limit(items), 3), QString()) << items;
    EXPECT_EQ(qf::GetLimitFieldFormat(QString(), 1), QString());
}

TEST_F(CaptureLoaderTest, AGroupIsLoadedAndRegistered)
{
    // The second name holds an apostrophe, a number sign and pattern characters. It has to pass
    // through the SQL and the name lookups unchanged, as the PROJECTSETUP rows below confirm.
    group.projects = {Project(1, QStringLiteral("CLAIMS"), 3), Project(2, QStringLiteral("O'NEIL #1 [*]?"), 2)};
    // LOADDATE is read back in whole seconds while the clock has milliseconds. Without the second
    // of slack, a load within the same second could seem to be earlier than its own start.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    Load();
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    const std::vector<LoadedDoc> docs = Documents(1);
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(docs[0].values, (QStringList{QStringLiteral("D1F1"), QStringLiteral("1")}));
    EXPECT_EQ(docs[0].dataGroup, QStringLiteral("AB120001"));
    EXPECT_EQ(docs[2].pageLists, QStringList{qffixture::DefaultPageName(1, 3)});
    EXPECT_EQ(Documents(2).size(), 2u);
    EXPECT_EQ(Documents(2)[0].type, -2);
    // The parts between the bars are the central project IDs, the folder, the group type and the
    // last positions. An entry such as 1=3 says that project 1 of the group was loaded up to its
    // document 3.
    EXPECT_EQ(DgInfo(QStringLiteral("AB120001")),
              QStringLiteral(",1,,2,|") + qf::ControlFileFolder(control) + QStringLiteral("|1|\t1=3\t\t2=2\t"));
    const QStringList date = Rows(QStringLiteral("SELECT LOADDATE FROM DGINFO"));
    ASSERT_EQ(date.size(), 1);
    const QDateTime loaded = QDateTime::fromString(date[0], QStringLiteral("M/d/yyyy h:mm:ss AP"));
    EXPECT_TRUE(loaded >= before && loaded <= after) << qPrintable(date[0]);
    // The created projects carry the group's formats.
    EXPECT_EQ(Rows(QStringLiteral("SELECT PROJNAME, IDFORMAT1, IDFORMAT2 FROM PROJECTSETUP ORDER BY PROJID")),
              (QStringList{QStringLiteral("CLAIMS|>|#,##0"), QStringLiteral("O'NEIL #1 [*]?|>|#,##0")}));
    EXPECT_EQ(progress.operations.mid(0, 3),
              (QStringList{QStringLiteral("Copying Data Group Database"), QStringLiteral("Verifying/Adding Project AB120001-1"),
                           QStringLiteral("Loading Project AB120001-1")}));
    EXPECT_EQ(run.AutoRunResult, qf::autoRunFail); // interactive: never set
    for (const char* work : {"DATAGRP.MDB", "DATAGRP.LDB", "FPLOAD.MDB"})
        EXPECT_FALSE(qf::FileExists(qf::WorkingFile(QLatin1String(work)))) << work;
}

TEST_F(CaptureLoaderTest, ARefusedProjectIsPassedOverInteractively)
{
    // FIRST exists with a Boolean field 2: the group's number field 2 asks, and No refuses it.
    ASSERT_TRUE(
        qffixture::CreateProject({7,
                                  QStringLiteral("FIRST"),
                                  false,
                                  {{1, {qf::ftText, QStringLiteral("NAME")}}, {2, {qf::ftBoolean, QStringLiteral("AMOUNT")}}}}));
    // FIRST already has the central ID 7, so the new project SECOND gets 8. The differing numbers
    // show which one is stored where.
    group.projects = {Project(1, QStringLiteral("FIRST"), 2), Project(2, QStringLiteral("SECOND"), 4)};
    prompts.answer(ui::vbNo);
    Load();
    // The project list holds the central ID 8, but the position is kept under the group's own
    // project number: 2=4. The refused project appears in neither.
    EXPECT_EQ(DgInfo(QStringLiteral("AB120001")),
              QStringLiteral(",8,|") + qf::ControlFileFolder(control) + QStringLiteral("|1|\t2=4\t"));
    EXPECT_TRUE(Documents(7).empty());
    EXPECT_EQ(Documents(8).size(), 4u);
}

TEST_F(CaptureLoaderTest, ARefusedProjectEndsAnUnattendedLoad)
{
    ASSERT_TRUE(
        qffixture::CreateProject({7,
                                  QStringLiteral("SECOND"),
                                  false,
                                  {{1, {qf::ftText, QStringLiteral("NAME")}}, {2, {qf::ftBoolean, QStringLiteral("AMOUNT")}}}}));
    // The refusal comes in the middle on purpose: FIRST shows what happens to work already done,
    // THIRD shows that the load stops there. With SECOND at ID 7, FIRST is created as 8.
    group.projects = {Project(1, QStringLiteral("FIRST"), 2), Project(2, QStringLiteral("SECOND"), 4),
                      Project(3, QStringLiteral("THIRD"), 1)};
    Load(true);
    EXPECT_EQ(run.AutoRunResult, qf::autoRunFail);
    // With nobody to answer, the conversion question becomes one line in the error log and counts
    // as a refusal, which ends the whole load instead of passing over the project.
    EXPECT_EQ(
        LogLines(),
        QStringList{QStringLiteral("Error -1001: ") +
                    qf::FieldNoteText(qf::FieldNote::Conversion, QStringLiteral("AMOUNT"), 4, QStringLiteral("AMOUNT"), 1)});
    // What was loaded before the refusal is registered; the project after it was not reached.
    EXPECT_EQ(DgInfo(QStringLiteral("AB120001")),
              QStringLiteral(",8,|") + qf::ControlFileFolder(control).toUpper() + QStringLiteral("|1|\t1=2\t"));
    EXPECT_TRUE(Rows(QStringLiteral("SELECT PROJID FROM PROJECTSETUP WHERE PROJNAME = 'THIRD'")).isEmpty());
}

TEST_F(CaptureLoaderTest, CancelInTheFirstProjectRegistersNothing)
{
    // The register starts with an entry that claims 99 documents for project 1. Were it still
    // there after the cancelled load, a later append would start behind document 99 and never
    // bring back the missing ones.
    ASSERT_TRUE(qffixture::WriteCentralFolder({{},
                                               {},
                                               {{QStringLiteral("AB120001"), QStringLiteral("/OLD/"), 1, QStringLiteral(",9,"),
                                                 qf::LastIdEntry(1, 99), QStringLiteral("01/02/2003 04:05:06")}}}));
    group.projects = {Project(1, QStringLiteral("FIRST"), 25), Project(2, QStringLiteral("SECOND"), 5)};
    CancelAt(QStringLiteral("Document 10 of 25"));
    Load(true);
    EXPECT_EQ(run.AutoRunResult, qf::autoRunCancelled);
    // The row stays, but no longer promises the documents the full load deleted.
    EXPECT_EQ(DgInfo(QStringLiteral("AB120001")), QStringLiteral(",9,|/OLD/|1|"));
    EXPECT_EQ(Documents(1).size(), 10u); // written before the stop: they stay
    // Cancel ends the load before the next project is verified, so SECOND is not even created.
    EXPECT_TRUE(Rows(QStringLiteral("SELECT PROJID FROM PROJECTSETUP WHERE PROJNAME = 'SECOND'")).isEmpty());
}

TEST_F(CaptureLoaderTest, CancelInTheSecondProjectRegistersTheFirst)
{
    qffixture::AddDataGroupRow({QStringLiteral("AB120001"), QStringLiteral("/OLD/"), 1, QStringLiteral(",9,"),
                                qf::LastIdEntry(1, 99), QStringLiteral("01/02/2003 04:05:06")});
    // FIRST has fewer than ten documents and so completes without a point where Cancel could act.
    // SECOND passes 10, where the status does not match yet, and stops at 20.
    group.projects = {Project(1, QStringLiteral("FIRST"), 5), Project(2, QStringLiteral("SECOND"), 25)};
    CancelAt(QStringLiteral("Document 20 of 25"));
    Load();
    // The old row is replaced as a whole, its project 9 and its position 99 included. Project 2
    // gets no entry although 20 of its documents stay, so a later append starts it from the
    // beginning and deletes those first.
    EXPECT_EQ(DgInfo(QStringLiteral("AB120001")),
              QStringLiteral(",1,|") + qf::ControlFileFolder(control) + QStringLiteral("|1|\t1=5\t"));
    EXPECT_EQ(Documents(2).size(), 20u);
}

TEST_F(CaptureLoaderTest, AnUnattendedLoadOfEveryProjectSucceeds)
{
    // Every project loaded: 1.
    group.projects = {Project(1, QStringLiteral("FIRST"), 3)};
    Load(true);
    EXPECT_EQ(run.AutoRunResult, qf::autoRunSuccess);
    EXPECT_TRUE(LogLines().isEmpty());
}

TEST_F(CaptureLoaderTest, AnImportEndedByAnErrorFailsTheLoadAndIsStillRegistered)
{
    qffixture::CaptureProject p = Project(1, QStringLiteral("FIRST"), 5);
    // The type is changed to currency because 9E20 is beyond what such a column holds. The insert
    // of document 4 therefore fails, after three good ones.
    p.fields[2] = {qf::ftCurrency, QStringLiteral("AMOUNT")};
    p.value = [](int d, int k) { return k == 2 && d == 4 ? QStringLiteral("9E20") : QStringLiteral("1"); };
    group.projects = {p, Project(2, QStringLiteral("SECOND"), 2)};
    Load(true);
    EXPECT_EQ(run.AutoRunResult, qf::autoRunFail);
    // The load goes on: both projects registered, the first with the last row it read.
    EXPECT_EQ(DgInfo(QStringLiteral("AB120001")),
              QStringLiteral(",1,,2,|") + qf::ControlFileFolder(control).toUpper() + QStringLiteral("|1|\t1=3\t\t2=2\t"));
    // One line, not one for each remaining document: unattended, the import of the project ends at
    // its first error.
    EXPECT_EQ(LogLines().size(), 1);
}

TEST_F(CaptureLoaderTest, AGroupWithoutProjectsOrWithoutItsName)
{
    Load(true); // no PROJECTSETUP rows: nothing to load, nothing registered, and that is a success
    EXPECT_EQ(run.AutoRunResult, qf::autoRunSuccess);
    EXPECT_TRUE(Rows(QStringLiteral("SELECT DGNAME FROM DGINFO")).isEmpty());

    group.noGroupRow = true;
    group.projects = {Project(1, QStringLiteral("FIRST"), 3)};
    folderName = QStringLiteral("NONAME");
    // Makes the next Load write the changed group; otherwise the empty group of the first half
    // would be loaded again.
    control.clear();
    // The first half left a success here. This puts back the value a run starts with, so that the
    // earlier result is not carried into the second half.
    run.AutoRunResult = qf::autoRunFail;
    Load(true);
    EXPECT_EQ(run.AutoRunResult, qf::autoRunFail);
    EXPECT_EQ(LogLines(), QStringList{QStringLiteral("Error -1001: Error Loading the data group name for ") + control.toUpper()});
    // The name is needed before any project is touched, so the failure leaves no project behind.
    EXPECT_TRUE(Rows(QStringLiteral("SELECT PROJID FROM PROJECTSETUP")).isEmpty());
    // Interactive: a warning box with the same text.
    prompts.answer(ui::vbOK);
    // `control` is kept this time: the same nameless group is loaded again, and the message shows
    // its path in the letter case it was given in.
    Load();
    EXPECT_EQ(prompts.messageTexts(), QStringList{QStringLiteral("Error Loading the data group name for ") + control});
    EXPECT_EQ(prompts.recorded()[0].style, ui::vbExclamation);
}

TEST_F(CaptureLoaderTest, FormatsFromScanSetup32)
{
    group.scanSetup32 = true;
    qffixture::CaptureProject with = Project(1, QStringLiteral("WITH"), 1);
    qffixture::CaptureProject without = Project(2, QStringLiteral("WITHOUT"), 1);
    without.scanSetupRow = false; // its LIMITSETUP row is there, and not read
    group.projects = {with, without};
    Load();
    // A project without its SCANSETUP32 row is created with empty formats. The values in
    // LIMITSETUP are no fallback once the group has the other table.
    EXPECT_EQ(Rows(QStringLiteral("SELECT PROJNAME, IDFORMAT1, IDFORMAT2 FROM PROJECTSETUP ORDER BY PROJID")),
              (QStringList{QStringLiteral("WITH|>|#,##0"), QStringLiteral("WITHOUT||")}));
}

TEST_F(CaptureLoaderTest, FormatsAreLookedUpByTheProjectsNameTakenLiterally)
{
    // PROJX's rows come first; as a pattern "PROJ*" would take them for its own.
    for (bool scanSetup32 : {false, true}) {
        SCOPED_TRACE(scanSetup32 ? "SCANSETUP32" : "LIMITSETUP");
        qffixture::CaptureProject x = Project(1, QStringLiteral("PROJX"), 1);
        qffixture::CaptureProject star = Project(2, QStringLiteral("PROJ*"), 1);
        // These formats differ from the ones Project() gives, so a lookup that took PROJX's row
        // for PROJ* would show up in the result.
        star.fields[1].format = QStringLiteral("<");
        star.fields[2].format = QStringLiteral("0.00");
        group.projects = {x, star};
        group.scanSetup32 = scanSetup32;
        folderName = scanSetup32 ? QStringLiteral("SCAN") : QStringLiteral("LIMIT");
        control.clear();
        // Both projects have to be created anew in the second round, as formats are checked on
        // newly created projects. Deleting the setup rows frees IDs 1 and 2, and the loop below
        // removes the database files that go with them.
        Exec(QStringLiteral("DELETE FROM PROJECTSETUP"));
        for (int id : {1, 2})
            for (const char* prefix : {"PAGE", "ANNT", "INDX"})
                qf::RemoveFileIfPresent(qf::db::ProjectFilePath(qf::gCentralDbPath, QLatin1String(prefix), id));
        Load();
        EXPECT_EQ(Rows(QStringLiteral("SELECT PROJNAME, IDFORMAT1, IDFORMAT2 FROM PROJECTSETUP ORDER BY PROJID")),
                  (QStringList{QStringLiteral("PROJX|>|#,##0"), QStringLiteral("PROJ*|<|0.00")}));
    }
}

TEST_F(CaptureLoaderTest, TheAppendOptionDecidesPerProject)
{
    // The group was loaded up to IDNUM 2 before; it now holds 4 documents.
    ASSERT_TRUE(
        qffixture::CreateProject({1,
                                  QStringLiteral("FIRST"),
                                  true,
                                  {{1, {qf::ftText, QStringLiteral("NAME")}}, {2, {qf::ftNumber, QStringLiteral("AMOUNT")}}},
                                  true}));
    group.projects = {Project(1, QStringLiteral("FIRST"), 4)};
    // The two rows of the earlier load have empty names; the documents this load brings are named.
    const QStringList appended = {QString(), QString(), QStringLiteral("D3F1"), QStringLiteral("D4F1")};
    const QStringList reloaded = {QStringLiteral("D1F1"), QStringLiteral("D2F1"), QStringLiteral("D3F1"), QStringLiteral("D4F1")};
    // Two appends differ just in the register: LastIdEntry(1, 2) covers this project and the
    // import goes on at document 3, while LastIdEntry(5, 2) belongs to project 5, so project 1 has
    // no position and is loaded in full.
    const struct {
        const char* what;
        qint16 option;
        QString lastIds;
        QStringList names;
    } cases[] = {
        {"the project's own setting: append", qf::appendByProject, qf::LastIdEntry(1, 2), appended},
        {"full load", qf::appendFullLoad, qf::LastIdEntry(1, 2), reloaded},
        {"append with the entry", qf::appendOnly, qf::LastIdEntry(1, 2), appended},
        {"append without an entry: from the start, the old rows deleted", qf::appendOnly, qf::LastIdEntry(5, 2), reloaded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("DELETE FROM DGINFO"));
        qffixture::AddDataGroupRow({QStringLiteral("AB120001"), QStringLiteral("/G/"), 1, QStringLiteral(",1,"), c.lastIds,
                                    QStringLiteral("01/02/2003")});
        // Removes the rows of the previous case from all ten tables of both files. Left there,
        // they would add to the names and push the new INDEXIDs up.
        for (int t = 1; t <= 10; ++t)
            for (const char* prefix : {"INDX", "PAGE"})
                jet::Database::open(qf::db::ProjectFilePath(qf::gCentralDbPath, QLatin1String(prefix), 1))
                    .execute(QStringLiteral("DELETE FROM %1%2").arg(QLatin1String(*prefix == 'I' ? "INDEX" : "PAGE")).arg(t));
        qffixture::AddDocuments({1, QStringLiteral("FIRST"), true, {{1, {qf::ftText}}, {2, {qf::ftNumber}}}},
                                {{1, 1, {}}, {2, 1, {}}});
        run.AppendOption = c.option;
        Load();
        QStringList names;
        for (const LoadedDoc& d : Documents(1)) names << d.values.value(0);
        EXPECT_EQ(names, c.names);
        // Whether two or four documents were brought, the last one is number 4. The exact match
        // also shows that the entry of project 5 in the last case is gone with the old row.
        EXPECT_EQ(DgInfo(QStringLiteral("AB120001")).section(u'|', 3), QStringLiteral("\t1=4\t"));
    }
}

TEST_F(CaptureLoaderTest, FullTextOnlyForTheProjectsWithTheirOwnTextDatabase)
{
    qffixture::CaptureProject first = Project(1, QStringLiteral("FIRST"), 2);
    first.fullText = true;
    group.projects = {first, Project(2, QStringLiteral("SECOND"), 2)};
    // A text database left by an earlier load is not taken for the second project's.
    qf::WriteFileBytes(qf::WorkingFile(QStringLiteral("FPLOAD.MDB")), "left over");
    Load();
    EXPECT_FALSE(Documents(1)[0].fullText.isEmpty());
    for (const LoadedDoc& d : Documents(2)) EXPECT_TRUE(d.fullText.isEmpty());
    EXPECT_NE(std::find(progress.operations.begin(), progress.operations.end(), QStringLiteral("Copying Full Page OCR DB")),
              progress.operations.end());
}

TEST_F(CaptureLoaderTest, FilesInAnyLetterCaseAndFolderNamesWithApostrophes)
{
    // The files get lower-case names while the unattended path is in upper case, so no name
    // matches as spelled and the files have to be found whatever their case.
    group.lowerCaseNames = true;
    group.inDataGroupFolder = true;
    group.pageTiffs = true;
    qffixture::CaptureProject p = Project(1, QStringLiteral("FIRST"), 3);
    p.fullText = true;
    group.projects = {p};
    // The apostrophes end up in the registered folder, which is written by SQL, so they have to be
    // quoted there.
    folderName = QStringLiteral("O'Brien's Group");
    Load(true);
    EXPECT_EQ(run.AutoRunResult, qf::autoRunSuccess);
    EXPECT_EQ(Documents(1).size(), 3u);
    EXPECT_FALSE(Documents(1)[0].fullText.isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("SELECT DGPATH FROM DGINFO")), QStringList{qf::ControlFileFolder(control).toUpper()});
    EXPECT_TRUE(Rows(QStringLiteral("SELECT DGPATH FROM DGINFO"))[0].endsWith(QLatin1String("'S GROUP/DATAGRP/")));
    // The registered folder is where the pages are found, whatever letter case it was given in.
    const QString page = Documents(1)[2].pageLists.value(0);
    EXPECT_TRUE(qf::FileExists(Rows(QStringLiteral("SELECT DGPATH FROM DGINFO"))[0] + QStringLiteral("IMG1/") + page.left(5) +
                               u'/' + page + QStringLiteral(".TIF")));
}

TEST_F(CaptureLoaderTest, TheRegistrationReplacesOnlyTheGroupsOwnRow)
{
    qffixture::AddDataGroupRow({QStringLiteral("ABC00001"), QStringLiteral("/OTHER/"), 1, QStringLiteral(",5,"), QString(),
                                QStringLiteral("01/02/2003")});
    // The group's name read as a pattern would match ABC00001 too. Its row has to survive the
    // delete that precedes the new registration.
    qffixture::AddDataGroupRow(
        {QStringLiteral("AB*00001"), QStringLiteral("/OLD/"), 1, QStringLiteral(",6,"), QString(), QStringLiteral("01/02/2003")});
    group.name = QStringLiteral("AB*00001");
    group.projects = {Project(1, QStringLiteral("FIRST"), 1)};
    Load();
    EXPECT_EQ(Rows(QStringLiteral("SELECT DGNAME, ASSOCPROJS FROM DGINFO ORDER BY DGNAME")),
              (QStringList{QStringLiteral("AB*00001|,1,"), QStringLiteral("ABC00001|,5,")}));
}

TEST_F(CaptureLoaderTest, ARegistrationThatCannotBeWrittenKeepsTheOldRow)
{
    // A register older than LASTIDNUM takes the delete and refuses the insert.
    Exec(QStringLiteral("DROP TABLE DGINFO"));
    // The table lacks LASTIDNUM, so the delete of the old row works and the insert of the new one
    // fails. Both have to be undone together, or the group would vanish from the register.
    Exec(QStringLiteral("CREATE TABLE DGINFO (DGNAME TEXT(8), ASSOCPROJS MEMO, DGPATH MEMO, DGTYPE SHORT, LOADDATE DATETIME)"));
    Exec(QStringLiteral(
        "INSERT INTO DGINFO (DGNAME, ASSOCPROJS, DGPATH, DGTYPE, LOADDATE) VALUES ('AB120001', ',9,', '/OLD/', 1, #1/2/2003#)"));
    group.projects = {Project(1, QStringLiteral("FIRST"), 1)};
    Load(true);
    EXPECT_EQ(Rows(QStringLiteral("SELECT DGNAME, ASSOCPROJS, DGPATH FROM DGINFO")),
              QStringList{QStringLiteral("AB120001|,9,|/OLD/")});
    EXPECT_EQ(run.AutoRunResult, qf::autoRunFail);
    EXPECT_EQ(LogLines().size(), 1); // the insert's error
}

TEST_F(CaptureLoaderTest, ALoadLeavesTheCurrentProjectAsItFoundIt)
{
    qf::CurrentProject.gProjName = QStringLiteral("OPEN");
    qf::CurrentProject.gProjID = 42;
    // A date type, where field 1 of the loaded project is text: a type left behind by the load
    // would be noticed.
    qf::CurrentProject.gIDType[1] = qf::ftDate;
    ASSERT_TRUE(
        qffixture::CreateProject({1,
                                  QStringLiteral("FIRST"),
                                  true,
                                  {{1, {qf::ftText, QStringLiteral("NAME")}}, {2, {qf::ftNumber, QStringLiteral("AMOUNT")}}}}));
    // The rule gives level 3 to documents whose field 1 matches D1*. Document 1 is named D1F1 and
    // gets the list -3-. Without this check the load might never have worked with another
    // project's settings, and the comparisons after it would show little.
    qffixture::AddSecurityLevel({3, 1, QStringLiteral("SECRET"), {}, qffixture::CriteriaList({{1, QStringLiteral("D1*")}})});
    group.projects = {Project(1, QStringLiteral("FIRST"), 2)};
    Load();
    EXPECT_EQ(Documents(1)[0].secureList, QStringLiteral("-3-")); // the rule ran
    EXPECT_EQ(qf::CurrentProject.gProjName, QStringLiteral("OPEN"));
    EXPECT_EQ(qf::CurrentProject.gProjID, 42);
    EXPECT_EQ(qf::CurrentProject.gIDType[1], qf::ftDate);
}
