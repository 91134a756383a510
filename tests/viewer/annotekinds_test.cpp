// Each kind of page with annotations left by another workstation: a captured, a disc-publishing,
// a COLD page on its form and an external image page show their marks when displayed, and a COLD
// page in the text view shows Show Textual Annotation down and its note.
#include "fixtures/annotations.h"
#include "fixtures/datagroups.h"
#include "viewer/annotenotes.h"
#include "viewer/annotestate.h"
#include "viewer/display.h"
#include "viewer/recording_annotations.h"
#include "viewer/viewer_fixture.h"
#include <gtest/gtest.h>

namespace {

using namespace qffixture;
using qf::CurrentDocument;
using qftest::RecordingAnnotations;

class AnnotatedKinds : public qftest::ViewerTest {
protected:
    AnnotatedKinds()
        : ViewerTest({8, QStringLiteral("MIXED"), false, {{1, {qf::ftText, QStringLiteral("TITLE")}}}})
    {}
    RecordingAnnotations art{r.trace};
    qf::AnnoteState state{r.viewer, art};

    void SetUp() override
    {
        ViewerTest::SetUp();
        r.host.annotationsDown = true;
        r.viewer.hooks.loadMarks = [this] { state.LoadPageMarks(); };
        r.viewer.hooks.pageCleared = [this] { state.PageCleared(); };
        r.viewer.hooks.updateTextAnnoteButton = [this] { qf::UpdateTextAnnoteButton(r.host); };
    }

    // The page's row, marks of the file's page `imagePage` and a note, as another workstation left them.
    void Annotate(const QString& key, const QString& dataGroup, qint32 number, int imagePage)
    {
        AddAnnoteRows(project, {{key, dataGroup, number}});
        WriteAnnoteFile(project, number, QStringLiteral("ART"), RecordingAnnotations::FileOf(imagePage, {key}));
        WriteNoteFile(project, number, QStringLiteral("Note of ") + key);
    }
    void Show(qint32 id, qint16 page)
    {
        Load(id);
        qf::DisplayCurrentDocument(r.viewer, page);
    }
};

TEST_F(AnnotatedKinds, EveryKindFindsItsMarksAndNote)
{
    const BuiltDataGroup capture = AddCaptureGroup(project, {groups, {}, 1, 1});
    const BuiltDataGroup disc = AddDiscGroup(project, {groups, {}, 1, 10});
    const BuiltDataGroup cold = AddColdGroup(project, {groups, {}, 1, 20});
    const BuiltDataGroup external = AddExternalGroup(project, {groups + QStringLiteral("/ext"), {}, 1, 30});
    r.image.pages = 3; // the external TIFF's pages
    struct Case {
        const char* what;
        qint32 id;
        qint16 page;
        QString key, dataGroup;
        bool overlay;
        int imagePage;
    };
    const Case cases[] = {
        {"captured page 2", capture.ids[0], 2, QStringLiteral("ABCDE002"), capture.name, false, 1},
        {"disc-publishing page 2", disc.ids[0], 2, QStringLiteral("00099001"), disc.name, false, 1},
        {"COLD page 3 on its form", cold.ids[0], 3, QStringLiteral("3~00000001-10001"), QStringLiteral("COLD0001"), true, 1},
        {"external page 2", external.ids[0], 2, QStringLiteral("Docs\\Scan3.TIF-2"), external.name, false, 2},
    };
    qint32 number = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Annotate(c.key, c.dataGroup, ++number, c.imagePage);
        r.host.checked[qf::ViewEntry::Overlay] = c.overlay;
        Show(c.id, c.page);
        EXPECT_EQ(CurrentDocument.gAnnoteID, number);
        EXPECT_EQ(art.Names(), QStringList{c.key});
        EXPECT_EQ(qf::LoadTextAnnote(), QStringLiteral("Note of ") + c.key);
    }

    // The COLD page as text: the note's button, and no marks looked for.
    r.host.checked[qf::ViewEntry::Overlay] = false;
    r.host.textDown = false;
    art.marks.clear();
    Annotate(QStringLiteral("2~00000001-10001"), QStringLiteral("COLD0001"), 200, 1);
    Show(cold.ids[0], 2);
    EXPECT_TRUE(r.host.textDown);
    EXPECT_EQ(CurrentDocument.gAnnoteID, 200);
    EXPECT_TRUE(art.marks.empty());
    Show(cold.ids[0], 1);
    EXPECT_FALSE(r.host.textDown) << "a page without a note";
}

} // namespace
