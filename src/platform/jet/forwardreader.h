// Reading a query's rows forward without a snapshot: each row is handed to the caller while the
// statement stands on it, and only the values the caller asks for are read; nothing is kept.
#pragma once
#include "platform/jet/jet.h"
#include <QUtf8StringView>
#include <functional>
#include <optional>

namespace qf::jet {

namespace detail {
struct ForwardState;
}

// The row a forward read stands on. It is valid only during the call that received it.
class ForwardRow {
public:
    int fieldCount() const;
    QString fieldName(int index) const;
    // The position of the result column of that name (letter case ignored), -1 when there is none.
    int fieldIndex(const QString& name) const;
    // The same for a column the caller cannot do without: ItemNotFound when there is none.
    int requiredFieldIndex(const QString& name) const;
    // The value, read from the statement now (ItemNotFound for no such column).
    Value field(int index) const;
    Value field(const QString& name) const;
    // The text of a Text or Memo column as the file holds it, in UTF-8, without a copy; valid
    // until the next row. nullopt for a Null, another column type or a value stored as no text:
    // field() reads those.
    std::optional<QUtf8StringView> storedText(int index) const;
    // The value's text form, field(index).toString(), read without a Value for a text column.
    QString text(int index) const;

private:
    friend void forEachRow(Database& db, const QString& sql, const std::function<bool(const ForwardRow&)>& visit);
    explicit ForwardRow(const detail::ForwardState& state)
        : s_(state)
    {}
    const detail::ForwardState& s_;
};

// Runs a SELECT of the engine's dialect, translated as openSnapshot translates it, and hands the
// rows to `visit` in the statement's order until they end or `visit` returns false. The statement
// is the read's own, so `visit` may run other statements on the same database meanwhile. Errors
// are raised as openSnapshot raises them; an error thrown by `visit` ends the read and passes on.
void forEachRow(Database& db, const QString& sql, const std::function<bool(const ForwardRow&)>& visit);

} // namespace qf::jet
