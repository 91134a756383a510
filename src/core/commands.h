// The commands that the main window's menus, tools, keys and buttons run, each named after the
// handler that serves it, so that every subsystem plugs its handler into the window by that name.
#pragma once

namespace qf {

// A command is run with an index where its control is an element of a control array (the
// mnuViewPageVal items 0 to 4, the rotation items 0, 90, 180 and 270); other commands ignore it.
// The window serves its own commands; the others run once their subsystem has installed a
// handler, and until then their controls stay disabled.
enum class MainCommand : int {
    None = 0,

    // Document viewer: page and document moves, scaling, rotation, annotations, text view.
    mnuViewDocVal,
    mnuViewPageVal,
    mnuViewScaleHeight,
    mnuViewScaleWidth,
    mnuViewRotateVal,
    RotateImage,
    mnuViewReset,
    mnuViewShowAnnote,
    ToggleShowAnnotes,
    mnuViewAddAnnote,
    mnuViewOverlay,
    mnuViewFont,
    mnuViewSearchText,
    mnuViewShowTextAnnote,
    mnuPUViewImageInfo,
    lblInfoMouseDown, // a press on the status bar's index line; the index is the mouse button
    mnuPUAnnoteDeleteSel,
    mnuPUAnnoteDeleteAll,
    mnuPUAnnoteProp,
    btnDisplay,
    btnViewExt,

    // Document output and editing.
    mnuViewPrintPage,
    mnuViewPrintDoc,
    mnuViewPrintZoom,
    mnuViewExportDoc,
    mnuViewEmail,
    mnuViewAlterIndex,
    mnuViewDeleteDoc,
    btnDeleteDocs,
    btnAttachDoc,
    btnBatchPrint,
    btnDocSec,
    btnCancelPrint,

    // Search: criteria, results, hit list, global search.
    btnSearch,
    btnClear,
    btnGlobalSearch,
    btnMoreDocs,
    btnPrintList,
    btnSaveList,
    mnuPUHitlistIndexes,
    mnuPUHitlistFullText,

    // Migration.
    btnMigrate,
    mnuOptionsMigrate,

    // Session and workstation settings.
    mnuViewLogOff,
    mnuViewExit,
    mnuOptionsSysSet,
    mnuOptionsPassword,
    mnuOptionsToolbar,
    mnuOptionsStatusBar,
    mnuHelpAbout,

    // Administration (administrators only).
    mnuAdminLoadDG,
    mnuAdminManageDG,
    mnuAdminManageProj,
    mnuAdminManageSecurity,
    mnuAdminManageDocSec,
    mnuAdminAutoLoad,
    mnuAdminRepair,

    // Operations without a control of their own that the window's own procedures call into:
    // the search's part of opening a project and of closing it, and the closing steps' clean-up.
    ResetSearchPaging,
    SetupSearchPanel,
    SetupGrid,
    LoadProjectViewSettings,
    SaveProjectViewSettings,
    UnloadGlobalSearch,
    EndMailSession,
};

// The Administration menu's commands: each one opens only for an administrator, whatever the
// menu shows, so a command reached while the menu still follows an earlier user refuses.
constexpr bool IsAdministrationCommand(MainCommand command)
{
    return command >= MainCommand::mnuAdminLoadDG && command <= MainCommand::mnuAdminRepair;
}

} // namespace qf
