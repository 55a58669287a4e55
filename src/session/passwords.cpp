#include "session/passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace {
void init_sodium()
{
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("libsodium could not be initialised");
}
}  // namespace

QString hash_password(const QString& password)
{
    init_sodium();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), pw.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool is_password_hash(const QString& stored)
{
    return stored.startsWith(QLatin1String("$argon2id$")) || stored.startsWith(QLatin1String("$argon2i$"));
}

bool verify_password(const QString& typed, const QString& stored, bool* rehash)
{
    init_sodium();
    if (rehash)
        *rehash = false;
    if (is_password_hash(stored)) {
        const QByteArray h = stored.toLatin1();
        const QByteArray pw = typed.toUtf8();
        return crypto_pwhash_str_verify(h.constData(), pw.constData(), pw.size()) == 0;
    }
    // An old plain password: the exact text, compared in constant time.
    const QByteArray a = typed.toUtf8();
    const QByteArray b = stored.toUtf8();
    if (a.size() != b.size() || a.isEmpty())
        return false;
    if (sodium_memcmp(a.constData(), b.constData(), a.size()) != 0)
        return false;
    if (rehash)
        *rehash = true;
    return true;
}
