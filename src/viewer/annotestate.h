// The annotation state of the document view and the commands that change it: showing and hiding
// the marks (tool 16), annotation editing (the Add/Edit item, tool 17, the layer's palette), the
// palette's tools and colours, the two deletions and the mark's attributes as its tool's defaults.
#pragma once
#include "viewer/annotationops.h"
#include "viewer/annotemarks.h"
#include "viewer/viewercontext.h"
#include <QString>
#include <functional>

namespace qf {

// What the rights give the annotation items when the document view is shown: Show Annotations,
// the text-note item and tool 16 (right 3, or 9, or an administrator), the same checked and down
// (right 9, which binds an administrator too), Add/Edit Annotations and tool 17 (right 4 or an
// administrator).
struct AnnoteRights {
    bool show = false;
    bool force = false;
    bool edit = false;
};
AnnoteRights AnnoteRightsFor(const QString& rights, bool administrator);

// The window drives this: its menu items, tools and the layer's events call the handlers, and the
// page display calls LoadPageMarks and PageCleared. The window's own state (tools 16 and 20,
// ProcAnotBtn, the check marks) is read and set through the viewer's host.
class AnnoteState {
public:
    AnnoteState(Viewer& viewer, AnnotationOps& art)
        : v_(viewer),
          art_(art)
    {}

    // Starts editing when it is off, ends it (storing the page's marks) when it is on; acts only
    // while the item is available and the document has a page. On return from ending, editing is
    // off, the palette hidden, the page unrotated and its marks stored or removed.
    void mnuViewAddAnnote_Click();
    // Ends editing when it is on: the contract of every caller that replaces the page, the
    // document or the panel or works on the stored document.
    void EndAnnotationEditing();
    bool Editing() const;

    // The palette: action 0 a tool chosen (its colours, then its stored defaults), 2 closed.
    void Art_ToolbarClick(int tool, int action);
    // A mark drawn: after the highlighter, the selection pointer again.
    void Art_MarkAdded(int tool);

    // Tool 16 changed: the Show Annotations check follows it, held down by right 9 and while
    // editing, and the page shown again with or without its marks.
    void ToggleShowAnnotes();
    // Flips tool 16, whose toolbar handling then runs ToggleShowAnnotes.
    void mnuViewShowAnnote_Click();

    // The popup's deletions, each after its question; No keeps every mark.
    void mnuPUAnnoteDeleteAll_Click();
    void mnuPUAnnoteDeleteSel_Click();
    // Annotation Attributes: the first selected mark edited in the layer's dialog, its attributes
    // then stored as its tool's defaults.
    void mnuPUAnnoteProp_Click();
    // The tool's stored defaults (1000: the note box's) made the attributes of new marks.
    void AnnoteDefaultsGet(int tool);

    // The right button on the image: the view's popup, or while editing the annotation popup by
    // the marks there are and those selected.
    void imgMain_MouseDown(int button);

    // The annotation items as the rights leave them whenever the document view is shown (the
    // window has just enabled every item): Show Annotations, the text-note item and tool 16
    // enabled by AnnoteRights' show, the item checked and the tool down where the rights force
    // the marks, both unchecked and up where they cannot be shown; Add/Edit Annotations and
    // tool 17 by edit.
    void ApplyRights(const QString& rights, bool administrator);

    // The page display's hooks: the marks of the page just shown, and the view emptied.
    void LoadPageMarks();
    void PageCleared();

private:
    bool HasPageToAnnotate() const;
    // A deletion after its question (No: nothing), the image drawn again after it whatever happened.
    void RunDeletion(const std::function<QString()>& question, const std::function<void()>& deletion);
    void SetShowDownQuietly(bool down);

    Viewer& v_;
    AnnotationOps& art_;
    PageMarks marks_;
};

} // namespace qf
