// The disc-publishing queue loader: the stamp's fields, the disc's image index in full, the
// append-only question, an empty index, a CDID that would lead out of the queue folder.
#include "fixtures/loadsources.h"
#include "load/loadfiles.h"
#include "load/orbisetloader.h"
#include "load_support.h"
#include "platform/files/fileio.h"

using namespace loadtest;
namespace ui = qf::ui;

namespace {

// Each test shapes `disc`, then Load() writes it out as a queue and calls the loader in this
// process. What happened is read back from the central database, the recorded prompts and the
// progress operations. Load() checks nothing itself, so a test that expects a refusal can use it
// too.
class OrbiSetLoaderTest : public LoadTest {
protected:
    qffixture::DiscSource disc;

    void SetUp() override
    {
        // The name with blanks and small letters must come back as CLIENT. Field 2 has a type that
        // yields no index field, so its IDTYPE2 is expected as 0. The second document's page list
        // is blanks alone.
        disc.fields = {{1, {QStringLiteral(" client "), 1}}, {2, {QStringLiteral("Dropped"), 7}}};
        disc.documents = {{{QStringLiteral("smith")}, QStringLiteral("0010000100099001")},
                          {{QStringLiteral("jones")}, QStringLiteral("   ")},
                          {{QStringLiteral("brown")}, QStringLiteral("00100002")}};
    }
    QString Load()
    {
        // The queue is written anew from `disc` at each call, so a change to `disc` counts only if
        // it is made before Load().
        const QString control = qffixture::WriteDiscQueue(GroupFolder(QStringLiteral("QUEUE")), disc);
        qf::Load_OrbiSetQueue(run, control);
        return control;
    }
};

} // namespace

TEST_F(OrbiSetLoaderTest, TheDiscIsLoadedInFullAndRegistered)
{
    disc.spacedTable = true;
    const QString control = Load();
    ASSERT_EQ(Rows(QStringLiteral("SELECT PROJID, PROJNAME, IDNAME1, IDTYPE1, IDTYPE2 FROM PROJECTSETUP")),
              QStringList{QStringLiteral("1|DISCS|CLIENT|10|0")});
    const std::vector<LoadedDoc> docs = Documents(1);
    // Three rows were written, but the one whose page list is blank gives no document.
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[0].values, QStringList{QStringLiteral("SMITH")});
    EXPECT_EQ(docs[0].pageLists, QStringList{QStringLiteral("0010000100099001")});
    EXPECT_EQ(docs[0].type, 2);
    EXPECT_EQ(docs[0].dataGroup, QStringLiteral("CD000123"));
    EXPECT_EQ(docs[1].indexId, 3); // the row without pages kept its INDEXID
    // The parts are ASSOCPROJS, DGPATH, DGTYPE and LASTIDNUM; the last stays empty for a disc,
    // unlike for a capture group.
    EXPECT_EQ(DgInfo(QStringLiteral("CD000123")),
              QStringLiteral(",1,|") + qf::ControlFileFolder(control) + QStringLiteral("|2|"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT LOADDATE FROM DGINFO")),
              QStringList{QDate::currentDate().toString(QStringLiteral("M/d/yyyy"))});
    // The first operation is skipped; the next two show that the project is settled before its
    // documents are loaded.
    EXPECT_EQ(progress.operations.mid(1, 2),
              (QStringList{QStringLiteral("Verifying/Adding Project CD000123"), QStringLiteral("Loading CD CD000123")}));
    for (const char* work : {"CDSTAMP.MDB", "INDEX.MDB"})
        EXPECT_FALSE(qf::FileExists(qf::WorkingFile(QLatin1String(work)))) << work;

    // Loaded again: the old rows go first.
    Load();
    // Two documents and not four: the second load replaced the first one's rows instead of adding
    // to them.
    EXPECT_EQ(Documents(1).size(), 2u);
}

TEST_F(OrbiSetLoaderTest, TheAppendOnlyQuestion)
{
    run.AppendOption = qf::appendOnly;
    const QString question = QStringLiteral("Orbi-Set Queues cannot be loaded with the Append Only option.  Continue with load?");
    prompts.answer(ui::vbNo);
    Load();
    EXPECT_EQ(prompts.messageTexts(), QStringList{question});
    // The answer No must stop the load before it writes anything, so neither the group nor its
    // project may exist.
    EXPECT_TRUE(Rows(QStringLiteral("SELECT DGNAME FROM DGINFO")).isEmpty());
    EXPECT_TRUE(Rows(QStringLiteral("SELECT PROJID FROM PROJECTSETUP")).isEmpty());

    // Dropping the recorded messages lets the next check expect the question exactly once.
    // AppendOption is still set from above, so the question comes again.
    prompts.reset();
    prompts.answer(ui::vbYes);
    Load();
    EXPECT_EQ(prompts.messageTexts(), QStringList{question});
    EXPECT_EQ(Documents(1).size(), 2u);
}

TEST_F(OrbiSetLoaderTest, AnEmptyImageIndexStillRegistersTheDisc)
{
    disc.documents.clear();
    // The loader reports the empty index in a message that needs its answer ready before Load().
    prompts.answer(ui::vbOK);
    const QString control = Load();
    EXPECT_EQ(prompts.messageTexts(), QStringList{QStringLiteral("There are no documents to load in data group CD000123.")});
    EXPECT_EQ(DgInfo(QStringLiteral("CD000123")),
              QStringLiteral(",1,|") + qf::ControlFileFolder(control) + QStringLiteral("|2|"));
}

TEST_F(OrbiSetLoaderTest, ADiscFolderOutsideTheQueueIsNotRead)
{
    // A disc folder beside the queue folder, which a CDID stepping up would name.
    const QString outside = GroupFolder(QStringLiteral("ELSEWHERE"));
    // This is a complete queue, so the first CDID below leads to a folder that really exists. A
    // refusal there can't be put down to a missing disc.
    qffixture::WriteDiscQueue(outside, disc);
    // The cases are a step up into the neighbour folder, the bare parent, a drive prefix and a
    // backslash path.
    for (const char* cdid : {"../ELSEWHERE/cd000123", "..", "C:CD000123", "sub\\cd000123"}) {
        SCOPED_TRACE(cdid);
        disc.cdid = QLatin1String(cdid);
        disc.discFolder = false;
        prompts.reset();
        prompts.answer(ui::vbOK);
        const QString control = Load();
        // The CDID is quoted as it was written, straight after the queue folder and before the
        // closing full stop. For ".." the message therefore ends in three dots.
        EXPECT_EQ(prompts.messageTexts(),
                  QStringList{QStringLiteral("Unable to locate directory ") + qf::ControlFileFolder(control) +
                              QLatin1String(cdid) + u'.'});
        EXPECT_TRUE(Rows(QStringLiteral("SELECT DGNAME FROM DGINFO")).isEmpty());
    }
}

TEST_F(OrbiSetLoaderTest, AStampOfTenFieldsDefinesTen)
{
    disc.tenFields = true;
    disc.projName = QVariant(); // the CDID names the project
    // Types are translated: 4 stays 4, 3 becomes 8 with a date format, and 5 becomes 12. Field 2
    // has no name and gets UNKNOWN2; field 3 is not defined and gets type 0.
    disc.fields = {{1, {QStringLiteral("A"), 4}}, {2, {QVariant(), 3}}, {7, {QStringLiteral("seven"), 5}}};
    // Values go by position, so the empty strings for fields 3 to 6 are needed to bring the memo
    // to field 7.
    disc.documents = {
        {{QStringLiteral("12"), QStringLiteral("1/2/2003"), QString(), QString(), QString(), QString(), QStringLiteral("memo")},
         QStringLiteral("00100001")}};
    Load();
    EXPECT_EQ(Rows(QStringLiteral(
                  "SELECT PROJNAME, IDNAME1, IDTYPE1, IDNAME2, IDTYPE2, IDFORMAT2, IDTYPE3, IDNAME7, IDTYPE7 FROM PROJECTSETUP")),
              QStringList{QStringLiteral("CD000123|A|4|UNKNOWN2|8|mmm d, yyyy|0|SEVEN|12")});
}
