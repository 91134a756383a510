// Index values as the database layer carries them (jet::Value): their display text by field type
// and display format, and the typed value to store for a shown or edited text.
#include "core/values/indexvalue.h"
#include "core/fieldtype.h"
#include "core/values/dateserial.h"
#include "core/values/valueformat.h"
#include "core/values/valueparse.h"
#include <QDateTime>

namespace qf {

QVariant VariantFromJet(const jet::Value& value)
{
    switch (value.kind()) {
    case jet::Value::Kind::Null: return QVariant();
    case jet::Value::Kind::Boolean: return QVariant(value.toBool());
    case jet::Value::Kind::Integer: return QVariant(qlonglong(value.toInteger()));
    case jet::Value::Kind::Double:
    case jet::Value::Kind::Currency: return QVariant(value.toDouble());
    case jet::Value::Kind::Date:
        if (!IsValidDateSerial(value.toDouble())) return QVariant(value.toDouble());
        return QVariant(DateTimeFromSerial(value.toDouble()));
    case jet::Value::Kind::Text: return QVariant(value.toString());
    }
    return QVariant();
}

jet::Value JetFromVariant(const QVariant& value, int fieldType)
{
    switch (ClassifyVariant(value)) {
    case VariantKind::Null: return jet::Value();
    case VariantKind::Boolean: return jet::Value::boolean(value.toBool());
    case VariantKind::Number: {
        const int id = value.metaType().id();
        const bool whole = id != QMetaType::Double && id != QMetaType::Float;
        if (fieldType == ftCurrency) return jet::Value::currency(value.toDouble());
        return whole ? jet::Value::integer(value.toLongLong()) : jet::Value::number(value.toDouble());
    }
    case VariantKind::Date: {
        const auto serial = VariantToDate(value);
        return serial ? jet::Value::date(*serial) : jet::Value();
    }
    case VariantKind::Text: break;
    }
    return jet::Value::text(value.toString());
}

QString FormatIndexValue(int fieldType, const jet::Value& value, const QString& format)
{
    return FormatIndexValue(IndexValueFormat(fieldType, format), value);
}

// The kinds that VariantFromJet turns into a Boolean, a number or a date are given to the format
// as such; a text, and a number that a Date field cannot show as a day, take the general way.
QString FormatIndexValue(const IndexValueFormat& format, const jet::Value& value)
{
    using Kind = jet::Value::Kind;
    switch (value.kind()) {
    case Kind::Null: return format.OfNull();
    case Kind::Boolean: return format.OfBoolean(value.toBool());
    case Kind::Integer:
    case Kind::Double:
    case Kind::Currency: {
        const double number = value.toDouble();
        if (IsDateFieldType(format.FieldType()) && !IsValidDateSerial(number)) break;
        return format.OfNumber(number);
    }
    case Kind::Date:
        if (!IsValidDateSerial(value.toDouble())) break;
        return format.OfDate(MillisecondSerial(value.toDouble()));
    case Kind::Text: break;
    }
    return FormatIndexValue(format.FieldType(), VariantFromJet(value), format.Format());
}

QString GeneralText(const jet::Value& value)
{
    using Kind = jet::Value::Kind;
    switch (value.kind()) {
    case Kind::Null: return {};
    case Kind::Boolean: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Integer:
    case Kind::Double:
    case Kind::Currency: return GeneralNumberText(value.toDouble());
    case Kind::Date:
        if (!IsValidDateSerial(value.toDouble())) return GeneralNumberText(value.toDouble());
        return GeneralDateText(MillisecondSerial(value.toDouble()));
    case Kind::Text: return value.textRef();
    }
    return {};
}

std::optional<jet::Value> IndexValueToStore(int fieldType, const QString& text, const QString& format,
                                            const std::optional<jet::Value>& original)
{
    // A Null original is handed on as a null value, which is not the same as no original.
    QVariant before;
    if (original) before = original->isNull() ? QVariant(QMetaType::fromType<QString>()) : VariantFromJet(*original);
    const auto stored = ValueToStore(fieldType, text, format, before);
    if (!stored) return std::nullopt;
    return JetFromVariant(*stored, fieldType);
}

} // namespace qf
