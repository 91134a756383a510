// Loading and saving the workstation settings: defaults, the test each key's value must pass,
// and the keys written back.
#include "core/ini.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/files/paths.h"
#include "support/test_env.h"
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

using qf::Settings;

// Opening with WriteOnly truncates, so a second call replaces the file. It is closed when the
// function returns, before the settings are loaded. The ASSERT leaves this helper only; the
// calling test goes on.
void PutIni(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every member as text, so a whole record compares in one line.
QString Describe(const qf::SettingsRecord& s)
{
    // Flags print as 0 or 1, and bold, italic and overlay run together as one group, "000" when
    // all are off. Because arg calls are chained, a text value containing something like %5 would
    // be filled in by a later call.
    return QStringLiteral("%1 %2 %3%4%5 %6 %7 %8 %9 %10 %11 %12 %13")
        .arg(s.gColdFontName)
        .arg(s.gColdFontSize)
        .arg(s.gColdFontBold)
        .arg(s.gColdFontItalic)
        .arg(s.gShowOverlay)
        .arg(s.gMaxRec)
        .arg(s.gRetDrive)
        .arg(s.gDefScaling)
        .arg(s.gStopFirstLast)
        .arg(s.gAutoExit)
        .arg(s.gAutoLoad)
        .arg(s.gHideLoadErrors)
        .arg(s.gPrintDirect);
}

TEST(Settings, NoSettingsFileLeavesEveryDefault)
{
    qftest::TempHome home;
    Settings.gMaxRec = 7; // whatever an earlier load left
    Settings.gPrintDirect = true;
    qf::LoadSettings();
    // In order: font name, size, the three joined flags, record limit, drive and scaling, then
    // five zeros for gStopFirstLast, gAutoExit, gAutoLoad, gHideLoadErrors and gPrintDirect.
    EXPECT_EQ(Describe(Settings), "Courier New 10 000 5000 D:\\ 2 0 0 0 0 0");
}

TEST(Settings, EachKeyReplacesItsDefaultOnlyWhenItsTestPasses)
{
    // The member is a function returning text, so that fields of different types fit in one table.
    struct Case {
        const char* section;
        const char* key;
        QByteArray value;
        std::function<QString()> member;
        QString expected;
    };
    // These helpers hold a reference to a field of the global Settings. The value is therefore
    // read after the load, not when the table is built.
    auto num = [](auto& m) { return [&m] { return QString::number(m); }; };
    auto text = [](QString& m) { return [&m] { return m; }; };
    auto flag = [](bool& m) { return [&m] { return QString::number(m); }; };
    auto& s = Settings;
    // A value that fails its test gives the default: AUTOEXIT accepts 29999 but turns 30000 into
    // 0. For MAXREC, "ALL" counts as 0 and is accepted, while an empty value is refused and leaves
    // 5000. Flags are set by "1" alone, and text values come back in upper case.
    const Case cases[] = {
        {"COLD", "FONTNAME", "Arial", text(s.gColdFontName), "ARIAL"},
        {"COLD", "FONTNAME", "", text(s.gColdFontName), "Courier New"},
        {"COLD", "FONTSIZE", "12", num(s.gColdFontSize), "12"},
        {"COLD", "FONTSIZE", "1", num(s.gColdFontSize), "10"},
        {"COLD", "FONTSIZE", "8.5", num(s.gColdFontSize), "8"}, // halves go to the even neighbour
        {"COLD", "FONTSIZE", "9.5", num(s.gColdFontSize), "10"},
        {"GENERAL", "MAXREC", "250", num(s.gMaxRec), "250"},
        {"GENERAL", "MAXREC", "ALL", num(s.gMaxRec), "0"}, // no number: 0, no limit
        {"GENERAL", "MAXREC", "-5", num(s.gMaxRec), "5000"},
        {"GENERAL", "MAXREC", "", num(s.gMaxRec), "5000"},
        {"GENERAL", "MAXREC", "99999999999", num(s.gMaxRec), "5000"}, // does not fit 32 bits
        {"GENERAL", "MAXREC", "300 DOCS", num(s.gMaxRec), "300"},
        {"GENERAL", "RETDRIVE", "E:", text(s.gRetDrive), "E:\\"},
        {"GENERAL", "RETDRIVE", "e:\\", text(s.gRetDrive), "E:\\"},
        {"GENERAL", "RETDRIVE", "E", text(s.gRetDrive), "D:\\"},
        {"GENERAL", "DEFSCALING", "1", num(s.gDefScaling), "1"},
        {"GENERAL", "DEFSCALING", "3", num(s.gDefScaling), "2"},
        {"GENERAL", "DEFSCALING", "0", num(s.gDefScaling), "2"},
        {"LOGIN", "AUTOEXIT", "29999", num(s.gAutoExit), "29999"},
        {"LOGIN", "AUTOEXIT", "30000", num(s.gAutoExit), "0"},
        {"LOGIN", "AUTOEXIT", "-1", num(s.gAutoExit), "0"},
        {"GENERAL", "AUTOEXIT", "15", num(s.gAutoExit), "0"}, // AUTOEXIT belongs to LOGIN
        {"GENERAL", "AUTOLOAD", "15", num(s.gAutoLoad), "15"},
        {"GENERAL", "AUTOLOAD", "30000", num(s.gAutoLoad), "0"},
        {"COLD", "FONTBOLD", "1", flag(s.gColdFontBold), "1"},
        {"COLD", "FONTITALIC", "1", flag(s.gColdFontItalic), "1"},
        {"COLD", "SHOWOVERLAY", "1", flag(s.gShowOverlay), "1"},
        {"MAIN", "SHOWOVERLAY", "1", flag(s.gShowOverlay), "0"}, // the window's key, not this one
        {"GENERAL", "STOPFIRSTLAST", "1", flag(s.gStopFirstLast), "1"},
        {"GENERAL", "HIDELOADERRORS", "1", flag(s.gHideLoadErrors), "1"},
        {"GENERAL", "PRINTDIRECT", "1", flag(s.gPrintDirect), "1"},
        {"GENERAL", "PRINTDIRECT", "YES", flag(s.gPrintDirect), "0"},
        {"GENERAL", "STOPFIRSTLAST", "TRUE", flag(s.gStopFirstLast), "0"},
        {"COLD", "FONTBOLD", "2", flag(s.gColdFontBold), "0"},
    };
    for (const Case& c : cases) {
        // Each case gets its own home with a one-key file, so no key of an earlier case is read.
        // The load must also put back what that case changed in Settings.
        qftest::TempHome home;
        PutIni(home.file("ZRB.INI"), QByteArray("[") + c.section + "]\r\n" + c.key + "=" + c.value + "\r\n");
        qf::LoadSettings();
        EXPECT_EQ(c.member(), c.expected) << c.section << "/" << c.key << "=" << c.value.constData();
    }
}

TEST(Settings, DriveLettersAreMappedFromTheirSectionInTheirOwnCaseAndReadAfresh)
{
    qftest::TempHome home;
    qf::SetDriveMount(u'Q', QStringLiteral("/left/over")); // a mapping no longer in the file
    // The key "d" maps drive D, and blanks around the value are dropped. A missing final slash is
    // added, so "/media/CdRom" becomes "/media/CdRom/", while "/srv/Archive/" gets no second one.
    // Unlike the font name, the path keeps its case.
    PutIni(home.file("ZRB.INI"),
           "[DRIVES]\r\nd = /media/CdRom \r\nE=\r\nF=/srv/Archive/\r\nDD=/not/a/letter\r\n"
           "[GENERAL]\r\nG=/not/this/section\r\n");
    qf::LoadSettings();
    EXPECT_EQ(qf::DriveMount(u'D'), QStringLiteral("/media/CdRom/"));
    EXPECT_EQ(qf::DriveMount(u'F'), QStringLiteral("/srv/Archive/"));
    // E has an empty value, G stands in another section, and Q was mapped before the load but is
    // not in the file.
    for (QChar unmapped : {u'E', u'G', u'Q'}) EXPECT_EQ(qf::DriveMount(unmapped), QString()) << unmapped.toLatin1();

    // Read again, the registry holds what the file says now.
    PutIni(home.file("ZRB.INI"), "[DRIVES]\r\nE=/media/usb\r\n");
    qf::LoadSettings();
    EXPECT_EQ(qf::DriveMount(u'D'), QString());
    EXPECT_EQ(qf::DriveMount(u'E'), QStringLiteral("/media/usb/"));
    // The mappings outlive this test, so they are removed before the next one.
    qf::ClearDriveMounts();
}

TEST(Settings, SaveWritesEveryKeyToItsSectionInOrder)
{
    qftest::TempHome home;
    // Loading in an empty home sets the defaults, so keys not assigned below are saved with known
    // values.
    qf::LoadSettings();
    Settings.gColdFontName = "Lucida Console";
    Settings.gColdFontSize = 12;
    Settings.gColdFontItalic = true;
    Settings.gMaxRec = 0;
    // Set in lower case on purpose: the file must hold "E:\", and the font name is likewise
    // written in upper case.
    Settings.gRetDrive = "e:\\";
    Settings.gDefScaling = 1;
    Settings.gAutoExit = 45;
    Settings.gAutoLoad = 30;
    Settings.gPrintDirect = true;
    qf::SaveSettings();

    QFile f(home.file("ZRB.INI"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Comparing all the bytes also fixes the order of sections and keys, the CRLF line ends, and
    // that keys still at their default are written.
    EXPECT_EQ(f.readAll(),
              QByteArray("[COLD]\r\n"
                         "FONTNAME=LUCIDA CONSOLE\r\n"
                         "FONTSIZE=12\r\n"
                         "FONTBOLD=0\r\n"
                         "FONTITALIC=1\r\n"
                         "SHOWOVERLAY=0\r\n"
                         "[GENERAL]\r\n"
                         "MAXREC=0\r\n"
                         "RETDRIVE=E:\\\r\n"
                         "DEFSCALING=1\r\n"
                         "STOPFIRSTLAST=0\r\n"
                         "AUTOLOAD=30\r\n"
                         "HIDELOADERRORS=0\r\n"
                         "PRINTDIRECT=1\r\n"
                         "[LOGIN]\r\n"
                         "AUTOEXIT=45\r\n"));
}

TEST(Settings, SaveReplacesOldValuesKeepsOtherKeysAndLoadsBackTheSame)
{
    qftest::TempHome home;
    // Section and key names are in mixed case here, and the load and ReadIni must find them all
    // the same. QFCentralDBLoc and DefaultName are not among the saved settings.
    PutIni(home.file("ZRB.INI"),
           "[General]\r\nQFCentralDBLoc=/SRV/ARCHIVE/\r\nMaxRec=17\r\nPrintDirect=1\r\n"
           "[Login]\r\nDefaultName=ADMIN\r\nAutoExit=5\r\n");
    qf::LoadSettings();
    // Read from the file: 17 as the record limit, 5 for gAutoExit and 1 for gPrintDirect; the rest
    // are defaults.
    EXPECT_EQ(Describe(Settings), "Courier New 10 000 17 D:\\ 2 0 5 0 0 1");
    Settings.gMaxRec = 250;
    Settings.gPrintDirect = false;
    Settings.gColdFontBold = true;
    // Taken after the changes and before the save, as the state the second load has to reproduce.
    const QString saved = Describe(Settings);
    qf::SaveSettings();

    EXPECT_EQ(qf::ReadIni("GENERAL", "QFCENTRALDBLOC", ""), "/SRV/ARCHIVE/");
    EXPECT_EQ(qf::ReadIni("LOGIN", "DEFAULTNAME", ""), "ADMIN");
    EXPECT_EQ(qf::ReadIni("GENERAL", "MAXREC", ""), "250");
    qf::LoadSettings();
    // The save writes the font name in upper case, so "Courier New" returns as "COURIER NEW" and
    // the expected text is raised to match.
    EXPECT_EQ(Describe(Settings), saved.toUpper());
}

} // namespace
