// The document view's modes: for each kind of page shown, which image and text commands and view
// tools can be used and which surface is in front, and how the overlay command is named.
#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

namespace qf {

// What the page shown is (ViewStuffEnable's argument).
enum ViewType : int {
    viewImage = 1,          // an image without a text view (an external file of an image type)
    viewImageWithText = -2, // a captured or disc-publishing page, or a COLD page on its overlay
    viewText = 2,           // text in the text view
    viewNothing = 3,        // a film reference: nothing is shown
    viewExternal = 4,       // the external-document frame
};

enum class ViewSurface { None, Image, Text, External };

struct ViewModeStates {
    bool image = false;                    // mnuViewImage, the scale, reset and rotate items, tools 13 to 17
    bool textMenu = false;                 // mnuViewText
    bool text = false;                     // mnuViewFont, mnuViewSearchText, mnuViewShowTextAnnote, tools 18 to 20
    bool overlayTool = false;              // tool 21
    ViewSurface front = ViewSurface::None; // at Left 0; the others at Left -20000
};

// nullopt for a code that is none of the five: only the overlay command is then renamed.
std::optional<ViewModeStates> ViewModeFor(int viewType);

// Left of a surface put away behind the shown one, in twips.
constexpr double kSurfaceAwayLeft = -20000;

// The overlay command's caption (with its shortcut text) and the OVERLAY tool's tip: a COLD
// report (DocType above 10000) has a forms overlay, every other document full text.
struct OverlayNaming {
    QString caption;
    QString tip;
};
OverlayNaming OverlayNamingFor(qint32 docType);

} // namespace qf
