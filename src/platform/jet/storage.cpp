// How values are stored on SQLite, fixed once for every file: Boolean true as -1 and false as 0,
// Date/Time as the engine's day number, Currency rounded to four decimals, text as UTF-8 with any NULs.
#include "platform/jet/internal.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace qf::jet::detail {

namespace {

bool textToNumber(const QString& text, double& out)
{
    bool ok = false;
    out = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(out);
}

// Gives the inclusive limits of the whole-number types; for other types it returns false and
// leaves lo and hi as they were.
bool rangeFor(FieldType type, int64_t& lo, int64_t& hi)
{
    switch (type) {
    case FieldType::Byte:
        lo = 0;
        hi = 255;
        return true;
    case FieldType::Integer:
        lo = -32768;
        hi = 32767;
        return true;
    case FieldType::Long:
        lo = std::numeric_limits<int32_t>::min();
        hi = std::numeric_limits<int32_t>::max();
        return true;
    default: return false;
    }
}

} // namespace

// Converts a value to what a field of the given type holds. Null passes for every type, since
// whether it is allowed is the schema's matter. A value that cannot be read as the type returns
// false with out unchanged; a number beyond the type's range raises NumericOverflow instead, so
// callers have to expect both.
bool convertFor(FieldType type, const Value& in, Value& out)
{
    if (in.isNull()) {
        out = Value();
        return true;
    }
    using K = Value::Kind;
    switch (type) {
    case FieldType::Boolean:
        if (in.kind() == K::Text) {
            const QString t = in.toString().trimmed();
            static const char* const yes[] = {"TRUE", "YES", "ON"};
            static const char* const no[] = {"FALSE", "NO", "OFF"};
            for (const char* y : yes)
                if (t.compare(QLatin1String(y), Qt::CaseInsensitive) == 0) {
                    out = Value::boolean(true);
                    return true;
                }
            for (const char* f : no)
                if (t.compare(QLatin1String(f), Qt::CaseInsensitive) == 0) {
                    out = Value::boolean(false);
                    return true;
                }
            // Text that is none of the words may still be a number: "0.0" gives false, "2" gives
            // true, and "maybe" is refused.
            double d;
            if (!textToNumber(t, d)) return false;
            out = Value::boolean(d != 0);
            return true;
        }
        out = Value::boolean(in.toBool());
        return true;
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long: {
        double d;
        if (in.kind() == K::Text) {
            if (!textToNumber(in.toString(), d)) return false;
        } else if (in.kind() == K::Integer || in.kind() == K::Boolean) {
            d = static_cast<double>(in.toInteger());
        } else {
            d = in.toDouble();
        }
        const double r = std::nearbyint(d); // to the even neighbour, as the engine rounds
        int64_t lo = 0, hi = 0;
        rangeFor(type, lo, hi);
        // The range is tested after rounding: for a Byte, 255.4 becomes 255 and fits, while 255.5
        // becomes 256 and overflows.
        if (r < static_cast<double>(lo) || r > static_cast<double>(hi))
            raise(err::NumericOverflow, message(err::NumericOverflow));
        out = Value::integer(static_cast<int64_t>(r));
        return true;
    }
    case FieldType::Currency:
    case FieldType::Single:
    case FieldType::Double: {
        double d;
        if (in.kind() == K::Text) {
            if (!textToNumber(in.toString(), d)) return false;
        } else {
            d = in.toDouble();
        }
        if (type == FieldType::Single) {
            // Tested before the cast, because converting a double beyond float's range is
            // undefined in C++.
            if (std::fabs(d) > 3.402823466e38) raise(err::NumericOverflow, message(err::NumericOverflow));
            d = static_cast<double>(static_cast<float>(d)); // a Single holds what a float holds
        }
        if (type == FieldType::Currency && std::fabs(d) > 922337203685477.5807)
            raise(err::NumericOverflow, message(err::NumericOverflow));
        out = type == FieldType::Currency ? Value::currency(d) : Value::number(d);
        return true;
    }
    case FieldType::DateTime: {
        if (in.kind() == K::Text) {
            const auto serial = parseDateLiteral(in.toString());
            if (!serial) return false;
            out = Value::date(*serial);
            return true;
        }
        // The range test below is written as a negation so that NaN, which fails every comparison,
        // is refused too. Its upper bound is exclusive, which lets through times on the last day,
        // such as 2958465.75.
        if (in.kind() == K::Boolean) return false;
        // The engine's dates run from 1/1/100 to 12/31/9999.
        if (!(in.toDouble() >= -657434.0 && in.toDouble() < 2958466.0)) return false;
        out = Value::date(in.toDouble());
        return true;
    }
    // Length is not looked at here; for Text fields the CHECK that columnSql writes enforces it.
    case FieldType::Text:
    case FieldType::Memo: out = in.kind() == K::Text ? in : Value::text(in.toString()); return true;
    }
    out = in;
    return true;
}

Value readColumn(sqlite3_stmt* stmt, int col, FieldType type)
{
    // The storage class is asked for before any value is read, since sqlite3_column_text may
    // convert the value, after which its type is no longer defined.
    const int st = sqlite3_column_type(stmt, col);
    if (st == SQLITE_NULL) return Value();
    auto asText = [&] {
        // The text is fetched before its byte count, so that the count is that of the UTF-8 form;
        // using the count keeps any NULs inside the text.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        return QString::fromUtf8(p, sqlite3_column_bytes(stmt, col));
    };
    switch (type) {
    case FieldType::Boolean: return Value::boolean(sqlite3_column_int64(stmt, col) != 0);
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
        if (st == SQLITE_FLOAT) return Value::integer(std::llround(sqlite3_column_double(stmt, col)));
        // Text in a whole-number column stays text; read as an integer, SQLite would turn abc into
        // 0.
        if (st == SQLITE_TEXT) return Value::text(asText());
        return Value::integer(sqlite3_column_int64(stmt, col));
    case FieldType::Currency: return Value::currency(sqlite3_column_double(stmt, col));
    case FieldType::Single: return Value::number(singleText(sqlite3_column_double(stmt, col)).toDouble());
    case FieldType::Double: return Value::number(sqlite3_column_double(stmt, col));
    case FieldType::DateTime: return Value::date(sqlite3_column_double(stmt, col));
    case FieldType::Text:
    case FieldType::Memo: return Value::text(asText());
    }
    // An expression without a column type: the value as SQLite holds it.
    switch (st) {
    case SQLITE_INTEGER: return Value::integer(sqlite3_column_int64(stmt, col));
    case SQLITE_FLOAT: return Value::number(sqlite3_column_double(stmt, col));
    default: return Value::text(asText());
    }
}

// Binds a value in its stored form. The parameter index counts from 1, as SQLite's does.
void bindStored(sqlite3_stmt* stmt, int index, const Value& v)
{
    using K = Value::Kind;
    switch (v.kind()) {
    case K::Null: sqlite3_bind_null(stmt, index); break;
    case K::Boolean:
    case K::Integer: sqlite3_bind_int64(stmt, index, v.toInteger()); break;
    case K::Double:
    case K::Currency:
    case K::Date: sqlite3_bind_double(stmt, index, v.toDouble()); break;
    case K::Text: {
        const QByteArray u = v.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns, which it must, as
        // u is destroyed at the end of this case.
        sqlite3_bind_text(stmt, index, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

// Hands a value back from an SQL function in the same form as bindStored gives a parameter, so
// that results compare equal to stored values.
void resultStored(sqlite3_context* ctx, const Value& v)
{
    using K = Value::Kind;
    switch (v.kind()) {
    case K::Null: sqlite3_result_null(ctx); break;
    case K::Boolean:
    case K::Integer: sqlite3_result_int64(ctx, v.toInteger()); break;
    case K::Double:
    case K::Currency:
    case K::Date: sqlite3_result_double(ctx, v.toDouble()); break;
    case K::Text: {
        const QByteArray u = v.textRef().toUtf8();
        sqlite3_result_text(ctx, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

namespace {

// UTF-16 to UTF-8 written from `w`, which has room for three bytes per UTF-16 unit; returns the
// end of what was written. A lone surrogate becomes U+FFFD as QString::toUtf8 does.
char* writeUtf8(char* w, const QString& s)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(s.utf16());
    const char16_t* const e = p + s.size();
    while (p < e) {
        char32_t c = *p++;
        if (c < 0x80) {
            *w++ = static_cast<char>(c);
            continue;
        }
        // Two surrogates join into one code point: D83D DE00 gives 10000 + F400 + 200 = 1F600 in
        // hex, written as F0 9F 98 80. That is four bytes for two units, within the three per unit
        // that the caller sets aside.
        if (c >= 0xD800 && c < 0xDC00 && p < e && *p >= 0xDC00 && *p < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (*p++ - 0xDC00);
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        // The branches write the lead byte and any middle bytes; the last byte is the same for all
        // and follows them. E9 becomes C3, then A9.
        if (c < 0x800) {
            *w++ = static_cast<char>(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            *w++ = static_cast<char>(0xE0 | (c >> 12));
            *w++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        } else {
            *w++ = static_cast<char>(0xF0 | (c >> 18));
            *w++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *w++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        *w++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return w;
}

// The thread's buffer for the UTF-8 of the texts bound to one statement: grown when a row needs
// more room, never cleared, since every byte bound is written first.
char* utf8Room(size_t need)
{
    thread_local std::unique_ptr<char[]> room;
    thread_local size_t capacity = 0;
    if (need > capacity) {
        // At least doubling keeps the number of allocations low as rows grow. The old block is
        // freed without copying, so pointers into it end here.
        capacity = std::max(need, capacity * 2);
        room.reset(new char[capacity]);
    }
    return room.get();
}

// Binds parameters 1..n to at(0)..at(n - 1); the texts go into the thread's one UTF-8 buffer,
// sized first so that it never moves while the pointers are taken.
template <class At>
void bindUtf8(sqlite3_stmt* stmt, size_t n, const At& at)
{
    // Starting at 1 makes sure there is a buffer even when all the texts are empty: SQLite would
    // bind a null pointer as NULL instead of an empty string. Texts of 2 and 1 units ask for 1 + 6
    // + 3 = 10 bytes.
    size_t need = 1;
    for (size_t i = 0; i < n; ++i)
        if (at(i).kind() == Value::Kind::Text) need += static_cast<size_t>(at(i).textRef().size()) * 3;
    char* w = utf8Room(need);
    for (size_t i = 0; i < n; ++i) {
        const int index = static_cast<int>(i + 1);
        if (at(i).kind() != Value::Kind::Text) {
            bindStored(stmt, index, at(i));
            continue;
        }
        char* const from = w;
        w = writeUtf8(w, at(i).textRef());
        // SQLITE_STATIC saves a copy by letting SQLite keep the pointer. The bytes therefore hold
        // only until the next bindAll or bindSelected on this thread, so the statement has to be
        // run before then.
        sqlite3_bind_text(stmt, index, from, static_cast<int>(w - from), SQLITE_STATIC);
    }
}

} // namespace

void bindAll(sqlite3_stmt* stmt, const std::vector<Value>& values)
{
    bindUtf8(stmt, values.size(), [&](size_t i) -> const Value& { return values[i]; });
}

// Binds a choice of the values, in the order of which: {2, 0} puts values[2] in ?1 and values[0]
// in ?2. The entries are not checked, so each must be below values.size().
void bindSelected(sqlite3_stmt* stmt, const std::vector<Value>& values, const std::vector<size_t>& which)
{
    bindUtf8(stmt, which.size(), [&](size_t i) -> const Value& { return values[which[i]]; });
}

} // namespace qf::jet::detail
