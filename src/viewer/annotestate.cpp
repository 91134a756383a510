// Annotation editing and display: the Add/Edit command with its palette, Show Annotations with the
// rights that hold it down, the palette's colours and defaults, the deletions and Annotation
// Attributes, all through the layer's operations and the window's annotation state.
#include "viewer/annotestate.h"
#include "core/doctype.h"
#include "core/errors.h"
#include "core/rights.h"
#include "core/session.h"
#include "platform/ui/prompts.h"
#include "viewer/annotedefaults.h"
#include "viewer/display.h"
#include "viewer/viewstate.h"
#include <array>

namespace qf {
namespace {

constexpr ViewEntry kAddAnnote = ViewEntry::AddAnnote;
constexpr ViewEntry kShowAnnote = ViewEntry::ShowAnnote;

// Each palette button is pressed and released once so that the palette shows them all up, then
// the pointer stays pressed.
namespace tool = annotation::tool;
constexpr std::array<int, 7> kPaletteTools = {tool::ArrowLine, tool::Freehand,   tool::NoteBox,    tool::HollowRect,
                                              tool::Text,      tool::FilledRect, tool::Highlighter};

struct ToolColours {
    quint32 back;
    quint32 fore;
};

ToolColours ColoursOf(int drawing)
{
    switch (drawing) {
    case tool::Freehand:
    case tool::HollowRect:
    case tool::ArrowLine:
    case 506:
    case tool::Highlighter: return {255, 255};
    case tool::FilledRect: return {0, 0};
    default: return {0, 65535};
    }
}

bool ForcedOn() { return HasRight(CurrentRights.gRights, rightForceAnnotationOn); }

} // namespace

AnnoteRights AnnoteRightsFor(const QString& rights, bool administrator)
{
    const auto granted = [&](int position) { return administrator || HasRight(rights, position); };
    // Forcing annotations on is a restriction as much as a right, so an administrator is bound by it too.
    const bool forced = HasRight(rights, rightForceAnnotationOn);
    AnnoteRights r;
    r.show = granted(rightViewAnnotations) || forced;
    r.force = r.show && forced;
    r.edit = granted(rightEditAnnotations);
    return r;
}

bool AnnoteState::Editing() const { return v_.host.EntryChecked(kAddAnnote); }

bool AnnoteState::HasPageToAnnotate() const
{
    const DocumentRecord& doc = CurrentDocument;
    if (doc.gDocPages.isEmpty()) return false;
    return !IsImageDocument(doc.gDocType) || doc.gDocPages.first().size() >= 8;
}

void AnnoteState::SetShowDownQuietly(bool down)
{
    v_.host.SetProcAnotBtn(false);
    v_.host.SetShowAnnotationsDown(down);
    v_.host.SetProcAnotBtn(true);
}

void AnnoteState::ApplyRights(const QString& rights, bool administrator)
{
    const AnnoteRights r = AnnoteRightsFor(rights, administrator);
    ViewerHost& host = v_.host;
    host.SetEntryEnabled(kShowAnnote, r.show);
    host.SetEntryEnabled(ViewEntry::ShowTextAnnote, r.show);
    if (r.force || !r.show) {
        host.SetEntryChecked(kShowAnnote, r.show);
        SetShowDownQuietly(r.show);
    }
    host.SetEntryEnabled(kAddAnnote, r.edit);
}

void AnnoteState::mnuViewAddAnnote_Click()
{
    ViewerHost& host = v_.host;
    host.ResetIdleCount();
    if (!host.EntryAvailable(kAddAnnote) || !HasPageToAnnotate()) return;
    if (v_.state.gRotation != 0) mnuViewRotateVal_Click(v_, 0);
    // Down with ProcAnotBtn on: the tool's handling shows the page again with its marks.
    if (!host.ShowAnnotationsDown()) host.SetShowAnnotationsDown(true);
    const bool editing = !host.EntryChecked(kAddAnnote);
    host.SetEntryChecked(kAddAnnote, editing);
    if (editing) {
        art_.SetEditMode(annotation::EditMarks);
        art_.ShowToolbar(true, host.AnnotationPaletteX());
        for (int tool : kPaletteTools) {
            art_.SetToolButton(tool, true);
            art_.SetToolButton(tool, false);
        }
        art_.SetToolButton(tool::Pointer, false);
        art_.SetToolButton(tool::Pointer, true);
        art_.SetCurrentTool(tool::Pointer);
    } else {
        art_.SetEditMode(annotation::ViewMarks);
        art_.ShowToolbar(false, 0);
        if (!SaveImageAnnotes(art_, marks_, v_.image.PageNumber())) {
            // The page's marks file is damaged and stays as it is: the marks drawn are still only
            // on the page, so editing goes on, and the user is told (once for the page shown).
            host.SetEntryChecked(kAddAnnote, true);
            art_.SetEditMode(annotation::EditMarks);
            art_.ShowToolbar(true, host.AnnotationPaletteX());
            if (!marks_.toldUnsaved) ui::MsgBox(QStringLiteral("The marks of this page could not be saved."), ui::vbExclamation);
            marks_.toldUnsaved = true;
        }
    }
}

void AnnoteState::EndAnnotationEditing()
{
    if (Editing()) mnuViewAddAnnote_Click();
}

void AnnoteState::Art_ToolbarClick(int tool, int action)
{
    v_.host.ResetIdleCount();
    if (action == 2) {
        mnuViewAddAnnote_Click();
        return;
    }
    if (action != 0) return;
    art_.SetCurrentTool(tool);
    const int chosen = art_.CurrentTool();
    MarkAttributes attributes = art_.NewMarkAttributes();
    const ToolColours colours = ColoursOf(chosen);
    attributes.backColor = colours.back;
    attributes.foreColor = colours.fore;
    art_.SetNewMarkAttributes(attributes);
    // Defaults stored for the tool take the place of its fixed colours.
    if (chosen != 0 && AnnoteDefaultsStored(chosen)) AnnoteDefaultsGet(chosen);
}

void AnnoteState::Art_MarkAdded(int drawn)
{
    if (drawn != tool::Highlighter) return;
    art_.SetToolButton(tool::Highlighter, true);
    art_.SetToolButton(tool::Pointer, false);
    art_.SetToolButton(tool::Highlighter, false);
    art_.SetToolButton(tool::Pointer, true);
    art_.SetCurrentTool(tool::Pointer);
}

void AnnoteState::ToggleShowAnnotes()
{
    ViewerHost& host = v_.host;
    host.ResetIdleCount();
    const bool down = host.ShowAnnotationsDown();
    host.SetEntryChecked(kShowAnnote, down);
    if (ForcedOn() && !down) {
        host.SetEntryChecked(kShowAnnote, true);
        SetShowDownQuietly(true);
        return;
    }
    if (!host.EntryAvailable(kShowAnnote)) {
        host.SetEntryChecked(kShowAnnote, false);
        SetShowDownQuietly(false);
        return;
    }
    if (!HasPageToAnnotate()) return;
    if (Editing() && !host.EntryChecked(kShowAnnote)) {
        // The marks being edited stay shown.
        host.SetEntryChecked(kShowAnnote, true);
        SetShowDownQuietly(true);
        return;
    }
    host.SetPageLineColour(down ? kPageLineMarksShown : kPageLinePlain);
    DisplayCurrentPage(v_);
    host.SetBusyPointer(false);
}

void AnnoteState::mnuViewShowAnnote_Click()
{
    v_.host.ResetIdleCount();
    if (!v_.host.EntryAvailable(kShowAnnote)) return;
    v_.host.SetShowAnnotationsDown(!v_.host.ShowAnnotationsDown());
}

void AnnoteState::RunDeletion(const std::function<QString()>& question, const std::function<void()>& deletion)
{
    v_.host.ResetIdleCount();
    bool declined = false;
    PassOverError([&] {
        declined = ui::MsgBox(question(), ui::vbYesNo | ui::vbQuestion) == ui::vbNo;
        if (declined) return;
        v_.host.SetBusyPointer(true);
        deletion();
    });
    if (declined) return;
    // However the deletion ended, the page is drawn as it now is.
    const auto repaint = [this] { PassOverError([&] { v_.image.Repaint(); }); };
    repaint();
    v_.host.SetBusyPointer(false);
    repaint();
}

void AnnoteState::mnuPUAnnoteDeleteAll_Click()
{
    RunDeletion(
        [this] {
            return QStringLiteral("Are you sure you wish to delete all ") + QString::number(art_.MarkCount()) +
                QStringLiteral(" annotation(s)?");
        },
        [this] { DeleteAllMarks(art_); });
}

void AnnoteState::mnuPUAnnoteDeleteSel_Click()
{
    RunDeletion(
        [this] {
            return QStringLiteral("Are you sure you wish to delete the selected ") + QString::number(art_.SelectedMarkCount()) +
                QStringLiteral(" annotation(s)?");
        },
        [this] {
            // The next mark is fetched before a mark goes, so the walk goes on from it.
            for (int mark = art_.FirstMark(); mark >= 0;) {
                const int next = art_.NextMark(mark);
                if (art_.IsMarkSelected(mark)) art_.DeleteMark(mark);
                mark = next;
            }
        });
}

void AnnoteState::mnuPUAnnoteProp_Click()
{
    v_.host.ResetIdleCount();
    v_.host.SetBusyPointer(true);
    PassOverError([&] {
        for (int mark = art_.FirstMark(); mark >= 0;) {
            const int next = art_.NextMark(mark);
            if (art_.IsMarkSelected(mark)) {
                art_.FetchMarkAttributes(mark);
                art_.EditMarkAttributes(mark);
                art_.FetchMarkAttributes(mark);
                WriteAnnoteDefaults(art_.FetchedMarkAttributes());
                break;
            }
            mark = next;
        }
    });
    v_.host.SetBusyPointer(false);
}

void AnnoteState::AnnoteDefaultsGet(int tool)
{
    if (tool == 0) return;
    PassOverError([&] { art_.SetNewMarkAttributes(AppliedAnnoteDefaults(tool, art_.NewMarkAttributes())); });
}

void AnnoteState::imgMain_MouseDown(int button)
{
    int marks = 0, selected = 0;
    if (button == 2 && Editing()) {
        marks = art_.MarkCount();
        selected = art_.SelectedMarkCount();
    }
    qf::imgMain_MouseDown(v_, button, marks, selected);
}

void AnnoteState::LoadPageMarks()
{
    marks_.loaded = false;
    LoadImageAnnotes(art_, marks_, v_.image.PageNumber());
}

void AnnoteState::PageCleared()
{
    marks_ = PageMarks{};
    // Nothing of the last page's marks may show on the next.
    PassOverError([&] {
        if (art_.MarkCount() > 0) DeleteAllMarks(art_);
    });
}

} // namespace qf
