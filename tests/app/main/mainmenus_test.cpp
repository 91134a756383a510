// The table of the main window's menus holds together: every entry stands in a menu defined
// before it, names are unique, and the lists that other code walks name existing entries.
#include "app/main/mainmenus.h"
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Checks the static table behind the main window's menus, and the functions that find entries in
// it or build captions from it. The first test walks the table once in order, because a parent has
// to come before its children. The others start from a list or an enum value, turn it into an
// entry name and look that name up, so that a renamed entry shows up as a null pointer. Captions
// and flags are then compared with the values written out here.
TEST(MainMenus, EveryEntryStandsInAMenuDefinedBeforeIt)
{
    // The first set holds the menus met so far, the second the names of all entries so far.
    QSet<QString> menus, names;
    for (const qf::MainMenuItem& item : qf::MainMenuItems()) {
        const QString name = QLatin1String(item.name);
        EXPECT_FALSE(names.contains(name)) << item.name << " twice";
        names.insert(name);
        // An entry without a parent is at the top level, where only menus are allowed.
        if (item.parent)
            EXPECT_TRUE(menus.contains(QLatin1String(item.parent))) << item.name;
        else
            EXPECT_EQ(item.kind, qf::MenuKind::Menu) << item.name << " must stand in a menu";
        // The menu is added only after its own parent was checked, so an entry that names itself
        // as parent fails.
        if (item.kind == qf::MenuKind::Menu) menus.insert(name);
        // An item that runs nothing would be a dead control.
        EXPECT_EQ(item.kind == qf::MenuKind::Item, item.command != qf::MainCommand::None) << item.name;
    }
}

TEST(MainMenus, DocumentItemsAreTwentyEntriesOfTheViewMenu)
{
    const QStringList items = qf::ViewDocumentItems();
    EXPECT_EQ(items.size(), 20);
    // A set drops duplicates, so a name listed twice would make it smaller than 20 although the
    // list has the right length.
    EXPECT_EQ(QSet<QString>(items.begin(), items.end()).size(), 20);
    for (const QString& name : items) {
        const qf::MainMenuItem* item = qf::FindMainMenuItem(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        EXPECT_TRUE(item->flags & qf::menuStateDriven) << name.toStdString();
    }
    // These three must stay out of the list, so code that walks it does not touch them.
    for (const char* always : {"mnuViewLogOff", "mnuViewExit", "mnuViewShowTextAnnote"})
        EXPECT_FALSE(items.contains(QLatin1String(always))) << always;
}

TEST(MainMenus, EachEntryOfTheViewStateIsBoundToTheItemItStandsFor)
{
    using E = qf::ViewEntry;
    // The caption is what ties an enum value to the right entry: a name that exists but belongs to
    // a neighbouring item would pass the null check and fail here. A caption changed in the table
    // has to be changed here too.
    const struct {
        E entry;
        const char* caption;
        bool checkMark; // the viewer sets its check mark
    } cases[] = {
        {E::AddAnnote, "&Add/Edit Annotations", true},
        {E::ShowAnnote, "&Show Annotations", true},
        {E::Overlay, "Forms &Overlay", true},
        {E::ScaleHeight, "Scale to &Height", true},
        {E::ScaleWidth, "Scale to &Width", true},
        {E::Rotate, "&Rotate", false},
        {E::Reset, "Reset &Image", false},
        {E::PageMoves, "&Page", false},
        {E::DocumentMoves, "&Document", false},
        {E::Text, "&Text", false},
        {E::Font, "&Font Settings", false},
        {E::SearchText, "&Search Text", false},
        {E::ShowTextAnnote, "S&how Textual Annotations", false},
        {E::DeleteSelectedMarks, "Delete Selected Annotations", false},
        {E::MarksSeparator, "", false},
        {E::MarkProperties, "Annotation Attributes", false},
        {E::AlterIndex, "A&lter Document Indexes", false},
        {E::DeleteDoc, "Delete C&urrent Document", false},
        {E::PopupPrintPage, "Print Current Page", false},
        {E::PopupPrintZoom, "Print Zoom Region", false},
        {E::PopupDeleteDoc, "Delete Document", false},
    };
    QSet<QString> bound;
    for (const auto& c : cases) {
        const QString name = qf::ViewEntryName(c.entry);
        SCOPED_TRACE(c.caption);
        const qf::MainMenuItem* item = qf::FindMainMenuItem(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        EXPECT_EQ(QLatin1String(item->caption), QLatin1String(c.caption));
        // The flag must be present exactly where a check mark is expected, so a surplus checkable
        // flag fails as well.
        EXPECT_EQ(bool(item->flags & qf::menuCheckable), c.checkMark);
        bound.insert(name);
    }
    // Two values bound to the same item would leave fewer names in the set than there are rows
    // above.
    EXPECT_EQ(bound.size(), int(std::size(cases))) << "each entry its own item";

    const std::pair<qf::ViewPopup, const char*> popups[] = {{qf::ViewPopup::View, "View"}, {qf::ViewPopup::Annote, "Annotation"}};
    for (const auto& [popup, caption] : popups) {
        const qf::MainMenuItem* menu = qf::FindMainMenuItem(qf::ViewPopupName(popup));
        ASSERT_NE(menu, nullptr) << caption;
        EXPECT_EQ(menu->kind, qf::MenuKind::Menu);
        // Being a menu is not enough for these two, they must carry the popup flag as well.
        EXPECT_TRUE(menu->flags & qf::menuPopup) << caption;
        EXPECT_EQ(QLatin1String(menu->caption), QLatin1String(caption));
    }
}

TEST(MainMenus, CaptionsCarryTheirShortcutTextAfterATab)
{
    EXPECT_EQ(qf::MenuCaption(*qf::FindMainMenuItem("mnuViewDocVal_1")), QStringLiteral("&Previous Document\tCtrl+Page Up"));
    // An entry without a shortcut gets its caption alone, with no tab at the end. The two spaces
    // belong to the caption.
    EXPECT_EQ(qf::MenuCaption(*qf::FindMainMenuItem("mnuViewLogOff")), QStringLiteral("Log  &Off"));
    EXPECT_EQ(qf::AboutCaption(QStringLiteral("Quillfile")), QStringLiteral("&About Quillfile..."));
    EXPECT_EQ(qf::FindMainMenuItem("mnuNothing"), nullptr);
}

} // namespace
