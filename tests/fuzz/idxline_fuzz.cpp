// IDX<n>.DAT lines as any bytes: the first byte gives the field count, the rest is read by the CR
// line reader, split by ParseLine and read as a COLD line; an accepted line's values keep the rules.
#include "core/helpers.h"
#include "fuzz_support.h"
#include "load/textformats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool once = (qffuzz::NoProgramFolder(), true);
    (void)once;
    if (size == 0) return 0;
    const int total = qffuzz::FieldCount(data, size);
    const int group = size > 1 ? data[1] % (total + 1) : total;
    qint32 number = 0;
    for (const QString& raw : qf::SplitCrLines(QByteArray(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1)))) {
        ++number;
        const QString line = qf::TrimSpaces(raw);
        if (line.isEmpty()) continue;
        QStringList fields;
        if (!qf::ParseLine(number, line, fields, qint16(total + 2), true)) break;
        if (fields.size() < total + 2) qffuzz::Finding("an accepted line with too few fields");
        const qf::ColdLine cold = qf::ReadColdLine(fields, total, group);
        qffuzz::CheckValues(cold.values, group);
        if (cold.document && !cold.pageList.contains(u'|')) qffuzz::Finding("a page list without its bar");
    }
    return 0;
}
