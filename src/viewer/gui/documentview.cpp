// Building the document view's surfaces in the main window's client area, named for screen
// readers, and handing them over for clearing.
#include "viewer/gui/documentview.h"
#include "core/commandhost.h"
#include "core/gui/formsupport.h"
#include "core/gui/panelcontrols.h"
#include "core/session.h"
#include "platform/annotation/gui/annotationlayer.h"
#include "platform/imaging/gui/imageview.h"
#include "viewer/gui/externalframe.h"
#include "viewer/gui/textview.h"
#include "viewer/gui/viewsetup.h"
#include "viewer/viewmodes.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace qf {

// Builds the image view with its annotation layer, the text view and the external-document frame
// as children of the client area, then switches between them as the window reports changes.
// PanelShown enables or disables the text view and the frame when another panel comes to the
// front, while PageKindShown picks the one surface that is visible. The remaining methods tell the
// window which control takes the focus, what counts as user activity and whether a key belongs to
// a text being typed.
DocumentView::DocumentView(QWidget* client)
{
    imgMain = Named(new imaging::ImageView(client), QStringLiteral("imgMain"));
    imgMain->setAccessibleName(QStringLiteral("Document Image"));
    imgMain->setFocusPolicy(Qt::StrongFocus);
    Art = Named(new annotation::AnnotationLayer(imgMain), QStringLiteral("Art"));

    txtMain = Named(new TextView(client), QStringLiteral("txtMain"));
    txtMain->setAccessibleName(QStringLiteral("Document Text"));

    fraExternal = Named(new ExternalFrame(client), QStringLiteral("fraExternal"));
    btnViewExt = fraExternal->btnViewExt;
}

// The labels are passed through as given, so with the default null ones a clearing step that needs
// a label fails and is passed over.
DocumentViewSurfaces DocumentView::Surfaces(QLabel* lblPage, QLabel* lblInfo) const
{
    return {imgMain, txtMain, lblPage, lblInfo, fraExternal, fraExternal->lblExtDoc};
}

void DocumentView::ResetState()
{
    // Turning is relative, so the view is turned on to a full circle: at 90 degrees it turns by
    // another 270.
    if (imgMain->Rotation() != 0) imgMain->RotateBy(360 - imgMain->Rotation());
    // Any stored scaling other than FitWidth, an unknown number included, gives FitHeight.
    imgMain->SetFitMode(Settings.gDefScaling == imaging::FitWidth ? imaging::FitWidth : imaging::FitHeight);
}

void DocumentView::SetUp()
{
    txtMain->SetPageFont(Settings.gColdFontName, Settings.gColdFontSize, Settings.gColdFontBold, Settings.gColdFontItalic);
    SetupImageAndAnnotation(imgMain, Art, Settings.gDefScaling);
}

void DocumentView::PanelShown(int panel)
{
    const bool shown = panel == panelDocument;
    if (shown) {
        fraExternal->setEnabled(true);
        txtMain->setEnabled(true);
    } else {
        txtMain->setEnabled(false);
        fraExternal->setEnabled(false);
    }
}

// Names the image even when the text view or the frame is the surface in front; for another panel
// there is no control to offer.
QWidget* DocumentView::FocusControl(int panel) const { return panel == panelDocument ? imgMain : nullptr; }

void DocumentView::PageKindShown(int viewType)
{
    const std::optional<ViewModeStates> mode = ViewModeFor(viewType);
    // Leaves the surface now in front where it is.
    if (!mode) return;
    const std::pair<QWidget*, ViewSurface> surfaces[] = {
        {imgMain, ViewSurface::Image}, {txtMain, ViewSurface::Text}, {fraExternal, ViewSurface::External}};
    for (const auto& [surface, kind] : surfaces) {
        const bool front = kind == mode->front;
        // Only the horizontal place changes: for a text page txtMain goes to x 0 and the other two
        // to the away position, each with its own y.
        surface->move(front ? 0 : TwipsX(surface, kSurfaceAwayLeft), surface->y());
        // Out of sight is out of reach: Tab and screen readers pass it over.
        surface->setVisible(front);
    }
}

std::vector<PartButton> DocumentView::CommandButtons() const
{
    return {{btnViewExt, MainCommand::btnViewExt, PartButton::Rule::Ready}};
}

// Each sender is also the context object, so a connection ends with its widget. The signals'
// arguments are dropped, since activity takes none.
void DocumentView::WatchActivity(const std::function<void()>& activity)
{
    QObject::connect(imgMain, &imaging::ImageView::MouseDown, imgMain, activity);
    QObject::connect(imgMain, &imaging::ImageView::MouseMove, imgMain, activity);
    QObject::connect(imgMain, &imaging::ImageView::ZoomRect, imgMain, activity);
    QObject::connect(Art, &annotation::AnnotationLayer::ToolbarClick, Art, activity);
    // Mouse presses in a scrolling text widget arrive at its viewport, not at the widget itself.
    OnEvent(txtMain->viewport(), QEvent::MouseButtonPress, activity);
}

void DocumentView::WindowMinimized()
{
    Art->SetEditMode(annotation::ViewMarks);
    Art->ShowToolbar(false);
}

bool DocumentView::ClickIsActivity(const QWidget* button) const { return button != static_cast<const QWidget*>(btnViewExt); }

namespace {

// A read-only editor does not count, as it takes no typed text.
bool IsTextEditor(const QWidget* w)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(w)) return !line->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(w)) return !rich->isReadOnly();
    return false;
}

} // namespace

// Climbs from the receiver to the nearest writable editor, stopping at the layer or at the top.
// For a text mark, the viewport is no editor but its parent is, and that parent lies inside Art,
// so the answer is true. A writable editor elsewhere in the window ends the climb with false, as
// does a null receiver.
bool DocumentView::TakesTyping(const QWidget* receiver) const
{
    // The editor itself, or the viewport of it that the key arrives at.
    for (const QWidget* w = receiver; w && w != Art; w = w->parentWidget())
        if (IsTextEditor(w)) return Art->isAncestorOf(w);
    return false;
}

} // namespace qf
