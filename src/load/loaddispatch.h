// The two roads of a load run: the interactive one from the load dialog's choice of source, and the
// unattended one over the control files of one folder; both hand each control file to its loader.
#pragma once
#include "load/loadrun.h"
#include <QString>
#include <functional>
#include <vector>

namespace qf {

// The load dialog's load types (positions of its type list).
enum LoadType : int { loadFromCdDrive = 0, loadFromJukebox = 1, loadFromOtherLocation = 2, loadCarFile = 3 };

// What the load dialog passes to a run: the load type and what its controls show for it.
struct LoadRequest {
    int Type = loadFromCdDrive;
    QString CdDrive;                          // the drive list's drive ("D:" or "d: [label]")
    QString JukeboxPath;                      // the jukebox folder's label
    std::vector<QString> SelectedJukeboxRows; // the jukebox list's selected rows, in list order
    QString OtherLocation;                    // the location label: a control file's path
    QString CarFile;                          // the C.A.R. file label
    // Shows the project picker modally and returns the PROJID chosen, below 0 when none was.
    std::function<qint32()> PickProject;
};

// True for a location label that names none: empty, or "Not Selected" (in any letter case, as the
// settings store it upper-cased).
bool NoLocation(const QString& label);

// How the interactive road ended.
enum class LoadSourceEnd {
    Finished, // it ran to "Load Process Finished."
    Stopped,  // it stopped before: nothing to load from, a refusal, or the picker closed
};

// Hands the chosen source to the loaders, each control file to the loader of its kind, and shows
// "Load Process Finished." at the end; the dialog fills the jukebox list again after a jukebox load
// that finished.
LoadSourceEnd RunLoadFromSource(LoadRun& run, const LoadRequest& request);

// Loads every kind of data group whose control file lies in the folder of `ControlFile`: capture,
// COLD and external, in that order, without a message box (the run's AutoRunPath names the file).
void LoadDataGroupFolder(LoadRun& run, const QString& ControlFile);

// Loads what `ControlFile` names without a window: with `FilmProject` 0 or above the C.A.R. file into
// that project, a disc queue's CDSTAMP.MDB by itself, anything else as LoadDataGroupFolder does. The
// disc and film loaders, made for the dialog, set no result: theirs becomes the run's AutoRunResult.
void LoadWithoutWindow(LoadRun& run, const QString& ControlFile, qint32 FilmProject = -1);

} // namespace qf
