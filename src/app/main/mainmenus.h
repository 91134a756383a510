// The main window's menus as data: every menu, item and separator of the menu bar and of the three
// popup menus, with its caption, the shortcut text shown beside it and the command it runs.
#pragma once
#include "core/commands.h"
#include "core/helpers.h"
#include "viewer/viewentries.h"
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

namespace qf {

enum class MenuKind { Menu, Item, Separator };

// Item flags.
enum MenuFlag : unsigned {
    menuCheckable = 1,    // carries a check mark that its command sets
    menuPopup = 2,        // a top menu that only ever opens as a popup, never on the bar
    menuNeverVisible = 4, // present but never shown
    menuStateDriven = 8,  // enabled and disabled by the panel, view and rights rules
};

struct MainMenuItem {
    const char* name;   // the control's name; elements of an array as "mnuViewDocVal_0"
    const char* parent; // the menu it stands in; nullptr for the bar's and the popups' tops
    MenuKind kind;
    const char* caption;  // with "&" before the access letter
    const char* shortcut; // shown after a TAB; nullptr: none
    MainCommand command;  // MainCommand::None for menus and separators
    int index;            // the command's index for array elements
    unsigned flags;
};

// Every entry, each menu before its items, items in their order on screen.
std::span<const MainMenuItem> MainMenuItems();
// The entry of that name, or nullptr.
const MainMenuItem* FindMainMenuItem(const QString& name);

// The caption an entry shows: its caption, then a TAB and the shortcut text when it has one.
QString MenuCaption(const MainMenuItem& item);

// The View menu's twenty document items in the order ViewMenuEnable switches them.
QStringList ViewDocumentItems();

// The menu entry each entry of the viewer's view state stands for, and the popup menu of each
// popup it opens.
QString ViewEntryName(ViewEntry entry);
QString ViewPopupName(ViewPopup popup);
// The toolbar tool (a MainTool) enabled and disabled with an entry of the view state: Print
// Document, Export, Email, Alter Indexes, Show and Add/Edit Annotations have one; nullopt for the others.
std::optional<int> ViewEntryTool(ViewEntry entry);

// The Help menu's About item: "&About ", the product name, "...".
QString AboutCaption(const QString& productName);

} // namespace qf
