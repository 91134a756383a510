// Reading the values of range criteria and writing them, and criteria patterns, into conditions:
// nothing a user typed reaches a condition except as a value read from it or as a quoted pattern.
#include "search/criteriavalues.h"
#include "core/fieldtype.h"
#include "core/sqltext.h"
#include "core/values/dateparse.h"
#include "core/values/dateserial.h"
#include "core/values/valueformat.h"
#include "core/values/valueparse.h"
#include <QLocale>
#include <QStringList>

namespace qf {
namespace {

constexpr RangeKind kRangeKinds[] = {
    {ftNumber, false, "Invalid Number Value.", " = "},          {ftCurrency, false, "Invalid Currency Value.", " = "},
    {ftDoubleNumber, false, "Invalid Currency Value.", " = "},  {ftDate, true, "Invalid Date Value.", " LIKE "},
    {ftDocCreationDate, true, "Invalid Date Value.", " LIKE "},
};

// The database layer reads date literals month first.
const QString kLiteralDate = QStringLiteral("mm/dd/yyyy");
const QString kLiteralDateTime = QStringLiteral("mm/dd/yyyy hh:nn:ss");

} // namespace

const RangeKind* RangeKindOf(int fieldType)
{
    for (const RangeKind& kind : kRangeKinds)
        if (kind.type == fieldType) return &kind;
    return nullptr;
}

std::optional<double> ReadRangeValue(const RangeKind& kind, const QString& text, const QString& format)
{
    return kind.date ? TextToDate(text, format) : TextToNumber(text);
}

QString RangeLiteral(const RangeKind& kind, double value)
{
    if (!kind.date) {
        // The shortest digits that read back as the same number, never with an exponent.
        return QString::number(value, 'f', QLocale::FloatingPointShortest);
    }
    const auto calendar = SplitDateSerial(value);
    const bool hasTime = calendar && calendar->hasTime();
    return QLatin1Char('#') + FormatDate(value, hasTime ? kLiteralDateTime : kLiteralDate) + QLatin1Char('#');
}

QString SqlCriteriaPattern(const QString& pattern)
{
    QStringList literals = pattern.split(QLatin1Char('*'));
    for (QString& text : literals) text = LikeLiteral(text);
    return SqlText(literals.join(QLatin1Char('*')));
}

} // namespace qf
