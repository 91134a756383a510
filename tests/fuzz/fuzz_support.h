// What every fuzz target of the load's text formats shares: the input as a text of code page 1252,
// a field count taken from the input's first byte, the column rules an accepted value must keep.
#pragma once
#include "core/fieldtype.h"
#include "core/helpers.h"
#include "load/indexvalues.h"
#include "load/textformats.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace qffuzz {

// A finding: libFuzzer keeps the input that led here.
[[noreturn]] inline void Finding(const char* what)
{
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    std::abort();
}

// No error-log file is written while fuzzing: the program folder does not exist.
inline void NoProgramFolder() { setenv("QUILLFILE_HOME", "/nonexistent-fuzz-program-folder", 1); }

// The field count of the lines, 0 to 25, from the input's first byte (which the lines do not hold).
inline int FieldCount(const uint8_t* data, size_t size) { return size == 0 ? 0 : data[0] % 26; }

// Each value stored as every index field type would store it keeps its column's rules: a text at
// most 255 characters, a Number within 32 bits.
inline void CheckValue(const QString& value)
{
    for (const qint16 type :
         {qf::ftBoolean, qf::ftNumber, qf::ftCurrency, qf::ftDoubleNumber, qf::ftDate, qf::ftText, qf::ftMemo}) {
        const std::optional<qf::jet::Value> v = qf::ConvertIndexValue(type, value);
        if (!v) Finding("a defined type stored nothing");
        if (type == qf::ftText && v->toString().size() > 255) Finding("a Text value above 255 characters");
        if (type == qf::ftNumber) {
            const int64_t n = v->toInteger();
            if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
                Finding("a Number value beyond 32 bits");
        }
    }
}

inline void CheckValues(const QStringList& values, int wanted)
{
    if (values.size() != wanted) Finding("an accepted line gave another number of values");
    for (const QString& v : values) CheckValue(v);
}

// The lines of the input after its first byte(s), from line `first` (0-based) on, each trimmed; the
// blank ones passed over, the others split by ParseLine into `wanted` fields and handed to `each`
// with their line number, until a split refuses one.
template <typename Each>
void ForEachAcceptedLine(const QStringList& lines, qsizetype first, int wanted, Each each)
{
    for (qsizetype i = first; i < lines.size(); ++i) {
        const QString line = qf::TrimSpaces(lines[i]);
        if (line.isEmpty()) continue;
        QStringList fields;
        const qint32 number = qint32(i - first + 1);
        if (!qf::ParseLine(number, line, fields, qint16(wanted), true)) return;
        if (fields.size() < wanted) Finding("an accepted line with too few fields");
        each(fields);
    }
}

// The input after its first `skip` bytes, split by the CR line reader.
inline QStringList InputLines(const uint8_t* data, size_t size, size_t skip)
{
    return size <= skip ? QStringList()
                        : qf::SplitCrLines(QByteArray(reinterpret_cast<const char*>(data) + skip, qsizetype(size - skip)));
}

} // namespace qffuzz
