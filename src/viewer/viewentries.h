// The view state the viewer reads and sets of the main window's menus, by typed entries: which
// entries are checked, enabled and available, the popup menus it opens, and the window's two view
// flags. The window binds each entry to its menu item through its menu table.
#pragma once

namespace qf {

enum class ViewEntry {
    AddAnnote,           // View > Image > Add/Edit Annotations: checked while annotation editing is on
    ShowAnnote,          // View > Image > Show Annotations
    Overlay,             // View > Text > Forms Overlay
    ScaleHeight,         // View > Image > Scale to Height
    ScaleWidth,          // View > Image > Scale to Width
    Rotate,              // the Image menu's Rotate sub-menu
    Reset,               // View > Image > Reset Image
    PageMoves,           // the View menu's Page sub-menu
    DocumentMoves,       // the View menu's Document sub-menu
    Text,                // the View menu's Text sub-menu
    Font,                // View > Text > Font Settings
    SearchText,          // View > Text > Search Text
    ShowTextAnnote,      // View > Text > Show Textual Annotations
    DeleteSelectedMarks, // the annotation popup's Delete Selected Annotations
    MarksSeparator,      // the separator before the annotation popup's Annotation Attributes
    MarkProperties,      // the annotation popup's Annotation Attributes
    Image,               // the View menu's Image sub-menu: enabled while the image view shows the page
    // The View menu's output and editing commands, whose guards the output reads.
    PrintPage,  // Print Current Page
    PrintDoc,   // Print Document
    PrintZoom,  // Print Zoom Region
    ExportDoc,  // Export Document
    Email,      // Email Document
    AlterIndex, // Alter Document Indexes
    DeleteDoc,  // Delete Current Document
    // The image popup's output and editing items.
    PopupPrintPage, // Print Current Page
    PopupPrintZoom, // Print Zoom Region
    PopupDeleteDoc, // Delete Document
};

// The image view's popup menus.
enum class ViewPopup {
    View,   // while annotation editing is off
    Annote, // while it is on
};

// The window's two flags of the view.
struct ViewFlags {
    bool procAnotBtn = true;     // False while the program itself changes tool 16 or 20
    bool tempAnnoteHide = false; // True while a page is shown again without its annotations (printing without marks)
};

} // namespace qf
