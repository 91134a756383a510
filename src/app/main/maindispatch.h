// What the main window's keys and toolbar clicks do: the key table and the tool table, and the
// decisions that turn a key or a tool's key text, with the window's state, into one effect.
#pragma once
#include "core/commandhost.h"
#include "core/commands.h"
#include <QString>
#include <span>

namespace qf {

// The key codes the handler knows, as the keyboard's virtual-key codes.
namespace vk {
constexpr int Escape = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36;
constexpr int A = 65, E = 69, F = 70, H = 72, I = 73, N = 78, O = 79, P = 80, R = 82, S = 83, T = 84, W = 87, X = 88, Z = 90;
} // namespace vk

// The shift state's bits.
enum KeyShift : int { shiftShift = 1, shiftCtrl = 2, shiftAlt = 4 };

// The virtual-key code of a Qt key (letters and digits keep their codes); 0 for a key that no
// entry of the table names.
int VirtualKeyCode(int qtKey);

// ---- Keys ----

enum class KeyScope { DocumentView, EveryPanel };
// Plain: the command of the Ctrl column or of the other. Rotate: RotateImage only while the
// Rotate item is available. ImageOrText: the `image` action on an image page, else `text` on a
// text page, else nothing.
enum class KeyRule { Plain, Rotate, ImageOrText };

struct KeyAction {
    MainCommand command = MainCommand::None; // None with ImageOrText's image action: flip tool 16
    int index = 0;
};

struct KeyBinding {
    int keyCode;
    KeyScope scope;
    KeyRule rule;
    bool consumed;   // the focused control does not get the key-down after the command ran
    KeyAction plain; // without Ctrl; ImageOrText: on an image page
    KeyAction ctrl;  // with Ctrl; ImageOrText: on a text page
};

std::span<const KeyBinding> MainKeyBindings();

// What the key handler reads of the window when a key comes.
struct KeyState {
    int keyCode = 0;
    int shift = 0;
    bool printJobRuns = false;  // btnCancelPrint enabled
    bool defaultPointer = true; // no hourglass shown
    int currentPanel = panelProjects;
    int shownPanel = panelProjects; // the first of pnlMain(0..2) at Left 0, else panelDocument
    bool rotateAvailable = false;   // mnuViewRotate enabled and visible
    bool imageView = false;         // mnuViewImage enabled
    bool textView = false;          // mnuViewText enabled
};

enum class KeyEffect {
    None,
    ShowPanel,          // `panel`: ShowPnlProj, ShowPnlSearch or ShowPnlResults
    Command,            // `command` with `index`
    FlipShowAnnoteTool, // invert tool 16, whose toolbar event then runs as for a click
};

struct KeyOutcome {
    KeyEffect effect = KeyEffect::None;
    int panel = -1;
    MainCommand command = MainCommand::None;
    int index = 0;
    bool hourglass = false; // the hourglass is shown around the effect and the default restored after
    bool consumed = false;
};

// Every key resets the idle count before this decision (also one that is then ignored).
KeyOutcome DecideKey(const KeyState& state);

// ---- Toolbar ----

enum class ToolEffect { None, ShowPanel, Command };

struct ToolBinding {
    const char* key;
    ToolEffect effect;
    int panel; // ShowPanel: 0 to 3
    MainCommand command;
    int index;
    bool needsProject;     // acts only while a project is open
    bool needsProcAnotBtn; // acts only while ProcAnotBtn is True
};

std::span<const ToolBinding> MainToolBindings();

struct ToolState {
    bool printJobRuns = false;
    bool projectOpen = false;
    bool procAnotBtn = true;
    bool rotateAvailable = false;
};

struct ToolOutcome {
    ToolEffect effect = ToolEffect::None;
    int panel = -1;
    MainCommand command = MainCommand::None;
    int index = 0;
    bool resetIdle = false; // only ROTATE resets it here; the commands reset it themselves
    bool hourglass = false;
};

// The tool's key text is compared exactly; an unknown key does nothing.
ToolOutcome DecideTool(const QString& key, const ToolState& state);

} // namespace qf
