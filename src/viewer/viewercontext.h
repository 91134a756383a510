// The viewer as its procedures see it: the window around the document view, the image control,
// the view state that holds for every page shown, and the hooks the annotations fill in.
#pragma once
#include "viewer/imagingops.h"
#include "viewer/viewerhost.h"
#include <QtGlobal>
#include <array>
#include <functional>

namespace qf {

// How the image is shown; holds for every page and document until the user changes it.
struct ViewState {
    qint16 gRotation = 0;              // 0, 90, 180 or 270 degrees
    qint16 gScaleMode = 2;             // 0 zoom rectangle, 1 fit to width, 2 fit to height
    std::array<qint32, 4> gZoomRect{}; // Left, Top, Right, Bottom of the last zoom rectangle; all 0: none
};

// What the annotations do at the viewer's steps; an empty hook does nothing.
struct ViewerHooks {
    // The marks of the image page shown (the page is the current document's).
    std::function<void()> loadMarks;
    // Ends annotation editing (saving the page's marks) before a move to another page or document.
    std::function<void()> endAnnotationEditing;
    // The text-note button fitted to the page shown in the text view.
    std::function<void()> updateTextAnnoteButton;
    // The view was emptied for the next page: nothing of the last page's marks is left.
    std::function<void()> pageCleared;
};

struct Viewer {
    ViewerHost& host;
    ImagingOps& image;
    ViewState state{};
    ViewerHooks hooks{};
};

} // namespace qf
