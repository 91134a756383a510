// Recording stand-ins for the viewer's image control and window: every operation is written into
// one trace in the order it came, and the window's state is plain members a test sets and reads.
#pragma once
#include "platform/error.h"
#include "viewer/findtext.h"
#include "viewer/viewercontext.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace qftest {

class RecordingImage : public qf::ImagingOps {
public:
    explicit RecordingImage(QStringList& trace)
        : trace_(trace)
    {}

    QString loaded;
    // Loading a file sets page but leaves pages alone, so a test of a longer document sets pages
    // itself.
    int page = 0, pages = 1, width = 100, height = 200;
    // The region has the page's size (105 - 5 = 100 by 207 - 7 = 200) but starts off the corner,
    // so a move to the top left changes all four edges.
    int left = 5, top = 7, right = 105, bottom = 207;
    long lastError = 0;
    // Operations that fail (LastErrorCode set above 0 and QfError thrown), by name.
    QStringList failing;
    bool saved = false;

    void LoadImageFile(const QString& path) override
    {
        // Recorded before the state changes: if this operation is made to fail, the throw leaves
        // the earlier file and page in place. An empty path unloads, giving page 0 and HasImage
        // false.
        op(QStringLiteral("LoadImageFile ") + path);
        loaded = path;
        page = path.isEmpty() ? 0 : 1;
    }
    QString LoadedFileName() const override { return loaded; }
    void SetPageNumber(int p) override
    {
        op(QStringLiteral("SetPageNumber %1").arg(p));
        page = p;
    }
    int PageCount() const override { return pages; }
    int PageNumber() const override { return page; }
    long LastErrorCode() const override { return lastError; }
    bool HasImage() const override { return !loaded.isEmpty(); }
    int ImageWidth() const override { return width; }
    int ImageHeight() const override { return height; }
    void SetFitMode(int mode) override { op(QStringLiteral("SetFitMode %1").arg(mode)); }
    void RotateBy(int degrees) override { op(QStringLiteral("RotateBy %1").arg(degrees)); }
    int ViewLeft() const override { return left; }
    int ViewTop() const override { return top; }
    int ViewRight() const override { return right; }
    int ViewBottom() const override { return bottom; }
    // The edges are traced by short names, so failing must hold "Left", not "SetViewLeft", to make
    // this one throw.
    void SetViewLeft(int v) override
    {
        op(QStringLiteral("Left %1").arg(v));
        left = v;
    }
    void SetViewTop(int v) override
    {
        op(QStringLiteral("Top %1").arg(v));
        top = v;
    }
    void SetViewRight(int v) override
    {
        op(QStringLiteral("Right %1").arg(v));
        right = v;
    }
    void SetViewBottom(int v) override
    {
        op(QStringLiteral("Bottom %1").arg(v));
        bottom = v;
    }
    void BeginUpdate() override { op(QStringLiteral("BeginUpdate")); }
    void EndUpdate() override { op(QStringLiteral("EndUpdate")); }
    void BringToFront() override { op(QStringLiteral("BringToFront")); }
    void Repaint() override { op(QStringLiteral("Repaint")); }
    void ImportText(const QString& file, const qf::imaging::TextPageOptions& o) override
    {
        // Kept before the operation is recorded, so the options can be read even when the import
        // is made to throw.
        options = o;
        op(QStringLiteral("ImportText ") + file);
    }
    void SaveToMemory(QByteArray& block, qsizetype size) override
    {
        saved = true;
        // The block is measured as it comes in and never filled; the trace shows the size argument
        // instead, so a test can compare the two.
        blockSize = block.size();
        op(QStringLiteral("SaveToMemory %1").arg(size));
    }
    void LoadOptionsOn() override { op(QStringLiteral("LoadOptionsOn")); }
    void MergeFromMemory(const QByteArray& block, int x, int y) override
    {
        // The content is not kept, only its length and position: a 12-byte block at 3, 4 gives
        // "MergeFromMemory 12 3 4".
        op(QStringLiteral("MergeFromMemory %1 %2 %3").arg(block.size()).arg(x).arg(y));
    }

    qf::imaging::TextPageOptions options;
    qsizetype blockSize = 0;

private:
    // The text up to the first space is the name looked up in failing, so "SetPageNumber" there
    // fails "SetPageNumber 3" and any other page. The trace is written before that check, so a
    // failed operation appears in it too.
    void op(const QString& what)
    {
        trace_ << what;
        const QString name = what.section(u' ', 0, 0);
        // Cleared at each operation, so LastErrorCode speaks of the latest one alone and a success
        // wipes out an earlier failure.
        lastError = 0;
        if (failing.contains(name)) {
            lastError = 1;
            throw qf::QfError(481, QStringLiteral("Invalid picture"));
        }
    }
    QStringList& trace_;
};

// The popup entries and popups as the trace names them.
inline QString TraceName(qf::ViewEntry entry)
{
    switch (entry) {
    case qf::ViewEntry::DeleteSelectedMarks: return QStringLiteral("DeleteSelectedMarks");
    case qf::ViewEntry::MarksSeparator: return QStringLiteral("MarksSeparator");
    case qf::ViewEntry::MarkProperties: return QStringLiteral("MarkProperties");
    // Entries without a name of their own appear by number, so their trace text depends on the
    // order of the enumeration.
    default: return QStringLiteral("entry %1").arg(int(entry));
    }
}
inline QString TraceName(qf::ViewPopup popup)
{
    return popup == qf::ViewPopup::View ? QStringLiteral("View") : QStringLiteral("Annote");
}

class RecordingHost : public qf::ViewerHost {
public:
    explicit RecordingHost(QStringList& trace)
        : trace_(trace)
    {}

    std::map<qf::ViewEntry, bool> checked;
    QList<qf::ViewEntry> unavailable; // entries disabled or hidden
    QString pageLine, infoLine, text, externalPath;
    bool annotationsDown = false, tempHide = false;
    int textsShown = 0;                             // ShowText calls so far: each one puts a fresh text into the view
    QStringList gridIds{QStringLiteral("INDEXID")}; // row 0 the headings
    int gridRow = 0;

    bool EntryEnabled(qf::ViewEntry entry) const override { return !unavailable.contains(entry); }
    bool EntryAvailable(qf::ViewEntry entry) const override { return !unavailable.contains(entry); }
    bool EntryChecked(qf::ViewEntry entry) const override
    {
        // Looked up with find because the method is const; an entry never set counts as unchecked.
        const auto it = checked.find(entry);
        return it != checked.end() && it->second;
    }
    void SetEntryChecked(qf::ViewEntry entry, bool on) override { checked[entry] = on; }
    void SetEntryVisible(qf::ViewEntry entry, bool on) override
    {
        // Only traced: EntryAvailable goes on answering from the unavailable list.
        trace_ << QStringLiteral("Visible %1 %2").arg(TraceName(entry)).arg(on);
    }
    void SetEntryEnabled(qf::ViewEntry entry, bool on) override
    {
        // Removing first keeps an entry in the list at most once, however often it is disabled.
        unavailable.removeAll(entry);
        if (!on) unavailable << entry;
    }
    void PopupMenu(qf::ViewPopup popup) override { trace_ << QStringLiteral("Popup ") + TraceName(popup); }
    void SetPageLine(const QString& t) override { pageLine = t; }
    void SetInfoLine(const QString& t) override { infoLine = t; }
    bool ShowAnnotationsDown() const override { return annotationsDown; }
    bool TempAnnoteHideOn() const override { return tempHide; }
    void SetTempAnnoteHide(bool on) override { tempHide = on; }
    void ResetIdleCount() override {}

    // Tool 16 set by the program runs `onShowAnnotations` (the toolbar's handling) while procAnotBtn is on.
    bool textDown = false, procAnotBtn = true, busy = false;
    quint32 pageColour = 0;
    int paletteX = 900;
    std::function<void()> onShowAnnotations;
    void SetShowAnnotationsDown(bool down) override
    {
        // Setting the state the tool already has leaves no trace and runs no handler. On a change
        // the new state is stored before the handler runs, so the handler reads the new value.
        if (down == annotationsDown) return;
        annotationsDown = down;
        trace_ << QStringLiteral("Tool16 %1").arg(down ? "down" : "up");
        if (procAnotBtn && onShowAnnotations) onShowAnnotations();
    }
    bool ShowTextDown() const override { return textDown; }
    void SetShowTextDown(bool down) override
    {
        textDown = down;
        // Unlike tool 16, this is traced even when nothing changes and runs no handler. A call
        // made while procAnotBtn is off reads "Tool20 up quiet".
        trace_ << QStringLiteral("Tool20 %1%2").arg(down ? "down" : "up", procAnotBtn ? "" : " quiet");
    }
    bool ProcAnotBtnOn() const override { return procAnotBtn; }
    void SetProcAnotBtn(bool on) override { procAnotBtn = on; }
    void SetPageLineColour(quint32 rgb) override { pageColour = rgb; }
    int AnnotationPaletteX() const override { return paletteX; }
    void SetBusyPointer(bool on) override { busy = on; }
    void ClearImageControl() override
    {
        trace_ << QStringLiteral("ClearImageControl");
        text.clear();
    }
    void ClearDocumentDisplay() override
    {
        trace_ << QStringLiteral("ClearDocumentDisplay");
        text.clear();
        pageLine.clear();
        infoLine.clear();
        externalPath.clear();
    }
    void ViewStuffEnable(int type) override { trace_ << QStringLiteral("ViewStuffEnable %1").arg(type); }
    void ShowPnlImage() override { trace_ << QStringLiteral("ShowPnlImage"); }
    void ShowText(const QString& t) override
    {
        trace_ << QStringLiteral("ShowText");
        text = t;
        // Counted even when the same text is shown again, which is what makes RecordingText drop
        // its selection.
        ++textsShown;
    }
    void ShowExternal(const QString& path) override
    {
        trace_ << QStringLiteral("ShowExternal");
        externalPath = path;
    }
    QString ExternalPath() const override { return externalPath; }
    int GridRows() const override { return int(gridIds.size()); }
    int GridRow() const override { return gridRow; }
    void SetGridRow(int row) override { gridRow = row; }
    // A row outside the list gives an empty string instead of failing; row 0 gives the heading.
    QString GridIndexId(int row) const override { return gridIds.value(row); }

private:
    QStringList& trace_;
};

// The text view as find text sees it: the host's text, with a selection that a fresh text (a page
// shown) takes back to the start, as the text box does.
class RecordingText : public qf::SearchableText {
public:
    explicit RecordingText(const RecordingHost& host)
        : host_(host)
    {}
    int start = 0, length = 0;

    QString Text() const override { return host_.text; }
    // After Select(4, 5) the search goes on from 9; once ShowText has run again it starts from 0.
    int SearchStart() const override { return shown_ == host_.textsShown ? start + length : 0; }
    void Select(int s, int l) override
    {
        start = s;
        length = l;
        shown_ = host_.textsShown;
    }
    // The selected text, empty when the text shown has changed since.
    QString Selected() const { return shown_ == host_.textsShown ? host_.text.mid(start, length) : QString(); }

private:
    const RecordingHost& host_;
    // The host's count at the last Select. Both counts start at 0, so before any selection the
    // search start is 0 + 0.
    int shown_ = 0;
};

// A viewer over the two stand-ins, sharing one trace.
struct RecordingViewer {
    // The order of the members matters: trace is built first because host and image bind to it,
    // and viewer and textView are built from those in turn.
    QStringList trace;
    RecordingHost host{trace};
    RecordingImage image{trace};
    qf::Viewer viewer{host, image};
    RecordingText textView{host};
};

} // namespace qftest
