// The value an import stores for a source text by field type: Booleans by their first letter,
// numbers read whole and rounded half to even, dates without their time, texts cut to 255.
#include "core/fieldtype.h"
#include "load/indexvalues.h"
#include <gtest/gtest.h>

namespace jet = qf::jet;
using qf::ConvertIndexValue;

namespace {

// The stored value as "kind:text" so that a table can say both at once.
std::string Stored(qint16 type, const QString& text, const qf::ValueConversion& how = {})
{
    const std::optional<jet::Value> v = ConvertIndexValue(type, text, how);
    if (!v) return "nothing";
    const char* kind = "?";
    switch (v->kind()) {
    case jet::Value::Kind::Boolean: kind = "bool"; break;
    case jet::Value::Kind::Integer: kind = "long"; break;
    case jet::Value::Kind::Double: kind = "double"; break;
    case jet::Value::Kind::Currency: kind = "currency"; break;
    case jet::Value::Kind::Date: kind = "date"; break;
    case jet::Value::Kind::Text: kind = "text"; break;
    case jet::Value::Kind::Null: kind = "null"; break;
    }
    return std::string(kind) + ":" + v->toString().toStdString();
}

} // namespace

TEST(IndexValues, EachTypeStoresItsOwnValue)
{
    const struct {
        qint16 type;
        const char* text;
        const char* stored;
    } cases[] = {
        {qf::ftBoolean, "yes", "bool:True"},
        {qf::ftBoolean, " true", "bool:True"},
        {qf::ftBoolean, "1", "bool:True"},
        {qf::ftBoolean, "no", "bool:False"},
        {qf::ftBoolean, "", "bool:False"},
        {qf::ftBoolean, "-1", "bool:False"},
        {qf::ftNumber, "12abc", "long:0"},
        {qf::ftNumber, "3000000000", "long:0"},
        {qf::ftNumber, "-2147483648", "long:-2147483648"},
        {qf::ftNumber, " 42 ", "long:42"},
        {qf::ftNumber, "1,234", "long:1234"},
        {qf::ftNumber, "2.5", "long:2"},
        {qf::ftNumber, "3.5", "long:4"},
        {qf::ftNumber, "", "long:0"},
        {qf::ftCurrency, "$1,234.50", "currency:1234.5"},
        {qf::ftCurrency, "abc", "currency:0"},
        {qf::ftDoubleNumber, "1,234", "double:1234"},
        {qf::ftDoubleNumber, "0.125", "double:0.125"},
        {qf::ftDate, "1/2/1999 13:45", "date:1/2/1999"},
        {qf::ftDocCreationDate, "March 3, 2001", "date:3/3/2001"},
        {qf::ftDate, "not a date", "date:1/1/1001"},
        {qf::ftDate, "", "date:1/1/1001"},
        {qf::ftText, "  smith  ", "text:SMITH"},
        {qf::ftMemo, "o'neil", "text:O'NEIL"},
        {3, "anything", "nothing"},
        {0, "anything", "nothing"},
    };
    for (const auto& c : cases) EXPECT_EQ(Stored(c.type, QLatin1String(c.text)), c.stored) << c.type << " " << c.text;
}

TEST(IndexValues, TextIsCutAndMemoKeptWhole)
{
    const QString long300 = QString(300, u'a');
    EXPECT_EQ(ConvertIndexValue(qf::ftText, long300)->toString(), QString(255, u'A'));
    EXPECT_EQ(ConvertIndexValue(qf::ftMemo, long300)->toString(), QString(300, u'A'));
}

TEST(IndexValues, OtherMembersReadTheLeadingDigits)
{
    const qf::ValueConversion leading{qf::NumberReading::LeadingDigits, qf::NumberReading::LeadingDigits};
    EXPECT_EQ(Stored(qf::ftDoubleNumber, QStringLiteral("1,234"), leading), "double:1");
    EXPECT_EQ(Stored(qf::ftCurrency, QStringLiteral("1,234.5"), leading), "currency:1");
    // A text that is no number is 0 however the number would be read.
    EXPECT_EQ(Stored(qf::ftDoubleNumber, QStringLiteral("12abc"), leading), "double:0");
    // Number fields read the whole number in every member.
    EXPECT_EQ(Stored(qf::ftNumber, QStringLiteral("1,234"), leading), "long:1234");
}
