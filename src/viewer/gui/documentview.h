// The viewer's part of the main window: the document view's three surfaces (the image with its
// annotation layer, the text view, the external-document frame), which the window places.
#pragma once
#include "core/gui/mainwindowpart.h"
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
class DocumentView : public MainWindowPart {
public:
    // Builds the surfaces in `client`, below whatever is made there afterwards.
    explicit DocumentView(QWidget* client);
    DocumentView(const DocumentView&) = delete;
    DocumentView& operator=(const DocumentView&) = delete;

    // The image unturned and fitted as the workstation's scale mode says.
    void ResetState() override;
    // The text view's font from the settings; the image and annotation controls set up.
    void SetUp() override;
    // The text view and the external frame usable only while the document view is in front,
    // where the image takes the focus.
    void PanelShown(int panel) override;
    QWidget* FocusControl(int panel) const override;
    // The surface for the kind of page in front, at the left edge and shown; the others put away
    // to the left, hidden, each keeping its place. An unknown code moves none.
    void PageKindShown(int viewType) override;
    // The external frame's View Doc.; the image's clicks, moves and zooms, the palette and a press
    // in the text view count as activity.
    std::vector<PartButton> CommandButtons() const override;
    void WatchActivity(const std::function<void()>& activity) override;
    // Minimised: annotation editing ends and its palette is hidden.
    void WindowMinimized() override;
    // View Doc. only opens the external document's program.
    bool ClickIsActivity(const QWidget* button) const override;
    // An editor within the annotation layer (a text mark being typed) takes the keys.
    bool TakesTyping(const QWidget* receiver) const override;

    // The view's controls for clearing, with the page and index labels that a caller adds (the
    // window empties its status bar's lines itself).
    DocumentViewSurfaces Surfaces(QLabel* lblPage = nullptr, QLabel* lblInfo = nullptr) const;

    imaging::ImageView* imgMain = nullptr;
    annotation::AnnotationLayer* Art = nullptr; // the marks, laid over imgMain
    TextView* txtMain = nullptr;
    ExternalFrame* fraExternal = nullptr;
    QPushButton* btnViewExt = nullptr; // fraExternal's "View Doc."
};

} // namespace qf
