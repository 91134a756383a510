// Reading numbers out of settings texts. Only decimal notation is accepted: digits, an optional
// fraction and exponent, and a sign in front.
#include "core/numbers.h"

namespace qf {
namespace {

bool IsDigit(QChar c) { return c >= '0' && c <= '9'; }

// Length of the number that starts at `from`, 0 when none does.
qsizetype NumberLength(const QString& text, qsizetype from)
{
    qsizetype i = from;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    qsizetype digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    // An exponent counts only when digits follow it ("5E" is 5).
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) ++j;
            i = j;
        }
    }
    return i - from;
}

qsizetype SkipBlanks(const QString& text, qsizetype from)
{
    while (from < text.size() && (text[from] == ' ' || text[from] == '\t')) ++from;
    return from;
}

} // namespace

double LeadingNumber(const QString& text)
{
    const qsizetype start = SkipBlanks(text, 0);
    const qsizetype length = NumberLength(text, start);
    if (length == 0) return 0;
    // A well-formed number fails only by leaving the range of a double; the conversion then
    // gives an infinity (out of every range, not 0) or 0 for a number too small, as wanted.
    return text.mid(start, length).toDouble();
}

} // namespace qf
