// Setting up the document view's image view and annotation layer when the main window is set up.
#include "viewer/gui/viewsetup.h"
#include "platform/annotation/gui/annotationlayer.h"
#include "platform/imaging/gui/imageview.h"

namespace qf {

namespace {

// The tools the annotation editing does not use; the palette offers every other one.
constexpr int kUnusedTools[] = {6, 8, 511, 510, 512, 509, 2, 7, 1, 503, 502, 501, 500, 504, 505, 507, 9, 506};

} // namespace

void SetupImageAndAnnotation(imaging::ImageView* imgMain, annotation::AnnotationLayer* art, int defScaling)
{
    imgMain->LoadImageFile(QString()); // also back to no turn
    imgMain->EndUpdate();              // drawing on
    imgMain->SetFitMode(defScaling == imaging::FitWidth ? imaging::FitWidth : imaging::FitHeight);

    art->AttachTo(imgMain);
    art->SetArrowLength(50);
    art->SetBackColor(Qt::black);
    art->SetForeColor(Qt::yellow);
    art->SetEditMode(annotation::ViewMarks);
    art->ShowToolbar(false);
    for (int tool : kUnusedTools) art->RemoveTool(tool);
}

} // namespace qf
