// The operations of the annotation layer that the viewer's procedures call, as one interface, so
// that loading, saving and editing marks, their default attributes and the editing state work
// without a screen and can be traced. Colours are 32-bit RGB values with red in the low byte.
#pragma once
#include "platform/annotation/marks.h"
#include <QString>
#include <QtGlobal>

namespace qf {

// The font of a text mark, and the attributes of one mark or of the marks drawn from now on, as
// the layer keeps them; `type` is the tool number that drew the mark (0 for the attributes of new
// marks).
using MarkFont = annotation::MarkFont;
struct MarkAttributes : annotation::MarkStyle {
    int type = 0;

    friend bool operator==(const MarkAttributes&, const MarkAttributes&) = default;
};

// The document view's annotation layer. A failing operation throws QfError. Mark numbers are
// stable while other marks are deleted; a negative number ends a walk.
class AnnotationOps {
public:
    virtual ~AnnotationOps() = default;

    // The file's marks of the page are shown (those of other pages in the file are kept aside);
    // a file that cannot be read throws and leaves the page without marks.
    virtual void LoadMarks(const QString& path, int page) = 0;
    // The page's marks written to the file whole, replacing an existing file. Without `replace`
    // the marks of the page that the file already holds are written too, with the page's marks
    // after them (the marks of a page whose stored marks were never shown); a file that cannot be
    // read then throws and is left as it is.
    virtual void SaveMarks(const QString& path, int page, bool replace) = 0;
    virtual int MarkCount() const = 0;
    virtual int SelectedMarkCount() const = 0;
    virtual int FirstMark() const = 0;
    virtual int NextMark(int mark) const = 0;
    virtual bool IsMarkSelected(int mark) const = 0;
    virtual void DeleteMark(int mark) = 0;
    virtual int CurrentTool() const = 0;
    virtual void SetCurrentTool(int tool) = 0;
    virtual void SetToolButton(int tool, bool pressed) = 0;
    // Shows the layer's tool palette with its left edge at screen x, or hides it.
    virtual void ShowToolbar(bool show, int screenX) = 0;
    virtual void SetEditMode(int mode) = 0;
    virtual MarkAttributes NewMarkAttributes() const = 0;
    virtual void SetNewMarkAttributes(const MarkAttributes& attributes) = 0;
    // Makes FetchedMarkAttributes() describe the mark.
    virtual void FetchMarkAttributes(int mark) = 0;
    // The layer's own attribute dialog edits the mark.
    virtual void EditMarkAttributes(int mark) = 0;
    virtual MarkAttributes FetchedMarkAttributes() const = 0;
};

} // namespace qf
