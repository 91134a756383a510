// COLDGRP.DAT as any bytes: the group name, the project count and up to three projects' entries and
// field definitions read through the INI reader never crash and stay within what the load stores.
#include "fuzz_support.h"
#include "load/textformats.h"
#include "platform/files/fileio.h"
#include <QDir>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString file = [] {
        qffuzz::NoProgramFolder();
        return QDir::temp().filePath(QStringLiteral("coldgrp-fuzz-%1.dat").arg(getpid()));
    }();
    qf::WriteFileBytes(file, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (qf::ColdGroupName(file).size() > 254) qffuzz::Finding("a group name above 254 characters");
    const qint32 count = qf::ColdProjectCount(file);
    for (qint32 n = 1; n <= count && n <= 3; ++n) {
        const std::optional<qf::ColdProject> p = qf::ReadColdProject(file, n);
        if (!p) continue;
        if (p->name.isEmpty() || p->name.contains(u'~')) qffuzz::Finding("a project name empty or holding ~");
        if (p->entry.size() > 254) qffuzz::Finding("an entry above 254 characters");
        for (int i = 1; i <= 25; ++i)
            if (p->names[size_t(i)].size() > 254 || p->formats[size_t(i)].size() > 254)
                qffuzz::Finding("a definition above 254 characters");
    }
    return 0;
}
