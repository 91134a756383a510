// Scaling, rotation and zoom of the image shown: the operations that change the view state and
// apply it to the image control, and the image view's zoom rectangle and right-button events.
#pragma once
#include "viewer/viewercontext.h"

namespace qf {

// One quarter turn more (after 270: 0), fitted again.
void RotateImage(Viewer& viewer);
// Turns to the absolute angle `angle` (0, 90, 180, 270), always the same way round, fitted again.
void mnuViewRotateVal_Click(Viewer& viewer, int angle);
// Upright and fitted by the default fit mode (DEFSCALING), whose scale entry gets the check mark.
void ResetImage(Viewer& viewer);
// Fits by `mode` (1 width, 2 height; 0 or less: nothing) and drops the zoom rectangle.
void SetScaleMode(Viewer& viewer, int mode);
// The View menu's Reset, Scale Height and Scale Width: ResetImage, SetScaleMode 2 and 1, each only
// while its own entry is enabled and visible.
void mnuViewReset_Click(Viewer& viewer);
void mnuViewScaleHeight_Click(Viewer& viewer);
void mnuViewScaleWidth_Click(Viewer& viewer);
// The user dragged a zoom rectangle: zoom mode, the rectangle kept for the pages that follow.
void imgMain_ZoomRect(Viewer& viewer, int left, int top, int right, int bottom);
// The right button on the image: the image popup menu, or while annotating the annotation popup.
void imgMain_MouseDown(Viewer& viewer, int button, int markCount, int selectedMarks);

// Fits the image by `mode` (1 width, 2 height) as one step of `procedure` under the error rule,
// then for the width the top-left corner of a page not wider than high. False when the fit's error
// was aborted (nothing is aligned then).
bool ApplyFit(ImagingOps& image, int mode, const QString& procedure);

} // namespace qf
