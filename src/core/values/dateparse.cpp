// Reading text as a date: the en-US forms that the classic conversion accepts, and the text that a
// display format wrote, with the parts a pattern drops taken from the value it was shown for.
#include "core/values/dateparse.h"
#include "core/values/dateserial.h"
#include "core/values/formatpattern.h"
#include <QDate>
#include <vector>

namespace qf {

namespace {

// A piece of the text read; `text` is a view into it, which lives while the tokens are read.
struct Token {
    enum Kind { Number, Word, Sep } kind;
    // Empty for a Sep. The length of this text matters as much as the value: it tells "99" from
    // "0099", and a day "1" from "001".
    QStringView text;
    int value = 0; // Number
    QChar sep;     // Sep: one of / - . , : or a blank for any white space
};

// Splits the text into runs of digits, letters and blanks, while each punctuation mark gets a
// token of its own: "Mar 1, 1999" becomes Word, blank, 1, comma, blank, 1999. Any other character
// refuses the whole text. Tokens are appended, so the caller empties the list first.
bool Tokenize(QStringView text, std::vector<Token>& out)
{
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        qsizetype j = i;
        if (c.isDigit()) {
            while (j < text.size() && text[j].isDigit()) ++j;
            // Nine digits still fit an int (999999999), so toInt below cannot overflow.
            if (j - i > 9) return false;
            const QStringView digits = text.mid(i, j - i);
            out.push_back({Token::Number, digits, digits.toInt(), {}});
        } else if (c.isLetter()) {
            while (j < text.size() && text[j].isLetter()) ++j;
            out.push_back({Token::Word, text.mid(i, j - i), 0, {}});
        } else if (c.isSpace()) {
            while (j < text.size() && text[j].isSpace()) ++j;
            out.push_back({Token::Sep, {}, 0, u' '});
        } else if (QStringView(u"/-.,:").contains(c)) {
            j = i + 1;
            out.push_back({Token::Sep, {}, 0, c});
        } else {
            return false;
        }
        i = j;
    }
    return true;
}

// An index past the end is simply no match, which lets ExtractTime look ahead without testing
// bounds itself.
bool IsSep(const std::vector<Token>& t, size_t i, QChar c) { return i < t.size() && t[i].kind == Token::Sep && t[i].sep == c; }

bool IsNumber(const std::vector<Token>& t, size_t i) { return i < t.size() && t[i].kind == Token::Number; }

// 0 for AM, 1 for PM, -1 for any other word.
int AmPmOf(QStringView word)
{
    // The single letters count as marks too, so "5 P" reads like "5 PM".
    for (const char16_t* am : {u"AM", u"A"})
        if (word.compare(QStringView(am), Qt::CaseInsensitive) == 0) return 0;
    for (const char16_t* pm : {u"PM", u"P"})
        if (word.compare(QStringView(pm), Qt::CaseInsensitive) == 0) return 1;
    return -1;
}

// Turns a clock time into milliseconds since midnight. An ampm of -1 means a 24-hour clock; msecs
// is written only when the time is valid.
bool MakeTime(int hour, int minute, int second, int msec, int ampm, int& msecs)
{
    if (ampm >= 0) {
        if (hour > 12) return false;
        // The remainder makes 12 into 0 before the half day is added: 12 AM gives hour 0, 12 PM
        // gives 12 and 1 PM gives 13.
        hour = hour % 12 + (ampm == 1 ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59) return false;
    msecs = ((hour * 60 + minute) * 60 + second) * 1000 + msec;
    return true;
}

// Takes the time out of the tokens (h:nn, h:nn:ss, h:nn:ss.fff, each with an optional AM/PM, or
// h AM/PM); the used tokens become blanks. False when the time is not valid or given twice.
bool ExtractTime(std::vector<Token>& t, DateText& out)
{
    for (size_t i = 0; i < t.size(); ++i) {
        if (!IsNumber(t, i)) continue;
        const bool clock = IsSep(t, i + 1, u':') && IsNumber(t, i + 2);
        size_t end = i + 1;
        int minute = 0, second = 0, msec = 0;
        if (clock) {
            // Minutes of more than two digits refuse the whole text: "10:305" is no time.
            if (t[i + 2].text.size() > 2) return false;
            minute = t[i + 2].value;
            end = i + 3;
            if (IsSep(t, end, u':') && IsNumber(t, end + 1) && t[end + 1].text.size() <= 2) {
                second = t[end + 1].value;
                end += 2;
                if (IsSep(t, end, u'.') && IsNumber(t, end + 1)) {
                    // The digits are a decimal fraction, so they are padded on the right and cut
                    // to three: ".5" becomes "500", and ".1234" becomes "123".
                    msec = (t[end + 1].text.toString() + QStringLiteral("00")).left(3).toInt();
                    end += 2;
                }
            }
        }
        size_t mark = end;
        // One step is enough, because Tokenize folds a whole run of white space into a single
        // blank token.
        if (IsSep(t, mark, u' ')) ++mark;
        const int ampm = mark < t.size() && t[mark].kind == Token::Word ? AmPmOf(t[mark].text) : -1;
        // A number with neither a colon nor an AM/PM mark belongs to the date and stays in the
        // list.
        if (!clock && ampm < 0) continue;
        if (out.hasTime || t[i].text.size() > 2 || !MakeTime(t[i].value, minute, second, msec, ampm, out.msecs)) return false;
        out.hasTime = true;
        // The word is used up only when it is a mark; in "10:30 Mar 5" the month name must stay
        // for the date.
        if (ampm >= 0) end = mark + 1;
        // An ISO "T" between the date and the time is a separator.
        if (i >= 1 && t[i - 1].kind == Token::Word && t[i - 1].text.compare(u"T", Qt::CaseInsensitive) == 0)
            t[i - 1] = {Token::Sep, {}, 0, u' '};
        // Overwriting instead of erasing keeps every index valid, and the date reading that
        // follows passes over blanks.
        for (size_t k = i; k < end; ++k) t[k] = {Token::Sep, {}, 0, u' '};
        i = end - 1;
    }
    return true;
}

bool IsYearText(const Token& n) { return n.text.size() == 2 || n.text.size() == 4; }

// The count of digits decides, not the value: "99" is expanded to a full year, while "0099" stays
// 99 and is later refused by ResolveDateText.
int YearOf(const Token& n) { return n.text.size() <= 2 ? ExpandTwoDigitYear(n.value) : n.value; }

bool CouldBeDay(const Token& n) { return n.text.size() <= 2 && n.value >= 1 && n.value <= 31; }

bool CouldBeMonth(const Token& n) { return n.text.size() <= 2 && n.value >= 1 && n.value <= 12; }

// Stores the date parts and leaves the time fields alone, since ExtractTime has filled them
// before. A missing part is 0 with its flag false.
void SetDate(DateText& d, std::optional<int> year, int month, std::optional<int> day)
{
    d.hasMonth = true;
    d.month = month;
    d.hasYear = year.has_value();
    d.year = year.value_or(0);
    d.hasDay = day.has_value();
    d.day = day.value_or(0);
}

// The date from its numbers when no month is named.
bool DateFromNumbers(const std::vector<Token>& n, bool dotted, DateText& d)
{
    // The order of the tests settles ambiguous pairs: "3/4" is March 4, and "3/30" is March 30
    // rather than a year. "3/45" cannot be a day, so 45 is the year.
    if (n.size() == 2) {
        const Token& a = n[0];
        const Token& b = n[1];
        if (dotted) // 1.5 is a number, not a date
            return false;
        if (a.text.size() == 4 && CouldBeMonth(b)) {
            SetDate(d, a.value, b.value, std::nullopt);
        } else if (CouldBeMonth(a) && CouldBeDay(b)) {
            SetDate(d, std::nullopt, a.value, b.value);
        } else if (CouldBeMonth(a) && IsYearText(b)) {
            SetDate(d, YearOf(b), a.value, std::nullopt);
        } else if (CouldBeDay(a) && CouldBeMonth(b)) {
            // Reached only when the first number is 13 to 31, as in "25/3", because a smaller one
            // has been tried as the month.
            SetDate(d, std::nullopt, b.value, a.value);
        } else {
            return false;
        }
        return true;
    }
    if (n.size() != 3) return false;
    const Token& a = n[0];
    const Token& b = n[1];
    const Token& c = n[2];
    if (a.text.size() >= 3 || a.value > 31) { // year first: 1999-01-02
        // With the year in front the order is fixed as month, then day: "1999-25-12" is refused,
        // not turned round. A three-digit first number such as "199" is refused too.
        if (!(a.text.size() == 4 || a.text.size() == 2) || !CouldBeMonth(b) || !CouldBeDay(c)) return false;
        SetDate(d, YearOf(a), b.value, c.value);
        return true;
    }
    if (c.text.size() > 4) return false;
    // Month before day wins when both readings are possible: "3/4/1999" is March 4. "25/12/1999"
    // fails this test, and the next one reads it as December 25.
    if (CouldBeMonth(a) && CouldBeDay(b))
        SetDate(d, YearOf(c), a.value, b.value);
    else if (CouldBeDay(a) && CouldBeMonth(b))
        SetDate(d, YearOf(c), b.value, a.value);
    else
        return false;
    return true;
}

// The date when a month is named: Mar 1, 1999; 1 Mar 1999; 1999 Mar 1; March 1999; Mar-99; Mar 1.
bool DateWithMonthName(const std::vector<Token>& n, int month, DateText& d)
{
    if (n.size() == 1) {
        // The day is tried before the year, so "Mar 31" is a day while "Mar 99" is a year.
        if (CouldBeDay(n[0]))
            SetDate(d, std::nullopt, month, n[0].value);
        else if (IsYearText(n[0]))
            SetDate(d, YearOf(n[0]), month, std::nullopt);
        else
            return false;
        return true;
    }
    if (n.size() != 2) return false;
    // A number that cannot be a day by its length or size must be the year: 1999 in "1999 Mar 1".
    // Otherwise the second number is the year, as in "1 Mar 99".
    const bool yearFirst = n[0].text.size() >= 3 || n[0].value > 31;
    const Token& year = yearFirst ? n[0] : n[1];
    const Token& day = yearFirst ? n[1] : n[0];
    if (!CouldBeDay(day) || year.text.size() > 4 || year.text.size() == 3) return false;
    SetDate(d, YearOf(year), month, day.value);
    return true;
}

// --- Reading text as a date pattern writes it ---

int MaxWidth(DateTok kind)
{
    // The most digits one token may take from the text. ParseDateTextAs narrows Year2 to two when
    // another token that is not a literal follows directly.
    switch (kind) {
    case DateTok::Weekday:
    case DateTok::Quarter: return 1;
    case DateTok::DayOfYear: return 3;
    case DateTok::Year2:
    case DateTok::Year4: return 4;
    default: return 2;
    }
}

// A cursor that moves through the text from left to right and never goes back; each reading method
// takes its piece and leaves the position behind it.
class PatternReader {
public:
    explicit PatternReader(const QString& text)
        : text_(text)
    {}

    void SkipBlanks()
    {
        while (pos_ < text_.size() && text_[pos_].isSpace()) ++pos_;
    }
    bool AtEnd()
    {
        SkipBlanks();
        return pos_ == text_.size();
    }
    // Takes at most maxWidth digits and leaves the rest for the next token: width 2 on "9903"
    // gives "99", then "03". The digits come back as text because their count decides how a year
    // is read.
    std::optional<QString> Digits(int maxWidth)
    {
        SkipBlanks();
        qsizetype end = pos_;
        while (end < text_.size() && end - pos_ < maxWidth && text_[end].isDigit()) ++end;
        if (end == pos_) return std::nullopt;
        const QString digits = text_.mid(pos_, end - pos_);
        pos_ = end;
        return digits;
    }
    QString Word()
    {
        SkipBlanks();
        qsizetype end = pos_;
        while (end < text_.size() && text_[end].isLetter()) ++end;
        QString word = text_.mid(pos_, end - pos_);
        pos_ = end;
        return word;
    }
    // A literal of the pattern: matched as written; one made only of blanks and punctuation also
    // matches any run of them, so that 3/1/1999 reads in a pattern written with hyphens.
    bool Literal(const QString& literal)
    {
        // Tried before any blanks are skipped, so that a literal with its own leading blank can
        // match as written.
        if (QStringView(text_).mid(pos_).startsWith(literal, Qt::CaseInsensitive)) {
            pos_ += literal.size();
            return true;
        }
        const QString core = literal.trimmed();
        // Stays true for a literal of blanks alone, whose trimmed core is empty.
        bool punctuation = true;
        for (QChar c : core) punctuation = punctuation && !c.isLetterOrNumber();
        if (!punctuation) {
            SkipBlanks();
            if (!QStringView(text_).mid(pos_).startsWith(core, Qt::CaseInsensitive)) return false;
            pos_ += core.size();
            return true;
        }
        while (pos_ < text_.size() && (text_[pos_].isSpace() || QStringView(u"/-.,:").contains(text_[pos_]))) ++pos_;
        // The run may be empty: a missing separator does not fail here, and the token after it
        // decides whether the text still fits.
        return true;
    }

private:
    // Only a reference, so the string handed to the constructor must outlive the reader.
    const QString& text_;
    qsizetype pos_ = 0;
};

} // namespace

// Takes the time out first, then sorts what is left into numbers and a month name, and lets those
// decide the date. The result holds only the parts that the text names; ResolveDateText completes
// them.
std::optional<DateText> ParseDateText(const QString& text)
{
    // The thread's token lists, emptied for each text: a load reads a date on every row.
    thread_local std::vector<Token> tokens, numbers;
    // Tokens left from an earlier call view a string that no longer exists, so both lists must be
    // emptied before anything reads them.
    tokens.clear();
    numbers.clear();
    const QString trimmed = text.trimmed();
    if (!Tokenize(trimmed, tokens) || tokens.empty()) return std::nullopt;
    DateText out;
    // Must run before the numbers are gathered, or the hour and minute would count as parts of the
    // date.
    if (!ExtractTime(tokens, out)) return std::nullopt;
    int month = 0;
    bool dotted = false;
    for (const Token& t : tokens) {
        if (t.kind == Token::Number) {
            numbers.push_back(t);
        } else if (t.kind == Token::Sep) {
            // Only a period after the first number counts; one that ends a weekday name says
            // nothing about the numbers.
            dotted = dotted || (t.sep == u'.' && !numbers.empty());
        } else if (const int m = MonthFromName(t.text)) {
            if (month) return std::nullopt;
            month = m;
        } else if (!WeekdayFromName(t.text)) {
            return std::nullopt; // weekday names are passed over, any other word refuses the text
        }
    }
    // A time alone is a valid result without date parts; a weekday name alone is not.
    if (numbers.empty() && !month) return out.hasTime ? std::optional<DateText>(out) : std::nullopt;
    const bool ok = month ? DateWithMonthName(numbers, month, out) : DateFromNumbers(numbers, dotted, out);
    return ok ? std::optional<DateText>(out) : std::nullopt;
}

// Walks the pattern's tokens and the text side by side; the first token that does not fit refuses
// the text.
std::optional<DateText> ParseDateTextAs(const QString& text, const QString& format)
{
    const auto compiled = CompileFormat(format);
    if (compiled->kind != FormatKind::Date || compiled->date.hasGeneralDate) return std::nullopt;
    const DatePattern& pattern = compiled->date;
    const QString trimmed = text.trimmed();
    PatternReader reader(trimmed);
    DateText out;
    int hour = 0, minute = 0, second = 0, ampm = -1;
    for (size_t i = 0; i < pattern.tokens.size(); ++i) {
        const DateToken& t = pattern.tokens[i];
        // In this switch `continue` ends a token that is fully read, while `break` goes on to the
        // digits below.
        switch (t.kind) {
        case DateTok::Literal:
            if (!reader.Literal(t.text)) return std::nullopt;
            continue;
        case DateTok::MonthAbbr:
        case DateTok::MonthName:
            out.month = MonthFromName(reader.Word());
            if (!out.month) return std::nullopt;
            out.hasMonth = true;
            continue;
        case DateTok::DayAbbr:
        case DateTok::DayName:
            if (!WeekdayFromName(reader.Word())) return std::nullopt;
            continue;
        case DateTok::AmPm:
            ampm = AmPmOf(reader.Word());
            if (ampm < 0) return std::nullopt;
            continue;
        case DateTok::GeneralDate: return std::nullopt;
        default: break;
        }
        // A year may be typed with four digits where two are shown, unless a number follows at once.
        const bool numberFollows = i + 1 < pattern.tokens.size() && pattern.tokens[i + 1].kind != DateTok::Literal;
        const int width = t.kind == DateTok::Year2 && numberFollows ? 2 : MaxWidth(t.kind);
        const auto digits = reader.Digits(width);
        if (!digits) return std::nullopt;
        const int value = digits->toInt();
        switch (t.kind) {
        case DateTok::Day:
        case DateTok::Day2:
            out.day = value;
            out.hasDay = true;
            break;
        case DateTok::Month:
        case DateTok::Month2:
            out.month = value;
            out.hasMonth = true;
            break;
        case DateTok::Year2:
        case DateTok::Year4:
            // Two digits are expanded even where the pattern shows four, so "99" can be typed for
            // a Year4.
            out.year = digits->size() <= 2 ? ExpandTwoDigitYear(value) : value;
            out.hasYear = true;
            break;
        case DateTok::Hour:
        case DateTok::Hour2:
            hour = value;
            out.hasTime = true;
            break;
        case DateTok::Minute:
        case DateTok::Minute2:
            minute = value;
            out.hasTime = true;
            break;
        case DateTok::Second:
        case DateTok::Second2:
            second = value;
            out.hasTime = true;
            break;
        default: break; // weekday, week, quarter and day of the year name no part of their own
        }
    }
    // Text left over after the last token means that the pattern does not describe it.
    if (!reader.AtEnd()) return std::nullopt;
    if (out.hasMonth && (out.month < 1 || out.month > 12)) return std::nullopt;
    if (out.hasDay && (out.day < 1 || out.day > 31)) return std::nullopt;
    // The mark counts only in a twelve-hour pattern. There a PM without any hour token gives noon,
    // since hour 0 becomes 12.
    if ((out.hasTime || ampm >= 0) && !MakeTime(hour, minute, second, 0, pattern.twelveHour ? ampm : -1, out.msecs))
        return std::nullopt;
    out.hasTime = out.hasTime || ampm >= 0;
    if (!out.hasYear && !out.hasMonth && !out.hasDay && !out.hasTime) return std::nullopt;
    return out;
}

// Completes the parts to a date serial. Missing date parts come from the original value, or from
// defaults when there is none or it cannot be split.
std::optional<double> ResolveDateText(const DateText& parts, std::optional<double> original)
{
    DateTimeParts from;
    bool hasFrom = false;
    if (original)
        if (const auto split = SplitDateSerial(*original)) {
            from = *split;
            hasFrom = true;
        }
    QDate date;
    if (!parts.hasYear && !parts.hasMonth && !parts.hasDay) {
        date = hasFrom ? QDate(from.year, from.month, from.day) : QDate(1899, 12, 30);
    } else {
        // Without an original, a text such as "Mar 5" falls in the current year, so its result
        // depends on the day it is read.
        const int year = parts.hasYear ? parts.year : hasFrom ? from.year : QDate::currentDate().year();
        const int month = parts.hasMonth ? parts.month : hasFrom ? from.month : 1;
        int day = parts.day;
        // A day taken over from the original is cut to the length of the new month: January 31
        // shown as month and year and changed to February 1999 gives the 28th. A typed day is not
        // cut, so February 30 is refused below.
        if (!parts.hasDay) day = hasFrom ? qMin(from.day, QDate(year, month, 1).daysInMonth()) : 1;
        if (year < 100 || year > 9999) return std::nullopt;
        date = QDate(year, month, day);
    }
    if (!date.isValid()) return std::nullopt;
    // A text without a time gives midnight; the time of day of the original is not carried over.
    return DateSerial(date, parts.hasTime ? parts.msecs : 0);
}

std::optional<double> TextToDate(const QString& text)
{
    const auto parts = ParseDateText(text);
    return parts ? ResolveDateText(*parts) : std::nullopt;
}

// Resolves the date in full, so "2/30/1999" is no date although each of its numbers is in range.
bool IsDateText(const QString& text) { return TextToDate(text).has_value(); }

// The format goes first because it settles the order: under a day-month-year pattern "3/4/1999" is
// April 3. When that reading gives no valid date, as with "3/25/1999", the general forms are tried
// and give March 25.
std::optional<double> TextToDate(const QString& text, const QString& format, std::optional<double> original)
{
    if (const auto parts = ParseDateTextAs(text, format))
        if (const auto serial = ResolveDateText(*parts, original)) return serial;
    const auto parts = ParseDateText(text);
    return parts ? ResolveDateText(*parts, original) : std::nullopt;
}

bool IsDateText(const QString& text, const QString& format) { return TextToDate(text, format).has_value(); }

} // namespace qf
