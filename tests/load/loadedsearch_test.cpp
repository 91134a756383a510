// A data group of every kind, loaded into a fresh central folder, is found by a search: the search's
// condition from typed criteria and its paged read pick the loaded documents with their kind's text.
#include "core/project.h"
#include "fixtures/loadsources.h"
#include "load/loaddispatch.h"
#include "load/loadfiles.h"
#include "load_support.h"
#include "search/condition.h"
#include "search/pagedsearch.h"
#include <QDate>
#include <QDateTime>
#include <string>
#include <vector>

using namespace loadtest;

namespace {

const qffixture::FieldDefinition kName{qf::ftText, QStringLiteral("NAME")};
const qffixture::ProjectDefinition kClaims{1, QStringLiteral("CLAIMS"), false, {{1, kName}}};

// Where a kind's fixture was written and how it is loaded.
struct Written {
    QString control;
    qint32 filmProject = -1; // the project a film file goes into; below 0 for the other kinds
};

struct KindCase {
    const char* kind;
    Written (*write)(const QString& folder); // writes three documents SMITH, JONES, BROWN of CLAIMS
    bool projectBefore;                      // the project must exist before the load
    QString dataGroupText;                   // the result grid's last column for JONES
    QString dgPath;                          // DGPATH; empty: the control file's folder
    QString dgInfo;                          // "ASSOCPROJS|DGTYPE|LASTIDNUM"
    bool loadTime;                           // LOADDATE holds the time of day too, not the date alone
};

const QStringList kNames{QStringLiteral("SMITH"), QStringLiteral("JONES"), QStringLiteral("BROWN")};

Written Capture(const QString& folder)
{
    qffixture::CaptureProject p;
    p.name = kClaims.name;
    p.fields = {{1, {qf::ftText, QStringLiteral("NAME")}}};
    p.documents = 3;
    p.value = [](int d, int) { return kNames[d - 1].toLower(); };
    qffixture::CaptureGroup group;
    group.projects = {p};
    return {qffixture::WriteCaptureGroup(folder, group)};
}

Written Cold(const QString& folder)
{
    qffixture::ColdSource group;
    group.projects[1].entry = kClaims.name;
    group.projects[1].fields = {{1, {qf::ftText, QStringLiteral("NAME")}}};
    for (int d = 1; d <= 3; ++d) group.projects[1].lines << kNames[d - 1].toLower() + QStringLiteral("|1|0000000%1").arg(d);
    return {qffixture::WriteColdGroup(folder, group)};
}

Written External(const QString& folder)
{
    qffixture::ExternalSource group;
    group.projectLine = QStringLiteral("PROJECT=") + kClaims.name;
    for (int d = 1; d <= 3; ++d) {
        const QString file = QStringLiteral("scans/doc%1.pdf").arg(d);
        group.lines << kNames[d - 1].toLower() + QStringLiteral("|\\scans\\doc%1.pdf").arg(d);
        group.files[file] = QByteArray("%PDF-1.4\n");
    }
    return {qffixture::WriteExternalGroup(folder, group)};
}

Written Disc(const QString& folder)
{
    qffixture::DiscSource disc;
    disc.projName = kClaims.name;
    disc.fields = {{1, {QStringLiteral("Name"), 1}}};
    for (int d = 1; d <= 3; ++d) disc.documents.push_back({{kNames[d - 1].toLower()}, QStringLiteral("0010000%1").arg(d)});
    return {qffixture::WriteDiscQueue(folder, disc)};
}

Written Film(const QString& folder)
{
    const QString car = folder + QStringLiteral("/film.car");
    qffixture::WriteCarFile(car, {QStringLiteral("smith|12|345"), QStringLiteral("jones|12|346"), QStringLiteral("brown|13|1")});
    return {car, kClaims.id};
}

const KindCase kKinds[] = {
    {"capture", Capture, false, QStringLiteral("IMAGE-AB120001"), {}, QStringLiteral(",1,|1|\t1=3\t"), true},
    {"COLD", Cold, false, QStringLiteral("COLD-COLD0001"), {}, QStringLiteral(",1,|4|\t1=3\t"), false},
    {"external", External, true, QStringLiteral("EXT-EXTG0042"), {}, QStringLiteral(",1,|5|\t1=3\t"), true},
    {"disc queue", Disc, false, QStringLiteral("IMAGE-CD000123"), {}, QStringLiteral(",1,|2|"), false},
    {"film", Film, true, QStringLiteral("@R12@F346"), QStringLiteral("@CAR FILE"), QStringLiteral("CAR|3|"), false},
};

// Names a case in a failure message.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.kind; }

class LoadedSearchTest : public LoadTest, public ::testing::WithParamInterface<KindCase> {
protected:
    // The documents of the open project that a search for `name` in field 1 finds, each row's
    // cells joined by "|" (kept as std::string so that a failure prints them as text).
    std::vector<std::string> Search(const QString& name)
    {
        qf::CriteriaBoxes boxes;
        boxes.rows[1].From = name;
        if (!qf::ValidateCriteria(boxes, qf::CurrentProject).passed) return {"refused"};
        const std::optional<QString> where = BuildSearchWhere(boxes, QStringLiteral("AND"), qf::CurrentProject);
        if (!where) return {"no condition"};
        qf::SearchState.gSearchWhere = *where;
        qf::SearchState.gGridIndx = qf::DefaultGridIndx(qf::CurrentProject);
        qf::ResetSearchPaging();
        qf::ResultModel model;
        EXPECT_TRUE(qf::RunSearch(0, model));
        std::vector<std::string> rows;
        for (const qf::ResultRow& r : model.rows) rows.push_back(r.Texts().join(u'|').toStdString());
        return rows;
    }
};

} // namespace

TEST_P(LoadedSearchTest, TheLoadedDocumentsAreFoundBySearch)
{
    const KindCase& c = GetParam();
    if (c.projectBefore) {
        ASSERT_TRUE(qffixture::CreateProject(kClaims));
    }
    const Written source = c.write(GroupFolder());
    qf::UnattendedScope unattended;
    run.AutoRunPath = source.control;
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    qf::LoadWithoutWindow(run, source.control, source.filmProject);
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    EXPECT_EQ(run.AutoRunResult, qf::autoRunSuccess) << ErrorLog().constData();

    const QString dgName = Rows(QStringLiteral("SELECT DGNAME FROM DGINFO")).value(0);
    const QString path = c.dgPath.isEmpty() ? qf::ControlFileFolder(source.control) : c.dgPath;
    const QStringList info = DgInfo(dgName).split(u'|');
    ASSERT_EQ(info.size(), 4) << DgInfo(dgName).toStdString();
    EXPECT_EQ(info[1].toStdString(), path.toStdString());
    EXPECT_EQ(QStringList({info[0], info[2], info[3]}).join(u'|').toStdString(), c.dgInfo.toStdString());
    const QString loadDate = Rows(QStringLiteral("SELECT LOADDATE FROM DGINFO")).value(0);
    if (c.loadTime) {
        const QDateTime loaded = QDateTime::fromString(loadDate, QStringLiteral("M/d/yyyy h:mm:ss AP"));
        EXPECT_TRUE(loaded >= before && loaded <= after) << loadDate.toStdString();
    } else {
        EXPECT_EQ(loadDate.toStdString(), QDate::currentDate().toString(QStringLiteral("M/d/yyyy")).toStdString());
    }

    qf::Settings.gMaxRec = 0;
    qf::CurrentUser.gUserAdmin = false;
    const qint32 projId = qf::GetProjectID(kClaims.name);
    ASSERT_EQ(projId, kClaims.id);
    ASSERT_TRUE(qf::LoadProjectInfo(projId));
    EXPECT_EQ(Search(QStringLiteral("jones")), std::vector<std::string>{"2|JONES|" + c.dataGroupText.toStdString()});
    EXPECT_TRUE(Search(QStringLiteral("NOBODY")).empty());
    EXPECT_EQ(Search(QString()).size(), 3u); // nothing typed: every loaded document
}

INSTANTIATE_TEST_SUITE_P(EveryKind, LoadedSearchTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindCase>& param) {
                             QString name = QString::fromLatin1(param.param.kind);
                             name.remove(u' ');
                             return name.toStdString();
                         });
