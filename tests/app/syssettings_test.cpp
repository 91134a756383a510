// The System Settings dialog's Save without the dialog: typed numbers and their ranges, the idle
// limits that only administrators change, and the central database location written for the next start.
#include "app/syssettings.h"
#include "core/ini.h"
#include "core/session.h"
#include "core/settings.h"
#include "support/test_env.h"
#include <gtest/gtest.h>

namespace {

using namespace qf;

// Passes hand-built entries to SaveSystemSettings and checks what it changes in the global
// Settings and in the stored central database location. Entry() starts from the current
// gCentralDbPath, so an entry means "same folder" until a test alters it. Both globals are set
// before a test and reset after it, as SaveSystemSettings works on them directly.
class SystemSettingsSave : public ::testing::Test {
protected:
    qftest::TempHome home;
    SystemSettingsSave()
    {
        Settings = {};
        gCentralDbPath = "/srv/central/";
    }
    ~SystemSettingsSave() override
    {
        Settings = {};
        ResetSessionState();
    }
    SystemSettingsEntry Entry() const
    {
        SystemSettingsEntry e;
        e.centralFolder = gCentralDbPath;
        e.autoExit = "0";
        e.autoLoad = "0";
        e.maxRec = "5000";
        return e;
    }
};

TEST_F(SystemSettingsSave, TypedNumbersTakeTheirLeadingNumberOrTheFallback)
{
    struct Case {
        const char* typed;
        qint16 idle;
        qint32 maxRec;
    };
    // Idle limits above 30000 or below 0 become 0. The page limit takes 0 to 999999 and otherwise
    // becomes 5000, so "30001" gives 0 for idle but 30001 for pages.
    const Case cases[] = {
        {"0", 0, 0},                                               // a page limit of 0: no limit
        {"-1", 0, 5000},   {"-5", 0, 5000},         {"abc", 0, 0}, // no leading number: 0
        {"12x", 12, 12},   {"2.5", 2, 2},                          // rounded, halves to even
        {"999", 999, 999}, {"30000", 30000, 30000}, {"30001", 0, 30001}, {"999999", 0, 999999}, {"1000000", 0, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SystemSettingsEntry e = Entry();
        e.autoExit = e.autoLoad = e.maxRec = c.typed;
        // 7 is not among the expected values, so a limit the save leaves untouched fails the
        // check.
        Settings.gAutoExit = Settings.gAutoLoad = 7;
        // Saved as an administrator, or the two idle limits would keep the 7.
        SaveSystemSettings(e, true);
        EXPECT_EQ(Settings.gAutoExit, c.idle);
        EXPECT_EQ(Settings.gAutoLoad, c.idle);
        EXPECT_EQ(Settings.gMaxRec, c.maxRec);
    }
}

TEST_F(SystemSettingsSave, OnlyAnAdministratorChangesTheIdleLimits)
{
    for (bool admin : {false, true}) {
        SCOPED_TRACE(admin);
        // Clears the first round's result, so the second round cannot pass on values left by it.
        Settings = {};
        Settings.gAutoExit = 5;
        Settings.gAutoLoad = 6;
        SystemSettingsEntry e = Entry();
        e.autoExit = "15";
        e.autoLoad = "20";
        e.retrievalDrive = 'e';
        e.scaleToWidth = true;
        e.stopFirstLast = e.ignoreLoadErrors = e.printDirect = true;
        e.maxRec = "250";
        SaveSystemSettings(e, admin);
        EXPECT_EQ(Settings.gAutoExit, admin ? 15 : 5);
        EXPECT_EQ(Settings.gAutoLoad, admin ? 20 : 6);
        EXPECT_EQ(Settings.gRetDrive, "E:\\");
        // Scaling to width is stored as 1; the entry without it further down gives 2.
        EXPECT_EQ(Settings.gDefScaling, 1);
        EXPECT_TRUE(Settings.gStopFirstLast && Settings.gHideLoadErrors && Settings.gPrintDirect);
        EXPECT_EQ(Settings.gMaxRec, 250);
    }
    SystemSettingsEntry e = Entry();
    Settings.gRetDrive = "/MEDIA/ARCHIVE/";
    SaveSystemSettings(e, false);
    EXPECT_EQ(Settings.gRetDrive, "/MEDIA/ARCHIVE/") << "no drive chosen: the setting stays";
    EXPECT_EQ(Settings.gDefScaling, 2);
}

TEST_F(SystemSettingsSave, ANewLocationIsWrittenForTheNextStartOnly)
{
    SystemSettingsEntry e = Entry();
    e.centralFolder = "/SRV/Central/"; // the same folder, spelt in other letter case
    EXPECT_FALSE(SaveSystemSettings(e, false));
    // The key was never written, so ReadIni returns the fallback, upper-cased like a stored value.
    EXPECT_EQ(ReadIni("GENERAL", "QFCENTRALDBLOC", "<none>"), "<NONE>");

    e.centralFolder = "/srv/other/";
    EXPECT_TRUE(SaveSystemSettings(e, false));
    // Only the settings file takes the new folder, and true tells the caller that it has changed.
    EXPECT_EQ(ReadIni("GENERAL", "QFCENTRALDBLOC", ""), "/SRV/OTHER/");
    EXPECT_EQ(gCentralDbPath, "/srv/central/") << "the running program stays on its folder";
    EXPECT_EQ(LocationChangedMessage(),
              "The Central Database location has been altered.  Please re-start Quillfile for the changes to take effect.");
}

} // namespace
