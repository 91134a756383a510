// A COLD report page rendered onto its form: the page's text drawn as an image with the settings
// of OL<n>.DAT and laid onto the blank form OL<n>.TIF in the image control.
#pragma once
#include "viewer/imagingops.h"
#include <QString>

namespace qf {

// The size of the block that carries the rendered text page to the merge.
constexpr qsizetype kOverlayBlockSize = 500000;

// Renders `pageFile` (the page's text) onto the form `overlayImage` in `image`. The caller has
// suspended drawing and ends it. The failures of the three stages are told ("Error Loading ASCII
// data.", "Error Loading the Form for the overlay.", "Unable to perform overlay."), and the block
// is released on every path.
void RenderColdOverlay(ImagingOps& image, const QString& pageFile, const QString& overlayImage);

} // namespace qf
