// Test fixture of the viewer's procedures: a central database with one project made by the
// program's creators, opened as the current project, no retrieval drive, and the recording viewer.
#pragma once
#include "core/settings.h"
#include "fixtures/central_db_fixture.h"
#include "fixtures/datagroups.h"
#include "viewer/documentrecord.h"
#include "viewer/recording_viewer.h"
#include <gtest/gtest.h>
#include <vector>

namespace qftest {

class ViewerTest : public CentralDbTest {
protected:
    explicit ViewerTest(qffixture::ProjectDefinition definition)
        : project(std::move(definition))
    {}

    qffixture::ProjectDefinition project;
    QString groups = home.file(QStringLiteral("groups"));
    RecordingViewer r;

    void SetUp() override
    {
        CentralDbTest::SetUp();
        ASSERT_TRUE(qffixture::CreateProject(project));
        qf::CurrentProject = qffixture::ProjectRecordOf(project);
        qf::Settings.gRetDrive = home.file(QStringLiteral("nodrive/"));
    }

    // CurrentDocument loaded for `id`, as the Display command loads it.
    void Load(qint32 id)
    {
        qf::CurrentDocument.gDocID = id;
        ASSERT_TRUE(qf::LoadDocumentRecord());
    }
};

// The five pages of the report that find text walks: "TOTAL" and "Total" on page 3 only, "sums"
// on page 2 only, "page 3" nowhere.
inline std::vector<QByteArray> FindTextReport()
{
    return {"Statement of accounts\r\nopening 12.00", "No sums on this page",
            "TOTAL 100.00\r\n  carried   \r\nGrand Total 250.00", "filler", "last page"};
}

} // namespace qftest
