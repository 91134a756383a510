// Section MAIN: the view toggles the main window reads when it is set up, and what it writes
// when it closes in each window state.
#include "app/main/mainplacement.h"
#include "core/ini.h"
#include "support/test_env.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Checks the MAIN section by way of a real ini file in a temporary home directory. Each test
// creates the home before it reads or writes a key, then goes through the toggle, save or
// placement functions. What was saved is compared as raw bytes, so the order of the keys and the
// CRLF line ends count too. A file that cannot be opened reads as empty and so fails the
// comparison with the expected text.
QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(MainPlacement, TogglesAreOnOnlyForOne)
{
    struct Case {
        const char* what;
        // Keys that a case does not write are absent from the file and take their defaults: on for
        // annotations, toolbar and status bar, off for the overlay.
        std::vector<std::pair<const char*, const char*>> keys;
        bool showAnnote, toolbar, statusBar, showOverlay;
    };
    const Case cases[] = {
        {"no section: the defaults", {}, true, true, true, false},
        {"everything off", {{"SHOWANNOTE", "0"}, {"TOOLBAR", "0"}, {"STATUSBAR", "0"}}, false, false, false, false},
        {"overlay on", {{"SHOWOVERLAY", "1"}}, true, true, true, true},
        {"anything but 1 is off", {{"TOOLBAR", "yes"}, {"SHOWOVERLAY", "2"}}, true, false, true, false},
    };
    for (const Case& c : cases) {
        // A new home for each case, so that keys written by the one before cannot leak into it.
        qftest::TempHome home;
        for (const auto& [key, value] : c.keys) qf::WriteIni("MAIN", key, value);
        const qf::MainToggles t = qf::ReadMainToggles();
        EXPECT_EQ(t.showAnnote, c.showAnnote) << c.what;
        EXPECT_EQ(t.toolbar, c.toolbar) << c.what;
        EXPECT_EQ(t.statusBar, c.statusBar) << c.what;
        EXPECT_EQ(t.showOverlay, c.showOverlay) << c.what;
    }
}

TEST(MainPlacement, ClosingWritesThePlacementByStateThenTheToggles)
{
    qftest::TempHome home;
    const qf::MainToggles toggles{true, false, true, false};
    // The placement is given as left, top, width, height and state, whereas the file has the state
    // first, then the size, then the position.
    qf::SaveMainForm({100, 200, 9000, 7000, qf::kFormNormal}, toggles);
    const QByteArray normal = "[MAIN]\r\nWINDOWSTATE=0\r\nWIDTH=9000\r\nHEIGHT=7000\r\nLEFT=100\r\nTOP=200\r\n"
                              "SHOWANNOTE=1\r\nTOOLBAR=0\r\nSTATUSBAR=1\r\nSHOWOVERLAY=0\r\n";
    EXPECT_EQ(Contents(home.file("ZRB.INI")), normal);

    // The figures differ from those saved before while the toggles are the same, so an unchanged
    // file shows that neither the state nor the size was written.
    qf::SaveMainForm({0, 0, 20000, 15000, qf::kFormMinimized}, toggles);
    EXPECT_EQ(Contents(home.file("ZRB.INI")), normal) << "minimised: the placement stays";

    // Maximised, only the state is replaced: the size and position of the normal window stay for a
    // later restore. The toggles are all reversed to show that they are written in this state too.
    qf::SaveMainForm({0, 0, 20000, 15000, qf::kFormMaximized}, {false, true, false, true});
    EXPECT_EQ(Contents(home.file("ZRB.INI")),
              QByteArray("[MAIN]\r\nWINDOWSTATE=2\r\nWIDTH=9000\r\nHEIGHT=7000\r\nLEFT=100\r\nTOP=200\r\n"
                         "SHOWANNOTE=0\r\nTOOLBAR=1\r\nSTATUSBAR=0\r\nSHOWOVERLAY=1\r\n"));
}

TEST(MainPlacement, RulesOfTheMainWindow)
{
    const qf::PlacementRules r = qf::MainPlacementRules(19200, 14400);
    qftest::TempHome home;
    // One value just below the limit of 3000 and one exactly on it. The width falls back to 19200
    // - 1000 = 18200, the height is kept.
    qf::WriteIni("MAIN", "WIDTH", "2999");
    qf::WriteIni("MAIN", "HEIGHT", "3000");
    const qf::FormPlacement p = qf::ReadFormPosition("MAIN", r);
    EXPECT_EQ(p.width, 18200) << "below 3000: the screen less 1000";
    EXPECT_EQ(p.height, 3000);
    // No position was stored, and the results are those of a centred window: (19200 - 18200) / 2 =
    // 500 and (14400 - 3000) / 2 = 5700.
    EXPECT_EQ(p.left, 500);
    EXPECT_EQ(p.top, 5700);
}

} // namespace
