// The idle timer's rules: the decision of one tick, the commands that stop the timer, and the
// pause that stops it around them.
#include "app/main/idletimer.h"
#include <algorithm>

namespace qf {

IdleTick DecideIdleTick(int count, qint16 autoExit, qint16 autoLoad, bool userAdmin)
{
    IdleTick tick;
    tick.count = count + 1;
    if (tick.count > kIdleCountLimit) tick.count = 0;
    if (autoExit > 0 && tick.count >= autoExit) {
        tick.action = IdleAction::Exit;
    } else if (autoLoad > 0 && tick.count >= autoLoad && userAdmin) {
        tick.action = IdleAction::AutoLoad;
        tick.count = 0;
    }
    return tick;
}

bool StopsIdleTimer(MainCommand command)
{
    using C = MainCommand;
    // The dialogs and long operations of the window; the print operations are the View menu's
    // and the results panel's printing commands, the index line's press the index window.
    static constexpr MainCommand kStopping[] = {
        C::btnAttachDoc,          C::btnBatchPrint,     C::btnDeleteDocs,      C::btnDocSec,
        C::btnGlobalSearch,       C::btnMigrate,        C::btnPrintList,       C::btnSaveList,
        C::mnuAdminLoadDG,        C::mnuAdminManageDG,  C::mnuAdminManageProj, C::mnuAdminManageSecurity,
        C::mnuAdminManageDocSec,  C::mnuAdminAutoLoad,  C::mnuAdminRepair,     C::mnuOptionsSysSet,
        C::mnuOptionsPassword,    C::mnuOptionsMigrate, C::mnuHelpAbout,       C::mnuPUHitlistIndexes,
        C::mnuPUHitlistFullText,  C::mnuViewAlterIndex, C::mnuViewEmail,       C::mnuViewExportDoc,
        C::mnuViewFont,           C::mnuViewLogOff,     C::mnuViewPrintDoc,    C::mnuViewSearchText,
        C::mnuViewShowTextAnnote, C::mnuViewPrintPage,  C::mnuViewPrintZoom,   C::lblInfoMouseDown,
    };
    return std::find(std::begin(kStopping), std::end(kStopping), command) != std::end(kStopping);
}

IdleTimerPause::IdleTimerPause(QTimer* timer, MainCommand command)
    : IdleTimerPause(StopsIdleTimer(command) ? timer : nullptr)
{}

IdleTimerPause::IdleTimerPause(QTimer* timer)
{
    if (!timer) return;
    timer_ = timer;
    restart_ = timer->isActive();
    timer->stop();
}

IdleTimerPause::~IdleTimerPause()
{
    // The command may have started the timer itself (log-off does); starting it again would only
    // move its next tick.
    if (restart_ && timer_ && !timer_->isActive()) timer_->start();
}

} // namespace qf
