// The COLD group loader over its index files: the documents and page lists a description and its
// IDX<n>.DAT lines give, a missing index file, a malformed line, appends by load sequence.
#include "fixtures/loadsources.h"
#include "load/coldloader.h"
#include "load/loadfiles.h"
#include "load_support.h"
#include "platform/files/fileio.h"
#include <QDate>

using namespace loadtest;
namespace ui = qf::ui;

namespace {

// Writes a COLD group to disk, runs the loader on it and compares the documents, project rows,
// DGINFO row, prompts and log lines it leaves. A test fills group and then calls Load, which
// writes the files afresh and takes the attended or the unattended path. Repeated loads in one
// test work on the same database, so a later one meets what an earlier one recorded.
class ColdLoaderTest : public LoadTest {
protected:
    qffixture::ColdSource group;

    // Three index fields make five values to a line: the fields, then two that become the page
    // list. So "smith|Berlin|1,234.5|3|00000042" ends up with the page list "3|00000042".
    static qffixture::ColdSourceProject Project(const QString& entry, const QStringList& lines)
    {
        qffixture::ColdSourceProject p;
        p.entry = entry;
        p.fields = {{1, {qf::ftText, QStringLiteral("NAME")}},
                    {2, {qf::ftText, QStringLiteral("CITY")}},
                    {3, {qf::ftDoubleNumber, QStringLiteral("AMOUNT")}}};
        p.lines = lines;
        return p;
    }

    // Returns the path as written, while an unattended load is given it in upper case; what is
    // expected of the folder in DGINFO must then come from control.toUpper().
    QString Load(bool unattended = false)
    {
        const QString control = qffixture::WriteColdGroup(GroupFolder(), group);
        run.AutoRunPath = unattended ? control.toUpper() : QString();
        // Declared outside the if so that the unattended state lasts through Load_ColdGrp and ends
        // when Load returns.
        std::optional<qf::UnattendedScope> scope;
        if (unattended) scope.emplace();
        qf::Load_ColdGrp(run, unattended ? run.AutoRunPath : control);
        return control;
    }
};

} // namespace

TEST_F(ColdLoaderTest, LinesBecomeDocumentsUntilAMalformedLine)
{
    // The sequences run 42, then 7, so the 1=7 expected below is the last one read, not the
    // highest. SHORT has four values where five are needed, and NEVER after it shows that reading
    // stops there.
    group.projects[1] = Project(QStringLiteral("ACME~EAST"),
                                {QStringLiteral("smith|Berlin|1,234.5|3|00000042"), QString(), QStringLiteral("   "),
                                 QStringLiteral("  JONES|PARIS|12.5|2|00000007  "), QStringLiteral("BLANK|LAST|1|1|  "),
                                 QStringLiteral("SHORT|LINE|3|00000009"), QStringLiteral("NEVER|READ|1|1|00000010")});
    const QString control = Load(true);
    const std::vector<LoadedDoc> docs = Documents(1);
    // The BLANK line has its five values but no sequence in the last, and gives no document.
    ASSERT_EQ(docs.size(), 2u);
    // Text is stored in upper case and the number loses its thousands comma.
    EXPECT_EQ(docs[0].values, (QStringList{QStringLiteral("SMITH"), QStringLiteral("BERLIN"), QStringLiteral("1234.5")}));
    EXPECT_EQ(docs[0].pageLists, QStringList{QStringLiteral("3|00000042")});
    EXPECT_EQ(docs[0].dataGroup, QStringLiteral("COLD0001-10001"));
    EXPECT_EQ(docs[0].type, 10001);
    EXPECT_EQ(docs[1].values[2], QStringLiteral("12.5"));
    EXPECT_EQ(docs[1].indexId, 2); // blank lines take no INDEXID
    // The project is named by its entry up to "~"; the line with a blank last field took INDEXID 3
    // and left the sequence at 7; line 6 (blank lines counted) ended the import.
    EXPECT_EQ(Rows(QStringLiteral("SELECT PROJNAME FROM PROJECTSETUP")), QStringList{QStringLiteral("ACME")});
    EXPECT_EQ(DgInfo(QStringLiteral("COLD0001")),
              QStringLiteral(",1,|") + qf::ControlFileFolder(control.toUpper()) + QStringLiteral("|4|\t1=7\t"));
    EXPECT_EQ(LogLines(), QStringList{QStringLiteral("Error -1001: Line #6 appears to have only 4 fields when 5 are required.")});
    EXPECT_EQ(run.AutoRunResult, qf::autoRunFail);
    EXPECT_EQ(Rows(QStringLiteral("SELECT LOADDATE FROM DGINFO")),
              QStringList{QDate::currentDate().toString(QStringLiteral("M/d/yyyy"))});
    // The working files must be gone even though the import ended in failure.
    for (const char* work : {"COLDGRP.DAT", "IDX1.DAT"})
        EXPECT_FALSE(qf::FileExists(qf::WorkingFile(QLatin1String(work)))) << work;
}

TEST_F(ColdLoaderTest, AMissingIndexFileEndsTheLoadAndRegistersTheProjectsBefore)
{
    group.projects[1] = Project(QStringLiteral("FIRST"), {QStringLiteral("A|B|1|1|00000001")});
    group.projects[2] = Project(QStringLiteral("SECOND"), {QStringLiteral("C|D|2|1|00000002")});
    group.projects[2].indexFile = false;
    // THIRD has its index file, so its absence from PROJECTSETUP shows that the load stops at
    // project 2 instead of passing over it.
    group.projects[3] = Project(QStringLiteral("THIRD"), {QStringLiteral("E|F|3|1|00000003")});
    prompts.answer(ui::vbOK);
    const QString control = Load();
    const QString folder = qf::ControlFileFolder(control);
    EXPECT_EQ(prompts.messageTexts(),
              QStringList{QStringLiteral("Unable to locate file ") + folder + QStringLiteral("IDX2.DAT")});
    // The sequence of FIRST is recorded although the load ended early; without it a later append
    // could not tell which lines it already holds.
    EXPECT_EQ(DgInfo(QStringLiteral("COLD0001")), QStringLiteral(",1,|") + folder + QStringLiteral("|4|\t1=1\t"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT PROJNAME FROM PROJECTSETUP")), QStringList{QStringLiteral("FIRST")});
}

TEST_F(ColdLoaderTest, TheDescriptionsRefusalsRegisterNothing)
{
    const struct {
        const char* name;
        std::optional<QString> lastProjId;
        const char* message;
    } cases[] = {
        {"", std::nullopt, "Error Loading the data group name for "},
        {"COLD0001", QStringLiteral("ABC"), "There appear to be no projects to load for "},
        {"COLD0001", QStringLiteral("0"), "There appear to be no projects to load for "},
    };
    // The project itself could be loaded in each case, so the refusal comes from the description's
    // name or last project number.
    group.projects[1] = Project(QStringLiteral("FIRST"), {QStringLiteral("A|B|1|1|00000001")});
    for (const auto& c : cases) {
        // Drops the previous case's message, since exactly one is expected per case.
        prompts.reset();
        prompts.answer(ui::vbOK);
        group.name = QLatin1String(c.name);
        group.lastProjId = c.lastProjId;
        const QString control = Load();
        EXPECT_EQ(prompts.messageTexts(), QStringList{QLatin1String(c.message) + control});
        EXPECT_TRUE(Rows(QStringLiteral("SELECT DGNAME FROM DGINFO")).isEmpty());
    }
}

TEST_F(ColdLoaderTest, AnAppendSkipsTheLinesUpToTheRecordedSequenceWhereverTheyStand)
{
    group.projects[2] =
        Project(QStringLiteral("SECOND"), {QStringLiteral("A|B|1|1|00000001"), QStringLiteral("C|D|2|1|00000002")});
    // The group has a project 2 and no project 1. Its documents are read back as project 1, while
    // DGINFO keeps the group's own number, as in 2=3.
    group.lastProjId = QStringLiteral("2");
    Load(true);
    // The append below measures its lines against the sequence 2 that this load records, so there
    // is no point in going on without it.
    ASSERT_EQ(run.AutoRunResult, qf::autoRunSuccess);
    ASSERT_EQ(Documents(1).size(), 2u);

    // Against the recorded 2, sequences 5 and 3 are taken and 1 and 2 skipped. The limit must stay
    // at 2 during the load: if E raised it to 5, G with its 3 would be lost.
    group.projects[2].lines = {QStringLiteral("E|F|5|1|00000005"), QStringLiteral("A|B|1|1|00000001"),
                               QStringLiteral("C|D|2|1|00000002"), QStringLiteral("G|H|3|1|00000003")};
    run.AppendOption = qf::appendOnly;
    const QString control = Load(true);
    const std::vector<LoadedDoc> docs = Documents(1);
    ASSERT_EQ(docs.size(), 4u);
    EXPECT_EQ(docs[2].values[0], QStringLiteral("E"));
    EXPECT_EQ(docs[3].values[0], QStringLiteral("G"));
    EXPECT_EQ(docs[3].indexId, 6); // the skipped lines took INDEXIDs 4 and 5
    EXPECT_EQ(DgInfo(QStringLiteral("COLD0001")),
              QStringLiteral(",1,|") + qf::ControlFileFolder(control.toUpper()) + QStringLiteral("|4|\t2=3\t"));
}
