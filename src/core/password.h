// How passwords are kept in USERINFO.PASSWORD: a salted, deliberately slow one-way hash
// (Argon2id), so the stored column never lets anyone read a password back.
#pragma once
#include <QString>

namespace qf {

// The stored form of a typed password: control characters (codes below 32) are dropped first,
// then the rest is hashed with a fresh random salt, so two encodings of one password differ.
// The result is plain ASCII of at most 127 characters. Throws QfError 7 when the hash cannot be
// computed (out of memory).
QString EncodePassword(const QString& typed);

// True when `typed`, with its control characters dropped as EncodePassword drops them, is the
// password `stored` was made from. An empty or malformed stored value matches nothing. Never throws.
bool PasswordMatches(const QString& typed, const QString& stored);

// How much work EncodePassword spends. The program always uses Interactive, the hash's limits
// for a login; the test programs switch to Minimal so that the many accounts their fixtures
// make do not each take a tenth of a second. Checking follows the limits stored in the hash.
enum class PasswordHashCost { Interactive, Minimal };
void SetPasswordHashCost(PasswordHashCost cost);

} // namespace qf
