// What the viewer's procedures read and change of the main window around the document view: the
// status bar's lines, menu entries, the text view, the external frame and the result grid.
#pragma once
#include "viewer/viewentries.h"
#include <QString>
#include <QtGlobal>

namespace qf {

// The page line's colours: blue while the image annotations are shown, else black.
inline constexpr quint32 kPageLineMarksShown = 0xFF0000;
inline constexpr quint32 kPageLinePlain = 0;

// The main window implements the window's half (ViewerWindow); the viewer's window part joins it
// with the document view's surfaces and the result grid into a ViewerHost. Menu entries are the
// typed entries of viewentries.h, which the window binds to its items.
class ViewerWindow {
public:
    virtual ~ViewerWindow() = default;
    virtual bool EntryEnabled(ViewEntry entry) const = 0;
    // Enabled and visible, for a sub-menu's entry its own state.
    virtual bool EntryAvailable(ViewEntry entry) const = 0;
    virtual bool EntryChecked(ViewEntry entry) const = 0;
    virtual void SetEntryChecked(ViewEntry entry, bool checked) = 0;
    virtual void SetEntryVisible(ViewEntry entry, bool visible) = 0;
    // Enables or disables the entry, with the toolbar tool that stands for it; neither is enabled
    // while the command it runs is not installed.
    virtual void SetEntryEnabled(ViewEntry entry, bool enabled) = 0;
    // Pops a popup menu up at the mouse.
    virtual void PopupMenu(ViewPopup popup) = 0;
    virtual void SetPageLine(const QString& text) = 0; // lblPage
    virtual void SetInfoLine(const QString& text) = 0; // lblInfo
    virtual bool ShowAnnotationsDown() const = 0;      // toolbar tool 16
    virtual bool TempAnnoteHideOn() const = 0;         // the window's TempAnnoteHide
    virtual void SetTempAnnoteHide(bool on) = 0;
    virtual void ResetIdleCount() = 0;

    // The annotation state the window keeps. Tools 16 (Show Annotations) and 20 (Show Textual
    // Annotation) set by the program raise the toolbar's handling of the tool as a click does,
    // which runs the tool's command only while ProcAnotBtn is on.
    virtual void SetShowAnnotationsDown(bool down) = 0;
    virtual bool ShowTextDown() const = 0;
    virtual void SetShowTextDown(bool down) = 0;
    virtual bool ProcAnotBtnOn() const = 0;
    virtual void SetProcAnotBtn(bool on) = 0;
    // lblPage's text colour, RGB with red in the low byte (kPageLineMarksShown or kPageLinePlain).
    virtual void SetPageLineColour(quint32 rgb) = 0;
    // Where the annotation palette's left edge goes: the window's right edge on the screen, less 100.
    virtual int AnnotationPaletteX() const = 0;
    // The hourglass (true) or the default pointer.
    virtual void SetBusyPointer(bool busy) = 0;
};

class ViewerHost : public ViewerWindow {
public:
    // The image control and the text view emptied.
    virtual void ClearImageControl() = 0;
    // ClearImageControl, the page and index lines emptied, the external frame hidden and emptied.
    virtual void ClearDocumentDisplay() = 0;
    virtual void ViewStuffEnable(int viewType) = 0;
    // The document view in front with the menus and tools the rights allow (ShowPnlImage).
    virtual void ShowPnlImage() = 0;
    // The text put into txtMain, which comes to the front, visible, enabled and redrawn.
    virtual void ShowText(const QString& text) = 0;
    // The external frame shown in front with the path in lblExtDoc and the focus on btnViewExt.
    virtual void ShowExternal(const QString& path) = 0;
    virtual QString ExternalPath() const = 0; // lblExtDoc's caption
    // The result grid: its row count (row 0 the headings), its current row, column 0 of a row.
    virtual int GridRows() const = 0;
    virtual int GridRow() const = 0;
    virtual void SetGridRow(int row) = 0;
    virtual QString GridIndexId(int row) const = 0;
};

} // namespace qf
