// Reading text as a date: the en-US forms that the classic conversion accepts, and the text that a
// display format wrote, with the parts a pattern drops taken from the value it was shown for.
#pragma once
#include <QString>
#include <optional>

namespace qf {

// The parts of a date that a text names; the parts it lacks are filled when it is resolved.
struct DateText {
    bool hasYear = false, hasMonth = false, hasDay = false, hasTime = false;
    int year = 0, month = 0, day = 0;
    int msecs = 0; // time of day
};

// en-US forms: 1/2/1999, 1-2-99, 1999-01-02, January 2, 1999, 2 Jan 1999, Saturday, January 02, 1999,
// March 1999, Mar-99, 1/2 (no year), each with or without a time (13:45, 1:45:10 PM, 1 PM); a time
// alone. Two-digit years: 00 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999. As the classic
// conversion does, a first number above 12 that cannot be a month is read as the day (13/1/1999).
std::optional<DateText> ParseDateText(const QString& text);
// The text as the date pattern `format` (a user pattern or a named date format) writes it; nothing
// for a format that is not a date pattern or a text that does not follow it.
std::optional<DateText> ParseDateTextAs(const QString& text, const QString& format);

// The day number of the parts: a missing year, month or day comes from `original` when given (the
// day kept within the month), else the current year, January and the 1st; a time alone lies on the
// original's day, else on day 0. Nothing when the parts name no valid date from 1/1/100 to 12/31/9999.
std::optional<double> ResolveDateText(const DateText& parts, std::optional<double> original = std::nullopt);

// The date test and the conversion of typed text.
std::optional<double> TextToDate(const QString& text);
bool IsDateText(const QString& text);
// Displayed text read back: as `format` writes it first, then in the general forms; the parts that
// the text lacks come from `original`.
std::optional<double> TextToDate(const QString& text, const QString& format, std::optional<double> original = std::nullopt);
// The date test for a field with a display format: also true for a text only that format writes
// (such as "20050102" in "yyyymmdd").
bool IsDateText(const QString& text, const QString& format);

} // namespace qf
