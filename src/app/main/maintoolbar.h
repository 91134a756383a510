// The main window's toolbar as data: its 22 tools from left to right with the key that its click
// handler dispatches on, the tool tip, the tool's name, its group and whether it stays down.
#pragma once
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
    {0, "SELPROJ", "Select Project", "SelProj", 1, ToolKind::Button},
    {1, "SEARCHDOC", "Search for Document", "SearchDoc", 1, ToolKind::Button},
    {2, "SEARCHRESULTS", "Search Results", "SearchResults", 1, ToolKind::Button},
    {3, "VIEWDOC", "View Document", "VIEWDOC", 1, ToolKind::Button},
    {4, "PRINTDOC", "Print Document", "PrintDoc", 2, ToolKind::Button},
    {5, "EXPORTDOC", "Export Document - X", "ExportDoc", 2, ToolKind::Button},
    {6, "MAILDOC", "Email Document - E", "MailDoc", 2, ToolKind::Button},
    {7, "ALTERINDEXES", "Alter Document Indexes", "AlterIndexes", 2, ToolKind::Button},
    {8, "PREVDOC", "Previous Document - Ctrl+Page Up", "PrevDoc", 3, ToolKind::Button},
    {9, "NEXTDOC", "Next Document - Ctrl+Page Down", "NextDoc", 3, ToolKind::Button},
    {10, "PREVPAGE", "Previous Page - Page Up", "PrevPage", 3, ToolKind::Button},
    {11, "FINDPAGE", "Find Page - F", "FindPage", 3, ToolKind::Button},
    {12, "NEXTPAGE", "Next Page - Page Down", "NextPage", 3, ToolKind::Button},
    {13, "SCALEWIDTH", "Scale Image to Width - W", "ScaleWidth", 4, ToolKind::Button},
    {14, "SCALEHEIGHT", "Scale Image to Height - H", "ScaleHeight", 4, ToolKind::Button},
    {15, "ROTATE", "Rotate Image - R", "Rotate", 4, ToolKind::Button},
    {16, "SHOWANNOTE", "Show Image Annotations - S", "ShowAnnote", 4, ToolKind::TwoState},
    {17, "ADDANNOTE", "Add/Edit Image Annotations - A", "AddAnnote", 4, ToolKind::Button},
    {18, "FONT", "Font Settings - N", "Font", 5, ToolKind::Button},
    {19, "SEARCHTEXT", "Search for Text - Ctrl+F", "Search Text", 5, ToolKind::Button},
    {20, "SHOWTEXT", "Show Textual Annotation - A/S", "Show Text Annote", 5, ToolKind::TwoState},
    {21, "OVERLAY", "Forms Overlay - O", "Forms Overlay", 5, ToolKind::Button},
};

inline std::span<const MainToolbarButton> MainToolbarButtons() { return kMainToolbarButtons; }

} // namespace qf
