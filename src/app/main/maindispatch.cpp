// The key and tool tables of the main window and the two decisions over them. A key, a tool and a
// menu item name the same command, so that all three run the same code with the same checks.
#include "app/main/maindispatch.h"
#include <Qt>

namespace qf {
namespace {

using C = MainCommand;
constexpr KeyScope Doc = KeyScope::DocumentView;
constexpr KeyScope Every = KeyScope::EveryPanel;
constexpr KeyRule Plain = KeyRule::Plain;

// FindKey takes the first row with a given key code, so a code may stand here only once. The two
// action columns mean without and with Ctrl for the Plain rule, but image page and text page for
// ImageOrText; a Plain row where Ctrl changes nothing repeats the same action. N is the one row
// not marked consumed, so the focused control still gets that key.
constexpr KeyBinding kKeys[] = {
    {vk::Home, Doc, Plain, true, {C::mnuViewPageVal, 0}, {C::mnuViewDocVal, 0}},
    {vk::PageUp, Doc, Plain, true, {C::mnuViewPageVal, 1}, {C::mnuViewDocVal, 1}},
    {vk::F, Doc, Plain, true, {C::mnuViewPageVal, 2}, {C::mnuViewSearchText, 0}},
    {vk::PageDown, Doc, Plain, true, {C::mnuViewPageVal, 3}, {C::mnuViewDocVal, 2}},
    {vk::End, Doc, Plain, true, {C::mnuViewPageVal, 4}, {C::mnuViewDocVal, 3}},
    {vk::R, Doc, KeyRule::Rotate, true, {C::RotateImage, 0}, {C::RotateImage, 0}},
    {vk::H, Doc, Plain, true, {C::mnuViewScaleHeight, 0}, {C::mnuViewScaleHeight, 0}},
    {vk::W, Doc, Plain, true, {C::mnuViewScaleWidth, 0}, {C::mnuViewScaleWidth, 0}},
    {vk::Space, Doc, Plain, true, {C::mnuViewReset, 0}, {C::mnuViewReset, 0}},
    {vk::S, Doc, KeyRule::ImageOrText, true, {C::None, 0}, {C::mnuViewShowTextAnnote, 0}},
    {vk::A, Doc, KeyRule::ImageOrText, true, {C::mnuViewAddAnnote, 0}, {C::mnuViewShowTextAnnote, 0}},
    {vk::P, Doc, Plain, true, {C::mnuViewPrintPage, 0}, {C::mnuViewPrintDoc, 0}},
    {vk::Z, Doc, Plain, true, {C::mnuViewPrintZoom, 0}, {C::mnuViewPrintZoom, 0}},
    {vk::E, Doc, Plain, true, {C::mnuViewEmail, 0}, {C::mnuViewEmail, 0}},
    {vk::I, Doc, Plain, true, {C::mnuViewAlterIndex, 0}, {C::mnuViewAlterIndex, 0}},
    {vk::X, Doc, Plain, true, {C::mnuViewExportDoc, 0}, {C::mnuViewExportDoc, 0}},
    {vk::O, Every, Plain, true, {C::mnuViewOverlay, 0}, {C::mnuViewOverlay, 0}},
    {vk::T, Every, Plain, true, {C::mnuViewOverlay, 0}, {C::mnuViewOverlay, 0}},
    {vk::N, Every, Plain, false, {C::mnuViewFont, 0}, {C::mnuViewFont, 0}},
};

constexpr ToolEffect Panel = ToolEffect::ShowPanel;
constexpr ToolEffect Cmd = ToolEffect::Command;

// Command rows carry panel -1 and ShowPanel rows carry C::None, because DecideTool copies both
// fields whatever the effect is. The indexes have to agree with the key table: PREVDOC sends
// mnuViewDocVal with 1, just as Ctrl+Page Up does.
constexpr ToolBinding kTools[] = {
    {"SELPROJ", Panel, panelProjects, C::None, 0, false, false},
    {"SEARCHDOC", Panel, panelSearch, C::None, 0, true, false},
    {"SEARCHRESULTS", Panel, panelResults, C::None, 0, true, false},
    {"VIEWDOC", Panel, panelDocument, C::None, 0, true, false},
    {"PRINTDOC", Cmd, -1, C::mnuViewPrintDoc, 0, false, false},
    {"EXPORTDOC", Cmd, -1, C::mnuViewExportDoc, 0, false, false},
    {"MAILDOC", Cmd, -1, C::mnuViewEmail, 0, false, false},
    {"ALTERINDEXES", Cmd, -1, C::mnuViewAlterIndex, 0, false, false},
    {"PREVDOC", Cmd, -1, C::mnuViewDocVal, 1, false, false},
    {"NEXTDOC", Cmd, -1, C::mnuViewDocVal, 2, false, false},
    {"PREVPAGE", Cmd, -1, C::mnuViewPageVal, 1, false, false},
    {"FINDPAGE", Cmd, -1, C::mnuViewPageVal, 2, false, false},
    {"NEXTPAGE", Cmd, -1, C::mnuViewPageVal, 3, false, false},
    {"SCALEWIDTH", Cmd, -1, C::mnuViewScaleWidth, 0, false, false},
    {"SCALEHEIGHT", Cmd, -1, C::mnuViewScaleHeight, 0, false, false},
    {"ROTATE", Cmd, -1, C::RotateImage, 0, false, false},
    {"SHOWANNOTE", Cmd, -1, C::ToggleShowAnnotes, 0, false, true},
    {"ADDANNOTE", Cmd, -1, C::mnuViewAddAnnote, 0, false, false},
    {"FONT", Cmd, -1, C::mnuViewFont, 0, false, false},
    {"OVERLAY", Cmd, -1, C::mnuViewOverlay, 0, false, false},
    {"SEARCHTEXT", Cmd, -1, C::mnuViewSearchText, 0, false, false},
    {"SHOWTEXT", Cmd, -1, C::mnuViewShowTextAnnote, 0, false, true},
};

// The pointer leads into the static table, so it stays valid for the whole run; nullptr means that
// no row has the code.
const KeyBinding* FindKey(int keyCode)
{
    for (const KeyBinding& k : kKeys)
        if (k.keyCode == keyCode) return &k;
    return nullptr;
}

// Leaves panel at -1 and the hourglass off; the Rotate branch of DecideKey switches the hourglass
// on afterwards.
KeyOutcome Run(const KeyAction& action, bool consumed)
{
    KeyOutcome out;
    out.effect = KeyEffect::Command;
    out.command = action.command;
    out.index = action.index;
    out.consumed = consumed;
    return out;
}

} // namespace

int VirtualKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_PageUp: return vk::PageUp;
    case Qt::Key_PageDown: return vk::PageDown;
    case Qt::Key_End: return vk::End;
    case Qt::Key_Home: return vk::Home;
    default: break;
    }
    // Qt numbers letters and digits by their ASCII codes, which are also the virtual-key codes, so
    // they pass unchanged: Qt::Key_F is 70, as vk::F is. Digits get through too, but no row of
    // kKeys holds one.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
    return 0;
}

std::span<const KeyBinding> MainKeyBindings() { return kKeys; }
std::span<const ToolBinding> MainToolBindings() { return kTools; }

KeyOutcome DecideKey(const KeyState& s)
{
    // A running print job owns the keyboard's commands; Alt and Shift are never shortcuts here;
    // a key pressed while the program is busy is dropped so that it cannot start a second command.
    if (s.printJobRuns) return {};
    // Ctrl is not in the mask. Ctrl+Page Down has shift 2, and 2 & 5 is 0, so it goes on;
    // Shift+Page Down gives 1 & 5 = 1 and is dropped.
    if (s.shift & (shiftAlt | shiftShift)) return {};
    if (!s.defaultPointer) return {};

    // Escape has no row in kKeys, so it must be caught before the lookup. It steps back one panel
    // per key press; on panelProjects no panel is asked for, yet the key is still consumed.
    if (s.keyCode == vk::Escape) {
        KeyOutcome out;
        out.hourglass = true;
        out.consumed = true;
        if (s.shownPanel > panelProjects) {
            out.effect = KeyEffect::ShowPanel;
            out.panel = s.shownPanel - 1;
        }
        return out;
    }

    const KeyBinding* key = FindKey(s.keyCode);
    if (!key) return {};
    // The empty outcome is not consumed, so away from the document panel a letter such as P goes
    // on to the focused control instead of printing.
    if (key->scope == KeyScope::DocumentView && s.currentPanel != panelDocument) return {};
    const bool ctrl = (s.shift & shiftCtrl) != 0;

    switch (key->rule) {
    case KeyRule::Plain: return Run(ctrl ? key->ctrl : key->plain, key->consumed);
    case KeyRule::Rotate: {
        if (!s.rotateAvailable) return {};
        KeyOutcome out = Run(key->plain, key->consumed);
        out.hourglass = true;
        return out;
    }
    // Ctrl plays no part in this rule. The image view is tested first and wins if both flags are
    // set. The S row has no image command, and that None is what selects flipping the tool.
    case KeyRule::ImageOrText:
        if (s.imageView) {
            if (key->plain.command == MainCommand::None) {
                KeyOutcome out;
                out.effect = KeyEffect::FlipShowAnnoteTool;
                out.consumed = key->consumed;
                return out;
            }
            return Run(key->plain, key->consumed);
        }
        if (s.textView) return Run(key->ctrl, key->consumed);
        // With neither view on, nothing runs, but the key is still consumed as its row says.
        KeyOutcome out;
        out.consumed = key->consumed;
        return out;
    }
    return {};
}

ToolOutcome DecideTool(const QString& key, const ToolState& s)
{
    if (s.printJobRuns) return {};
    for (const ToolBinding& t : kTools) {
        if (key != QLatin1String(t.key)) continue;
        ToolOutcome out;
        if (t.command == MainCommand::RotateImage) {
            // Set before the availability test, so a click on ROTATE asks for the idle reset even
            // when nothing can be rotated.
            out.resetIdle = true;
            if (!s.rotateAvailable) return out;
            out.hourglass = true;
        }
        // A tool whose condition fails returns with effect None, so the caller has nothing to run.
        if (t.needsProject && !s.projectOpen) return out;
        if (t.needsProcAnotBtn && !s.procAnotBtn) return out;
        out.effect = t.effect;
        out.panel = t.panel;
        out.command = t.command;
        out.index = t.index;
        return out;
    }
    return {};
}

} // namespace qf
