// Numbers in settings texts: the leading number and the rounding to the settings' whole-number
// types.
#include "core/numbers.h"
#include <gtest/gtest.h>

namespace {

// Checks the two steps from a settings text to a whole number: LeadingNumber reads as far as the
// text makes sense, and RoundTo converts the result or returns no value.
TEST(Numbers, LeadingNumberOfAText)
{
    struct Case {
        const char* text;
        double value;
    };
    // An exponent without digits is dropped, so "5E+" is 5; a text without a leading number gives
    // 0.
    const Case cases[] = {
        {"12", 12},  {"12AB", 12}, {"  -5", -5}, {"+7", 7},  {"2.5E1", 25}, {"5E", 5},     {"5E+", 5},
        {".5", 0.5}, {"3.", 3},    {"-", 0},     {"ABC", 0}, {"", 0},       {"1E-999", 0}, {"1 2", 1},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(qf::LeadingNumber(c.text), c.value) << c.text;
    EXPECT_EQ(qf::RoundTo<qint32>(qf::LeadingNumber("1E999")), std::nullopt) << "an overflow is out of range";
}

TEST(Numbers, RoundsHalvesToEvenAndRefusesWhatDoesNotFit)
{
    EXPECT_EQ(qf::RoundTo<qint16>(2.5), qint16(2));
    EXPECT_EQ(qf::RoundTo<qint16>(3.5), qint16(4));
    EXPECT_EQ(qf::RoundTo<qint16>(-2.5), qint16(-2));
    EXPECT_EQ(qf::RoundTo<qint16>(2.6), qint16(3));
    // The range is tested after rounding: 32767.4 becomes 32767 and fits, 32767.6 becomes 32768
    // and does not.
    EXPECT_EQ(qf::RoundTo<qint16>(32767.4), qint16(32767));
    EXPECT_EQ(qf::RoundTo<qint16>(32767.6), std::nullopt);
    EXPECT_EQ(qf::RoundTo<qint32>(-2147483648.0), std::numeric_limits<qint32>::min());
    EXPECT_EQ(qf::RoundTo<qint32>(2147483648.0), std::nullopt);
}

} // namespace
