// The main window's key and tool decisions: which command or panel a key or a tool's key text
// leads to in which state, and whether the key is kept from the focused control.
#include "app/main/maindispatch.h"
#include <Qt>
#include <gtest/gtest.h>

namespace {

using qf::KeyEffect;
using qf::KeyState;
using qf::ToolEffect;
using qf::ToolState;
using C = qf::MainCommand;
namespace vk = qf::vk;

// Checks the decisions behind the main window's keys and toolbar without a window. DecideKey and
// DecideTool take a plain state and return an outcome naming a command or a panel; carrying it out
// is left to the caller, so the tests fill in a state and compare fields. The helpers build the
// usual states: an image page, a text page derived from it, and any panel with the remaining
// fields at their defaults. VirtualKeyCode turns Qt's keys into the kind of code that DecideKey
// reads.
constexpr int kCtrl = qf::shiftCtrl;

// The document view showing an image page, the state most keys act in.
KeyState ImagePage(int key, int shift = 0)
{
    KeyState s;
    s.keyCode = key;
    s.shift = shift;
    s.currentPanel = qf::panelDocument;
    s.shownPanel = qf::panelDocument;
    s.rotateAvailable = true;
    s.imageView = true;
    return s;
}

// Starts from the image page and turns over the three fields that differ, so the panel fields stay
// those of the document view.
KeyState TextPage(int key, int shift = 0)
{
    KeyState s = ImagePage(key, shift);
    s.rotateAvailable = false;
    s.imageView = false;
    s.textView = true;
    return s;
}

// currentPanel and shownPanel get the same value, the normal case; the Escape test pulls them
// apart. The view flags stay unset, as no page is in front.
KeyState Panel(int panel, int key, int shift = 0)
{
    KeyState s;
    s.keyCode = key;
    s.shift = shift;
    s.currentPanel = panel;
    s.shownPanel = panel;
    return s;
}

TEST(MainKeys, CommandsOfTheDocumentView)
{
    struct Case {
        const char* what;
        KeyState state;
        KeyEffect effect;
        C command;
        int index;
        // True keeps the key from the focused control. It is separate from effect, because a key
        // can run a command and still go on (N) or do nothing and still be kept (S on a page that
        // is neither image nor text).
        bool consumed;
        bool hourglass;
    };
    // Ctrl turns a page command into the document command of the same direction, but the indexes
    // are not the same. Pages have 0 first, 1 previous, 2 find, 3 next, 4 last; documents have no
    // find, so next is 2 and last is 3: Page Down gives index 3, Ctrl+Page Down index 2. Ctrl
    // makes no difference to R.
    const Case cases[] = {
        {"Home: first page", ImagePage(vk::Home), KeyEffect::Command, C::mnuViewPageVal, 0, true, false},
        {"Ctrl+Home: first document", ImagePage(vk::Home, kCtrl), KeyEffect::Command, C::mnuViewDocVal, 0, true, false},
        {"Page Up: previous page", ImagePage(vk::PageUp), KeyEffect::Command, C::mnuViewPageVal, 1, true, false},
        {"Ctrl+Page Up: previous document", ImagePage(vk::PageUp, kCtrl), KeyEffect::Command, C::mnuViewDocVal, 1, true, false},
        {"F: find page", ImagePage(vk::F), KeyEffect::Command, C::mnuViewPageVal, 2, true, false},
        {"Ctrl+F: search text", TextPage(vk::F, kCtrl), KeyEffect::Command, C::mnuViewSearchText, 0, true, false},
        {"Page Down: next page", ImagePage(vk::PageDown), KeyEffect::Command, C::mnuViewPageVal, 3, true, false},
        {"Ctrl+Page Down: next document", ImagePage(vk::PageDown, kCtrl), KeyEffect::Command, C::mnuViewDocVal, 2, true, false},
        {"End: last page", ImagePage(vk::End), KeyEffect::Command, C::mnuViewPageVal, 4, true, false},
        {"Ctrl+End: last document", ImagePage(vk::End, kCtrl), KeyEffect::Command, C::mnuViewDocVal, 3, true, false},
        {"R rotates with the hourglass", ImagePage(vk::R), KeyEffect::Command, C::RotateImage, 0, true, true},
        {"Ctrl+R rotates like R", ImagePage(vk::R, kCtrl), KeyEffect::Command, C::RotateImage, 0, true, true},
        {"R without the Rotate item passes on", TextPage(vk::R), KeyEffect::None, C::None, 0, false, false},
        {"H scales to height", ImagePage(vk::H), KeyEffect::Command, C::mnuViewScaleHeight, 0, true, false},
        {"W scales to width", ImagePage(vk::W, kCtrl), KeyEffect::Command, C::mnuViewScaleWidth, 0, true, false},
        {"Space resets the image", ImagePage(vk::Space), KeyEffect::Command, C::mnuViewReset, 0, true, false},
        {"S on an image flips tool 16", ImagePage(vk::S), KeyEffect::FlipShowAnnoteTool, C::None, 0, true, false},
        {"S on a text page shows the note", TextPage(vk::S), KeyEffect::Command, C::mnuViewShowTextAnnote, 0, true, false},
        {"A on an image edits annotations", ImagePage(vk::A), KeyEffect::Command, C::mnuViewAddAnnote, 0, true, false},
        {"A on a text page shows the note", TextPage(vk::A), KeyEffect::Command, C::mnuViewShowTextAnnote, 0, true, false},
        {"P prints the page", ImagePage(vk::P), KeyEffect::Command, C::mnuViewPrintPage, 0, true, false},
        {"Ctrl+P prints the document", ImagePage(vk::P, kCtrl), KeyEffect::Command, C::mnuViewPrintDoc, 0, true, false},
        {"Z prints the zoom region", ImagePage(vk::Z), KeyEffect::Command, C::mnuViewPrintZoom, 0, true, false},
        {"E e-mails", ImagePage(vk::E), KeyEffect::Command, C::mnuViewEmail, 0, true, false},
        {"I alters the indexes", ImagePage(vk::I), KeyEffect::Command, C::mnuViewAlterIndex, 0, true, false},
        {"X exports", ImagePage(vk::X), KeyEffect::Command, C::mnuViewExportDoc, 0, true, false},
        {"N: font, the key goes on", TextPage(vk::N), KeyEffect::Command, C::mnuViewFont, 0, false, false},
    };
    for (const Case& c : cases) {
        const qf::KeyOutcome out = qf::DecideKey(c.state);
        EXPECT_EQ(out.effect, c.effect) << c.what;
        EXPECT_EQ(out.command, c.command) << c.what;
        EXPECT_EQ(out.index, c.index) << c.what;
        EXPECT_EQ(out.consumed, c.consumed) << c.what;
        EXPECT_EQ(out.hourglass, c.hourglass) << c.what;
    }

    // S and A with neither an image nor a text page do nothing, but are still the window's.
    KeyState film = ImagePage(vk::S);
    // textView is already false in an image page, so this leaves neither kind.
    film.imageView = false;
    EXPECT_EQ(qf::DecideKey(film).effect, KeyEffect::None);
    EXPECT_TRUE(qf::DecideKey(film).consumed);
}

TEST(MainKeys, DocumentKeysActOnlyInTheDocumentView)
{
    // Panel sets currentPanel outside the document view, and that must be enough to let these keys
    // through to a text box or list.
    for (int panel : {qf::panelProjects, qf::panelSearch, qf::panelResults}) {
        for (int key : {vk::Home, vk::PageDown, vk::R, vk::Space, vk::S, vk::P, vk::X}) {
            const qf::KeyOutcome out = qf::DecideKey(Panel(panel, key));
            EXPECT_EQ(out.effect, KeyEffect::None) << panel << " " << key;
            EXPECT_FALSE(out.consumed) << panel << " " << key << ": the focused control gets it";
        }
        // O and T reach the overlay command (which does nothing outside the document view) and
        // are consumed all the same; N reaches the font command and goes on.
        for (int key : {vk::O, vk::T}) {
            // The outcome still names a command here, so the caller must not take it as proof that
            // the document view is in front.
            const qf::KeyOutcome out = qf::DecideKey(Panel(panel, key));
            EXPECT_EQ(out.command, C::mnuViewOverlay) << panel << " " << key;
            EXPECT_TRUE(out.consumed) << panel << " " << key;
        }
        const qf::KeyOutcome font = qf::DecideKey(Panel(panel, vk::N, kCtrl));
        EXPECT_EQ(font.command, C::mnuViewFont);
        EXPECT_FALSE(font.consumed);
    }
}

TEST(MainKeys, EscapeStepsBackOnePanel)
{
    struct Case {
        int shown;
        int shift;
        KeyEffect effect;
        int panel;
        bool consumed;
    };
    // Each step goes down by one, from 3 to 2 to 1 to 0. On the projects panel there is nowhere to
    // go, but Escape is kept all the same. Ctrl does not matter, while Shift or Alt lets the key
    // pass without effect. A panel of -1 means none is to be shown.
    const Case cases[] = {
        {qf::panelDocument, 0, KeyEffect::ShowPanel, qf::panelResults, true},
        {qf::panelResults, 0, KeyEffect::ShowPanel, qf::panelSearch, true},
        {qf::panelSearch, 0, KeyEffect::ShowPanel, qf::panelProjects, true},
        {qf::panelProjects, 0, KeyEffect::None, -1, true},
        {qf::panelResults, kCtrl, KeyEffect::ShowPanel, qf::panelSearch, true},
        {qf::panelResults, qf::shiftShift, KeyEffect::None, -1, false},
        {qf::panelResults, qf::shiftAlt, KeyEffect::None, -1, false},
    };
    for (const Case& c : cases) {
        // currentPanel is the projects panel in every case, where Escape would do nothing; a
        // decision that used it would fail the rows that expect a step back.
        KeyState s = Panel(qf::panelProjects, vk::Escape, c.shift);
        s.shownPanel = c.shown; // Esc goes by the panel on screen, not by CurrentPanel
        const qf::KeyOutcome out = qf::DecideKey(s);
        EXPECT_EQ(out.effect, c.effect) << c.shown << " " << c.shift;
        EXPECT_EQ(out.panel, c.panel) << c.shown << " " << c.shift;
        EXPECT_EQ(out.consumed, c.consumed) << c.shown << " " << c.shift;
    }
}

TEST(MainKeys, NothingWhileBusyOrPrinting)
{
    for (int key : {vk::Escape, vk::Home, vk::O, vk::N}) {
        KeyState printing = ImagePage(key);
        printing.printJobRuns = true;
        KeyState busy = ImagePage(key);
        busy.defaultPointer = false;
        // Shift blocks the key even together with Ctrl, so the state can't be tested for the Ctrl
        // bit alone.
        KeyState shifted = ImagePage(key, qf::shiftShift | kCtrl);
        for (const KeyState& s : {printing, busy, shifted}) {
            const qf::KeyOutcome out = qf::DecideKey(s);
            EXPECT_EQ(out.effect, KeyEffect::None) << key;
            EXPECT_FALSE(out.consumed) << key;
        }
    }
    EXPECT_FALSE(qf::DecideKey(ImagePage('Q')).consumed) << "a key not in the table";
}

TEST(MainKeys, QtKeysBecomeVirtualKeyCodes)
{
    // Letters and digits keep their ASCII codes, as 5 becomes 53. A key that is not translated
    // becomes 0, like F1 and Return.
    const std::pair<int, int> cases[] = {
        {Qt::Key_Escape, 27}, {Qt::Key_Space, 32}, {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34},
        {Qt::Key_End, 35},    {Qt::Key_Home, 36},  {Qt::Key_A, 65},      {Qt::Key_Z, 90},
        {Qt::Key_5, 53},      {Qt::Key_F1, 0},     {Qt::Key_Return, 0},
    };
    for (const auto& [qt, code] : cases) EXPECT_EQ(qf::VirtualKeyCode(qt), code) << qt;
}

TEST(MainToolbarDispatch, ToolsRunTheirCommands)
{
    struct Case {
        const char* key;
        ToolState state;
        ToolEffect effect;
        int panel;
        C command;
        int index;
        // ROTATE counts as activity even when it can't rotate, so this is separate from effect.
        bool resetIdle;
        bool hourglass;
    };
    // Filled by position: print job running, project open, tool changes count as the user's,
    // Rotate available. A new field in ToolState has to go at the end or these states change their
    // meaning.
    const ToolState open{false, true, true, true};
    const ToolState noProject{false, false, true, true};
    const ToolState programChange{false, true, false, true};
    const ToolState noRotate{false, true, true, false};
    // The key text is matched exactly, with upper and lower case: SELPROJ shows panel 0, selproj
    // does nothing. Panels 1 to 3 need an open project, while SELPROJ works without one.
    // SHOWANNOTE and SHOWTEXT do nothing when the program itself changed the tool. The indexes are
    // those of the keys, such as 2 for NEXTDOC and for Ctrl+Page Down.
    const Case cases[] = {
        {"SELPROJ", noProject, ToolEffect::ShowPanel, 0, C::None, 0, false, false},
        {"SEARCHDOC", open, ToolEffect::ShowPanel, 1, C::None, 0, false, false},
        {"SEARCHDOC", noProject, ToolEffect::None, -1, C::None, 0, false, false},
        {"SEARCHRESULTS", open, ToolEffect::ShowPanel, 2, C::None, 0, false, false},
        {"SEARCHRESULTS", noProject, ToolEffect::None, -1, C::None, 0, false, false},
        {"VIEWDOC", open, ToolEffect::ShowPanel, 3, C::None, 0, false, false},
        {"VIEWDOC", noProject, ToolEffect::None, -1, C::None, 0, false, false},
        {"PRINTDOC", open, ToolEffect::Command, -1, C::mnuViewPrintDoc, 0, false, false},
        {"EXPORTDOC", open, ToolEffect::Command, -1, C::mnuViewExportDoc, 0, false, false},
        {"MAILDOC", open, ToolEffect::Command, -1, C::mnuViewEmail, 0, false, false},
        {"ALTERINDEXES", open, ToolEffect::Command, -1, C::mnuViewAlterIndex, 0, false, false},
        {"PREVDOC", open, ToolEffect::Command, -1, C::mnuViewDocVal, 1, false, false},
        {"NEXTDOC", open, ToolEffect::Command, -1, C::mnuViewDocVal, 2, false, false},
        {"PREVPAGE", open, ToolEffect::Command, -1, C::mnuViewPageVal, 1, false, false},
        {"FINDPAGE", open, ToolEffect::Command, -1, C::mnuViewPageVal, 2, false, false},
        {"NEXTPAGE", open, ToolEffect::Command, -1, C::mnuViewPageVal, 3, false, false},
        {"SCALEWIDTH", open, ToolEffect::Command, -1, C::mnuViewScaleWidth, 0, false, false},
        {"SCALEHEIGHT", open, ToolEffect::Command, -1, C::mnuViewScaleHeight, 0, false, false},
        {"ROTATE", open, ToolEffect::Command, -1, C::RotateImage, 0, true, true},
        {"ROTATE", noRotate, ToolEffect::None, -1, C::None, 0, true, false},
        {"SHOWANNOTE", open, ToolEffect::Command, -1, C::ToggleShowAnnotes, 0, false, false},
        {"SHOWANNOTE", programChange, ToolEffect::None, -1, C::None, 0, false, false},
        {"ADDANNOTE", open, ToolEffect::Command, -1, C::mnuViewAddAnnote, 0, false, false},
        {"FONT", open, ToolEffect::Command, -1, C::mnuViewFont, 0, false, false},
        {"OVERLAY", open, ToolEffect::Command, -1, C::mnuViewOverlay, 0, false, false},
        {"SEARCHTEXT", open, ToolEffect::Command, -1, C::mnuViewSearchText, 0, false, false},
        {"SHOWTEXT", open, ToolEffect::Command, -1, C::mnuViewShowTextAnnote, 0, false, false},
        {"SHOWTEXT", programChange, ToolEffect::None, -1, C::None, 0, false, false},
        {"selproj", open, ToolEffect::None, -1, C::None, 0, false, false},
        {"FIRSTPAGE", open, ToolEffect::None, -1, C::None, 0, false, false},
    };
    for (const Case& c : cases) {
        const qf::ToolOutcome out = qf::DecideTool(QString::fromLatin1(c.key), c.state);
        EXPECT_EQ(out.effect, c.effect) << c.key;
        EXPECT_EQ(out.panel, c.panel) << c.key;
        EXPECT_EQ(out.command, c.command) << c.key;
        EXPECT_EQ(out.index, c.index) << c.key;
        EXPECT_EQ(out.resetIdle, c.resetIdle) << c.key;
        EXPECT_EQ(out.hourglass, c.hourglass) << c.key;
    }
    // Copied from `open`, where each of these keys has an effect, so the running print job is the
    // only reason for None.
    ToolState printing = open;
    printing.printJobRuns = true;
    for (const char* key : {"SELPROJ", "ROTATE", "PRINTDOC"})
        EXPECT_EQ(qf::DecideTool(QString::fromLatin1(key), printing).effect, ToolEffect::None) << key;
    // The print check comes before the reset, which ROTATE otherwise gets in both of its cases.
    EXPECT_FALSE(qf::DecideTool(QStringLiteral("ROTATE"), printing).resetIdle);
}

} // namespace
