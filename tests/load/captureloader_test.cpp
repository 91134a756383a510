// The capture loader: a data group's projects verified or created, their documents imported and
// the group registered; a refused project, Cancel in the first or second project, the result codes.
#include "load/captureloader.h"
#include "load/registry.h"
#include "load/loadfiles.h"
#include "load_support.h"
#include "platform/files/fileio.h"

using namespace loadtest;
namespace ui = qf::ui;

namespace {

class CaptureLoaderTest : public LoadTest {
protected:
    qffixture::CaptureGroup group;

    // Writes the group into its folder and loads it; unattended when `unattended`.
    QString Load(bool unattended = false)
    {
        const QString control = qffixture::WriteCaptureGroup(GroupFolder(), group);
        if (unattended) run.AutoRunPath = control.toUpper();
        std::optional<qf::UnattendedScope> scope;
        if (unattended) scope.emplace();
        qf::Load_DataGroup(run, unattended ? run.AutoRunPath : control);
        return control;
    }
};

} // namespace

TEST_F(CaptureLoaderTest, AGroupIsLoadedAndRegistered)
{
    qffixture::CaptureProject p;
    p.name = QStringLiteral("CLAIMS");
    p.fields = {{1, {qf::ftText, QStringLiteral("NAME")}}, {2, {qf::ftNumber, QStringLiteral("AMOUNT")}}};
    p.documents = 3;
    group.projects = {p};
    const QString control = Load();
    const std::vector<LoadedDoc> docs = Documents(1);
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(docs[0].indexId, 1);
    EXPECT_EQ(docs[0].dataGroup, QStringLiteral("AB120001"));
    EXPECT_EQ(docs[0].type, -1);
    EXPECT_EQ(docs[0].values, (QStringList{QStringLiteral("D1F1"), QStringLiteral("1")}));
    EXPECT_EQ(docs[2].pageLists, QStringList{qffixture::DefaultPageName(1, 3)});
    EXPECT_EQ(DgInfo(QStringLiteral("AB120001")),
              QStringLiteral(",1,|") + qf::ControlFileFolder(control) + QStringLiteral("|1|\t1=3\t"));
    EXPECT_EQ(run.AutoRunResult, qf::autoRunFail);   // interactive: not set
    EXPECT_FALSE(qf::FileExists(qf::WorkingFile(QStringLiteral("DATAGRP.MDB"))));
}
