// What the document viewer reads and sets of the main window: its menu entries by name, the
// status bar's page and index lines, the Show Annotations tool and the idle timer.
#include "app/main/gui/frmMain.h"
#include "app/main/maintoolbar.h"
#include "core/gui/formsupport.h"
#include "platform/annotation/gui/markpainter.h"
#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QTimer>

namespace qf {

bool frmMain::EntryEnabled(const QString& name) const
{
    const QAction* entry = MenuEntry(name);
    return entry && entry->isEnabled();
}

bool frmMain::EntryAvailable(const QString& name) const
{
    const QAction* entry = MenuEntry(name);
    return entry && entry->isEnabled() && entry->isVisible();
}

bool frmMain::EntryChecked(const QString& name) const
{
    const QAction* entry = MenuEntry(name);
    return entry && entry->isChecked();
}

void frmMain::SetEntryChecked(const QString& name, bool checked)
{
    if (QAction* entry = MenuEntry(name)) entry->setChecked(checked);
}

void frmMain::SetEntryVisible(const QString& name, bool visible)
{
    if (QAction* entry = MenuEntry(name)) entry->setVisible(visible);
}

void frmMain::PopupMenu(const QString& name)
{
    if (QMenu* menu = findChild<QMenu*>(name)) menu->popup(QCursor::pos());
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
