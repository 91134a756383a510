// RunLoadFromSource and LoadDataGroupFolder: the load types of the dialog, the tables that say which
// loaders a folder's kind and a chosen control file start, and the loader of each kind.
#include "load/loaddispatch.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/longoperation.h"
#include "load/captureloader.h"
#include "load/detectkind.h"
#include "load/loadfiles.h"
#include "load/loadlists.h"
#include "platform/ui/prompts.h"
#include <array>
#include <optional>

namespace qf {
namespace {

using GroupLoader = void (*)(LoadRun& run, const QString& controlFile);

// The kinds whose loaders come later say so, rather than pass their data groups by in silence.
void ReportNotSupported(LoadRun& run, const char* kind, const QString& controlFile)
{
    ReportLoadFinding(run, QStringLiteral("LoadDataGroup"),
                      QStringLiteral("Loading ") + QLatin1String(kind) + QStringLiteral(" is not supported yet: ") + controlFile,
                      ui::vbInformation);
}
void LoadOrbiSetQueue(LoadRun& run, const QString& file) { ReportNotSupported(run, "disc-publishing queues", file); }
void LoadColdGroup(LoadRun& run, const QString& file) { ReportNotSupported(run, "COLD groups", file); }
void LoadExternalGroup(LoadRun& run, const QString& file) { ReportNotSupported(run, "external data groups", file); }
void LoadCarFile(LoadRun& run, const QString& file, qint32) { ReportNotSupported(run, "C.A.R. files", file); }

struct KindLoader {
    qint16 kind;
    // A bare name, appended to a folder that already ends in its separator. It must keep the 11
    // characters of kControlFileNameLength, because ControlFileFolder and DispatchChosenFile split
    // a path by length alone.
    const char* controlFile;
    GroupLoader load;
};
constexpr KindLoader kLoaders[] = {
    {kindCapture, "DATAGRP.MDB", Load_DataGroup},
    {kindOrbiSet, "CDSTAMP.MDB", LoadOrbiSetQueue},
    {kindCold, "COLDGRP.DAT", LoadColdGroup},
    {kindExternal, "DATAGRP.EXT", LoadExternalGroup},
};

const KindLoader* LoaderOf(qint16 kind)
{
    for (const KindLoader& l : kLoaders)
        if (l.kind == kind) return &l;
    // RunLoader takes nullptr as nothing to run, but the dispatchers read controlFile straight
    // from the result. A kind listed in kKindDispatch, kChosenFiles or kFolderOrder therefore
    // needs its row in kLoaders.
    return nullptr;
}

// The loaders a folder's kind sum starts, in order (0 ends a list).
struct KindDispatch {
    qint16 kind;
    std::array<qint16, 3> loaders;
};
// A row matches only its exact sum. Keep each sum in one row: DispatchKind goes on after a match
// and would run a second row's loaders too.
constexpr KindDispatch kKindDispatch[] = {
    {kindCapture, {kindCapture}},
    {kindOrbiSet, {kindOrbiSet}},
    {kindCold, {kindCold}},
    {kindExternal, {kindExternal}},
    {kindCapture + kindCold, {kindCapture, kindCold}},
    {kindCapture + kindExternal, {kindCapture, kindExternal}},
    {kindCold + kindExternal, {kindCold, kindExternal}},
    {kindCapture + kindCold + kindExternal, {kindCapture, kindCold, kindExternal}},
};

// A chosen control file's own loader first, then those of the control files beside it, when present.
struct ChosenFile {
    const char* name;
    std::array<qint16, 2> beside;
};
constexpr ChosenFile kChosenFiles[] = {
    {"CDSTAMP.MDB", {}},
    {"DATAGRP.MDB", {kindCold, kindExternal}},
    {"COLDGRP.DAT", {kindCapture, kindExternal}},
    {"DATAGRP.EXT", {kindCold, kindCapture}},
};

// The unattended road's order, whichever control file it was given.
constexpr qint16 kFolderOrder[] = {kindCapture, kindCold, kindExternal};

// Each loader runs to its end or its own stop; an error that escapes one does not stop the next.
void RunLoader(LoadRun& run, qint16 kind, const QString& controlFile)
{
    const KindLoader* loader = LoaderOf(kind);
    if (!loader) return;
    PassOverError([&] { loader->load(run, controlFile); });
}

void DispatchKind(LoadRun& run, const QString& controlFile, qint16 kind)
{
    const QString folder = ControlFileFolder(controlFile);
    for (const KindDispatch& d : kKindDispatch) {
        if (d.kind != kind) continue;
        // The paths are rebuilt from the folder, because controlFile names one file while a sum
        // can stand for up to three. With capture and COLD in D:\IN\, DATAGRP.MDB runs first and
        // COLDGRP.DAT second. No listing is checked here; the kind sum alone decides.
        for (qint16 k : d.loaders)
            if (k != 0) RunLoader(run, k, folder + QLatin1String(LoaderOf(k)->controlFile));
    }
}

void DispatchChosenFile(LoadRun& run, const QString& location)
{
    const QString folder = ControlFileFolder(location);
    const QString name = location.right(kControlFileNameLength);
    for (const ChosenFile& c : kChosenFiles) {
        if (name != QLatin1String(c.name)) continue;
        for (const KindLoader& l : kLoaders)
            if (name == QLatin1String(l.controlFile)) RunLoader(run, l.kind, location);
        for (qint16 k : c.beside) {
            if (k == 0) continue;
            const QString file = folder + QLatin1String(LoaderOf(k)->controlFile);
            // The user did not choose the files beside, so each must be listed before its loader
            // starts; the chosen file goes to its loader without this check.
            if (ListedFile(file)) RunLoader(run, k, file);
        }
    }
}

// A folder named inside `base`, ending with the separator `base` uses.
QString SubFolder(const QString& base, const QString& name)
{
    const QString b = AddTrailingBackslash(base);
    return b + name + (b.endsWith(u'\\') ? QLatin1Char('\\') : QLatin1Char('/'));
}

void Inform(const QString& text) { ui::MsgBox(text, ui::vbInformation); }

// The shared ending of the four roads, so that Finished is returned only once the message was
// shown. An error passed over in RunLoader does not change it.
LoadSourceEnd Finished()
{
    Inform(QStringLiteral("Load Process Finished."));
    return LoadSourceEnd::Finished;
}

LoadSourceEnd LoadFromCdDrive(LoadRun& run, const LoadRequest& request)
{
    // Only the two characters that name the drive are kept, so "d: [label]" becomes "d:\".
    const QString root = request.CdDrive.left(2) + QLatin1Char('\\');
    qint16 kind = 0;
    const QString controlFile = DetectDataGroupKind(root, kind);
    if (controlFile.isEmpty()) {
        Inform(QStringLiteral("Unable to locate a Data Group at ") + root + QLatin1Char('.'));
        return LoadSourceEnd::Stopped;
    }
    DispatchKind(run, controlFile, kind);
    return Finished();
}

LoadSourceEnd LoadFromJukebox(LoadRun& run, const LoadRequest& request)
{
    if (request.SelectedJukeboxRows.empty()) {
        Inform(QStringLiteral("Please select at least on CD in the jukebox to load."));
        return LoadSourceEnd::Stopped;
    }
    // Rows load one after another in list order. A row without a data group asks whether to go on:
    // No returns Stopped at once, without the finish message, and what earlier rows loaded is left
    // as it is.
    for (const QString& row : request.SelectedJukeboxRows) {
        const QString folder = SubFolder(request.JukeboxPath, JukeboxRowFolder(row));
        qint16 kind = 0;
        const QString controlFile = DetectDataGroupKind(folder, kind);
        if (!controlFile.isEmpty()) {
            DispatchKind(run, controlFile, kind);
            continue;
        }
        const QString question = QStringLiteral("Unable to locate a Data Group in the jukebox at ") + folder +
            QStringLiteral(".  Continue loading any other selected Data Groups?");
        if (ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion) == ui::vbNo) return LoadSourceEnd::Stopped;
    }
    return Finished();
}

LoadSourceEnd LoadFromOtherLocation(LoadRun& run, const LoadRequest& request)
{
    if (NoLocation(request.OtherLocation)) {
        Inform(QStringLiteral("Please select a location to load from."));
        return LoadSourceEnd::Stopped;
    }
    DispatchChosenFile(run, request.OtherLocation);
    return Finished();
}

LoadSourceEnd LoadFromCarFile(LoadRun& run, const LoadRequest& request)
{
    const QString& file = request.CarFile;
    if (NoLocation(file)) {
        Inform(QStringLiteral("Please select a location to load from."));
        return LoadSourceEnd::Stopped;
    }
    if (!ListedFile(file)) {
        Inform(QStringLiteral("Unable to locate file ") + file + QLatin1Char('.'));
        return LoadSourceEnd::Stopped;
    }
    // The picker opens only after the file is found. Without a picker the -1 stands for no choice,
    // as calling an empty std::function would throw; 0 passes as a valid PROJID.
    const qint32 projectId = request.PickProject ? request.PickProject() : -1;
    if (projectId < 0) return LoadSourceEnd::Stopped;
    LoadCarFile(run, file, projectId);
    return Finished();
}

using SourceRoad = LoadSourceEnd (*)(LoadRun& run, const LoadRequest& request);
// Indexed by LoadType, so the order here must follow that enum's values, 0 to 3.
constexpr SourceRoad kRoads[] = {LoadFromCdDrive, LoadFromJukebox, LoadFromOtherLocation, LoadFromCarFile};

} // namespace

bool NoLocation(const QString& label) { return label.isEmpty() || label.toUpper() == QLatin1String("NOT SELECTED"); }

LoadSourceEnd RunLoadFromSource(LoadRun& run, const LoadRequest& request)
{
    const LongOperationScope longOperation;
    // Type is a plain int, so it is checked before it serves as an index; a value outside the
    // table ends as Stopped without a message.
    if (request.Type < 0 || request.Type >= int(std::size(kRoads))) return LoadSourceEnd::Stopped;
    return kRoads[request.Type](run, request);
}

void LoadDataGroupFolder(LoadRun& run, const QString& ControlFile)
{
    const LongOperationScope longOperation;
    // An unattended run asks nothing: the shared procedures' boxes become error-log lines too.
    std::optional<UnattendedScope> unattended;
    // The optional is declared outside the if so that the scope, once made, lasts until the last
    // loader has run.
    if (run.Unattended()) unattended.emplace();
    const QString folder = ControlFileFolder(ControlFile);
    for (qint16 kind : kFolderOrder) {
        // Only the folder of ControlFile counts: given D:\IN\DATAGRP.EXT, the loop still tries
        // DATAGRP.MDB and COLDGRP.DAT before it. CDSTAMP.MDB is not tried, as its kind is not in
        // kFolderOrder.
        const QString file = folder + QLatin1String(LoaderOf(kind)->controlFile);
        if (ListedFile(file)) RunLoader(run, kind, file);
    }
}

} // namespace qf
