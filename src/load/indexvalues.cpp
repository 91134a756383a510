// The value conversion of the index imports, one rule per field type; numbers and dates are read
// only through the shared value parsers, as the criteria and the index editors read them.
#include "load/indexvalues.h"
#include "core/fieldtype.h"
#include "core/numbers.h"
#include "core/values/dateparse.h"
#include "core/values/dateserial.h"
#include "core/values/valueformat.h"
#include "core/values/valueparse.h"

namespace qf {
namespace {

constexpr qsizetype kTextLength = 255;

// The number a valid number text gives under `how`; 0 for a text that is no number.
double NumberOf(const QString& text, NumberReading how)
{
    const std::optional<double> whole = TextToNumber(text);
    if (!whole) return 0;
    // A general number has no grouping separators: written out and read back as that form.
    if (how == NumberReading::WholeNumber) return GeneralNumberText(*whole).toDouble();
    return LeadingNumber(text);
}

} // namespace

std::optional<jet::Value> ConvertIndexValue(qint16 fieldType, const QString& source, const ValueConversion& how)
{
    const QString text = source.trimmed().toUpper();
    switch (fieldType) {
    case ftBoolean: return jet::Value::boolean(BooleanFromFirstChar(text));
    case ftNumber: {
        const std::optional<double> number = TextToNumber(text);
        const std::optional<qint32> whole = number ? RoundTo<qint32>(*number) : std::nullopt;
        return jet::Value::integer(whole.value_or(0));
    }
    case ftCurrency: return jet::Value::currency(NumberOf(text, how.currency));
    case ftDoubleNumber: return jet::Value::number(NumberOf(text, how.doubleNumber));
    case ftDate:
    case ftDocCreationDate: {
        static const double kNoDate = DateSerial(QDate(1001, 1, 1));
        const std::optional<double> date = TextToDate(text);
        return jet::Value::date(date ? DatePartOfSerial(*date) : kNoDate);
    }
    case ftText: return jet::Value::text(text.left(kTextLength));
    case ftMemo: return jet::Value::text(text);
    default: return std::nullopt;
    }
}

} // namespace qf
