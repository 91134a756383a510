// A window's saved placement in a section of ZRB.INI (WIDTH, HEIGHT, LEFT, TOP, WINDOWSTATE), over
// plain values in twips so that the rules stay apart from the windows that apply them.
#pragma once
#include <QString>

namespace qf {

enum FormWindowState : int { kFormNormal = 0, kFormMinimized = 1, kFormMaximized = 2 };

struct FormPlacement {
    double left = 0, top = 0, width = 0, height = 0; // twips, outer frame
    int windowState = kFormNormal;
};

// Writes WIDTH, HEIGHT, LEFT and TOP, in this order.
void SaveFormPosition(const FormPlacement& placement, const QString& section);

// What a closing window stores: normal, WINDOWSTATE "0" and the position; maximised,
// WINDOWSTATE "2" only (the last normal placement stays); minimised, nothing.
void SaveFormPlacement(const FormPlacement& placement, const QString& section);

// The limits a window applies when it reads its placement back.
struct PlacementRules {
    double screenWidth = 0, screenHeight = 0; // twips
    double minWidth = 0, minHeight = 0;       // smallest size taken from the file
    double defaultWidth = 0, defaultHeight = 0;
};

// WIDTH and HEIGHT when numeric and at least the minimum, else the defaults; LEFT and TOP when
// numeric, above 0 and inside the screen, else centred for the size found; maximised only when
// WINDOWSTATE is "2".
FormPlacement ReadFormPosition(const QString& section, const PlacementRules& rules);

} // namespace qf
