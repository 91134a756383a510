// Password hashing with libsodium's Argon2id at its interactive limits: the stored text carries
// the algorithm, its limits and the salt, so checking needs nothing but the stored value.
#include "core/password.h"
#include "platform/error.h"
#include <sodium.h>

namespace qf {
namespace {

constexpr long kOutOfMemory = 7; // the runtime's "Out of memory"

// What is hashed: the text without its control characters, as UTF-8 so no character is lost.
QByteArray Hashable(const QString& typed)
{
    QString kept;
    kept.reserve(typed.size());
    for (QChar c : typed)
        if (c.unicode() >= 32) kept += c;
    return kept.toUtf8();
}

PasswordHashCost gHashCost = PasswordHashCost::Interactive;

bool SodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString EncodePassword(const QString& typed)
{
    if (!SodiumReady()) throw QfError(kOutOfMemory, QStringLiteral("The password library could not be started."));
    const QByteArray password = Hashable(typed);
    char stored[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(
            stored, password.constData(), static_cast<unsigned long long>(password.size()),
            gHashCost == PasswordHashCost::Minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
            gHashCost == PasswordHashCost::Minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw QfError(kOutOfMemory, QStringLiteral("Out of memory"));
    return QString::fromLatin1(stored);
}

void SetPasswordHashCost(PasswordHashCost cost) { gHashCost = cost; }

bool PasswordMatches(const QString& typed, const QString& stored)
try {
    // Stored values are read back trimmed; the hash itself never holds a blank.
    const QString value = stored.trimmed();
    if (value.isEmpty() || value.size() >= static_cast<qsizetype>(crypto_pwhash_STRBYTES)) return false;
    for (QChar c : value)
        if (c.unicode() < 33 || c.unicode() > 126) return false;
    if (!SodiumReady()) return false;
    const QByteArray hash = value.toLatin1(); // NUL-terminated, as the verifier needs
    const QByteArray password = Hashable(typed);
    return crypto_pwhash_str_verify(hash.constData(), password.constData(), static_cast<unsigned long long>(password.size())) ==
        0;
} catch (...) {
    // A check that cannot be made never lets anyone in.
    return false;
}

} // namespace qf
