// A COLD report page rendered onto its form: the text imported as an image with the settings of
// OL<n>.DAT, carried through a block of memory and merged onto the form image OL<n>.TIF.
#include "viewer/coldoverlay.h"
#include "core/errors.h"
#include "platform/error.h"
#include "platform/ui/prompts.h"
#include "viewer/overlaysettings.h"

namespace qf {
namespace {

const QString kProcedure = QStringLiteral("RenderColdOverlay");

bool Step(const std::function<void()>& step) { return RunStep(kProcedure, step) != StepResult::Aborted; }

double Mils(qint16 pixels, qint16 dpi)
{
    if (dpi == 0) throw QfError(runerr::DivisionByZero, QStringLiteral("Division by zero"));
    return double(pixels) / double(dpi) * 1000.0;
}

void Tell(const char* text) { ui::MsgBox(QString::fromLatin1(text), ui::vbExclamation); }

} // namespace

void RenderColdOverlay(ImagingOps& image, const QString& pageFile, const QString& overlayImage)
{
    const std::optional<OverlaySettings> s = ReadOverlaySettings(overlayImage);
    if (!s) return;

    imaging::TextPageOptions options;
    options.xDpi = s->xResolution;
    options.yDpi = s->yResolution;
    if (!Step([&] { options.pageWidthMils = Mils(s->imageWidth, s->xResolution); })) return;
    if (!Step([&] { options.pageHeightMils = Mils(s->imageHeight, s->yResolution); })) return;
    options.bold = s->bold;
    options.italic = s->italic;
    options.fontSize = s->fontSize;
    options.fontName = s->fontName;
    // The control's load, import and merge report their failure in LastErrorCode, which is what
    // the renderer tells the user about; the error they also raise is not reported a second time.
    PassOverError([&] { image.ImportText(pageFile, options); });
    if (image.LastErrorCode() > 0) {
        Tell("Error Loading ASCII data.");
        return;
    }

    // The rendered page travels to the merge in a block the renderer owns; it goes with the scope.
    QByteArray block;
    if (!Step([&] { block = QByteArray(kOverlayBlockSize, '\0'); })) return;
    if (!Step([&] { image.SaveToMemory(block, kOverlayBlockSize); })) return;

    if (!Step([&] { image.LoadOptionsOn(); })) return;
    PassOverError([&] { image.LoadImageFile(overlayImage); });
    if (image.LastErrorCode() > 0) {
        Tell("Error Loading the Form for the overlay.");
        return;
    }
    PassOverError([&] { image.MergeFromMemory(block, s->xMargin, s->yMargin); });
    if (image.LastErrorCode() > 0) Tell("Unable to perform overlay.");
}

} // namespace qf
