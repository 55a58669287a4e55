/*
 * Hashes passwords with libsodium and checks typed text against a stored hash or an old plain
 * text. The functions that hash or verify call init_sodium first, and real and dummy hash checks
 * both go through verify_hash, which counts them.
 */
#include "session/passwords.h"

#include <sodium.h>

#include <atomic>
#include <stdexcept>

namespace {
std::atomic<long> g_verifications{0};

// A hash of a password nobody types, with the settings hash_password uses (memory 64 MiB,
// two passes), so that checking it costs what checking a real one costs.
constexpr char kDummyHash[] =
    "$argon2id$v=19$m=65536,t=2,p=1$DktzZMZgrVIlD3yoXjFmAw$np/UnSEhZTJ8o7f8zmF+De79xoJpl3wwDfXcnG+IgUg";

bool verify_hash(const QByteArray& hash, const QString& typed)
{
    ++g_verifications;
    const QByteArray pw = typed.toUtf8();
    // The salt and cost settings are read from the hash string itself, so hashes made with other
    // settings still verify.
    return crypto_pwhash_str_verify(hash.constData(), pw.constData(), pw.size()) == 0;
}

void init_sodium()
{
    // The static runs sodium_init once; a result of 1 means it was already initialised, which is
    // also fine.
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
    // Each call draws a new salt, so hashing one password twice gives different strings; compare
    // through verify_password, not by equality.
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
    if (is_password_hash(stored))
        return verify_hash(stored.toLatin1(), typed);
    // An old plain password: the exact text, compared in constant time.
    const QByteArray a = typed.toUtf8();
    const QByteArray b = stored.toUtf8();
    // sodium_memcmp takes one length for both buffers, so the sizes must agree first. An empty
    // password never matches, not even an empty stored value.
    if (a.size() != b.size() || a.isEmpty())
        return false;
    if (sodium_memcmp(a.constData(), b.constData(), a.size()) != 0)
        return false;
    if (rehash)
        *rehash = true;
    return true;
}

void verify_dummy_password(const QString& typed)
{
    init_sodium();
    (void)verify_hash(QByteArray(kDummyHash), typed);
}

QString dummy_password_hash() { return QString::fromLatin1(kDummyHash); }

long password_verifications() { return g_verifications.load(); }
