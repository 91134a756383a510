// Binding a translated statement: each parameter's value made from the statement's literals as its
// use asks (stored in a column, compared with one, a LIKE pattern and its bounds, an IN list).
#include "platform/jet/translate.h"

namespace qf::jet::detail {

namespace {

// The value one literal gives a parameter of `mode` for a column of `type`. `failOnError` decides
// whether a value that cannot take its column's type is an error or stored as Null.
Value paramValue(ParamSpec::Mode mode, FieldType type, const Literal& lit, bool negate, bool failOnError)
{
    Value v = literalValue(lit);
    if (negate) {
        if (v.kind() == Value::Kind::Integer)
            v = Value::integer(-v.toInteger());
        else
            v = Value::number(-v.toDouble());
    }
    switch (mode) {
    case ParamSpec::Plain:
    case ParamSpec::List: return v;
    case ParamSpec::Assign: {
        Value out;
        if (!convertFor(type, v, out)) {
            if (failOnError) raise(err::ConversionError, message(err::ConversionError));
            out = Value(); // a value that cannot take the column's type is stored as Null
        }
        return out;
    }
    case ParamSpec::Compare: {
        // Text is compared with text, numbers with numbers as they are (a comparison value is not
        // rounded or bounded like a stored one); a date column also takes a date written as text.
        const bool textColumn = type == FieldType::Text || type == FieldType::Memo;
        const bool textValue = v.kind() == Value::Kind::Text;
        Value out = v;
        bool ok = true;
        if (textColumn)
            ok = (textValue || v.kind() == Value::Kind::Date) && convertFor(type, v, out);
        else if (textValue)
            ok = type == FieldType::DateTime && convertFor(type, v, out);
        else if (v.kind() == Value::Kind::Boolean)
            out = Value::integer(v.toBool() ? -1 : 0);
        if (!ok) raise(err::TypeMismatch, message(err::TypeMismatch));
        return out;
    }
    case ParamSpec::LikePattern: {
        const QString pattern = v.toString();
        if (!likePatternValid(pattern))
            raise(err::SyntaxInExpression, QStringLiteral("Invalid pattern string '%1'.").arg(pattern));
        return Value::text(pattern);
    }
    case ParamSpec::LikeLow: return Value::text(likePrefix(v.toString()));
    case ParamSpec::LikeHigh: return Value::text(likeUpperBound(likePrefix(v.toString())));
    }
    return v;
}

} // namespace

Value literalValue(const Literal& lit)
{
    switch (lit.kind) {
    case Literal::Text: return Value::text(lit.text);
    case Literal::Integer: return Value::integer(lit.i);
    case Literal::Float: return Value::number(lit.d);
    case Literal::Date: return Value::date(lit.d);
    case Literal::Boolean: return Value::boolean(lit.i != 0);
    case Literal::Parameter: return lit.value;
    }
    return Value();
}

void bindParams(sqlite3_stmt* stmt, const Translation& t, const std::vector<Literal>& literals, bool failOnError,
                BoundValues& bound)
{
    bound.values.assign(t.params.size(), Value());
    bound.lists.clear();
    for (const ParamSpec& s : t.params)
        if (s.mode == ParamSpec::List) bound.lists.emplace_back();
    // The values are made first and bound together at the end, their texts from one buffer.
    auto list = bound.lists.begin();
    for (size_t k = 0; k < t.params.size(); ++k) {
        const ParamSpec& s = t.params[k];
        if (s.mode != ParamSpec::List) {
            bound.values[k] = paramValue(s.mode, s.type, literals[static_cast<size_t>(s.literal)], s.negate, failOnError);
            continue;
        }
        // The values of an IN list are compared with the column on its left, or taken as they are.
        const ParamSpec::Mode itemMode = s.type == kNoType ? ParamSpec::Plain : ParamSpec::Compare;
        list->reserve(s.items.size());
        for (const ListItem& item : s.items)
            list->push_back(paramValue(itemMode, s.type, literals[static_cast<size_t>(item.literal)], item.negate, failOnError));
        ++list;
    }
    bindAll(stmt, bound.values);
    list = bound.lists.begin();
    for (size_t k = 0; k < t.params.size(); ++k)
        if (t.params[k].mode == ParamSpec::List) bindValueList(stmt, static_cast<int>(k + 1), &*list++);
}

} // namespace qf::jet::detail
