// Display formats compiled once into the named format or the sections and tokens of a user pattern,
// kept in a cache so that a grid of thousands of cells reads each format text only once.
#include "core/values/formatpattern.h"
#include <QHash>
#include <QMutex>
#include <array>

namespace qf {

namespace {

// One character of a pattern, or a run of literal text from quotes or a backslash.
struct RawItem {
    // When true, only text holds content and ch stays null; when false, ch holds the one pattern
    // character and text stays empty.
    bool literal = false;
    QChar ch;
    QString text;
};

// Cuts at semicolons outside quotes, keeping quotes and backslashes in the pieces because Lex
// reads them later. An empty format still gives one empty section, so front() is valid for the
// caller.
std::vector<QString> SplitSections(const QString& format)
{
    std::vector<QString> sections(1);
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && c == u'\\' && i + 1 < format.size()) {
            // The backslash and its follower are copied as a pair, so an escaped semicolon does
            // not split and an escaped quote does not open a quoted run. A backslash at the very
            // end is copied as a plain character.
            sections.back() += c;
            sections.back() += format[++i];
            continue;
        } else if (!quoted && c == u';') {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

// Quoted or escaped characters become literal items, so later steps cannot mistake them for
// pattern letters or digits. A backslash with nothing after it is dropped.
std::vector<RawItem> Lex(const QString& section)
{
    std::vector<RawItem> items;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            // A quote that is never closed takes the rest of the section as its text.
            const qsizetype stop = end < 0 ? section.size() : end;
            items.push_back({true, {}, section.mid(i + 1, stop - i - 1)});
            // Rests on the closing quote, which the loop's increment then passes; without one, i
            // is the section size and the loop ends.
            i = stop;
        } else if (c == u'\\') {
            if (i + 1 < section.size()) items.push_back({true, {}, QString(section[++i])});
        } else {
            items.push_back({false, c, {}});
        }
    }
    return items;
}

// The bounds test lets callers look ahead past the end. Literal items never match, and the letter
// passed in must be lower case.
bool IsChar(const std::vector<RawItem>& items, size_t i, char16_t lower)
{
    return i < items.size() && !items[i].literal && items[i].ch.toLower() == QChar(lower);
}

// The length of the run of one letter (letter case ignored) that starts at i.
size_t RunLength(const std::vector<RawItem>& items, size_t i)
{
    // The item at i must exist and not be literal; the result is then at least 1, so a caller
    // advancing by it makes progress.
    const QChar letter = items[i].ch.toLower();
    size_t n = 0;
    while (IsChar(items, i + n, letter.unicode())) ++n;
    return n;
}

// Joins neighbouring literals, so a date pattern never holds two literal tokens in a row.
void AddLiteral(std::vector<DateToken>& tokens, const QString& text)
{
    if (!tokens.empty() && tokens.back().kind == DateTok::Literal)
        tokens.back().text += text;
    else
        tokens.push_back({DateTok::Literal, text, {}});
}

// Declared ahead because AppendExpansion and CompileDateItems call each other.
void CompileDateItems(const std::vector<RawItem>& items, DatePattern& out);

// The recursion is one level deep: the expansions passed in contain no run of five d or t, so they
// expand no further. The tokens go to the same output, in place of the run.
void AppendExpansion(const char* pattern, DatePattern& out) { CompileDateItems(Lex(QString::fromLatin1(pattern)), out); }

// For each letter run: the widths it is cut into (longest first) and the token of each width.
struct RunRule {
    char16_t letter;
    std::array<DateTok, 4> byWidth; // widths 1 to 4; Literal where the width is not a token
};
const std::array<RunRule, 8> kRunRules = {{
    {u'd', {DateTok::Day, DateTok::Day2, DateTok::DayAbbr, DateTok::DayName}},
    {u'm', {DateTok::Month, DateTok::Month2, DateTok::MonthAbbr, DateTok::MonthName}},
    {u'y', {DateTok::DayOfYear, DateTok::Year2, DateTok::Literal, DateTok::Year4}},
    {u'h', {DateTok::Hour, DateTok::Hour2, DateTok::Literal, DateTok::Literal}},
    {u'n', {DateTok::Minute, DateTok::Minute2, DateTok::Literal, DateTok::Literal}},
    {u's', {DateTok::Second, DateTok::Second2, DateTok::Literal, DateTok::Literal}},
    {u'w', {DateTok::Weekday, DateTok::Week, DateTok::Literal, DateTok::Literal}},
    {u'q', {DateTok::Quarter, DateTok::Literal, DateTok::Literal, DateTok::Literal}},
}};

// Appends to out.tokens without clearing them, which the expansions rely on. Every branch must
// move i forward, or the loop would not end. The marks, long runs and "c" are tried before the
// rule table; what nothing claims becomes literal text.
void CompileDateItems(const std::vector<RawItem>& items, DatePattern& out)
{
    for (size_t i = 0; i < items.size();) {
        const RawItem& item = items[i];
        if (item.literal) {
            AddLiteral(out.tokens, item.text);
            ++i;
            continue;
        }
        const char16_t lower = item.ch.toLower().unicode();
        if (lower == u'a') {
            // Five items for AM/PM or three for A/P must match unquoted; any other "a" falls
            // through and ends as a literal.
            const bool full = IsChar(items, i + 1, u'm') && IsChar(items, i + 2, u'/') && IsChar(items, i + 3, u'p') &&
                IsChar(items, i + 4, u'm');
            const bool brief = IsChar(items, i + 1, u'/') && IsChar(items, i + 2, u'p');
            if (full || brief) {
                // The first letter of each half decides the case of its whole mark: "Am/pM" gives
                // "AM" and "pm". The P sits at offset 3 in the full form and 2 in the brief one.
                const bool upperAm = item.ch.isUpper();
                const bool upperPm = items[i + (full ? 3 : 2)].ch.isUpper();
                const QString am = full ? QStringLiteral("AM") : QStringLiteral("A");
                const QString pm = full ? QStringLiteral("PM") : QStringLiteral("P");
                out.tokens.push_back({DateTok::AmPm, upperAm ? am : am.toLower(), upperPm ? pm : pm.toLower()});
                out.twelveHour = true;
                i += full ? 5 : 3;
                continue;
            }
        }
        const size_t run = RunLength(items, i);
        // Must come before the rule table, which would cut five d into "dddd" and "d". Of seven,
        // six make the long date and the last becomes a Day token.
        if (lower == u'd' && run >= 5) { // ddddd and dddddd: the short and the long date
            AppendExpansion(run >= 6 ? "dddd, mmmm d, yyyy" : "m/d/yyyy", out);
            i += run >= 6 ? 6 : 5;
            continue;
        }
        // Shorter runs of t have no rule and end up as literal text.
        if (lower == u't' && run >= 5) { // ttttt: the long time
            AppendExpansion("h:nn:ss AM/PM", out);
            i += 5;
            continue;
        }
        if (lower == u'c') {
            out.tokens.push_back({DateTok::GeneralDate, {}, {}});
            ++i;
            continue;
        }
        const RunRule* rule = nullptr;
        for (const RunRule& r : kRunRules)
            if (r.letter == lower) rule = &r;
        if (!rule) {
            AddLiteral(out.tokens, QString(item.ch));
            ++i;
            continue;
        }
        // Takes the widest token that fits and leaves the rest of the run for the next round:
        // "yyy" has no width 3, so it gives Year2 and then DayOfYear, and "mmmmm" gives MonthName
        // and then Month. Width 1 is a real token in every rule, so the narrowing stops there.
        size_t width = std::min<size_t>(run, 4);
        while (width > 1 && rule->byWidth[width - 1] == DateTok::Literal) --width;
        out.tokens.push_back({rule->byWidth[width - 1], {}, {}});
        i += width;
    }
}

// Runs once all tokens are in place. Minutes are settled before the flags are set, so "h:m" sets
// hasTime and not hasMonth.
void FinishDatePattern(DatePattern& p)
{
    // "m" right after an hour means minutes, as the classic function reads it.
    DateTok previous = DateTok::Literal;
    for (DateToken& t : p.tokens) {
        // Literals are skipped without touching previous, so the colon in "h:m" does not part the
        // hour from its minutes.
        if (t.kind == DateTok::Literal) continue;
        if ((previous == DateTok::Hour || previous == DateTok::Hour2) && (t.kind == DateTok::Month || t.kind == DateTok::Month2))
            t.kind = t.kind == DateTok::Month ? DateTok::Minute : DateTok::Minute2;
        // Stores the changed kind, so in "h:m m" the second "m" follows a minute and stays a
        // month.
        previous = t.kind;
    }
    // Day names, weekday, week, quarter and day of year set no flag, as none of them gives a day,
    // month or year by itself; a pattern of "dddd" alone leaves hasDay false.
    for (const DateToken& t : p.tokens) {
        switch (t.kind) {
        case DateTok::Year2:
        case DateTok::Year4: p.hasYear = true; break;
        case DateTok::Month:
        case DateTok::Month2:
        case DateTok::MonthAbbr:
        case DateTok::MonthName: p.hasMonth = true; break;
        case DateTok::Day:
        case DateTok::Day2: p.hasDay = true; break;
        case DateTok::Hour:
        case DateTok::Hour2:
        case DateTok::Minute:
        case DateTok::Minute2:
        case DateTok::Second:
        case DateTok::Second2:
        case DateTok::AmPm: p.hasTime = true; break;
        case DateTok::GeneralDate: p.hasGeneralDate = p.hasYear = p.hasMonth = p.hasDay = p.hasTime = true; break;
        default: break;
        }
    }
}

bool IsPlaceholder(const NumToken& t) { return t.kind != NumTok::Literal; }

void AddNumLiteral(std::vector<NumToken>& tokens, const QString& text)
{
    if (!tokens.empty() && tokens.back().kind == NumTok::Literal)
        tokens.back().text += text;
    else
        tokens.push_back({NumTok::Literal, text});
}

// Works in two steps: the items are sorted into integer, fraction and exponent parts, then the
// commas of the integer part are given their meaning, which depends on placeholders further right.
// Counts are taken last, from the finished token lists.
NumberPattern CompileNumberSection(const QString& section)
{
    NumberPattern p;
    // Looks at the raw text, so a section holding only an empty pair of quotes counts as present.
    p.present = !section.isEmpty();
    const std::vector<RawItem> items = Lex(section);
    // The part only moves forward, so a second point, or a comma after the point, falls through to
    // literal text.
    enum Part { Integer, Fraction, Exponent } part = Integer;
    // Integer tokens keep their commas until the placeholders around them are known.
    struct IntItem {
        NumToken token;
        bool comma;
    };
    std::vector<IntItem> integer;
    // Call it only once the integer part is over; integer items go to their own list.
    auto target = [&]() -> std::vector<NumToken>& { return part == Fraction ? p.fraction : p.exponent; };
    auto literal = [&](const QString& text) {
        if (part == Integer)
            integer.push_back({{NumTok::Literal, text}, false});
        else
            AddNumLiteral(target(), text);
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const RawItem& item = items[i];
        if (item.literal) {
            literal(item.text);
            continue;
        }
        const QChar c = item.ch;
        if (c == u'0' || c == u'#') {
            const NumToken t{c == u'0' ? NumTok::Zero : NumTok::Hash, {}};
            if (part == Integer)
                integer.push_back({t, false});
            else
                target().push_back(t);
        } else if (c == u'.' && part == Integer) {
            p.point = true;
            part = Fraction;
        } else if (c == u',' && part == Integer) {
            // The token is an empty placeholder here; the flag alone marks the comma.
            integer.push_back({{}, true});
        } else if (c == u'%') {
            // Counted for the scaling and also kept as a literal, so the sign is still part of the
            // text.
            ++p.percent;
            literal(QStringLiteral("%"));
        } else if ((c == u'E' || c == u'e') && part != Exponent && i + 1 < items.size() && !items[i + 1].literal &&
                   (items[i + 1].ch == u'+' || items[i + 1].ch == u'-')) {
            // An E counts only with an unquoted sign right behind it, otherwise it is literal.
            // "0.00E+00" gives one integer zero, two fraction zeros and two exponent zeros; the
            // extra increment below steps over the sign.
            p.scientific = true;
            p.expUpper = c == u'E';
            p.expPlus = items[i + 1].ch == u'+';
            part = Exponent;
            ++i;
        } else {
            literal(QString(c));
        }
    }
    // Both stay at -1 when the integer part has no placeholder, and each comma then becomes
    // literal text.
    qsizetype firstPlaceholder = -1, lastPlaceholder = -1;
    for (size_t i = 0; i < integer.size(); ++i) {
        if (!integer[i].comma && IsPlaceholder(integer[i].token)) {
            if (firstPlaceholder < 0) firstPlaceholder = qsizetype(i);
            lastPlaceholder = qsizetype(i);
        }
    }
    for (size_t i = 0; i < integer.size(); ++i) {
        const qsizetype at = qsizetype(i);
        if (!integer[i].comma) {
            if (integer[i].token.kind == NumTok::Literal)
                AddNumLiteral(p.integer, integer[i].token.text);
            else
                p.integer.push_back(integer[i].token);
            continue;
        }
        // In "#,##0,," the placeholders span positions 0 to 4: the comma at 1 turns grouping on,
        // and those at 5 and 6 raise scale to 2. A comma after other text, as in "0 ,", is
        // literal.
        bool onlyCommasBefore = lastPlaceholder >= 0 && at > lastPlaceholder;
        for (qsizetype k = lastPlaceholder + 1; onlyCommasBefore && k < at; ++k) onlyCommasBefore = integer[size_t(k)].comma;
        if (firstPlaceholder >= 0 && at > firstPlaceholder && at < lastPlaceholder)
            p.grouping = true;
        else if (onlyCommasBefore)
            ++p.scale;
        else
            AddNumLiteral(p.integer, QStringLiteral(","));
    }
    // Every placeholder from the first 0 onward counts as a required digit: "#,##0" has four
    // placeholders and needs one digit, while "0##" needs three.
    bool seenZero = false;
    for (const NumToken& t : p.integer) {
        if (!IsPlaceholder(t)) continue;
        ++p.integerPlaceholders;
        seenZero = seenZero || t.kind == NumTok::Zero;
        if (seenZero) ++p.integerMinDigits;
        if (t.kind == NumTok::Hash) p.integerHasHash = true;
    }
    for (const NumToken& t : p.fraction)
        if (IsPlaceholder(t)) ++p.fractionDigits;
    // Only zeros count here, while the fraction count above takes both 0 and #.
    for (const NumToken& t : p.exponent)
        if (t.kind == NumTok::Zero) ++p.exponentMinDigits;
    return p;
}

struct NamedFormat {
    const char* name;
    FormatKind kind;
    const char* pattern; // the user pattern it stands for, or the Boolean texts "true/false"
};
// The entries with an empty pattern are carried by their kind alone.
const std::array<NamedFormat, 16> kNamedFormats = {{
    {"General Number", FormatKind::GeneralNumber, ""},
    {"Currency", FormatKind::Number, "$#,##0.00;($#,##0.00)"},
    {"Fixed", FormatKind::Number, "0.00"},
    {"Standard", FormatKind::Number, "#,##0.00"},
    {"Percent", FormatKind::Number, "0.00%"},
    {"Scientific", FormatKind::Number, "0.00E+00"},
    {"General Date", FormatKind::GeneralDate, ""},
    {"Long Date", FormatKind::Date, "dddd, mmmm d, yyyy"},
    {"Medium Date", FormatKind::Date, "dd-mmm-yy"},
    {"Short Date", FormatKind::Date, "m/d/yyyy"},
    {"Long Time", FormatKind::Date, "h:nn:ss AM/PM"},
    {"Medium Time", FormatKind::Date, "hh:nn AM/PM"},
    {"Short Time", FormatKind::Date, "hh:nn"},
    {"Yes/No", FormatKind::Boolean, "Yes/No"},
    {"True/False", FormatKind::Boolean, "True/False"},
    {"On/Off", FormatKind::Boolean, "On/Off"},
}};

// The first section decides the type: one date token makes the whole pattern a date, and the other
// sections are then ignored. Letters meant as text need quotes: 0 "days" is a number pattern, but
// an unquoted "days" makes it a date.
void CompilePattern(const QString& pattern, CompiledFormat& out)
{
    const std::vector<QString> sections = SplitSections(pattern);
    DatePattern date;
    CompileDateItems(Lex(sections.front()), date);
    bool isDate = false;
    for (const DateToken& t : date.tokens) isDate = isDate || t.kind != DateTok::Literal;
    if (isDate) {
        FinishDatePattern(date);
        out.kind = FormatKind::Date;
        out.date = std::move(date);
        return;
    }
    out.kind = FormatKind::Number;
    // Sections past the fourth are dropped; fewer than four leave the list shorter, so its size
    // must be checked before indexing.
    for (size_t i = 0; i < sections.size() && i < 4; ++i) out.sections.push_back(CompileNumberSection(sections[i]));
}

// Blank text gives the default General format. Names are compared before patterns, since a name
// such as "Fixed" would otherwise be read for its pattern letters.
std::shared_ptr<const CompiledFormat> Compile(const QString& format)
{
    auto out = std::make_shared<CompiledFormat>();
    const QString trimmed = format.trimmed();
    if (trimmed.isEmpty()) return out;
    for (const NamedFormat& named : kNamedFormats) {
        if (trimmed.compare(QLatin1String(named.name), Qt::CaseInsensitive) != 0) continue;
        out->kind = named.kind;
        const QString pattern = QString::fromLatin1(named.pattern);
        if (named.kind == FormatKind::Boolean) {
            out->trueText = pattern.section(u'/', 0, 0);
            out->falseText = pattern.section(u'/', 1, 1);
        } else if (!pattern.isEmpty()) {
            CompilePattern(pattern, *out);
        }
        return out;
    }
    // Passes the untrimmed text, so blanks around a user pattern stay as literals.
    CompilePattern(format, *out);
    return out;
}

} // namespace

// Texts are trimmed and blank ones left out, so a lone space between digits is not reported.
std::vector<QString> NumberPattern::literals() const
{
    std::vector<QString> texts;
    for (const auto* part : {&integer, &fraction, &exponent})
        for (const NumToken& t : *part)
            if (t.kind == NumTok::Literal && !t.text.trimmed().isEmpty()) texts.push_back(t.text.trimmed());
    return texts;
}

// The key is the exact text, so "Fixed" and "fixed" take separate entries. Results are shared and
// const, so one object can serve many callers.
std::shared_ptr<const CompiledFormat> CompileFormat(const QString& format)
{
    // Formats come from project definitions, so the set is small; the bound only guards against a
    // caller that formats with ever-new texts.
    constexpr qsizetype kCacheLimit = 512;
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const CompiledFormat>> cache;
    // Held during compiling too, so a format is not compiled twice at once. Compile must not call
    // back into this function, as the mutex is not recursive.
    QMutexLocker lock(&mutex);
    if (auto it = cache.constFind(format); it != cache.constEnd()) return it.value();
    // Empties the whole cache; formats already handed out live on through their shared pointers.
    if (cache.size() >= kCacheLimit) cache.clear();
    auto compiled = Compile(format);
    cache.insert(format, compiled);
    return compiled;
}

} // namespace qf
