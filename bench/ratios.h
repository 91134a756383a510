// The ratios the benchmark program prints after its table: each the time of one benchmark over
// another's, listed by the file that registers both; and the lines of figures the benchmarks measured.
#pragma once
#include <string>
#include <vector>

namespace qfbench {

struct Ratio {
    std::string title;    // what the two times are, as the line shows it
    std::string over;     // the benchmark whose time is divided
    std::string under;    // the benchmark it is divided by
    double limit = 0;     // above 0: the line says whether the ratio is at most this
    bool atLeast = false; // the limit is the least the ratio should be, not the most
};

inline std::vector<Ratio>& extraRatios()
{
    static std::vector<Ratio> ratios;
    return ratios;
}

// Lines that benchmarks add while they run (sizes, counts), printed after the ratios.
inline std::vector<std::string>& extraNotes()
{
    static std::vector<std::string> notes;
    return notes;
}

} // namespace qfbench
