#pragma once
// Stored passwords are salted one-way hashes (Argon2id strings, "$argon2id$...").
#include <QString>

// The hash to store for a password.
QString hash_password(const QString& password);
// True when the stored value is a hash in our format (anything else is an old plain
// password).
bool is_password_hash(const QString& stored);
// Checks a typed password against a stored value. A stored hash is verified; a stored
// plain password matches only the exact same text, and *rehash is then set so the
// caller rewrites the row with the hash.
bool verify_password(const QString& typed, const QString& stored, bool* rehash = nullptr);

// Spends the time of one hash verification on a fixed hash that no password matches. A
// sign-in that found no stored hash to verify (an unknown user name, an old plain
// password) calls it, so that it takes as long as a wrong password for a known name.
void verify_dummy_password(const QString& typed);
// The fixed hash verify_dummy_password checks against, made with hash_password's settings.
QString dummy_password_hash();
// How many hash verifications this process has run (real and dummy ones).
long password_verifications();
