// The main window's idle timer: the count kept in the timer's Tag, the tick and what it decides,
// the window's actions that reset the count, the unattended load's place, and its long operations.
#include "app/main/gui/frmMain.h"
#include "app/main/idletimer.h"
#include "app/main/maintoolbar.h"
#include "core/gui/formsupport.h"
#include "core/longoperation.h"
#include "core/session.h"
#include "core/settings.h"
#include "load/gui/frmAutoRun.h"
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace qf {

// ---- The count ----

void frmMain::ResetIdleCount() { SetIdleCount(0); }
int frmMain::IdleCount() const { return Tag(Timer).toInt(); }
void frmMain::SetIdleCount(int minutes) { SetTag(Timer, QString::number(minutes)); }

// ---- What resets it ----

void frmMain::WatchIdleActions()
{
    connect(Timer, &QTimer::timeout, this, &frmMain::Timer_Timer);

    // Every command button but those a part says are no activity (the View Doc. button of an
    // external document).
    for (QPushButton* button : findChildren<QPushButton*>()) {
        const auto quiet = [button](const MainWindowPart* part) { return !part->ClickIsActivity(button); };
        if (std::none_of(parts_.begin(), parts_.end(), quiet))
            connect(button, &QPushButton::clicked, this, &frmMain::ResetIdleCount, Qt::UniqueConnection);
    }
    // Every item of the menus and the popup menus but Exit. (An item's triggered signal comes only
    // from the user or a command, never from the program setting its check mark.)
    for (QMenu* menu : findChildren<QMenu*>()) {
        for (QAction* item : menu->actions()) {
            if (item->isSeparator() || item->menu() || item == mnuViewExit) continue;
            connect(item, &QAction::triggered, this, &frmMain::ResetIdleCount, Qt::UniqueConnection);
        }
    }
    // Every tool but the four panel tools.
    for (int t = kFirstDocumentTool; t < kMainToolCount; ++t)
        connect(Tool(t), &QAction::triggered, this, &frmMain::ResetIdleCount, Qt::UniqueConnection);
    // A part's control whose focus is activity (a criteria box) getting the focus. The focus only
    // ever leaves for nothing while the window is taken down, so the parts are asked only for a
    // control of this window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || now->window() != this) return;
        const auto active = [now](const MainWindowPart* part) { return part->FocusIsActivity(now); };
        if (std::any_of(parts_.begin(), parts_.end(), active)) ResetIdleCount();
    });
    // Keys, the window's size and state, the outline, the grid, the image, the text view and the
    // search boxes reset the count where they are handled.
}

// ---- The tick ----

void frmMain::Timer_Timer()
{
    const IdleTick tick = DecideIdleTick(IdleCount(), Settings.gAutoExit, Settings.gAutoLoad, CurrentUser.gUserAdmin);
    SetIdleCount(tick.count);
    switch (tick.action) {
    case IdleAction::None: break;
    case IdleAction::Exit: mnuViewExit_Click(); break;
    case IdleAction::AutoLoad: RunUnattendedLoad(); break;
    }
}

void frmMain::RunUnattendedLoad()
{
    Timer->stop();
    // The load's window is shown over a restored window; a maximised one stays maximised.
    const bool wasMinimised = isMinimized();
    if (wasMinimised) {
        showNormal();
        repaint();
    }
    {
        const LongOperationScope load;
        RunAutoLoadPass();
    }
    // The pass may have loaded data groups, made projects and replaced the open project's
    // definition, so the user starts again from the projects.
    ShowPnlProj();
    if (wasMinimised) showMinimized();
    Timer->start();
}

void frmMain::RunAutoLoadPass()
{
    // The "Auto-Load Service" window, shown modally, runs one unattended pass over the watched folders.
    ShowAutoRun(this);
}

// ---- Long operations ----

bool frmMain::LongOperationActive() const { return LongOperationRunning() || PartJobRuns(); }

} // namespace qf
