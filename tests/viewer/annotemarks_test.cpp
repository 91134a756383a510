// Marks between a page's marks file and the layer: the load and save decisions by what the page
// has (its row, marks file, note file, marks on the layer), stored marks that were never shown,
// and a marks file the layer cannot read.
#include "fixtures/annotations.h"
#include "fixtures/central_db_fixture.h"
#include "platform/files/fileio.h"
#include "viewer/annotemarks.h"
#include "viewer/recording_annotations.h"
#include <gtest/gtest.h>

namespace {

using namespace qffixture;
using qf::CurrentDocument;

class AnnoteMarks : public qftest::CentralDbTest {
protected:
    ProjectDefinition project{3, QStringLiteral("DEEDS")};
    QStringList trace;
    qftest::RecordingAnnotations art{trace};
    qf::PageMarks marks;
    const QString dataGroup = QStringLiteral("AB120001");

    void SetUp() override
    {
        CentralDbTest::SetUp();
        ASSERT_TRUE(CreateProject(project));
        qf::CurrentProject = ProjectRecordOf(project);
        SetCurrentPage(-1, dataGroup, QStringLiteral("ABCDE001ABCDE002"), 1);
    }
    QString Art(qint32 number) const { return AnnoteFileOf(project, number, QStringLiteral("ART")); }
    QString Dat(qint32 number) const { return AnnoteFileOf(project, number, QStringLiteral("DAT")); }
    void Show(qint16 page)
    {
        CurrentDocument.gPageNum = page;
        marks = {};
        art.marks.clear();
    }
};

// Every combination of a row, a marks file and a note file, with no mark or two on the layer when
// editing ends: what is loaded, and what is left afterwards.
TEST_F(AnnoteMarks, LoadAndSaveDecisions)
{
    struct Case {
        bool row, art, dat;
        int marksLeft;
        // afterwards
        bool rowAfter, artAfter;
        qint32 numberAfter;
    };
    const Case cases[] = {
        {false, false, false, 0, false, false, 0}, {false, false, false, 2, true, true, 1},
        {true, false, false, 0, false, false, 0},  {true, false, false, 2, true, true, 9},
        {true, true, false, 0, false, false, 0},   {true, true, false, 2, true, true, 9},
        {true, false, true, 0, true, false, 9},    {true, false, true, 2, true, true, 9},
        {true, true, true, 0, true, false, 9},     {true, true, true, 2, true, true, 9},
    };
    for (const Case& c : cases) {
        const std::string what =
            QStringLiteral("row %1 art %2 dat %3 marks %4").arg(c.row).arg(c.art).arg(c.dat).arg(c.marksLeft).toStdString();
        SCOPED_TRACE(what);
        // A page of its own for each case, so that the cases do not meet.
        const QString key = QStringLiteral("CASE%1").arg(&c - cases, 4, 10, QLatin1Char('0'));
        CurrentDocument.gDocPages = QStringList{key};
        qf::jet::Database::open(qf::db::ProjectFilePath(qf::gCentralDbPath, "ANNT", 3)).execute("DELETE FROM ANNOTE");
        if (c.row) AddAnnoteRows(project, {{key, dataGroup, 9}});
        for (qint32 n : {1, 9})
            for (const QString& file : {Art(n), Dat(n)})
                if (qf::FileExists(file)) qf::DeleteFile(file);
        if (c.art) qf::WriteFileBytes(Art(9), qftest::RecordingAnnotations::FileOf(1, {"OLD1", "OLD2", "OLD3"}));
        if (c.dat) WriteNoteFile(project, 9, QStringLiteral("note"));
        Show(1);
        CurrentDocument.gAnnoteID = 77; // a number left from another page

        qf::LoadImageAnnotes(art, marks, 1);
        EXPECT_EQ(CurrentDocument.gAnnoteID, c.row ? 9 : 0);
        EXPECT_EQ(art.Names(), c.art ? QStringList({"OLD1", "OLD2", "OLD3"}) : QStringList());
        EXPECT_TRUE(marks.loaded);

        while (art.MarkCount() > c.marksLeft) art.DeleteMark(art.FirstMark());
        while (art.MarkCount() < c.marksLeft) art.Add(QStringLiteral("NEW%1").arg(art.MarkCount()));
        const QStringList onLayer = art.Names();
        qf::SaveImageAnnotes(art, marks, 1);

        const qint32 number = c.row ? 9 : 1;
        EXPECT_EQ(AnnoteRows(project).size(), c.rowAfter ? 1 : 0);
        EXPECT_EQ(qf::FileExists(Art(number)), c.artAfter);
        if (c.artAfter) {
            EXPECT_EQ(qftest::RecordingAnnotations::NamesIn(Art(number)), onLayer);
        }
        EXPECT_EQ(qf::FileExists(Dat(9)), c.dat) << "the note is never touched";
        EXPECT_EQ(CurrentDocument.gAnnoteID, c.numberAfter);
    }
}

TEST_F(AnnoteMarks, ALoadMakesTheFoldersOfARowWithoutMarksFile)
{
    AddAnnoteRows(project, {{QStringLiteral("ABCDE001"), dataGroup, 1234}});
    qf::LoadImageAnnotes(art, marks, 1);
    EXPECT_TRUE(qf::FolderExists(qf::gCentralDbPath + QStringLiteral("ANNOTE3/00001")));
    EXPECT_EQ(CurrentDocument.gAnnoteID, 1234);
    EXPECT_TRUE(art.marks.empty());
}

// Marks drawn while the page's stored marks were not shown (a user who may edit but not view):
// the file gets them after the stored ones, and ending editing without a mark removes nothing.
TEST_F(AnnoteMarks, StoredMarksThatWereNotShownAreKept)
{
    AddAnnoteRows(project, {{QStringLiteral("ABCDE002"), dataGroup, 2}});
    qf::WriteFileBytes(Art(2), qftest::RecordingAnnotations::FileOf(2, {"STORED"}));
    Show(2);
    qf::SaveImageAnnotes(art, marks, 2);
    EXPECT_EQ(qftest::RecordingAnnotations::NamesIn(Art(2)), QStringList{"STORED"}) << "no mark drawn: nothing removed";
    EXPECT_EQ(AnnoteRows(project).size(), 1);

    art.Add(QStringLiteral("DRAWN"));
    qf::SaveImageAnnotes(art, marks, 2);
    EXPECT_EQ(qftest::RecordingAnnotations::NamesIn(Art(2)), (QStringList{"STORED", "DRAWN"}));
    EXPECT_TRUE(art.marks.empty()) << "the page shows none of them to this user";
    qf::SaveImageAnnotes(art, marks, 2);
    EXPECT_EQ(qftest::RecordingAnnotations::NamesIn(Art(2)), (QStringList{"STORED", "DRAWN"}))
        << "ending again adds nothing twice";
}

// A marks file the layer refuses (damaged, or of a later version) is reported and never written over.
TEST_F(AnnoteMarks, AnUnreadableMarksFileIsReportedAndLeftAsItIs)
{
    AddAnnoteRows(project, {{QStringLiteral("ABCDE001"), dataGroup, 5}});
    const QByteArray later("QFMARKS 99\nsomething this program cannot know\n");
    qf::WriteFileBytes(Art(5), later);
    prompts.answer(qf::ui::vbAbort);
    qf::LoadImageAnnotes(art, marks, 1);
    ASSERT_EQ(prompts.messageTexts().size(), 1);
    EXPECT_TRUE(prompts.messageTexts()[0].startsWith("Error 3000: ")) << prompts.messageTexts()[0].toStdString();
    for (int drawn : {1, 0}) {
        art.marks.clear();
        if (drawn) art.Add(QStringLiteral("NEW"));
        qf::SaveImageAnnotes(art, marks, 1);
        EXPECT_EQ(qf::ReadFileBytes(Art(5)), later) << drawn;
        EXPECT_EQ(AnnoteRows(project).size(), 1) << drawn;
    }
    EXPECT_TRUE(ErrorLog().contains("could not be read")) << "the marks not saved are in the error log";
}

} // namespace
