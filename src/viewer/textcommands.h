// The commands of the View menu's Text sub-menu that need no window of their own: the gate they
// share, the overlay switch, and the font choice stored as the text view's setting.
#pragma once
#include "platform/ui/prompts.h"
#include "viewer/viewercontext.h"
#include <optional>

namespace qf {

// The idle count restarted; true while `entry` is enabled and visible and the Text sub-menu is
// enabled.
bool TextCommandAvailable(ViewerHost& host, ViewEntry entry);

// The switch mnuViewOverlay turned over and the page shown again; refused with "Please close the
// Annotation toolbar before disabling overlays." while annotation editing (the check mark on
// mnuViewAddAnnote) is on, whichever way the switch stands.
void mnuViewOverlay_Click(Viewer& viewer);

// The font dialog "Configure Font" over the text view's font `current`; the choice stored in the
// settings' COLD font fields, the size rounded to whole points (halves to the even one), and the
// font for the text view returned. Cancelled: nothing changes, nullopt.
std::optional<ui::FontChoice> ChooseTextViewFont(const ui::FontChoice& current);

} // namespace qf
