// Setting up the document view's image view and annotation layer when the main window is set up:
// an empty black view, drawing on, no turn, the default fit mode, and the annotation defaults.
#pragma once

namespace qf {

namespace imaging {
class ImageView;
}
namespace annotation {
class AnnotationLayer;
}

// The image view emptied and unturned, drawing on, fitted by `defScaling` (1 width, else height);
// the layer laid over it with yellow on black for new marks, arrow length 50, editing off,
// its palette hidden, and only the tools 0, 3, 4, 5, 10, 508, 513 and 514 offered.
void SetupImageAndAnnotation(imaging::ImageView* imgMain, annotation::AnnotationLayer* art, int defScaling);

} // namespace qf
