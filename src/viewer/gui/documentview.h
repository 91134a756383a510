// The viewer's part of the main window: the document view's three surfaces (the image with its
// annotation layer, the text view, the external-document frame), which the window places.
#pragma once
#include "viewer/gui/cleardisplay.h"

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace qf {

namespace annotation {
class AnnotationLayer;
}
namespace imaging {
class ImageView;
}
class ExternalFrame;
class TextView;

// Every control carries its given name as its objectName. The widgets belong to the window's
// client area (Qt deletes them with it); this only holds them.
class DocumentView {
public:
    // Builds the surfaces in `client`, below whatever is made there afterwards.
    explicit DocumentView(QWidget* client);
    DocumentView(const DocumentView&) = delete;
    DocumentView& operator=(const DocumentView&) = delete;

    // The view's controls for clearing, with the page and index labels of the window's status bar.
    DocumentViewSurfaces Surfaces(QLabel* lblPage, QLabel* lblInfo) const;

    imaging::ImageView* imgMain = nullptr;
    annotation::AnnotationLayer* Art = nullptr; // the marks, laid over imgMain
    TextView* txtMain = nullptr;
    ExternalFrame* fraExternal = nullptr;
    QPushButton* btnViewExt = nullptr; // fraExternal's "View Doc.", which the window connects
};

} // namespace qf
