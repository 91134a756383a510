// What the user's rights in the open project allow of the document commands that the document
// view offers, which the viewer's, the output's and the editing's parts of the main window apply
// (the result panel's buttons: search/resultrights.h).
#pragma once
#include <QString>

namespace qf {

// The document commands as the parts apply the rights, group by group.
struct DocumentRights {
    bool deleteDoc = false;   // mnuViewDeleteDoc and the popup's Delete Document
    bool showAnnote = false;  // mnuViewShowAnnote, mnuViewShowTextAnnote and tool 16 enabled
    bool forceAnnote = false; // mnuViewShowAnnote checked and tool 16 down (else unchecked, up)
    bool addAnnote = false;   // mnuViewAddAnnote and tool 17
    bool alterIndex = false;  // mnuViewAlterIndex and tool 7
    bool exportDoc = false;   // mnuViewExportDoc and tool 5
    bool print = false;       // page and document printing, tool 4, the popup's Print Current Page
    bool printZoom = false;   // mnuViewPrintZoom and the popup's Print Zoom Region
    bool email = false;       // mnuViewEmail and tool 6
};

// Granted means "1" at the position or an administrator. Force Annotation On (position 9 "1")
// shows annotations even without View Annotations, and takes zoom printing away from a user who
// is not an administrator. When annotations cannot be shown they are also unchecked and released.
DocumentRights DocumentRightsStates(const QString& rights, bool admin);

} // namespace qf
