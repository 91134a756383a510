// The probe of one folder for control files, in the order that makes CDSTAMP.MDB and DATAGRP.EXT
// end the search at once and lets COLDGRP.DAT and DATAGRP.MDB add up.
#include "load/detectkind.h"
#include "core/helpers.h"
#include "load/loadfiles.h"

namespace qf {
namespace {

// The separator a folder path already uses, for the paths made in it.
QString SeparatorOf(const QString& folder) { return folder.endsWith(u'\\') ? QStringLiteral("\\") : QStringLiteral("/"); }

// What finding a control file does to the search.
enum class Found { Replace, Add, AddAndReturn, SetAndReturn };

struct Probe {
    const char* name;
    qint16 value;
    Found found;
};

// The folder's own files in the order they are looked for (COLDGRP.DAT sets the kind, CDSTAMP.MDB
// ends the search as a disc queue, DATAGRP.MDB adds 1, DATAGRP.EXT adds 10 and ends it) ...
constexpr Probe kOwnFiles[] = {
    {"COLDGRP.DAT", kindCold, Found::Replace},
    {"CDSTAMP.MDB", kindOrbiSet, Found::SetAndReturn},
    {"DATAGRP.MDB", kindCapture, Found::Add},
    {"DATAGRP.EXT", kindExternal, Found::AddAndReturn},
};
// ... and those of its DATAGRP sub-folder, where no disc queue is looked for.
constexpr Probe kDataGroupFolderFiles[] = {
    {"COLDGRP.DAT", kindCold, Found::Replace},
    {"DATAGRP.MDB", kindCapture, Found::Add},
    {"DATAGRP.EXT", kindExternal, Found::AddAndReturn},
};

// Runs the probes over `base`; true when the search ends there.
template <size_t N>
bool ProbeFolder(const QString& base, const Probe (&probes)[N], qint16& kind, QString& path)
{
    for (const Probe& p : probes) {
        const QString candidate = base + QLatin1String(p.name);
        if (!ListedFile(candidate)) continue;
        switch (p.found) {
        case Found::Replace:
            kind = p.value;
            path = candidate;
            break;
        case Found::Add:
            kind = qint16(kind + p.value);
            path = candidate;
            break;
        case Found::AddAndReturn:
            kind = qint16(kind + p.value);
            path = candidate;
            return true;
        case Found::SetAndReturn:
            kind = p.value;
            path = candidate;
            return true;
        }
    }
    return false;
}

} // namespace

QString DetectDataGroupKind(const QString& folder, qint16& kind)
{
    kind = 0;
    QString path;
    const QString base = AddTrailingBackslash(folder);
    const QString sep = SeparatorOf(base);
    if (ProbeFolder(base, kOwnFiles, kind, path) || kind != 0) return path;

    const QString orbiSet = base + QStringLiteral("ORBISET") + sep;
    if (ListedFolder(base + QStringLiteral("ORBISET")) && ListedFile(orbiSet + QStringLiteral("CDSTAMP.MDB"))) {
        kind = kindOrbiSet;
        return orbiSet + QStringLiteral("CDSTAMP.MDB");
    }
    if (ListedFolder(base + QStringLiteral("DATAGRP")))
        ProbeFolder(base + QStringLiteral("DATAGRP") + sep, kDataGroupFolderFiles, kind, path);
    return path;
}

} // namespace qf
