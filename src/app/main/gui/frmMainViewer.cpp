// What the document viewer reads and sets of the main window: its view state's menu entries, the
// status bar's page and index lines, the Show Annotations tool and the idle timer.
#include "app/main/gui/frmMain.h"
#include "app/main/mainmenus.h"
#include "app/main/maintoolbar.h"
#include "core/gui/formsupport.h"
#include "platform/annotation/gui/markpainter.h"
#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QTimer>

namespace qf {

QAction* frmMain::ViewAction(ViewEntry entry) const { return MenuEntry(ViewEntryName(entry)); }

bool frmMain::EntryEnabled(ViewEntry entry) const
{
    const QAction* action = ViewAction(entry);
    return action && action->isEnabled();
}

bool frmMain::EntryAvailable(ViewEntry entry) const
{
    const QAction* action = ViewAction(entry);
    return action && action->isEnabled() && action->isVisible();
}

bool frmMain::EntryChecked(ViewEntry entry) const
{
    const QAction* action = ViewAction(entry);
    return action && action->isChecked();
}

void frmMain::SetEntryChecked(ViewEntry entry, bool checked)
{
    if (QAction* action = ViewAction(entry)) action->setChecked(checked);
}

void frmMain::SetEntryVisible(ViewEntry entry, bool visible)
{
    if (QAction* action = ViewAction(entry)) action->setVisible(visible);
}

void frmMain::SetEntryEnabled(ViewEntry entry, bool enabled)
{
    if (QAction* action = ViewAction(entry)) Enable(action, enabled);
    if (const std::optional<int> tool = ViewEntryTool(entry)) SetTool(*tool, enabled);
}

void frmMain::PopupMenu(ViewPopup popup)
{
    if (QMenu* menu = findChild<QMenu*>(ViewPopupName(popup))) menu->popup(QCursor::pos());
}

void frmMain::SetPageLine(const QString& text) { lblPage->setText(text); }
void frmMain::SetInfoLine(const QString& text) { lblInfo->setText(text); }
bool frmMain::ShowAnnotationsDown() const { return Tool(toolShowAnnote)->isChecked(); }
// A two-state tool reports the change to the toolbar's handler, which looks at ProcAnotBtn.
void frmMain::SetShowAnnotationsDown(bool down) { Tool(toolShowAnnote)->setChecked(down); }
bool frmMain::ShowTextDown() const { return Tool(toolShowText)->isChecked(); }
void frmMain::SetShowTextDown(bool down) { Tool(toolShowText)->setChecked(down); }

void frmMain::SetPageLineColour(quint32 rgb)
{
    QPalette p = lblPage->palette();
    p.setColor(QPalette::WindowText, annotation::ColorOf(rgb));
    lblPage->setPalette(p);
}

int frmMain::AnnotationPaletteX() const { return frameGeometry().x() + frameGeometry().width() - 100; }

void frmMain::SetBusyPointer(bool busy) { SetHourglass(busy); }

} // namespace qf
