// The table of the document view's modes and the naming of the overlay command by document kind.
// The rights are not looked at here: the document view applied them to the menu items before.
#include "viewer/viewmodes.h"
#include "core/doctype.h"
#include "core/helpers.h"

namespace qf {
namespace {

struct ModeRow {
    int viewType;
    ViewModeStates states;
};

constexpr ModeRow kModes[] = {
    {viewImage, {true, false, false, false, ViewSurface::Image}},
    {viewImageWithText, {true, true, false, true, ViewSurface::Image}},
    {viewText, {false, true, true, true, ViewSurface::Text}},
    {viewNothing, {false, false, false, false, ViewSurface::None}},
    {viewExternal, {false, false, false, false, ViewSurface::External}},
};

} // namespace

std::optional<ViewModeStates> ViewModeFor(int viewType)
{
    for (const ModeRow& row : kModes)
        if (row.viewType == viewType) return row.states;
    return std::nullopt;
}

OverlayNaming OverlayNamingFor(qint32 docType)
{
    if (IsColdReport(docType)) return {MenuCaption("Forms &Overlay", "O"), QStringLiteral("Forms Overlay - O")};
    return {MenuCaption("Full &Text Data", "T"), QStringLiteral("Full Text Data - T")};
}

} // namespace qf
