// The INI reader and writer on real files: name matching, value trimming and cutting, defaults,
// missing files, and writes that change one line and keep every other byte.
#include "platform/profile/inifile.h"
#include "support/test_env.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Fixture giving each test the path of an INI file that does not exist until put() or WriteIniFile
// makes it. Both helpers handle raw bytes without the code under test, so line ends and code page
// bytes are compared exactly.
class IniFile : public ::testing::Test {
protected:
    qftest::TempHome home;
    QString path = home.file("TEST.INI");

    // Opening for writing empties the file first, so each table row starts from its own content
    // alone. The file is closed on return, before the reader opens it.
    void put(const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened gives the same empty result as an empty one, so a test that
    // must tell them apart asks QFile::exists.
    QByteArray bytes()
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// A value that is found comes back trimmed and upper-cased. The default is treated in two ways: if
// the key or section is missing, it is trimmed and upper-cased too, so "  x  " gives "X"; if the
// key is there with a blank value, it is returned untouched, so " x " stays " x ". Of two equal
// keys the first counts, and a section written twice is searched in both places.
TEST_F(IniFile, ReadsAsTheProfileRulesSay)
{
    struct Case {
        const char* what;
        QByteArray file;
        const char* section;
        const char* key;
        QString defaultValue;
        QString expected;
    };
    const QString courier = QStringLiteral("Courier New");
    const Case cases[] = {
        {"names ignore case", "[General]\r\nMaxRec=12\r\n", "GENERAL", "maxrec", "", "12"},
        {"value after the first =", "[A]\r\nK=x=y\r\n", "A", "K", "", "X=Y"},
        {"value trimmed", "[A]\r\n  K  =   some value \t \r\n", "A", "K", "", "SOME VALUE"},
        {"paths come back upper case", "[A]\r\nK=c:\\data\\zrb\\\r\n", "A", "K", "", "C:\\DATA\\ZRB\\"},
        {"missing key: default upper-cased", "[COLD]\r\nFONTSIZE=10\r\n", "COLD", "FONTNAME", courier, "COURIER NEW"},
        {"missing key: default trimmed", "[COLD]\r\n", "COLD", "FONTNAME", "  x  ", "X"},
        {"empty value: default as passed", "[COLD]\r\nFONTNAME=\r\n", "COLD", "FONTNAME", courier, courier},
        {"blank value: default as passed", "[COLD]\r\nFONTNAME=   \r\n", "COLD", "FONTNAME", " x ", " x "},
        {"missing section", "[B]\r\nK=1\r\n", "A", "K", "d", "D"},
        {"key of another section", "[B]\r\nK=1\r\n[A]\r\nJ=2\r\n", "A", "K", "", ""},
        {"key before any section", "K=1\r\n[A]\r\nJ=2\r\n", "A", "K", "", ""},
        {"comment line is no key", "[A]\r\n;K=1\r\n", "A", "K", "", ""},
        {"first of two keys", "[A]\r\nK=1\r\nK=2\r\n", "A", "K", "", "1"},
        {"section written twice", "[A]\r\nJ=1\r\n[B]\r\n[a]\r\nK=3\r\n", "A", "K", "", "3"},
        {"LF line ends", "[A]\nJ=1\nK=2\n", "A", "K", "", "2"},
        {"last line without line end", "[A]\r\nK=2", "A", "K", "", "2"},
        {"code page 1252 bytes", "[A]\r\nK=caf\xe9 \x80\r\n", "A", "K", "", QString::fromUtf8("CAFÉ €")},
    };
    for (const Case& c : cases) {
        put(c.file);
        EXPECT_EQ(qf::ReadIniFile(path, c.section, c.key, c.defaultValue), c.expected) << c.what;
    }
}

TEST_F(IniFile, LongValuesAreCutTo254CharactersThenTrimmed)
{
    // J shows the order of the steps. Its value has 252 + 2 + 46 = 300 characters; the cut at 254
    // leaves the 252 letters and two blanks, and trimming then removes the blanks. Trimming before
    // the cut would leave them in the result.
    put("[A]\r\nK=" + QByteArray(300, 'x') + "\r\nJ=" + QByteArray(252, 'y') + "  " + QByteArray(46, 'z') + "\r\n");
    EXPECT_EQ(qf::ReadIniFile(path, "A", "K", ""), QString(254, 'X'));
    EXPECT_EQ(qf::ReadIniFile(path, "A", "J", ""), QString(252, 'Y'));
}

TEST_F(IniFile, MissingFileReadsAsDefaultsAndIsNotCreated)
{
    EXPECT_EQ(qf::ReadIniFile(path, "COLD", "FONTNAME", "Courier New"), "COURIER NEW");
    // A missing folder is no error for the reader either: the default comes back, upper-cased as
    // for a missing key.
    EXPECT_EQ(qf::ReadIniFile(home.file("NO/SUCH/FOLDER/X.DAT"), "A", "K", "d"), "D");
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(IniFile, WriteReplacesTheKeyWhereItStandsAndKeepsEveryOtherLine)
{
    const QByteArray before = "; workstation settings\r\n"
                              "[General]\r\n"
                              "maxrec = 5\r\n"
                              "Other=keep me\r\n"
                              "\r\n"
                              "[Login]\r\n"
                              "AutoExit=3\r\n";
    put(before);
    // The key's whole line is rewritten: name and value are upper-cased, and the blanks around "="
    // and the value go. The section header matches in any letter case and keeps its own spelling.
    ASSERT_TRUE(qf::WriteIniFile(path, "general", "maxrec", " 12 "));
    EXPECT_EQ(bytes(),
              QByteArray("; workstation settings\r\n"
                         "[General]\r\n"
                         "MAXREC=12\r\n"
                         "Other=keep me\r\n"
                         "\r\n"
                         "[Login]\r\n"
                         "AutoExit=3\r\n"));
    EXPECT_EQ(qf::ReadIniFile(path, "GENERAL", "MAXREC", ""), "12");
}

TEST_F(IniFile, WriteAddsKeysAndSectionsAtTheirEnds)
{
    struct Case {
        const char* what;
        QByteArray before;
        const char* section;
        const char* key;
        const char* value;
        QByteArray after;
    };
    // A new key goes after the last line of its section that is not blank, so the gap before the
    // next header stays. Line ends are the exception to leaving other lines alone: a file with
    // bare LF comes back with CR LF throughout, and an unfinished last line gets its end.
    const Case cases[] = {
        {"key at the end of its section, before the blank line", "[General]\r\nA=1\r\n\r\n[Login]\r\nB=2\r\n", "GENERAL",
         "newkey", "v", "[General]\r\nA=1\r\nNEWKEY=V\r\n\r\n[Login]\r\nB=2\r\n"},
        {"key in the last section; LF lines come back as CR LF", "[A]\nK=1", "a", "j", "2", "[A]\r\nK=1\r\nJ=2\r\n"},
        {"key in an empty section", "[A]\r\n[B]\r\n", "A", "K", "1", "[A]\r\nK=1\r\n[B]\r\n"},
        {"section at the end of the file", "[A]\r\nK=1\r\n", "cold", "fontname", "Arial",
         "[A]\r\nK=1\r\n[COLD]\r\nFONTNAME=ARIAL\r\n"},
        {"empty value", "", "A", "K", "  ", "[A]\r\nK=\r\n"},
    };
    for (const Case& c : cases) {
        put(c.before);
        EXPECT_TRUE(qf::WriteIniFile(path, c.section, c.key, c.value)) << c.what;
        EXPECT_EQ(bytes(), c.after) << c.what;
    }
}

TEST_F(IniFile, WriteCreatesAMissingFile)
{
    ASSERT_TRUE(qf::WriteIniFile(path, "General", "MaxRec", "12"));
    EXPECT_EQ(bytes(), QByteArray("[GENERAL]\r\nMAXREC=12\r\n"));
    // The writer creates a missing file but not a missing folder, and reports that by returning
    // false.
    EXPECT_FALSE(qf::WriteIniFile(home.file("NO/SUCH/FOLDER/X.INI"), "A", "K", "1"));
}

TEST_F(IniFile, EmptyValueWrittenReadsAsTheDefault)
{
    ASSERT_TRUE(qf::WriteIniFile(path, "COLD", "FONTNAME", ""));
    // The key is found with a blank value, so the default keeps its letter case; a missing key
    // would give "COURIER NEW".
    EXPECT_EQ(qf::ReadIniFile(path, "COLD", "FONTNAME", "Courier New"), "Courier New");
}

TEST_F(IniFile, CodePage1252BytesRoundTrip)
{
    // Other lines carry every kind of high byte, the undefined ones included.
    const QByteArray other = "; \x81\x8d\x8f\x90\x9d \x80\x9f\xa0\xff\r\n";
    put("[A]\r\n" + other);
    ASSERT_TRUE(qf::WriteIniFile(path, "A", "K", QString::fromUtf8("café €")));
    // Only the new value is upper-cased, turning byte E9 into C9, while the euro sign has no case
    // and stays 80. The comment line must return byte for byte, even where its bytes have no
    // character in the code page.
    EXPECT_EQ(bytes(), "[A]\r\n" + other + "K=CAF\xc9 \x80\r\n");
    EXPECT_EQ(qf::ReadIniFile(path, "A", "K", ""), QString::fromUtf8("CAFÉ €"));
}

TEST_F(IniFile, ASectionNamedWithBracketsEqualsOrSemicolonsFindsOnlyItself)
{
    // Project names become section names; each must keep its own keys beside every other.
    const char* names[] = {"A]B", "A", "]A", "A]", "[A]", "[A", "A=B", ";A", "A;B]", "B"};
    // All sections are written before the first is read, so each lookup meets all the similar
    // names. The header for "A]B" is "[A]B]", which a reader stopping at the first "]" would take
    // for "A". Each name serves as its own value, being upper case without blanks and so unchanged
    // by reading.
    for (const char* name : names) ASSERT_TRUE(qf::WriteIniFile(path, name, "K", name)) << name;
    for (const char* name : names) EXPECT_EQ(qf::ReadIniFile(path, name, "K", "none"), name) << name;
    EXPECT_EQ(qf::ReadIniFile(path, "A]B]", "K", "none"), "NONE");
}

TEST_F(IniFile, NamesThatCouldNotBeFoundAgainAreRefusedAndTheFileIsLeftAsItWas)
{
    // A key holding "=" would be read back cut at it; one starting with "[" or ";" reads as a
    // section header or a comment; an empty name matches nothing.
    struct Case {
        const char* what;
        const char* section;
        const char* key;
    };
    const Case cases[] = {
        {"empty section", "", "K"},
        {"blank section", " \t ", "K"},
        {"empty key", "A", ""},
        {"blank key", "A", "  "},
        {"key holding =", "A", "K=V"},
        {"key ending in =", "A", "K="},
        {"key starting with [", "A", "[K]"},
        {"key starting with [ after blanks", "A", "  [K"},
        {"key starting with ;", "A", ";K"},
        {"key starting with ; after blanks", "A", " ;K"},
    };
    const QByteArray before = "[A]\r\nK=1\r\n";
    for (const Case& c : cases) {
        // The value offered below is 2 while the file holds 1, so even a write to the existing key
        // would show in the bytes.
        put(before);
        EXPECT_FALSE(qf::WriteIniFile(path, c.section, c.key, "2")) << c.what;
        EXPECT_EQ(bytes(), before) << c.what;
    }
    // Inside a name those characters are plain text.
    EXPECT_TRUE(qf::WriteIniFile(path, "A", "K[;]", "3"));
    EXPECT_EQ(qf::ReadIniFile(path, "A", "K[;]", ""), "3");
}

TEST_F(IniFile, LineBreaksInAValueCannotAddLines)
{
    ASSERT_TRUE(qf::WriteIniFile(path, "A", "K", "x\r\n[B]\r\nJ=1"));
    EXPECT_EQ(qf::ReadIniFile(path, "B", "J", "none"), "NONE");
    // Each CR and each LF becomes one blank, hence two blanks per line break. Written as they are,
    // the breaks would make "[B]" a real section with a key J.
    EXPECT_EQ(qf::ReadIniFile(path, "A", "K", ""), "X  [B]  J=1");
}

} // namespace
