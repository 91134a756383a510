// C.A.R. lines as any bytes: the first byte gives the field count, the rest is the file; each
// accepted line's values keep the rules and its DATAGROUP is "@R", the roll, "@F" and the frame.
#include "core/helpers.h"
#include "fuzz_support.h"
#include "load/textformats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool once = (qffuzz::NoProgramFolder(), true);
    (void)once;
    if (size == 0) return 0;
    const int n = qffuzz::FieldCount(data, size);
    qint32 number = 0;
    for (const QString& raw : qf::SplitCrLines(QByteArray(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1)))) {
        ++number;
        const QString line = qf::TrimSpaces(raw);
        if (line.isEmpty()) continue;
        QStringList fields;
        if (!qf::ParseLine(number, line, fields, qint16(n + 2), true)) break;
        const qf::FilmLine film = qf::ReadFilmLine(fields, n);
        qffuzz::CheckValues(film.values, n);
        if (!film.dataGroup.startsWith(QLatin1String("@R")) || !film.dataGroup.contains(QLatin1String("@F")))
            qffuzz::Finding("a film reference without its roll and frame marks");
    }
    return 0;
}
