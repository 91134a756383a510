// The annotation operations over the layer as it stands: editing mode, tools, palette and the
// colours and arrow length of new marks. The layer keeps no marks yet, so it counts none and its
// mark operations fail with "not available".
#include "viewer/gui/annotationlayerops.h"
#include "platform/annotation/gui/annotationlayer.h"
#include "platform/error.h"
#include <QColor>

namespace qf {
namespace {

QColor ColourOf(quint32 rgb) { return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF)); }
quint32 RgbOf(const QColor& c) { return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16; }

[[noreturn]] void NotAvailable() { throw QfError(438, QStringLiteral("Annotation marks are not available.")); }

} // namespace

void AnnotationLayerOps::LoadMarks(const QString&, int) { NotAvailable(); }
void AnnotationLayerOps::SaveMarks(const QString&, int, bool) { NotAvailable(); }
int AnnotationLayerOps::MarkCount() const { return 0; }
int AnnotationLayerOps::SelectedMarkCount() const { return 0; }
int AnnotationLayerOps::FirstMark() const { return -1; }
int AnnotationLayerOps::NextMark(int) const { return -1; }
bool AnnotationLayerOps::IsMarkSelected(int) const { return false; }
void AnnotationLayerOps::DeleteMark(int) { NotAvailable(); }
int AnnotationLayerOps::CurrentTool() const { return layer_.CurrentTool(); }
void AnnotationLayerOps::SetCurrentTool(int tool) { layer_.SetCurrentTool(tool); }
void AnnotationLayerOps::SetToolButton(int tool, bool pressed) { layer_.SetToolButton(tool, pressed); }
void AnnotationLayerOps::ShowToolbar(bool show, int screenX) { layer_.ShowToolbar(show, screenX); }
int AnnotationLayerOps::EditMode() const { return layer_.EditMode(); }
void AnnotationLayerOps::SetEditMode(int mode) { layer_.SetEditMode(mode); }

MarkAttributes AnnotationLayerOps::NewMarkAttributes() const
{
    MarkAttributes a = newMarks_;
    a.foreColor = RgbOf(layer_.ForeColor());
    a.backColor = RgbOf(layer_.BackColor());
    a.arrowLength = layer_.ArrowLength();
    return a;
}

void AnnotationLayerOps::SetNewMarkAttributes(const MarkAttributes& attributes)
{
    newMarks_ = attributes;
    layer_.SetForeColor(ColourOf(attributes.foreColor));
    layer_.SetBackColor(ColourOf(attributes.backColor));
    layer_.SetArrowLength(attributes.arrowLength);
}

void AnnotationLayerOps::FetchMarkAttributes(int) { NotAvailable(); }
void AnnotationLayerOps::EditMarkAttributes(int) { NotAvailable(); }
MarkAttributes AnnotationLayerOps::FetchedMarkAttributes() const { NotAvailable(); }

} // namespace qf
