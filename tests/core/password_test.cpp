// Stored passwords: a salted one-way hash that checks the typed password, rejects every other,
// keeps no trace of the clear text, ignores control characters and fits the PASSWORD column.
#include "core/password.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using qf::EncodePassword;
using qf::PasswordMatches;

// Checks EncodePassword and PasswordMatches as a pair: whatever the first one stores, the second
// must accept for the same password and refuse for others. Stored values cannot be compared with
// each other, since each encoding has its own salt, so the tests go through PasswordMatches. The
// last test also changes the hash cost, a setting that lasts beyond the call.
TEST(Password, TheStoredFormChecksOnlyItsOwnPassword)
{
    const QString stored = EncodePassword("SECRET 42");
    EXPECT_TRUE(PasswordMatches("SECRET 42", stored));
    // Near misses: another last character, other case, a missing or added blank, nothing at all
    // and a shortened password.
    for (const char* wrong : {"SECRET 43", "secret 42", "SECRET42", "SECRET 42 ", "", "SECRET 4"})
        EXPECT_FALSE(PasswordMatches(wrong, stored)) << wrong;

    // An empty password is hashed like any other, which keeps it distinct from an empty stored
    // value, which matches nothing.
    const QString empty = EncodePassword("");
    EXPECT_FALSE(empty.isEmpty());
    EXPECT_TRUE(PasswordMatches("", empty));
    EXPECT_FALSE(PasswordMatches(" ", empty));
}

TEST(Password, EachEncodingIsSaltedAndHoldsNoClearText)
{
    const QString password = "ZEBRA TANGO 1977";
    const QString first = EncodePassword(password);
    const QString second = EncodePassword(password);
    EXPECT_NE(first, second);
    EXPECT_TRUE(PasswordMatches(password, first));
    EXPECT_TRUE(PasswordMatches(password, second));

    QString reversed = password;
    std::reverse(reversed.begin(), reversed.end());
    for (const QString& stored : {first, second}) {
        EXPECT_FALSE(stored.contains("ZEBRA", Qt::CaseInsensitive)) << stored.toStdString();
        EXPECT_FALSE(stored.contains("1977")) << stored.toStdString();
        EXPECT_FALSE(stored.contains(reversed.left(5), Qt::CaseInsensitive)) << stored.toStdString();
    }
}

TEST(Password, TheStoredFormFitsTheColumnWhateverThePasswordsLength)
{
    for (const QString& password : {QString(), QString("A"), QString(20, 'X'), QString(1000, 'Q')}) {
        const QString stored = EncodePassword(password);
        EXPECT_LE(stored.size(), 255) << password.size();
        EXPECT_EQ(stored.trimmed(), stored) << "stored values are read back trimmed";
        // Codes 33 to 126, so blanks are excluded as well as control characters.
        const auto printableAscii = [](QChar c) { return c.unicode() > 32 && c.unicode() < 127; };
        EXPECT_TRUE(std::all_of(stored.begin(), stored.end(), printableAscii)) << stored.toStdString();
        EXPECT_TRUE(PasswordMatches(password, stored));
    }
}

TEST(Password, ControlCharactersAreDroppedOnBothSides)
{
    // TAB, CR and LF drop out, so this is the stored form of "ABC". A blank is not a control
    // character, which is why "AB C" fails below.
    const QString stored = EncodePassword("AB\tC\r\n");
    EXPECT_TRUE(PasswordMatches("ABC", stored));
    // The literal is split because B and C are hex digits and would otherwise be read as part of
    // the \x01 escape.
    EXPECT_TRUE(PasswordMatches("A\x01"
                                "BC\x1f",
                                stored));
    EXPECT_FALSE(PasswordMatches("AB C", stored));
    EXPECT_TRUE(PasswordMatches("AB\tC", EncodePassword("ABC")));
}

TEST(Password, AnEmptyOrMalformedStoredValueMatchesNothing)
{
    const QString good = EncodePassword("OPEN SESAME");
    EXPECT_TRUE(PasswordMatches("OPEN SESAME", "  " + good + "  ")) << "read back trimmed";
    // Besides plain text, these are damaged forms of a good value: cut short, one character too
    // long, one character replaced by a non-ASCII one, and far too long.
    const QString malformed[] = {
        QString(),
        "   ",
        "OPEN SESAME",
        "$argon2id$v=19$m=65536,t=2,p=1$garbage",
        good.left(good.size() - 4),
        good + "x",
        good.left(20) + QString::fromUtf8("\u00e9") + good.mid(21),
        good + QString(200, 'A'),
    };
    for (const QString& stored : malformed) {
        EXPECT_FALSE(PasswordMatches("OPEN SESAME", stored)) << stored.toStdString();
        // Typing the stored text itself must not match either, not even empty against empty; a
        // plain comparison of the two would let it through.
        EXPECT_FALSE(PasswordMatches(stored, stored)) << stored.toStdString();
    }
}

} // namespace

namespace {

// The test programs hash at the smallest limits; a hash made at either is checked alike.
TEST(Password, HashesOfEitherCostAreCheckedByTheLimitsTheyCarry)
{
    qf::SetPasswordHashCost(qf::PasswordHashCost::Interactive);
    const QString interactive = EncodePassword("CLERK 1");
    // The cost stays in force for later encodings, so the test ends on the minimal one. The
    // interactive hash is checked under this setting and must still match by the limits written in
    // its own prefix.
    qf::SetPasswordHashCost(qf::PasswordHashCost::Minimal);
    const QString minimal = EncodePassword("CLERK 1");
    EXPECT_TRUE(interactive.startsWith("$argon2id$v=19$m=65536,t=2,p=1$")) << interactive.toStdString();
    EXPECT_FALSE(minimal.startsWith("$argon2id$v=19$m=65536,t=2,p=1$")) << minimal.toStdString();
    for (const QString& stored : {interactive, minimal}) {
        EXPECT_TRUE(PasswordMatches("CLERK 1", stored));
        EXPECT_FALSE(PasswordMatches("CLERK 2", stored));
    }
}

} // namespace
