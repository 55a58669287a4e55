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
