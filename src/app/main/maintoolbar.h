// The main window's toolbar as data: its 22 tools from left to right with the key that its click
// handler dispatches on, the tool tip, the tool's name, its group and whether it stays down.
#pragma once
#include <QString>
#include <span>

namespace qf {

enum class ToolKind { Button, TwoState };

struct MainToolbarButton {
    int index; // the tool's position, by which the program enables, presses and releases it
    const char* key;
    const char* tip;
    const char* name;
    int group; // 1 panels, 2 output, 3 moves, 4 image, 5 text
    ToolKind kind;
    const char* icon; // the freedesktop icon-theme name of its picture
};

// The tools addressed by index elsewhere.
enum MainTool : int {
    toolSelProj = 0,
    toolSearchDoc = 1,
    toolSearchResults = 2,
    toolViewDoc = 3,
    toolPrintDoc = 4,
    toolExportDoc = 5,
    toolMailDoc = 6,
    toolAlterIndexes = 7,
    toolScaleWidth = 13,
    toolShowAnnote = 16,
    toolAddAnnote = 17,
    toolFont = 18,
    toolShowText = 20,
    toolOverlay = 21,
};
constexpr int kMainToolCount = 22;
// Tools 0 to 3 switch panels; 4 to 21 act on the document shown.
constexpr int kFirstDocumentTool = 4;

inline constexpr MainToolbarButton kMainToolbarButtons[kMainToolCount] = {
    {0, "SELPROJ", "Select Project", "SelProj", 1, ToolKind::Button, "folder-open"},
    {1, "SEARCHDOC", "Search for Document", "SearchDoc", 1, ToolKind::Button, "edit-find"},
    {2, "SEARCHRESULTS", "Search Results", "SearchResults", 1, ToolKind::Button, "view-list"},
    {3, "VIEWDOC", "View Document", "VIEWDOC", 1, ToolKind::Button, "document-open"},
    {4, "PRINTDOC", "Print Document", "PrintDoc", 2, ToolKind::Button, "document-print"},
    {5, "EXPORTDOC", "Export Document - X", "ExportDoc", 2, ToolKind::Button, "document-save-as"},
    {6, "MAILDOC", "Email Document - E", "MailDoc", 2, ToolKind::Button, "mail-send"},
    {7, "ALTERINDEXES", "Alter Document Indexes", "AlterIndexes", 2, ToolKind::Button, "document-properties"},
    {8, "PREVDOC", "Previous Document - Ctrl+Page Up", "PrevDoc", 3, ToolKind::Button, "go-up"},
    {9, "NEXTDOC", "Next Document - Ctrl+Page Down", "NextDoc", 3, ToolKind::Button, "go-down"},
    {10, "PREVPAGE", "Previous Page - Page Up", "PrevPage", 3, ToolKind::Button, "go-previous"},
    {11, "FINDPAGE", "Find Page - F", "FindPage", 3, ToolKind::Button, "go-jump"},
    {12, "NEXTPAGE", "Next Page - Page Down", "NextPage", 3, ToolKind::Button, "go-next"},
    {13, "SCALEWIDTH", "Scale Image to Width - W", "ScaleWidth", 4, ToolKind::Button, "zoom-fit-width"},
    {14, "SCALEHEIGHT", "Scale Image to Height - H", "ScaleHeight", 4, ToolKind::Button, "zoom-fit-height"},
    {15, "ROTATE", "Rotate Image - R", "Rotate", 4, ToolKind::Button, "object-rotate-right"},
    {16, "SHOWANNOTE", "Show Image Annotations - S", "ShowAnnote", 4, ToolKind::TwoState, "view-reveal"},
    {17, "ADDANNOTE", "Add/Edit Image Annotations - A", "AddAnnote", 4, ToolKind::Button, "document-edit"},
    {18, "FONT", "Font Settings - N", "Font", 5, ToolKind::Button, "font-x-generic"},
    {19, "SEARCHTEXT", "Search for Text - Ctrl+F", "Search Text", 5, ToolKind::Button, "edit-find-replace"},
    {20, "SHOWTEXT", "Show Textual Annotation - A/S", "Show Text Annote", 5, ToolKind::TwoState, "accessories-text-editor"},
    {21, "OVERLAY", "Forms Overlay - O", "Forms Overlay", 5, ToolKind::Button, "view-dual"},
};

inline std::span<const MainToolbarButton> MainToolbarButtons() { return kMainToolbarButtons; }

// The words a tool shows where the icon theme has no picture for it: its tip before the key
// ("Next Page" of "Next Page - Page Down").
inline QString ToolFallbackText(const MainToolbarButton& b)
{
    return QString::fromLatin1(b.tip).section(QStringLiteral(" - "), 0, 0);
}

} // namespace qf
