// C.A.R. lines as any bytes: the first byte gives the field count, the rest is the file; each
// accepted line's values keep the column rules and its DATAGROUP is "@R", the roll, "@F", the frame.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool once = (qffuzz::NoProgramFolder(), true);
    (void)once;
    if (size == 0) return 0;
    const int n = qffuzz::FieldCount(data, size);
    qffuzz::ForEachAcceptedLine(qffuzz::InputLines(data, size, 1), 0, n + 2, [&](const QStringList& fields) {
        const qf::FilmLine film = qf::ReadFilmLine(fields, n);
        qffuzz::CheckValues(film.values, n);
        if (!film.dataGroup.startsWith(QLatin1String("@R")) || !film.dataGroup.contains(QLatin1String("@F")))
            qffuzz::Finding("a film reference without its roll and frame marks");
    });
    return 0;
}
