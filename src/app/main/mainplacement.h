// Section MAIN of ZRB.INI: the main window's view toggles and its placement, as the window reads
// them when it is set up and writes them when it closes.
#pragma once
#include "core/formposition.h"

namespace qf {

struct MainToggles {
    bool showAnnote = true;   // SHOWANNOTE: image annotations shown (tool 16 down)
    bool toolbar = true;      // TOOLBAR
    bool statusBar = true;    // STATUSBAR
    bool showOverlay = false; // SHOWOVERLAY: mnuViewOverlay checked
};

// Each toggle is on exactly when its key reads "1" (SHOWANNOTE, TOOLBAR and STATUSBAR default to
// "1", SHOWOVERLAY to "0").
MainToggles ReadMainToggles();

// The rules for the main window's saved size and position on a screen of that size (twips):
// at least 3000 each way, else the screen less 1000; edges inside the screen, else centred.
PlacementRules MainPlacementRules(double screenWidth, double screenHeight);

// What closing writes: the placement by its window state (normal: WINDOWSTATE "0" and the
// position; maximised: WINDOWSTATE "2" only; minimised: nothing), then SHOWANNOTE, TOOLBAR,
// STATUSBAR and SHOWOVERLAY as "1" or "0".
void SaveMainForm(const FormPlacement& placement, const MainToggles& toggles);

} // namespace qf
