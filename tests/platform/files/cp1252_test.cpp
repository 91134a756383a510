// Code page 1252 conversion: every byte survives a round trip, the high bytes map to the
// characters the code page defines, and upper-casing never leaves the code page.
#include "platform/files/cp1252.h"
#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    const QString text = qf::FromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(QSet<QChar>(text.begin(), text.end()).size(), 256) << "two bytes decode to one character";
    EXPECT_EQ(qf::ToCp1252(text), all);
}

TEST(Cp1252, BytesDecodeToTheCodePagesCharacters)
{
    struct Case {
        unsigned char byte;
        char16_t unicode;
    };
    const Case cases[] = {
        {0x41, u'A'},   {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D},
        {0x8F, 0x008F}, {0x90, 0x0090}, {0x92, 0x2019}, {0x96, 0x2013}, {0x99, 0x2122},
        {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const Case& c : cases) {
        const QString decoded = qf::FromCp1252(QByteArray(1, static_cast<char>(c.byte)));
        EXPECT_EQ(decoded, QString(QChar(c.unicode))) << "byte " << int(c.byte);
    }
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QString::fromUtf8("Ω"), "?"},
        {QString(QChar(0x0080)), "?"},     // a C1 control the code page puts a euro sign on
        {QString::fromUtf8("a😀b"), "a?b"}, // outside the basic plane: two UTF-16 units, one "?"
        {QString::fromUtf8("€"), "\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(qf::ToCp1252(c.text), c.bytes) << c.text.toStdString();
}

TEST(Cp1252, UpperCaseStaysInsideTheCodePage)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"c:\\data\\zrb\\", "C:\\DATA\\ZRB\\"},
        {"café ÿ š œ ž", "CAFÉ Ÿ Š Œ Ž"},
        {"µß", "µß"}, // their capitals are not in the code page (or are two letters)
    };
    for (const Case& c : cases) {
        const QString upper = qf::AnsiUpper(QString::fromUtf8(c.in));
        EXPECT_EQ(upper, QString::fromUtf8(c.out));
        EXPECT_EQ(qf::FromCp1252(qf::ToCp1252(upper)), upper);
    }
}

} // namespace
