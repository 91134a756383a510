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
    return FormatIndexValue(fieldType, VariantFromJet(value), format);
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
