// The table of the main window's menus. Captions and shortcut texts are the program's own; the
// shortcut texts are only shown, the keys themselves are served by the window's key handler.
#include "app/main/mainmenus.h"
#include "app/main/maintoolbar.h"
#include <utility>

namespace qf {
namespace {

using C = MainCommand;
// These short names keep each row of kItems on one line. They sit in the unnamed namespace, so
// they cannot clash with names in other source files.
constexpr MenuKind M = MenuKind::Menu;
constexpr MenuKind I = MenuKind::Item;
constexpr MenuKind S = MenuKind::Separator;
// The flags are bits and may be joined, as in Chk | St. The popup items that repeat a checkable
// command, such as mnuPUViewScaleHeight, do not carry Chk; only the menu bar's item does.
constexpr unsigned Chk = menuCheckable;
// Each row of kItems with this flag is also named in kViewEntries, so a new row that gets it needs
// a binding there as well. The reverse does not hold: the three bound rows of the annotation
// popup, such as mnuPUAnnoteProp, are listed there without the flag.
constexpr unsigned St = menuStateDriven;

// Separators carry names only so that each object of the window has one.
constexpr MainMenuItem kItems[] = {
    // ---- View ----
    {"mnuView", nullptr, M, "&View", nullptr, C::None, 0, 0},
    {"mnuViewDoc", "mnuView", M, "&Document", nullptr, C::None, 0, St},
    {"mnuViewDocVal_0", "mnuViewDoc", I, "&First Document", "Ctrl+Home", C::mnuViewDocVal, 0, 0},
    {"mnuViewDocVal_1", "mnuViewDoc", I, "&Previous Document", "Ctrl+Page Up", C::mnuViewDocVal, 1, 0},
    {"mnuViewDocVal_2", "mnuViewDoc", I, "&Next Document", "Ctrl+Page Down", C::mnuViewDocVal, 2, 0},
    {"mnuViewDocVal_3", "mnuViewDoc", I, "&Last Document", "Ctrl+End", C::mnuViewDocVal, 3, 0},
    {"mnuViewPage", "mnuView", M, "&Page", nullptr, C::None, 0, St},
    {"mnuViewPageVal_0", "mnuViewPage", I, "&First Page", "Home", C::mnuViewPageVal, 0, 0},
    {"mnuViewPageVal_1", "mnuViewPage", I, "&Previous Page", "Page Up", C::mnuViewPageVal, 1, 0},
    {"mnuViewPageVal_2", "mnuViewPage", I, "&Find Page", "F", C::mnuViewPageVal, 2, 0},
    {"mnuViewPageVal_3", "mnuViewPage", I, "&Next Page", "Page Down", C::mnuViewPageVal, 3, 0},
    {"mnuViewPageVal_4", "mnuViewPage", I, "&Last Page", "End", C::mnuViewPageVal, 4, 0},
    {"mnuViewSep1", "mnuView", S, "", nullptr, C::None, 0, 0},
    {"mnuViewImage", "mnuView", M, "&Image", nullptr, C::None, 0, St},
    {"mnuViewScaleHeight", "mnuViewImage", I, "Scale to &Height", "H", C::mnuViewScaleHeight, 0, Chk | St},
    {"mnuViewScaleWidth", "mnuViewImage", I, "Scale to &Width", "W", C::mnuViewScaleWidth, 0, Chk | St},
    {"mnuViewRotate", "mnuViewImage", M, "&Rotate", "R", C::None, 0, St},
    {"mnuViewRotateVal_0", "mnuViewRotate", I, "0", nullptr, C::mnuViewRotateVal, 0, Chk},
    {"mnuViewRotateVal_90", "mnuViewRotate", I, "90", nullptr, C::mnuViewRotateVal, 90, Chk},
    {"mnuViewRotateVal_180", "mnuViewRotate", I, "180", nullptr, C::mnuViewRotateVal, 180, Chk},
    {"mnuViewRotateVal_270", "mnuViewRotate", I, "270", nullptr, C::mnuViewRotateVal, 270, Chk},
    {"mnuViewReset", "mnuViewImage", I, "Reset &Image", "Space", C::mnuViewReset, 0, St},
    {"mnuViewSep2", "mnuViewImage", S, "", nullptr, C::None, 0, 0},
    {"mnuViewShowAnnote", "mnuViewImage", I, "&Show Annotations", "S", C::mnuViewShowAnnote, 0, Chk | St},
    {"mnuViewAddAnnote", "mnuViewImage", I, "&Add/Edit Annotations", "A", C::mnuViewAddAnnote, 0, Chk | St},
    {"mnuViewText", "mnuView", M, "&Text", nullptr, C::None, 0, St},
    {"mnuViewOverlay", "mnuViewText", I, "Forms &Overlay", "O", C::mnuViewOverlay, 0, Chk | St},
    {"mnuViewFont", "mnuViewText", I, "&Font Settings", "N", C::mnuViewFont, 0, St},
    {"mnuViewSearchText", "mnuViewText", I, "&Search Text", "Ctrl+F", C::mnuViewSearchText, 0, St},
    {"mnuViewSep3", "mnuViewText", S, "", nullptr, C::None, 0, 0},
    {"mnuViewShowTextAnnote", "mnuViewText", I, "S&how Textual Annotations", "A/S", C::mnuViewShowTextAnnote, 0, St},
    {"mnuViewSep4", "mnuView", S, "", nullptr, C::None, 0, 0},
    {"mnuViewPrintPage", "mnuView", I, "Print &Current Page", "P", C::mnuViewPrintPage, 0, St},
    {"mnuViewPrintDoc", "mnuView", I, "Pri&nt Document", "Ctrl+P", C::mnuViewPrintDoc, 0, St},
    {"mnuViewPrintZoom", "mnuView", I, "Print &Zoom Region", "Z", C::mnuViewPrintZoom, 0, St},
    {"mnuViewExportDoc", "mnuView", I, "&Export Document", "X", C::mnuViewExportDoc, 0, St},
    {"mnuViewEmail", "mnuView", I, "E&mail Document", "E", C::mnuViewEmail, 0, St},
    {"mnuViewAlterIndex", "mnuView", I, "A&lter Document Indexes", "I", C::mnuViewAlterIndex, 0, St},
    {"mnuViewDeleteDoc", "mnuView", I, "Delete C&urrent Document", nullptr, C::mnuViewDeleteDoc, 0, St},
    {"mnuViewSep5", "mnuView", S, "", nullptr, C::None, 0, 0},
    {"mnuViewLogOff", "mnuView", I, "Log  &Off", nullptr, C::mnuViewLogOff, 0, 0},
    {"mnuViewExit", "mnuView", I, "E&xit", nullptr, C::mnuViewExit, 0, 0},

    // ---- Options ----
    {"mnuOptions", nullptr, M, "&Options", nullptr, C::None, 0, 0},
    {"mnuOptionsSysSet", "mnuOptions", I, "&System Setting", nullptr, C::mnuOptionsSysSet, 0, 0},
    {"mnuOptionsPassword", "mnuOptions", I, "Change &Password", nullptr, C::mnuOptionsPassword, 0, 0},
    {"mnuOptionsMigrate", "mnuOptions", I, "&Migrate Information", nullptr, C::mnuOptionsMigrate, 0, 0},
    {"mnuOptionsSep1", "mnuOptions", S, "", nullptr, C::None, 0, 0},
    {"mnuOptionsToolbar", "mnuOptions", I, "&Toolbar", nullptr, C::mnuOptionsToolbar, 0, Chk},
    {"mnuOptionsStatusBar", "mnuOptions", I, "Status &Bar", nullptr, C::mnuOptionsStatusBar, 0, Chk},

    // ---- Administration ----
    {"mnuAdmin", nullptr, M, "&Administration", nullptr, C::None, 0, 0},
    {"mnuAdminLoadDG", "mnuAdmin", I, "&Load Data Group", nullptr, C::mnuAdminLoadDG, 0, 0},
    {"mnuAdminSep1", "mnuAdmin", S, "", nullptr, C::None, 0, 0},
    {"mnuAdminManageDG", "mnuAdmin", I, "Manage &Data Groups", nullptr, C::mnuAdminManageDG, 0, 0},
    {"mnuAdminManageProj", "mnuAdmin", I, "Manage &Projects", nullptr, C::mnuAdminManageProj, 0, 0},
    {"mnuAdminManageSecurity", "mnuAdmin", I, "Manage &System Security", nullptr, C::mnuAdminManageSecurity, 0, 0},
    {"mnuAdminManageDocSec", "mnuAdmin", I, "Manage Do&cument Security", nullptr, C::mnuAdminManageDocSec, 0, 0},
    {"mnuAdminSep2", "mnuAdmin", S, "", nullptr, C::None, 0, 0},
    {"mnuAdminAutoLoad", "mnuAdmin", I, "&Auto-Load Paths", nullptr, C::mnuAdminAutoLoad, 0, 0},
    {"mnuAdminRepair", "mnuAdmin", I, "&Repair Databases", nullptr, C::mnuAdminRepair, 0, 0},

    // ---- Help ----
    {"mnuHelp", nullptr, M, "&Help", nullptr, C::None, 0, 0},
    {"mnuHelpAbout", "mnuHelp", I, "&About ...", nullptr, C::mnuHelpAbout, 0, 0},

    // ---- Popup of the image ----
    {"mnuPUView", nullptr, M, "View", nullptr, C::None, 0, menuPopup},
    {"mnuPUViewReset", "mnuPUView", I, "Reset Image", nullptr, C::mnuViewReset, 0, 0},
    {"mnuPUViewScaleHeight", "mnuPUView", I, "Scale to Height", nullptr, C::mnuViewScaleHeight, 0, 0},
    {"mnuPUViewScaleWidth", "mnuPUView", I, "Scale to Width", nullptr, C::mnuViewScaleWidth, 0, 0},
    {"mnuPUViewRotate", "mnuPUView", M, "Rotate", nullptr, C::None, 0, 0},
    {"mnuPUViewRotateVal_0", "mnuPUViewRotate", I, "0", nullptr, C::mnuViewRotateVal, 0, 0},
    {"mnuPUViewRotateVal_90", "mnuPUViewRotate", I, "90", nullptr, C::mnuViewRotateVal, 90, 0},
    {"mnuPUViewRotateVal_180", "mnuPUViewRotate", I, "180", nullptr, C::mnuViewRotateVal, 180, 0},
    {"mnuPUViewRotateVal_270", "mnuPUViewRotate", I, "270", nullptr, C::mnuViewRotateVal, 270, 0},
    {"mnuPUViewSep1", "mnuPUView", S, "", nullptr, C::None, 0, 0},
    {"mnuPUViewPrintPage", "mnuPUView", I, "Print Current Page", nullptr, C::mnuViewPrintPage, 0, St},
    {"mnuPUViewPrintZoom", "mnuPUView", I, "Print Zoom Region", nullptr, C::mnuViewPrintZoom, 0, St},
    {"mnuPUViewImageInfo", "mnuPUView", I, "Image Information", nullptr, C::mnuPUViewImageInfo, 0, 0},
    {"mnuPUViewEmail", "mnuPUView", I, "Email Document", nullptr, C::mnuViewEmail, 0, menuNeverVisible},
    {"mnuPUViewDeleteDoc", "mnuPUView", I, "Delete Document", nullptr, C::mnuViewDeleteDoc, 0, St},
    {"mnuPUViewSep2", "mnuPUView", S, "", nullptr, C::None, 0, 0},
    {"mnuPUViewDoc", "mnuPUView", M, "Document", nullptr, C::None, 0, 0},
    {"mnuPUViewDocVal_0", "mnuPUViewDoc", I, "First Document", nullptr, C::mnuViewDocVal, 0, 0},
    {"mnuPUViewDocVal_1", "mnuPUViewDoc", I, "Previous Document", nullptr, C::mnuViewDocVal, 1, 0},
    {"mnuPUViewDocVal_2", "mnuPUViewDoc", I, "Next Document", nullptr, C::mnuViewDocVal, 2, 0},
    {"mnuPUViewDocVal_3", "mnuPUViewDoc", I, "Last Document", nullptr, C::mnuViewDocVal, 3, 0},
    {"mnuPUViewPage", "mnuPUView", M, "Page", nullptr, C::None, 0, 0},
    {"mnuPUViewPageVal_0", "mnuPUViewPage", I, "First Page", nullptr, C::mnuViewPageVal, 0, 0},
    {"mnuPUViewPageVal_1", "mnuPUViewPage", I, "Previous Page", nullptr, C::mnuViewPageVal, 1, 0},
    {"mnuPUViewPageVal_2", "mnuPUViewPage", I, "Find Page", nullptr, C::mnuViewPageVal, 2, 0},
    {"mnuPUViewPageVal_3", "mnuPUViewPage", I, "Next Page", nullptr, C::mnuViewPageVal, 3, 0},
    {"mnuPUViewPageVal_4", "mnuPUViewPage", I, "Last Page", nullptr, C::mnuViewPageVal, 4, 0},

    // ---- Popup while annotating ----
    {"mnuPUAnnote", nullptr, M, "Annotation", nullptr, C::None, 0, menuPopup},
    {"mnuPUAnnoteDeleteSel", "mnuPUAnnote", I, "Delete Selected Annotations", nullptr, C::mnuPUAnnoteDeleteSel, 0, 0},
    {"mnuPUAnnoteDeleteAll", "mnuPUAnnote", I, "Delete All Annotations", nullptr, C::mnuPUAnnoteDeleteAll, 0, 0},
    {"mnuPUAnnoteSep1", "mnuPUAnnote", S, "", nullptr, C::None, 0, 0},
    {"mnuPUAnnoteProp", "mnuPUAnnote", I, "Annotation Attributes", nullptr, C::mnuPUAnnoteProp, 0, 0},

    // ---- Popup of a result row ----
    {"mnuPUHitlist", nullptr, M, "Hit List", nullptr, C::None, 0, menuPopup},
    {"mnuPUHitlistIndexes", "mnuPUHitlist", I, "Show &Index Fields", nullptr, C::mnuPUHitlistIndexes, 0, 0},
    {"mnuPUHitlistFullText", "mnuPUHitlist", I, "&Full Text Pages", nullptr, C::mnuPUHitlistFullText, 0, 0},
};

// The entries of the viewer's view state and its popup menus, bound to the items above.
constexpr std::pair<ViewEntry, const char*> kViewEntries[] = {
    {ViewEntry::AddAnnote, "mnuViewAddAnnote"},
    {ViewEntry::ShowAnnote, "mnuViewShowAnnote"},
    {ViewEntry::Overlay, "mnuViewOverlay"},
    {ViewEntry::ScaleHeight, "mnuViewScaleHeight"},
    {ViewEntry::ScaleWidth, "mnuViewScaleWidth"},
    {ViewEntry::Rotate, "mnuViewRotate"},
    {ViewEntry::Reset, "mnuViewReset"},
    {ViewEntry::PageMoves, "mnuViewPage"},
    {ViewEntry::DocumentMoves, "mnuViewDoc"},
    {ViewEntry::Text, "mnuViewText"},
    {ViewEntry::Font, "mnuViewFont"},
    {ViewEntry::SearchText, "mnuViewSearchText"},
    {ViewEntry::ShowTextAnnote, "mnuViewShowTextAnnote"},
    {ViewEntry::DeleteSelectedMarks, "mnuPUAnnoteDeleteSel"},
    {ViewEntry::MarksSeparator, "mnuPUAnnoteSep1"},
    {ViewEntry::MarkProperties, "mnuPUAnnoteProp"},
    {ViewEntry::Image, "mnuViewImage"},
    {ViewEntry::PrintPage, "mnuViewPrintPage"},
    {ViewEntry::PrintDoc, "mnuViewPrintDoc"},
    {ViewEntry::PrintZoom, "mnuViewPrintZoom"},
    {ViewEntry::ExportDoc, "mnuViewExportDoc"},
    {ViewEntry::Email, "mnuViewEmail"},
    {ViewEntry::AlterIndex, "mnuViewAlterIndex"},
    {ViewEntry::DeleteDoc, "mnuViewDeleteDoc"},
    {ViewEntry::PopupPrintPage, "mnuPUViewPrintPage"},
    {ViewEntry::PopupPrintZoom, "mnuPUViewPrintZoom"},
    {ViewEntry::PopupDeleteDoc, "mnuPUViewDeleteDoc"},
};

// The toolbar's tools that stand for an entry of the view state and are enabled with it.
constexpr std::pair<ViewEntry, int> kViewEntryTools[] = {
    {ViewEntry::PrintDoc, toolPrintDoc},       {ViewEntry::ExportDoc, toolExportDoc},   {ViewEntry::Email, toolMailDoc},
    {ViewEntry::AlterIndex, toolAlterIndexes}, {ViewEntry::ShowAnnote, toolShowAnnote}, {ViewEntry::AddAnnote, toolAddAnnote},
};

// The names must match the name column of kItems letter for letter. The compiler does not check
// this: a misspelt name still builds, and FindMainMenuItem then returns nullptr for it. The result
// row popup, mnuPUHitlist, has no binding here and is reached by its item name.
constexpr std::pair<ViewPopup, const char*> kViewPopups[] = {
    {ViewPopup::View, "mnuPUView"},
    {ViewPopup::Annote, "mnuPUAnnote"},
};

// One lookup serves both kViewEntries and kViewPopups. Taking the table as a reference to an array
// lets the compiler deduce its length N, and Key is deduced from the table and the argument
// together, so asking the popup table for a ViewEntry does not compile. kViewEntryTools holds
// numbers instead of names and therefore has its own loop in ViewEntryTool.
template <typename Key, size_t N>
QString BoundName(const std::pair<Key, const char*> (&table)[N], Key key)
{
    // The first row with the key wins, so a second binding for the same key would have no effect.
    // The returned QString holds its own copy of the text.
    for (const auto& [k, name] : table)
        if (k == key) return QLatin1String(name);
    // An enumerator without a row ends here with a null string, not with a compile error. No item
    // of kItems has an empty name, so passing the result on to FindMainMenuItem gives nullptr.
    return {};
}

} // namespace

// The view covers the static table and stays valid for the whole run. In the table a parent's row
// stands before the rows that name it, for example mnuViewRotate before mnuViewRotateVal_0, so one
// pass from front to back meets each menu before its children. Keep that order when adding rows. A
// null parent marks a top-level menu or a popup.
std::span<const MainMenuItem> MainMenuItems() { return kItems; }

// The name may be that of a whole submenu: ViewEntry::PageMoves gives "mnuViewPage", the parent of
// the five page moves, and ViewEntry::MarksSeparator gives a separator. Code that uses the name
// must not assume an item with a command.
QString ViewEntryName(ViewEntry entry) { return BoundName(kViewEntries, entry); }
// ViewPopup::Annote, for example, gives "mnuPUAnnote", whose row in kItems has the menuPopup flag
// and no parent.
QString ViewPopupName(ViewPopup popup) { return BoundName(kViewPopups, popup); }

// Gives the toolbar tool that is enabled together with a view entry: ViewEntry::Email leads to
// toolMailDoc. Having no tool here does not mean that the toolbar has no such button. The tool
// table of the dispatch code has an OVERLAY key, yet ViewEntry::Overlay is not bound, so its
// button does not follow the entry through this function.
std::optional<int> ViewEntryTool(ViewEntry entry)
{
    for (const auto& [e, tool] : kViewEntryTools)
        if (e == entry) return tool;
    // An empty optional, not a special number, stands for no tool, so no tool number has to be
    // reserved. Test the result before using its value.
    return std::nullopt;
}

// The comparison is exact and case-sensitive. Elements of a control array are found only by their
// full name with the suffix: "mnuViewRotateVal_90" finds the row with index 90, while
// "mnuViewRotateVal" alone finds nothing.
const MainMenuItem* FindMainMenuItem(const QString& name)
{
    // The loop variable has to stay a reference, because its address is returned; with a copy the
    // pointer would dangle. Names must be unique in the table, since a later row with the same
    // name would never be found.
    for (const MainMenuItem& item : kItems)
        if (name == QLatin1String(item.name)) return &item;
    // Callers have to expect this for a misspelt name as well as for a null one from ViewEntryName
    // or ViewPopupName.
    return nullptr;
}

// This is not a recursion: the two arguments select the other overload, which takes the caption
// and the shortcut text. For mnuViewPrintDoc it gets "Pri&nt Document" and "Ctrl+P". Rows without
// a shortcut hand on nullptr, so that overload has to accept it.
QString MenuCaption(const MainMenuItem& item) { return MenuCaption(item.caption, item.shortcut); }

// A fixed list, not one derived from the flags in kItems. Selecting the rows with St would give
// four more: mnuViewShowTextAnnote and the three popup rows mnuPUViewPrintPage, mnuPUViewPrintZoom
// and mnuPUViewDeleteDoc. A new item in the View menu therefore joins this list only when it is
// added by hand.
QStringList ViewDocumentItems()
{
    // Submenus stand beside some of their own children, such as mnuViewImage and mnuViewReset,
    // while the document and page moves are covered only by their parents mnuViewDoc and
    // mnuViewPage. The names are written out again here, so renaming a row in kItems means
    // changing it in this list too.
    return {QStringLiteral("mnuViewText"),       QStringLiteral("mnuViewOverlay"),     QStringLiteral("mnuViewFont"),
            QStringLiteral("mnuViewSearchText"), QStringLiteral("mnuViewImage"),       QStringLiteral("mnuViewDoc"),
            QStringLiteral("mnuViewPage"),       QStringLiteral("mnuViewScaleHeight"), QStringLiteral("mnuViewScaleWidth"),
            QStringLiteral("mnuViewRotate"),     QStringLiteral("mnuViewReset"),       QStringLiteral("mnuViewShowAnnote"),
            QStringLiteral("mnuViewAddAnnote"),  QStringLiteral("mnuViewPrintPage"),   QStringLiteral("mnuViewPrintZoom"),
            QStringLiteral("mnuViewPrintDoc"),   QStringLiteral("mnuViewExportDoc"),   QStringLiteral("mnuViewAlterIndex"),
            QStringLiteral("mnuViewDeleteDoc"),  QStringLiteral("mnuViewEmail")};
}

// Puts the product name between the two fixed parts, so "Demo" gives "&About Demo...". With an
// empty name the result equals the caption that the mnuHelpAbout row holds, "&About ...". The
// ampersand before the A marks the mnemonic letter, as in the table's captions.
QString AboutCaption(const QString& productName) { return QStringLiteral("&About ") + productName + QStringLiteral("..."); }

} // namespace qf
