// The viewer's annotation operations carried out by the annotation layer, one call each; the
// attributes are the layer's mark style with the tool that drew the mark.
#include "viewer/gui/annotationlayerops.h"
#include "platform/annotation/gui/annotationlayer.h"

namespace qf {

namespace {

// Passes the viewer's widget-free annotation calls on to the annotation layer held by reference,
// keeping no state of its own. Mark attributes are the one thing reshaped: on the way out the
// layer's style and a tool number are joined into one MarkAttributes, and on the way in the
// attributes are handed over as the new marks' style. Reading a mark takes two calls,
// FetchMarkAttributes with its number and then FetchedMarkAttributes.
MarkAttributes AttributesOf(int type, const annotation::MarkStyle& style)
{
    MarkAttributes a;
    // Assigning through the base reference copies the style part alone, so the tool number has to
    // be set separately.
    static_cast<annotation::MarkStyle&>(a) = style;
    a.type = type;
    return a;
}

} // namespace

void AnnotationLayerOps::LoadMarks(const QString& path, int page) { layer_.LoadMarks(path, page); }
void AnnotationLayerOps::SaveMarks(const QString& path, int page, bool replace) { layer_.SaveMarks(path, page, replace); }
int AnnotationLayerOps::MarkCount() const { return layer_.MarkCount(); }
int AnnotationLayerOps::SelectedMarkCount() const { return layer_.SelectedMarkCount(); }
int AnnotationLayerOps::FirstMark() const { return layer_.FirstMark(); }
int AnnotationLayerOps::NextMark(int mark) const { return layer_.NextMark(mark); }
bool AnnotationLayerOps::IsMarkSelected(int mark) const { return layer_.IsMarkSelected(mark); }
void AnnotationLayerOps::DeleteMark(int mark) { layer_.DeleteMark(mark); }
int AnnotationLayerOps::CurrentTool() const { return layer_.CurrentTool(); }
void AnnotationLayerOps::SetCurrentTool(int tool) { layer_.SetCurrentTool(tool); }
void AnnotationLayerOps::SetToolButton(int tool, bool pressed) { layer_.SetToolButton(tool, pressed); }
void AnnotationLayerOps::ShowToolbar(bool show, int screenX) { layer_.ShowToolbar(show, screenX); }
void AnnotationLayerOps::SetEditMode(int mode) { layer_.SetEditMode(mode); }
// The style for marks still to be drawn comes without a tool, so the type is given as 0.
MarkAttributes AnnotationLayerOps::NewMarkAttributes() const { return AttributesOf(0, layer_.NewMarkStyle()); }
void AnnotationLayerOps::SetNewMarkAttributes(const MarkAttributes& attributes) { layer_.SetNewMarkStyle(attributes); }
void AnnotationLayerOps::FetchMarkAttributes(int mark) { layer_.FetchMarkAttributes(mark); }
void AnnotationLayerOps::EditMarkAttributes(int mark) { layer_.EditMarkAttributes(mark); }

MarkAttributes AnnotationLayerOps::FetchedMarkAttributes() const
{
    // Neither getter takes a mark number, so the mark has to be chosen by FetchMarkAttributes
    // beforehand.
    return AttributesOf(layer_.FetchedMarkType(), layer_.FetchedMarkStyle());
}

} // namespace qf
