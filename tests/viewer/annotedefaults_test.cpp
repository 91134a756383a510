// A tool's stored defaults: the fourteen keys written from a mark in their order, read back into
// the attributes of new marks with their fallbacks, and Annotation Attributes on the selected mark.
#include "core/ini.h"
#include "fixtures/central_db_fixture.h"
#include "platform/files/programfolder.h"
#include "viewer/annotedefaults.h"
#include "viewer/annotestate.h"
#include "viewer/recording_annotations.h"
#include "viewer/recording_viewer.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

using qf::ReadIni;
using qf::WriteIni;

// The order of the members matters: art writes into the trace of r, and state holds on to both the
// viewer and art. Viewer and layer share that one trace, so a test sees their calls in sequence.
class AnnoteDefaults : public ::testing::Test {
protected:
    qftest::TempHome home;
    qftest::PromptScript prompts;
    qftest::RecordingViewer r;
    qftest::RecordingAnnotations art{r.trace};
    qf::AnnoteState state{r.viewer, art};

    // Gives the lines in file order, without blank ones and without line ends. A missing file
    // gives an empty list, the same as an empty file.
    QStringList IniLines()
    {
        QFile f(qf::ProgramFile(QStringLiteral("ZRB.INI")));
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList lines;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (!line.trimmed().isEmpty()) lines << QString::fromLatin1(line.trimmed());
        return lines;
    }
};

// The selected mark edited in the layer's dialog, then stored as its tool's defaults.
TEST_F(AnnoteDefaults, AnnotationAttributesWritesTheFourteenKeysInOrder)
{
    // The marks around the wanted one have other tools, 4 and 5. Taking the first mark of all, or
    // the last selected one, would therefore write another section than ANNOTDEF3.
    art.Add(QStringLiteral("NOT SELECTED"), 4);
    const int mark = art.Add(QStringLiteral("SELECTED"), 3, true);
    art.Add(QStringLiteral("SELECTED TOO"), 5, true);
    // Stands in for the user's changes in the dialog. The two true flags of the font come out as
    // FONTBOLD and FONTUNDERLINE, the two false ones as FONTITALIC and FONTSTRIKETHRU.
    art.editDialog = [](qf::MarkAttributes& a) {
        a.highlight = true;
        a.foreColor = 255;
        a.backColor = 16777215;
        a.lineSize = 4;
        a.arrowType = 2;
        a.arrowLength = 30;
        a.font = {QStringLiteral("Arial"), 10.5, true, false, true, false, 700};
    };
    state.mnuPUAnnoteProp_Click();
    // The mark is fetched a second time after the dialog, so what is stored are the edited
    // attributes and not those from before.
    EXPECT_EQ(r.trace,
              (QStringList{QStringLiteral("Art Fetch %1").arg(mark), QStringLiteral("Art Edit %1").arg(mark),
                           QStringLiteral("Art Fetch %1").arg(mark)}))
        << "the first selected mark only";
    // The font name is stored in capitals, the size keeps its decimal point, and TRANSPARENT is
    // written although the dialog never set it.
    EXPECT_EQ(IniLines(),
              (QStringList{"[ANNOTDEF3]", "ARROWLENGTH=30", "ARROWTYPE=2", "BACKCOLOR=16777215", "FORECOLOR=255",
                           "HIGHLIGHT=TRUE", "LINESIZE=4", "TRANSPARENT=FALSE", "FONTSIZE=10.5", "FONTSTRIKETHRU=FALSE",
                           "FONTUNDERLINE=TRUE", "FONTWEIGHT=700", "FONTBOLD=TRUE", "FONTITALIC=FALSE", "FONTNAME=ARIAL"}));
    EXPECT_FALSE(r.host.busy) << "the default pointer afterwards";
}

TEST_F(AnnoteDefaults, ReadingFallsBackKeyByKey)
{
    // Only the font falls back on the attributes passed in. The other keys have fixed fallbacks,
    // such as 20 for the arrow length and 10 for the line size.
    qf::MarkAttributes before;
    before.font.name = QStringLiteral("Times New Roman");
    before.font.size = 9;
    before.font.weight = 400;
    struct Case {
        const char* key;
        const char* value;
        std::function<bool(const qf::MarkAttributes&)> holds;
    };
    // Arrow types outside the range, here 4 and -1, become 0, while 3 is kept. A length or font
    // size of 0 falls back, but the colour 0 is a valid value. A number is read up to its first
    // other character, so "7PX" gives 7. Only TRUE switches a flag on, and a weight of 700 without
    // FONTBOLD leaves the font at 400.
    const Case cases[] = {
        {"ARROWTYPE", "4", [](const qf::MarkAttributes& a) { return a.arrowType == 0; }},
        {"ARROWTYPE", "-1", [](const qf::MarkAttributes& a) { return a.arrowType == 0; }},
        {"ARROWTYPE", "3", [](const qf::MarkAttributes& a) { return a.arrowType == 3; }},
        {"ARROWLENGTH", "0", [](const qf::MarkAttributes& a) { return a.arrowLength == 20; }},
        {"ARROWLENGTH", "35", [](const qf::MarkAttributes& a) { return a.arrowLength == 35; }},
        {"LINESIZE", "", [](const qf::MarkAttributes& a) { return a.lineSize == 10; }},
        {"LINESIZE", "7PX", [](const qf::MarkAttributes& a) { return a.lineSize == 7; }},
        {"BACKCOLOR", "", [](const qf::MarkAttributes& a) { return a.backColor == 65535; }},
        {"FORECOLOR", "", [](const qf::MarkAttributes& a) { return a.foreColor == 255; }},
        {"FORECOLOR", "0", [](const qf::MarkAttributes& a) { return a.foreColor == 0; }},
        {"HIGHLIGHT", "TRUE", [](const qf::MarkAttributes& a) { return a.highlight; }},
        {"HIGHLIGHT", "YES", [](const qf::MarkAttributes& a) { return !a.highlight; }},
        {"FONTNAME", "", [](const qf::MarkAttributes& a) { return a.font.name == QLatin1String("Times New Roman"); }},
        {"FONTNAME", "ARIAL", [](const qf::MarkAttributes& a) { return a.font.name == QLatin1String("ARIAL"); }},
        {"FONTSIZE", "0", [](const qf::MarkAttributes& a) { return a.font.size == 9; }},
        {"FONTSIZE", "12.5", [](const qf::MarkAttributes& a) { return a.font.size == 12.5; }},
        {"FONTWEIGHT", "700", [](const qf::MarkAttributes& a) { return a.font.weight == 400 && !a.font.bold; }},
        {"FONTBOLD", "TRUE", [](const qf::MarkAttributes& a) { return a.font.bold; }},
    };
    for (const Case& c : cases) {
        // Starts each case without a file, so that the key under test is the only one stored and
        // no earlier case helps it.
        QFile::remove(qf::ProgramFile(QStringLiteral("ZRB.INI")));
        WriteIni("ANNOTDEF5", QLatin1String(c.key), QLatin1String(c.value));
        // Tool 5 reads the section ANNOTDEF5 written just above; the two numbers must agree.
        EXPECT_TRUE(c.holds(qf::AppliedAnnoteDefaults(5, before))) << c.key << "=" << c.value;
    }
}

TEST_F(AnnoteDefaults, ToolZeroChangesNothingAndTheNoteBoxReads514)
{
    WriteIni("ANNOTDEF514", "FORECOLOR", "123");
    // Gives tool 0 a section with a value, so that the empty trace below comes from the tool being
    // passed over and not from a lack of defaults.
    WriteIni("ANNOTDEF0", "FORECOLOR", "456");
    art.newMarks.foreColor = 9;
    state.AnnoteDefaultsGet(0);
    EXPECT_TRUE(r.trace.isEmpty());
    // Tool 1000 reads section 514. That holds only FORECOLOR, so the colour becomes 123 in place
    // of the 9 set before, and the other attributes get their fallbacks.
    state.AnnoteDefaultsGet(1000);
    EXPECT_EQ(art.newMarks.foreColor, 123u);
    EXPECT_EQ(art.newMarks.backColor, 65535u);
    EXPECT_EQ(art.newMarks.arrowLength, 20);
    // The question whether defaults are stored follows the same change from 1000 to 514; tool 4
    // has no section at all.
    EXPECT_TRUE(qf::AnnoteDefaultsStored(1000));
    EXPECT_FALSE(qf::AnnoteDefaultsStored(4));
}

} // namespace
