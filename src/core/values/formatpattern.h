// Display formats compiled once into the named format or the sections and tokens of a user pattern,
// kept in a cache so that a grid of thousands of cells reads each format text only once.
#pragma once
#include <QString>
#include <memory>
#include <vector>

namespace qf {

enum class DateTok : unsigned char {
    Literal,
    Day,
    Day2,
    DayAbbr,
    DayName, // d dd ddd dddd
    Weekday,
    Week, // w ww
    Month,
    Month2,
    MonthAbbr,
    MonthName,
    Quarter,
    DayOfYear, // q y
    Year2,
    Year4,
    Hour,
    Hour2,
    Minute,
    Minute2,
    Second,
    Second2,
    AmPm,        // AM/PM am/pm A/P a/p
    GeneralDate, // c
};

struct DateToken {
    DateTok kind = DateTok::Literal;
    QString text;   // a literal's text; for AmPm the morning mark
    QString pmText; // for AmPm the afternoon mark
};

struct DatePattern {
    std::vector<DateToken> tokens;
    bool twelveHour = false; // an AM/PM mark anywhere turns every hour to the 12-hour clock
    bool hasYear = false, hasMonth = false, hasDay = false, hasTime = false;
    bool hasGeneralDate = false;
};

enum class NumTok : unsigned char { Literal, Zero, Hash };

struct NumToken {
    NumTok kind = NumTok::Literal;
    QString text;
};

// One section of a number pattern, split at its decimal point and its exponent mark.
struct NumberPattern {
    bool present = false;           // the section holds any text at all
    std::vector<NumToken> integer;  // tokens left of the point (or of the exponent when there is no point)
    std::vector<NumToken> fraction; // tokens right of the point
    std::vector<NumToken> exponent; // tokens after E+ / E-
    bool point = false;
    bool grouping = false; // a comma between integer placeholders
    int scale = 0;         // commas right after the last integer placeholder: thousands divided away
    int percent = 0;       // each % multiplies by 100
    bool scientific = false, expUpper = true, expPlus = false;
    int integerPlaceholders = 0, integerMinDigits = 0, fractionDigits = 0, exponentMinDigits = 0;
    bool integerHasHash = false;
    bool hasDigits() const { return integerPlaceholders + fractionDigits > 0 || point; }
    std::vector<QString> literals() const; // the literal texts in order (also "%")
};

enum class FormatKind : unsigned char { General, GeneralNumber, GeneralDate, Boolean, Number, Date };

struct CompiledFormat {
    FormatKind kind = FormatKind::General;
    QString trueText, falseText;         // Boolean
    std::vector<NumberPattern> sections; // Number: positive; negative; zero; null
    DatePattern date;                    // Date
};

// The compiled form of a display format text; named formats are recognised without regard to case.
std::shared_ptr<const CompiledFormat> CompileFormat(const QString& format);

} // namespace qf
