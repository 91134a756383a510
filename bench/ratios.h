// The ratios the benchmark program prints after its table: each the time of one benchmark over
// another's, listed by the file that registers both.
#pragma once
#include <string>
#include <vector>

namespace qfbench {

struct Ratio {
    std::string title;   // what the two times are, as the line shows it
    std::string over;    // the benchmark whose time is divided
    std::string under;   // the benchmark it is divided by
};

inline std::vector<Ratio>& extraRatios()
{
    static std::vector<Ratio> ratios;
    return ratios;
}

} // namespace qfbench
