// A capture group loaded again: a damaged reload keeps the documents, two group projects of one
// central project keep each other's rows, the register stops promising deleted documents, and the
// group's own damage (no name, an unknown field type, a refused registration, the last INDEXID).
#include "load/captureloader.h"
#include "load/loadfiles.h"
#include "load_support.h"
#include "platform/jet/file_damage.h"

using namespace loadtest;
namespace ui = qf::ui;

namespace {

class CaptureReloadTest : public LoadTest {
protected:
    qffixture::CaptureGroup group;
    QString control;

    static qffixture::CaptureProject Project(qint32 number, const QString& name, int documents)
    {
        qffixture::CaptureProject p;
        p.number = number;
        p.name = name;
        p.fields = {{1, {qf::ftText, QStringLiteral("NAME")}}, {2, {qf::ftNumber, QStringLiteral("AMOUNT")}}};
        p.documents = documents;
        return p;
    }

    int written = 0;

    // Writes the group (into a folder of its own each time) and loads it unattended with `option`.
    void Load(qint16 option)
    {
        control = qffixture::WriteCaptureGroup(GroupFolder(QStringLiteral("GROUP%1").arg(++written)), group);
        LoadAgain(option);
    }

    // Loads the group last written again, as it stands now.
    void LoadAgain(qint16 option)
    {
        run.AppendOption = option;
        run.AutoRunResult = qf::autoRunFail;
        run.AutoRunPath = control.toUpper();
        qf::UnattendedScope scope;
        qf::Load_DataGroup(run, run.AutoRunPath);
    }

    // A statement on the group's own DATAGRP.MDB, as a damaged capture station leaves it.
    void DamageGroup(const QString& sql) { jet::Database::open(control).execute(sql); }

    // A statement the database layer does not offer, run on the file itself.
    static void RawExec(const QString& path, const char* sql) { EXPECT_EQ(jettest::RawFile(path, true).exec(sql), QString()); }

    QStringList Names(qint32 projectId)
    {
        QStringList names;
        for (const LoadedDoc& d : Documents(projectId)) names << d.values.value(0);
        names.sort();
        return names;
    }
};

} // namespace

TEST_F(CaptureReloadTest, AReloadOfAGroupWithoutAFieldColumnKeepsTheLoadedDocuments)
{
    group.projects = {Project(1, QStringLiteral("CLAIMS"), 3)};
    Load(qf::appendFullLoad);
    ASSERT_EQ(Documents(1).size(), 3u);

    // INDEXDB1 without its IFIELD2 column.
    DamageGroup(QStringLiteral("DROP TABLE INDEXDB1"));
    DamageGroup(QStringLiteral("CREATE TABLE INDEXDB1 (IDNUM LONG, IMAGELIST TEXT(255), IFIELD1 TEXT(255))"));
    for (int d = 1; d <= 3; ++d)
        DamageGroup(QStringLiteral("INSERT INTO INDEXDB1 (IDNUM, IMAGELIST, IFIELD1) VALUES (%1, 'P%1', 'N%1')").arg(d));
    LoadAgain(qf::appendFullLoad);
    EXPECT_EQ(run.AutoRunResult, qf::autoRunFail);
    EXPECT_EQ(Documents(1).size(), 3u);
    ASSERT_EQ(LogLines().size(), 1);
    EXPECT_TRUE(LogLines()[0].startsWith(QStringLiteral("Error 3265: "))) << qPrintable(LogLines()[0]);
}

TEST_F(CaptureReloadTest, TwoGroupProjectsOfOneCentralProjectKeepEachOthersRows)
{
    group.projects = {Project(1, QStringLiteral("SHARED"), 3), Project(2, QStringLiteral("SHARED"), 2)};
    for (int round = 1; round <= 2; ++round) { // a first load, then a full reload
        Load(qf::appendFullLoad);
        EXPECT_EQ(run.AutoRunResult, qf::autoRunSuccess) << round;
        EXPECT_EQ(Names(1),
                  (QStringList{QStringLiteral("D1F1"), QStringLiteral("D1F1"), QStringLiteral("D2F1"), QStringLiteral("D2F1"),
                               QStringLiteral("D3F1")}))
            << round;
    }
}

TEST_F(CaptureReloadTest, AFullReloadEmptiesTheRegisteredPositionsBeforeItDeletes)
{
    group.projects = {Project(1, QStringLiteral("CLAIMS"), 25), Project(2, QStringLiteral("OTHER"), 2)};
    Load(qf::appendFullLoad);
    ASSERT_TRUE(DgInfo(group.name).endsWith(QStringLiteral("\t1=25\t\t2=2\t")));

    // A reload stopped after its deletion (as a kill there would leave it).
    progress.cancelWhen = [](const RecordingProgress& p) { return p.statuses.last() == QLatin1String("Document 10 of 25"); };
    LoadAgain(qf::appendFullLoad);
    EXPECT_EQ(run.AutoRunResult, qf::autoRunCancelled);
    EXPECT_EQ(Documents(1).size(), 10u);
    EXPECT_TRUE(DgInfo(group.name).endsWith(u'|')) << qPrintable(DgInfo(group.name)); // no position promised

    // So the append that follows brings every document back, once.
    progress.cancelWhen = {};
    LoadAgain(qf::appendOnly);
    EXPECT_EQ(run.AutoRunResult, qf::autoRunSuccess);
    const QStringList names = Names(1);
    EXPECT_EQ(names.size(), 25);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 25);
    EXPECT_EQ(Names(2), (QStringList{QStringLiteral("D1F1"), QStringLiteral("D2F1")}));
    EXPECT_TRUE(DgInfo(group.name).endsWith(QStringLiteral("\t1=25\t\t2=2\t")));
}

TEST_F(CaptureReloadTest, AnEmptyOrBlankGroupNameIsAMissingName)
{
    for (const char* damage : {"PRAGMA ignore_check_constraints = 1; UPDATE DATAGROUPINFO SET DGNAME = ''",
                               "UPDATE DATAGROUPINFO SET DGNAME = '   '"}) {
        SCOPED_TRACE(damage);
        QFile::remove(home.file(QStringLiteral("ERRORS.LOG")));
        group.projects = {Project(1, QStringLiteral("CLAIMS"), 2)};
        control = qffixture::WriteCaptureGroup(GroupFolder(QStringLiteral("GROUP%1").arg(++written)), group);
        RawExec(control, damage);
        LoadAgain(qf::appendFullLoad);
        EXPECT_EQ(run.AutoRunResult, qf::autoRunFail);
        EXPECT_EQ(LogLines(),
                  QStringList{QStringLiteral("Error -1001: Error Loading the data group name for ") + control.toUpper()});
        EXPECT_TRUE(Rows(QStringLiteral("SELECT PROJID FROM PROJECTSETUP")).isEmpty());
        EXPECT_TRUE(Rows(QStringLiteral("SELECT DGNAME FROM DGINFO")).isEmpty());
    }
}

TEST_F(CaptureReloadTest, AFieldOfAnUnknownTypeRefusesItsProject)
{
    qffixture::CaptureProject p = Project(1, QStringLiteral("CLAIMS"), 2);
    p.fields[3] = {999, QStringLiteral("ODD")};
    p.value = [](int d, int) { return QString::number(d); };
    group.projects = {p};
    Load(qf::appendFullLoad);
    EXPECT_EQ(run.AutoRunResult, qf::autoRunFail);
    EXPECT_EQ(LogLines(),
              QStringList{QStringLiteral("Error -1001: Incoming Field ODD has the unknown field type 999.  "
                                         "Project CLAIMS will not be loaded.")});
    EXPECT_TRUE(Rows(QStringLiteral("SELECT PROJID FROM PROJECTSETUP")).isEmpty());
}

TEST_F(CaptureReloadTest, ARegistrationThatAddsNoRowFailsTheLoad)
{
    // A register that takes the statement and keeps no row.
    RawExec(qf::SystemDbFile(), "CREATE TRIGGER NOADD BEFORE INSERT ON DGINFO BEGIN SELECT RAISE(IGNORE); END");
    group.projects = {Project(1, QStringLiteral("CLAIMS"), 2)};
    Load(qf::appendFullLoad);
    EXPECT_EQ(run.AutoRunResult, qf::autoRunFail);
    EXPECT_EQ(LogLines(),
              QStringList{QStringLiteral("Error -1001: Unable to add the data group to the data group list.  "
                                         "The path to the data group may be more than 255 characters in length.")});
}

TEST_F(CaptureReloadTest, TheImportStopsAtTheLastINDEXIDALongHolds)
{
    group.projects = {Project(1, QStringLiteral("CLAIMS"), 1)};
    Load(qf::appendFullLoad);
    qffixture::AddDocuments({1, QStringLiteral("CLAIMS"), false, {{1, {qf::ftText}}, {2, {qf::ftNumber}}}},
                            {{2147483646, 2, {}, QStringLiteral("OTHER")}});
    ASSERT_EQ(Documents(1).size(), 2u);
    group.projects = {Project(1, QStringLiteral("CLAIMS"), 3)};
    Load(qf::appendFullLoad);
    EXPECT_EQ(run.AutoRunResult, qf::autoRunFail);
    EXPECT_EQ(LogLines(), QStringList{QStringLiteral("Error 6: Overflow")});
    std::vector<qint32> ids;
    for (const LoadedDoc& d : Documents(1)) ids.push_back(d.indexId);
    EXPECT_EQ(ids, (std::vector<qint32>{2147483646, 2147483647}));
}
