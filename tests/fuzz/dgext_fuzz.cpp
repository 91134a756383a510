// DATAGRP.EXT as any bytes: the first byte gives the field count, the rest is the file; its header
// is accepted only with an 8-character name and a project name, its document lines keep the rules.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool once = (qffuzz::NoProgramFolder(), true);
    (void)once;
    if (size == 0) return 0;
    const int n = qffuzz::FieldCount(data, size);
    const QStringList lines = qffuzz::InputLines(data, size, 1);
    const qf::ExternalHeader header = qf::ReadExternalHeader(lines.value(0), lines.value(1), QStringLiteral("X:\\DATAGRP.EXT"));
    if (!header.refusal.isEmpty()) return 0;
    if (header.groupName.size() != 8 || header.projectName.isEmpty()) qffuzz::Finding("an accepted header without its names");
    qffuzz::CheckValue(header.projectName);
    qffuzz::ForEachAcceptedLine(lines, 2, n + 1, [&](const QStringList& fields) {
        const qf::ExternalLine ext = qf::ReadExternalLine(fields, n);
        qffuzz::CheckValues(ext.values, n);
        if (ext.path != qf::TrimSpaces(ext.path)) qffuzz::Finding("a path with spaces at its ends");
    });
    return 0;
}
