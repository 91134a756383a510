// The table of the main window's menus holds together: every entry stands in a menu defined
// before it, names are unique, and the lists that other code walks name existing entries.
#include "app/main/mainmenus.h"
#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(MainMenus, EveryEntryStandsInAMenuDefinedBeforeIt)
{
    QSet<QString> menus, names;
    for (const qf::MainMenuItem& item : qf::MainMenuItems()) {
        const QString name = QLatin1String(item.name);
        EXPECT_FALSE(names.contains(name)) << item.name << " twice";
        names.insert(name);
        if (item.parent)
            EXPECT_TRUE(menus.contains(QLatin1String(item.parent))) << item.name;
        else
            EXPECT_EQ(item.kind, qf::MenuKind::Menu) << item.name << " must stand in a menu";
        if (item.kind == qf::MenuKind::Menu) menus.insert(name);
        // An item that runs nothing would be a dead control.
        EXPECT_EQ(item.kind == qf::MenuKind::Item, item.command != qf::MainCommand::None) << item.name;
    }
}

TEST(MainMenus, DocumentItemsAreTwentyEntriesOfTheViewMenu)
{
    const QStringList items = qf::ViewDocumentItems();
    EXPECT_EQ(items.size(), 20);
    EXPECT_EQ(QSet<QString>(items.begin(), items.end()).size(), 20);
    for (const QString& name : items) {
        const qf::MainMenuItem* item = qf::FindMainMenuItem(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        EXPECT_TRUE(item->flags & qf::menuStateDriven) << name.toStdString();
    }
    for (const char* always : {"mnuViewLogOff", "mnuViewExit", "mnuViewShowTextAnnote"})
        EXPECT_FALSE(items.contains(QLatin1String(always))) << always;
}

TEST(MainMenus, CaptionsCarryTheirShortcutTextAfterATab)
{
    EXPECT_EQ(qf::MenuCaption(*qf::FindMainMenuItem("mnuViewDocVal_1")), QStringLiteral("&Previous Document\tCtrl+Page Up"));
    EXPECT_EQ(qf::MenuCaption(*qf::FindMainMenuItem("mnuViewLogOff")), QStringLiteral("Log  &Off"));
    EXPECT_EQ(qf::AboutCaption(QStringLiteral("Quillfile")), QStringLiteral("&About Quillfile..."));
    EXPECT_EQ(qf::FindMainMenuItem("mnuNothing"), nullptr);
}

} // namespace
