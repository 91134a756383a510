// The import frame's rules as small functions of their counts and numbers, so that the import
// and its tests apply the very same ones.
#include "load/importrules.h"
#include <cstdlib>

namespace qf {

FieldCounts CountFieldList(db::FieldTypeCodes& fields)
{
    FieldCounts counts;
    for (int n = 1; n <= kProjectFieldSlots && fields[size_t(n)] != 0; ++n) {
        ++counts.total;
        if (fields[size_t(n)] > 0) ++counts.group;
        fields[size_t(n)] = qint16(std::abs(fields[size_t(n)]));
    }
    return counts;
}

qint32 ProgressDivisor(qint64 documents)
{
    struct Step {
        qint64 above;
        qint32 divisor;
    };
    static constexpr Step kSteps[] = {{1000000, 1000}, {100000, 100}, {10000, 10}};
    for (const Step& s : kSteps)
        if (documents > s.above) return s.divisor;
    return 1;
}

} // namespace qf
