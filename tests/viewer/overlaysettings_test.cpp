// A forms overlay's settings read from the OL<n>.DAT beside its form image: defaults, numbers
// rounded half to even, flags by their first letter, and a number too large for its field.
#include "platform/ui/prompt_script.h"
#include "support/test_env.h"
#include "viewer/overlaysettings.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Writes small settings files into a temporary folder and compares what ReadOverlaySettings makes
// of them. The image is only a path here: no test creates it, and its name leads to the .DAT file.
// Most files are checked through Describe, which turns the settings into one line of text. Numbers
// outside the 16-bit range raise an error box, so the answers are queued in prompts before the
// read.
class OverlaySettingsTest : public ::testing::Test {
protected:
    qftest::TempHome home;
    qftest::PromptScript prompts;
    QString image = home.file(QStringLiteral("OL3.TIF"));

    void WriteSettings(const QByteArray& text)
    {
        QFile f(home.file(QStringLiteral("OL3.DAT")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
};

// Each arg() fills the lowest marker left, so the calls must keep the order of the numbers; the
// flags come out as 1 or 0.
QString Describe(const qf::OverlaySettings& s)
{
    return QStringLiteral("%1,%2 %3x%4dpi %5x%6 %7 %8 bold=%9 italic=%10")
        .arg(s.xMargin)
        .arg(s.yMargin)
        .arg(s.xResolution)
        .arg(s.yResolution)
        .arg(s.imageWidth)
        .arg(s.imageHeight)
        .arg(s.fontName)
        .arg(s.fontSize)
        .arg(s.bold)
        .arg(s.italic);
}

TEST_F(OverlaySettingsTest, KeysAreReadAsTheOverlayFileWritesThem)
{
    // Halves go to the even neighbour: 12.5 gives 12, 13.5 gives 14 and -2.5 gives -2. Reading
    // stops where the number ends, so 96dpi is 96 and x200 is 0. A flag that starts with F or 1 is
    // off, while an empty one keeps its default.
    const struct {
        const char* what;
        QByteArray file;
        const char* settings;
    } cases[] = {
        {"no keys at all", "[OVERLAY]\r\n", "0,0 200x200dpi 0x0 COURIER NEW 10 bold=1 italic=0"},
        {"every key, in any letter case",
         "[overlay]\r\nolxmargin=15\r\nOLYMARGIN= 40 \r\nOLXRES=300\r\nOLYRES=150\r\nOLIMGWIDTH=2550\r\n"
         "OLIMGHEIGHT=3300\r\nOLFONTNAME=Lucida Console\r\nOLFONTSIZE=12\r\nOFONTBOLD=false\r\nOFONTITALIC=true\r\n"
         "OLIMGBPP=1\r\nOLSPACING=2\r\n",
         "15,40 300x150dpi 2550x3300 LUCIDA CONSOLE 12 bold=0 italic=1"},
        {"halves to the even neighbour, text after the number, a letter first",
         "[OVERLAY]\r\nOLXMARGIN=12.5\r\nOLYMARGIN=13.5\r\nOLXRES=96dpi\r\nOLYRES=x200\r\nOLFONTSIZE=-2.5\r\n",
         "12,14 96x0dpi 0x0 COURIER NEW -2 bold=1 italic=0"},
        {"flags by the first letter only", "[OVERLAY]\r\nOFONTBOLD=1\r\nOFONTITALIC=T\r\n",
         "0,0 200x200dpi 0x0 COURIER NEW 10 bold=0 italic=1"},
        {"the flags' names are spelled without the L", "[OVERLAY]\r\nOLFONTBOLD=FALSE\r\nOLFONTITALIC=TRUE\r\n",
         "0,0 200x200dpi 0x0 COURIER NEW 10 bold=1 italic=0"},
        {"empty values take the defaults", "[OVERLAY]\r\nOLXRES=\r\nOLFONTNAME=  \r\nOFONTBOLD=\r\n",
         "0,0 200x200dpi 0x0 COURIER NEW 10 bold=1 italic=0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSettings(c.file);
        const auto settings = qf::ReadOverlaySettings(image);
        ASSERT_TRUE(settings.has_value());
        EXPECT_EQ(Describe(*settings), QLatin1String(c.settings));
    }
    EXPECT_TRUE(prompts.recorded().empty());
}

TEST_F(OverlaySettingsTest, TheSettingsFileIsTheImagePathWithDatForItsLastThreeCharacters)
{
    WriteSettings("[OVERLAY]\r\nOLXMARGIN=7\r\n");
    EXPECT_EQ(qf::ReadOverlaySettings(home.file(QStringLiteral("ol3.tif")))->xMargin, 7) << "found in any letter case";
    EXPECT_EQ(qf::ReadOverlaySettings(home.file(QStringLiteral("OL4.TIF")))->xMargin, 0) << "no file: the defaults";
}

TEST_F(OverlaySettingsTest, ANumberBeyondTheIntegerRangeGoesToTheErrorBox)
{
    WriteSettings("[OVERLAY]\r\nOLXMARGIN=40000\r\nOLYMARGIN=-32768\r\nOLXRES=32767.5\r\n");
    // Two boxes are expected, for 40000 and for 32767.5; -32768 is the lowest number that still
    // fits and raises none.
    prompts.answer(qf::ui::vbIgnore).answer(qf::ui::vbIgnore);
    const auto ignored = qf::ReadOverlaySettings(image);
    ASSERT_TRUE(ignored.has_value());
    EXPECT_EQ(prompts.messageTexts(), (QStringList{"Error 6: Overflow", "Error 6: Overflow"}));
    EXPECT_EQ(ignored->xMargin, 0);
    EXPECT_EQ(ignored->yMargin, -32768);
    // An ignored number leaves 0 and not the default, which shows here: a missing key would give
    // 200.
    EXPECT_EQ(ignored->xResolution, 0) << "32767.5 rounds to the even 32768";
    EXPECT_EQ(ignored->yResolution, 200) << "the keys after an ignored one are read";

    prompts.reset();
    // One answer is enough: Abort at the first bad number ends the read, and no settings come
    // back.
    prompts.answer(qf::ui::vbAbort);
    EXPECT_FALSE(qf::ReadOverlaySettings(image).has_value());
}

} // namespace
