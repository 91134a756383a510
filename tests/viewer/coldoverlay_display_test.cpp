// A COLD page shown on its form through the recording stand-ins, with the OL<n>.DAT of the group
// varied: what the text import is given, where the text is merged, and a resolution of 0.
#include "viewer/display.h"
#include "viewer/documentrecord.h"
#include "viewer/recording_viewer.h"
#include "viewer/viewer_fixture.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace qffixture;
using qf::CurrentDocument;

class ColdOverlayDisplay : public qftest::ViewerTest {
protected:
    ColdOverlayDisplay()
        : ViewerTest({2, QStringLiteral("ARCHIVE"), true, {{1, {qf::ftText, QStringLiteral("TITLE")}}}})
    {}
    BuiltDataGroup group;

    void SetUp() override
    {
        ViewerTest::SetUp();
        group = AddColdGroup(project, {groups});
        // With this switch off a COLD page is shown as plain text and the form's settings would
        // play no part.
        r.host.checked[qf::ViewEntry::Overlay] = true;
    }

    // The group's OL1.dat replaced, and page 1 of report 1 shown on the form.
    void ShowWith(const QByteArray& settings)
    {
        QFile f(group.folder + QStringLiteral("/Overlays/OL1.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(settings);
        f.close();
        Load(group.ids[0]);
        r.trace.clear();
        qf::DisplayCurrentDocument(r.viewer, 1);
    }

    // An empty result means that no merge took place, which the Abort test relies on.
    QString Merge() const
    {
        for (const QString& op : r.trace)
            if (op.startsWith(QLatin1String("MergeFromMemory "))) return op;
        return {};
    }
};

TEST_F(ColdOverlayDisplay, TheFormsSettingsReachTheTextImportAndTheMerge)
{
    struct Case {
        const char* what;
        QByteArray dat;
        QString options; // dpi, page size in mils, font, size, bold, italic
        const char* merge;
    };
    // Keys left out keep the defaults of the first case. Page sizes are pixels turned into mils by
    // the resolution of the same axis: 2550 * 1000 / 300 = 8500 and 1100 * 1000 / 100 = 11000. Of
    // a number only the leading digits count, so 60px gives 60 and A40 gives 0.
    const Case cases[] = {
        {"defaults", "[OVERLAY]\r\n", "200x200 0x0 COURIER NEW 10 bold=1 italic=0", "MergeFromMemory 500000 0 0"},
        {"flags written as words and digits",
         "[overlay]\r\nOFONTBOLD=false\r\nOFONTITALIC=true\r\nOLXMARGIN=1\r\nOLYMARGIN=1\r\n",
         "200x200 0x0 COURIER NEW 10 bold=0 italic=1", "MergeFromMemory 500000 1 1"},
        {"a 1 is no T", "[OVERLAY]\r\nOFONTBOLD=1\r\nOFONTITALIC=1\r\n", "200x200 0x0 COURIER NEW 10 bold=0 italic=0",
         "MergeFromMemory 500000 0 0"},
        {"halves to the even size", "[OVERLAY]\r\nOLFONTSIZE=12.5\r\nOLXRES=300\r\nOLIMGWIDTH=2550\r\n",
         "300x200 8500x0 COURIER NEW 12 bold=1 italic=0", "MergeFromMemory 500000 0 0"},
        {"and up to the even one", "[OVERLAY]\r\nOLFONTSIZE=13.5\r\nOLYRES=100\r\nOLIMGHEIGHT=1100\r\n",
         "200x100 0x11000 COURIER NEW 14 bold=1 italic=0", "MergeFromMemory 500000 0 0"},
        {"a letter for a number is 0", "[OVERLAY]\r\nOLXMARGIN=A40\r\nOLYMARGIN=60px\r\nOLFONTNAME=Lucida Console\r\n",
         "200x200 0x0 LUCIDA CONSOLE 10 bold=1 italic=0", "MergeFromMemory 500000 0 60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowWith(c.dat);
        const qf::imaging::TextPageOptions& o = r.image.options;
        EXPECT_EQ(QStringLiteral("%1x%2 %3x%4 %5 %6 bold=%7 italic=%8")
                      .arg(o.xDpi)
                      .arg(o.yDpi)
                      .arg(o.pageWidthMils)
                      .arg(o.pageHeightMils)
                      .arg(o.fontName)
                      .arg(o.fontSize)
                      .arg(o.bold)
                      .arg(o.italic),
                  c.options);
        EXPECT_EQ(Merge(), QLatin1String(c.merge)) << r.trace.join(u'|').toStdString();
        EXPECT_EQ(r.trace.last(), QStringLiteral("EndUpdate"));
    }
    // Odd values such as A40 are taken without a message.
    EXPECT_TRUE(prompts.recorded().empty());
}

TEST_F(ColdOverlayDisplay, AResolutionOfZeroReachesTheErrorBox)
{
    // The answer has to be queued first, because the error box opens while ShowWith is still
    // running. The width of 1600 gives the zero resolution something to divide.
    prompts.answer(qf::ui::vbAbort);
    ShowWith("[OVERLAY]\r\nOLXRES=0\r\nOLIMGWIDTH=1600\r\n");
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Error 11: Division by zero"});
    EXPECT_FALSE(r.trace.join(u'|').contains(QLatin1String("ImportText"))) << "nothing is rendered after Abort";
    EXPECT_EQ(Merge(), QString());
    EXPECT_EQ(r.trace.last(), QStringLiteral("EndUpdate")) << "drawing comes back on";
}

} // namespace
