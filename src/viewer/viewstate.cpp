// Scaling, rotation and zoom: each operation changes ViewState and the image control together,
// with drawing suspended between the turn and the fit.
#include "viewer/viewstate.h"
#include "core/errors.h"
#include "core/session.h"
#include "core/settings.h"

namespace qf {
namespace {

// Carries out the commands that turn, fit and zoom the page image. The menu handlers restart the
// idle count, return if their entry is unavailable, then call ResetImage or SetScaleMode, or turn
// the page themselves. Turns finish in Refit, which fits through ApplyFit just as reset and
// scaling do. Turning and fitting run inside Step, where an abort ends the operation early. A zoom
// rectangle bypasses fitting: it sets the four view edges directly and leaves mode 0 for the next
// turn to replace.
constexpr ViewEntry kScaleHeight = ViewEntry::ScaleHeight;
constexpr ViewEntry kScaleWidth = ViewEntry::ScaleWidth;

// A page fitted to the width that is not wider than high shows its top-left corner.
void AlignTopLeft(ImagingOps& image)
{
    // Both offsets are read before the edges are overwritten, as the far edges move by the same
    // amounts to keep the view's size: 40 to 640 becomes 0 to 600.
    const int top = image.ViewTop();
    const int left = image.ViewLeft();
    image.SetViewLeft(0);
    image.SetViewTop(0);
    image.SetViewRight(image.ViewRight() - left);
    image.SetViewBottom(image.ViewBottom() - top);
}

// False only for an aborted step; after any other result the caller carries on.
bool Step(const QString& procedure, const std::function<void()>& step) { return RunStep(procedure, step) != StepResult::Aborted; }

// The closing steps of every turn: zoom mode ends in the default fit mode, the fit is applied.
void Refit(Viewer& v, const QString& procedure)
{
    ViewState& s = v.state;
    // Mode 0 stands for a rectangle, which ApplyFit cannot reapply; modes 1 and 2 are kept.
    if (s.gScaleMode < 1) s.gScaleMode = Settings.gDefScaling;
    if (!ApplyFit(v.image, s.gScaleMode, procedure)) return;
    Step(procedure, [&] { v.image.EndUpdate(); });
}

} // namespace

bool ApplyFit(ImagingOps& image, int mode, const QString& procedure)
{
    if (!Step(procedure, [&] { image.SetFitMode(mode); })) return false;
    if (mode == 1 && image.ImageHeight() >= image.ImageWidth()) AlignTopLeft(image);
    return true;
}

void RotateImage(Viewer& v)
{
    const QString procedure = QStringLiteral("RotateImage");
    // Quarter turns wrap round: 180 gives 270, and 270 gives 0 instead of 360.
    v.state.gRotation = static_cast<qint16>(v.state.gRotation + 90 > 270 ? 0 : v.state.gRotation + 90);
    v.image.BeginUpdate();
    if (!Step(procedure, [&] { v.image.RotateBy(90); })) return v.image.EndUpdate();
    Refit(v, procedure);
}

void mnuViewRotateVal_Click(Viewer& v, int angle)
{
    const QString procedure = QStringLiteral("mnuViewRotateVal_Click");
    v.host.ResetIdleCount();
    if (!v.host.EntryAvailable(ViewEntry::Rotate)) return;
    const int old = v.state.gRotation;
    v.state.gRotation = static_cast<qint16>(angle);
    v.image.BeginUpdate();
    // The image is turned by the difference, since `angle` is absolute: from 270 to 90 is 90 - 270
    // + 360 = 180, and the same angle gives 0.
    const int turn = angle > old ? angle - old : angle < old ? angle - old + 360 : 0;
    if (!Step(procedure, [&] { v.image.RotateBy(turn); })) return v.image.EndUpdate();
    Refit(v, procedure);
}

void ResetImage(Viewer& v)
{
    const QString procedure = QStringLiteral("ResetImage");
    ViewState& s = v.state;
    s.gScaleMode = Settings.gDefScaling;
    v.image.BeginUpdate();
    // The rest of the full circle brings the page upright: 90 needs 270 more, and the modulo makes
    // an unturned page 0 instead of 360.
    const int back = (360 - s.gRotation) % 360;
    if (!Step(procedure, [&] { v.image.RotateBy(back); })) return v.image.EndUpdate();
    // Cleared only once the turn back has gone through; after an abort the old angle stays
    // recorded.
    s.gRotation = 0;
    if (!ApplyFit(v.image, s.gScaleMode, procedure)) return v.image.EndUpdate();
    v.host.SetEntryChecked(kScaleHeight, s.gScaleMode == 2);
    v.host.SetEntryChecked(kScaleWidth, s.gScaleMode == 1);
    v.image.EndUpdate();
}

void mnuViewReset_Click(Viewer& v)
{
    v.host.ResetIdleCount();
    if (!v.host.EntryAvailable(ViewEntry::Reset)) return;
    ResetImage(v);
}

void mnuViewScaleHeight_Click(Viewer& v)
{
    v.host.ResetIdleCount();
    if (!v.host.EntryAvailable(kScaleHeight)) return;
    SetScaleMode(v, 2);
}

void mnuViewScaleWidth_Click(Viewer& v)
{
    v.host.ResetIdleCount();
    if (!v.host.EntryAvailable(kScaleWidth)) return;
    SetScaleMode(v, 1);
}

void SetScaleMode(Viewer& v, int mode)
{
    // Mode 0 is entered only through imgMain_ZoomRect, which supplies the rectangle belonging to
    // it.
    if (mode <= 0) return;
    ViewState& s = v.state;
    s.gZoomRect = {};
    // Both marks go first and one returns after the fit, so an aborted fit leaves neither checked.
    v.host.SetEntryChecked(kScaleHeight, false);
    v.host.SetEntryChecked(kScaleWidth, false);
    s.gScaleMode = static_cast<qint16>(mode);
    v.image.BeginUpdate();
    if (!ApplyFit(v.image, mode, QStringLiteral("SetScaleMode"))) return v.image.EndUpdate();
    if (mode == 2)
        v.host.SetEntryChecked(kScaleHeight, true);
    else if (mode == 1)
        v.host.SetEntryChecked(kScaleWidth, true);
    v.image.EndUpdate();
}

void imgMain_ZoomRect(Viewer& v, int left, int top, int right, int bottom)
{
    v.host.ResetIdleCount();
    v.state.gScaleMode = 0;
    v.host.SetEntryChecked(kScaleHeight, false);
    v.host.SetEntryChecked(kScaleWidth, false);
    v.state.gZoomRect = {left, top, right, bottom};
    v.image.SetViewLeft(left);
    v.image.SetViewRight(right);
    v.image.SetViewTop(top);
    v.image.SetViewBottom(bottom);
}

void imgMain_MouseDown(Viewer& v, int button, int markCount, int selectedMarks)
{
    v.host.ResetIdleCount();
    if (button != 2) return;
    if (!v.host.EntryChecked(ViewEntry::AddAnnote)) {
        v.host.PopupMenu(ViewPopup::View);
        return;
    }
    // While annotation editing is on, a page without marks gets no popup at all.
    if (markCount <= 0) return;
    // Deleting works on one or more selected marks, attributes on exactly one: with 3 selected
    // only the delete entry of these shows, with none selected all three are hidden.
    v.host.SetEntryVisible(ViewEntry::DeleteSelectedMarks, selectedMarks > 0);
    v.host.SetEntryVisible(ViewEntry::MarksSeparator, selectedMarks == 1);
    v.host.SetEntryVisible(ViewEntry::MarkProperties, selectedMarks == 1);
    v.host.PopupMenu(ViewPopup::Annote);
}

} // namespace qf
