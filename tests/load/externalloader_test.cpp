// The external group loader: its document lines into an existing project with their relative paths,
// the project that does not exist, the line count an append starts after, a malformed line.
#include "fixtures/loadsources.h"
#include "load/externalloader.h"
#include "load/loadfiles.h"
#include "load_support.h"
#include "platform/files/fileio.h"

using namespace loadtest;
namespace ui = qf::ui;

namespace {

// Writes external group control files from an in-memory description, runs Load_ExternalDG on them
// and checks the documents, the DGINFO row, the log and the run's result. SetUp creates project 3;
// a test then edits group and calls Load, which writes the file and runs the loader on the shared
// run object. The database, run and progress last for the whole test, so a second Load meets the
// DGINFO row and documents the first one left. The append tests depend on that.
class ExternalLoaderTest : public LoadTest {
protected:
    qffixture::ExternalSource group;

    const qffixture::ProjectDefinition project{
        3,
        QStringLiteral("INVOICES"),
        false,
        {{1, {qf::ftText, QStringLiteral("NAME")}}, {2, {qf::ftDoubleNumber, QStringLiteral("AMOUNT")}}}};

    void SetUp() override
    {
        ASSERT_TRUE(qffixture::CreateProject(project));
        group.projectLine = QStringLiteral("project=Invoices");
    }
    QString Load(bool unattended = false)
    {
        const QString control = qffixture::WriteExternalGroup(GroupFolder(), group);
        // The unattended path is handed over in upper case, which is why the tests build the
        // expected DGPATH from control.toUpper(). An attended call empties AutoRunPath, so nothing
        // of an earlier unattended load in the same test remains there.
        run.AutoRunPath = unattended ? control.toUpper() : QString();
        // The scope is held in an optional so that it exists for unattended loads only. It lasts
        // until Load returns: in force while the loader runs, over by the time the test checks
        // anything.
        std::optional<qf::UnattendedScope> scope;
        if (unattended) scope.emplace();
        qf::Load_ExternalDG(run, unattended ? run.AutoRunPath : control);
        return control;
    }
};

} // namespace

TEST_F(ExternalLoaderTest, DocumentLinesBecomeDocumentsWithTheirRelativePaths)
{
    group.groupLine = QStringLiteral("dg=abcd0042");
    // Traced by INDEXID: smith takes 1, the empty line none, jones 2, nobody 3 although its blank
    // path gives no document, and last 4. That leaves three documents from five lines.
    group.lines = {QStringLiteral("smith|1,234.5|\\Scans\\A.pdf"), QString(), QStringLiteral("jones|12.5| \\keep.pdf"),
                   QStringLiteral("nobody|1|  "), QStringLiteral("last|abc|b.txt")};
    const QString control = Load(true);
    const std::vector<LoadedDoc> docs = Documents(3);
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(docs[0].values, (QStringList{QStringLiteral("SMITH"), QStringLiteral("1234.5")}));
    EXPECT_EQ(docs[0].pageLists, QStringList{QStringLiteral("Scans\\A.pdf")});
    EXPECT_EQ(docs[0].dataGroup, QStringLiteral("ABCD0042"));
    EXPECT_EQ(docs[0].type, 4);
    // A leading backslash goes only when it is the very first character of the field, as in
    // \Scans\A.pdf. Here a space stands before it, so the space is trimmed and the backslash
    // stays.
    EXPECT_EQ(docs[1].pageLists, QStringList{QStringLiteral("\\keep.pdf")});
    EXPECT_EQ(docs[1].indexId, 2);                     // the blank line took none
    EXPECT_EQ(docs[2].indexId, 4);                     // the blank path took one
    EXPECT_EQ(docs[2].values[1], QStringLiteral("0")); // no number
    // The last part counts lines of the file, not documents: 1=5 covers the empty line and the one
    // with a blank path too.
    EXPECT_EQ(DgInfo(QStringLiteral("ABCD0042")),
              QStringLiteral(",3,|") + qf::ControlFileFolder(control.toUpper()) + QStringLiteral("|5|\t1=5\t"));
    EXPECT_EQ(run.AutoRunResult, qf::autoRunSuccess);
    EXPECT_EQ(progress.operations.mid(1, 2),
              (QStringList{QStringLiteral("Verifying External Project ABCD0042"), QStringLiteral("Loading Project ABCD0042")}));
    EXPECT_FALSE(qf::FileExists(qf::WorkingFile(QStringLiteral("DATAGRP.EXT"))));
}

TEST_F(ExternalLoaderTest, AMissingProjectLeavesTheGroupsRowAsItWas)
{
    // The row is seeded with a path and a last value that no load would write, so any rewrite
    // before the project check would show in DgInfo.
    Exec(QStringLiteral(
        "INSERT INTO DGINFO (DGNAME, ASSOCPROJS, DGPATH, DGTYPE, LOADDATE, LASTIDNUM) VALUES ('EXTG0042', ',3,', 'X:\\', 5, "
        "'01/02/2003', 'old')"));
    group.projectLine = QStringLiteral("PROJECT=NOWHERE");
    group.lines = {QStringLiteral("a|1|a.pdf")};
    Load(true);
    EXPECT_EQ(LogLines(), QStringList{QStringLiteral("Error -1001: Project NOWHERE does not yet exist.")});
    EXPECT_EQ(DgInfo(QStringLiteral("EXTG0042")), QStringLiteral(",3,|X:\\|5|old"));
    EXPECT_EQ(run.AutoRunResult, qf::autoRunFail);
}

TEST_F(ExternalLoaderTest, AnAppendStartsAfterTheRecordedLinesAndAMalformedLineEndsIt)
{
    group.lines = {QStringLiteral("a|1|a.pdf"), QStringLiteral("b|2|b.pdf")};
    Load(true);
    ASSERT_EQ(Documents(3).size(), 2u);
    // The first load recorded two lines, so the append passes over a and b and loads c. The line
    // d|4 has two fields and ends the load, so e gives no document although it is well formed.
    group.lines << QStringLiteral("c|3|c.pdf") << QStringLiteral("d|4") << QStringLiteral("e|5|e.pdf");
    run.AppendOption = qf::appendOnly;
    const QString control = Load(true);
    const std::vector<LoadedDoc> docs = Documents(3);
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(docs[2].values[0], QStringLiteral("C"));
    EXPECT_EQ(docs[2].indexId, 3); // the skipped lines took no INDEXID
    EXPECT_EQ(LogLines(), QStringList{QStringLiteral("Error -1001: Line #4 appears to have only 2 fields when 3 are required.")});
    EXPECT_EQ(DgInfo(QStringLiteral("EXTG0042")),
              QStringLiteral(",3,|") + qf::ControlFileFolder(control.toUpper()) + QStringLiteral("|5|\t1=4\t"));
    EXPECT_EQ(run.AutoRunResult, qf::autoRunFail);
}

TEST_F(ExternalLoaderTest, AHeaderOfLineFeedsAloneIsOneLongName)
{
    group.lineEnd = "\n";
    group.lines = {QStringLiteral("a|1|a.pdf")};
    // This load is attended, so the refusal comes as a message box and needs an answer queued
    // before Load is called.
    prompts.answer(ui::vbOK);
    Load();
    ASSERT_EQ(prompts.messageTexts().size(), 1);
    EXPECT_TRUE(prompts.messageTexts()[0].contains(QLatin1String(" is not a valid data group name for ")))
        << prompts.messageTexts()[0].toStdString();
    EXPECT_TRUE(Documents(3).empty());
}

TEST_F(ExternalLoaderTest, SkippedLinesShowTheirTextOnlyWhileTheCounterStandsOnATenth)
{
    // The skipped lines take no INDEXID: the counter stays where the project's documents left it.
    const struct {
        // The highest INDEXID in the project before the load. 40 divides by ten, so both skipped
        // lines report; 41 does not, so neither does.
        qint32 largest;
        QStringList skipping;
    } cases[] = {
        {40, {QStringLiteral("Skipping Document 1"), QStringLiteral("Skipping Document 2")}},
        {41, {}},
    };
    group.lines = {QStringLiteral("a|1|a.pdf"), QStringLiteral("b|2|b.pdf"), QStringLiteral("c|3|c.pdf")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.largest);
        Exec(QStringLiteral("DELETE FROM DGINFO"));
        // The recorded 1=2 makes the append skip lines a and b, leaving c as the one line to load.
        Exec(QStringLiteral("INSERT INTO DGINFO (DGNAME, ASSOCPROJS, DGPATH, DGTYPE, LOADDATE, LASTIDNUM) VALUES "
                            "('EXTG0042', ',3,', 'X', 5, '01/02/2003', '\t1=2\t')"));
        qffixture::AddDocuments(project, {{c.largest, 1, {}, QStringLiteral("OTHER"), 4}});
        // The progress object serves both cases, so its texts are cleared and its event count is
        // noted here; the check below compares the difference.
        progress.statuses.clear();
        const int eventsBefore = progress.eventRuns;
        run.AppendOption = qf::appendOnly;
        Load(true);
        QStringList skipping;
        for (const QString& status : progress.statuses)
            if (status.startsWith(QLatin1String("Skipping"))) skipping << status;
        EXPECT_EQ(skipping, c.skipping);
        EXPECT_EQ(progress.eventRuns - eventsBefore, c.largest == 40 ? 2 : 0) << "events run after each skipped line at a tenth";
        Exec(QStringLiteral("DELETE FROM DGINFO"));
    }
}
