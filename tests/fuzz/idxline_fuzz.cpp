// IDX<n>.DAT lines as any bytes: the first byte gives the field count, the second the group count,
// the rest is read by the CR line reader, split by ParseLine and read as a COLD line; an accepted
// line's values keep the column rules.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool once = (qffuzz::NoProgramFolder(), true);
    (void)once;
    if (size == 0) return 0;
    const int total = qffuzz::FieldCount(data, size);
    const int group = size > 1 ? data[1] % (total + 1) : total;
    qffuzz::ForEachAcceptedLine(qffuzz::InputLines(data, size, 1), 0, total + 2, [&](const QStringList& fields) {
        const qf::ColdLine cold = qf::ReadColdLine(fields, total, group);
        qffuzz::CheckValues(cold.values, group);
        if (cold.document && !cold.pageList.contains(u'|')) qffuzz::Finding("a page list without its bar");
    });
    return 0;
}
