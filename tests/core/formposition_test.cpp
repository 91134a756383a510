// A window's placement in ZRB.INI: what closing writes in each window state, and which saved
// values a window takes back when it is loaded.
#include "core/formposition.h"
#include "core/ini.h"
#include "support/test_env.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Checks how a window's placement goes into an INI section and comes back. The saving tests
// compare the whole file byte for byte, so the order of the keys, the line ends and the absence of
// other keys all count; a file that cannot be opened reads as empty. The reading tests put values
// into the file and compare the placement that ReadFormPosition builds from them and the
// PlacementRules. A new TempHome keeps saved values from reaching the next test or table row.
QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fields run left, top, width, height, state, whereas the file has width and height first. The
// four numbers differ, so a swapped pair would show.
const qf::FormPlacement kNormal{120, 240, 9000, 7000, qf::kFormNormal};

TEST(FormPosition, SaveWritesWidthHeightLeftTopInOrder)
{
    qftest::TempHome home;
    qf::SaveFormPosition(kNormal, "MAIN");
    EXPECT_EQ(Contents(home.file("ZRB.INI")), QByteArray("[MAIN]\r\nWIDTH=9000\r\nHEIGHT=7000\r\nLEFT=120\r\nTOP=240\r\n"));
}

TEST(FormPosition, ClosingKeepsTheLastNormalPlacement)
{
    qftest::TempHome home;
    qf::SaveFormPlacement(kNormal, "FULLTEXTPAGELIST");
    const QByteArray normal = "[FULLTEXTPAGELIST]\r\nWINDOWSTATE=0\r\nWIDTH=9000\r\nHEIGHT=7000\r\nLEFT=120\r\nTOP=240\r\n";
    EXPECT_EQ(Contents(home.file("ZRB.INI")), normal);

    // No number here equals its counterpart in kNormal, so writing even one of them would change
    // the file.
    qf::FormPlacement moved{0, 0, 20000, 15000, qf::kFormMinimized};
    qf::SaveFormPlacement(moved, "FULLTEXTPAGELIST");
    EXPECT_EQ(Contents(home.file("ZRB.INI")), normal) << "minimised: nothing written";

    // The old size and position must survive beside the new state, since they are what the window
    // returns to when it is no longer maximised.
    moved.windowState = qf::kFormMaximized;
    qf::SaveFormPlacement(moved, "FULLTEXTPAGELIST");
    QByteArray maximised = normal;
    maximised.replace("WINDOWSTATE=0", "WINDOWSTATE=2");
    EXPECT_EQ(Contents(home.file("ZRB.INI")), maximised) << "maximised: only the state";
}

TEST(FormPosition, ReadTakesOnlyValuesInRange)
{
    // The main window's rules on a 19200 x 14400 twip screen.
    const qf::PlacementRules rules{19200, 14400, 3000, 3000, 18200, 13400};
    struct Case {
        const char* what;
        const char* key;
        const char* value;
        qf::FormPlacement expected;
    };
    // A value that is missing or refused gives the default size or a centred position. Centring
    // halves the room left by the size in use: (19200 - 18200) / 2 = 500, but (19200 - 3000) / 2 =
    // 8100 for the width of 3000, and (14400 - 4400) / 2 = 5000 for the height of 4400.
    const Case cases[] = {
        {"nothing saved: default size, centred", nullptr, nullptr, {500, 500, 18200, 13400, 0}},
        {"width below the minimum", "WIDTH", "2999", {500, 500, 18200, 13400, 0}},
        {"width at the minimum, centred for it", "WIDTH", "3000", {8100, 500, 3000, 13400, 0}},
        {"width not numeric", "WIDTH", "3000A", {500, 500, 18200, 13400, 0}},
        {"height taken", "HEIGHT", "4400", {500, 5000, 18200, 4400, 0}},
        {"left taken", "LEFT", "100", {100, 500, 18200, 13400, 0}},
        {"left 0 centres", "LEFT", "0", {500, 500, 18200, 13400, 0}},
        {"left at the screen width centres", "LEFT", "19200", {500, 500, 18200, 13400, 0}},
        {"top just inside the screen", "TOP", "14399", {500, 14399, 18200, 13400, 0}},
        {"maximised", "WINDOWSTATE", "2", {500, 500, 18200, 13400, 2}},
        {"state 1 stays normal", "WINDOWSTATE", "1", {500, 500, 18200, 13400, 0}},
    };
    for (const Case& c : cases) {
        qftest::TempHome home;
        // The row without a key writes nothing, so the placement is read with no file present.
        if (c.key) qf::WriteIni("MAIN", c.key, c.value);
        const qf::FormPlacement p = qf::ReadFormPosition("MAIN", rules);
        EXPECT_EQ(p.left, c.expected.left) << c.what;
        EXPECT_EQ(p.top, c.expected.top) << c.what;
        EXPECT_EQ(p.width, c.expected.width) << c.what;
        EXPECT_EQ(p.height, c.expected.height) << c.what;
        EXPECT_EQ(p.windowState, c.expected.windowState) << c.what;
    }
}

TEST(FormPosition, ReadsBackWhatWasSaved)
{
    qftest::TempHome home;
    // The size equals the minimum in the rules below, the smallest that is accepted. The defaults
    // would give 6000 x 5000, so a match can only come from the file.
    qf::SaveFormPlacement({1500, 900, 4000, 3000, qf::kFormNormal}, "FULLTEXTPAGELIST");
    const qf::FormPlacement p = qf::ReadFormPosition("FULLTEXTPAGELIST", {19200, 14400, 4000, 3000, 6000, 5000});
    EXPECT_EQ(p.left, 1500);
    EXPECT_EQ(p.top, 900);
    EXPECT_EQ(p.width, 4000);
    EXPECT_EQ(p.height, 3000);
    EXPECT_EQ(p.windowState, qf::kFormNormal);
}

} // namespace
