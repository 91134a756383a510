// Index values as the database layer carries them (jet::Value): their display text by field type
// and display format, and the typed value to store for a shown or edited text.
#pragma once
#include "core/values/valueformat.h"
#include "platform/jet/jet.h"
#include <QString>
#include <QVariant>
#include <optional>

namespace qf {

// A database value as the formatter reads it (a date becomes a QDateTime), and back; a stored
// number of a Currency field becomes a currency value.
QVariant VariantFromJet(const jet::Value& value);
jet::Value JetFromVariant(const QVariant& value, int fieldType);

// FormatIndexValue (app/valueformat.h) of a value read from an IFIELD column.
QString FormatIndexValue(int fieldType, const jet::Value& value, const QString& format);
// The same with the format compiled once, for the values of one field.
QString FormatIndexValue(const IndexValueFormat& format, const jet::Value& value);
// GeneralText (app/valueformat.h) of a value read from a column.
QString GeneralText(const jet::Value& value);

// ValueToStore (app/valueparse.h) for an IFIELD column: `original` is the column's value before
// (a Null column is a value too: an empty text then keeps it Null).
std::optional<jet::Value> IndexValueToStore(int fieldType, const QString& text, const QString& format,
                                            const std::optional<jet::Value>& original = std::nullopt);

} // namespace qf
