#pragma once
// Salted PBKDF2-SHA256 password hashes, stored as
// "pbkdf2-sha256$<iterations>$<salt-base64>$<hash-base64>". A plain value left by an older
// database is still accepted, and the caller is told to replace it by its hash.
#include <QByteArray>
#include <QString>

namespace core {

inline constexpr int kPasswordIterations = 20000;

// PBKDF2 with HMAC-SHA256 (RFC 8018); length bytes of key.
QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int length = 32);

// A new hash of the password with a random 16-byte salt.
QString HashPassword(const QString &password, int iterations = kPasswordIterations);

// True when the stored text has the hash form (it may still be malformed).
bool IsPasswordHash(const QString &stored);

// Checks a typed password against a stored value. An empty or NULL stored value means no
// password: only an empty one matches. A stored hash is checked by derivation (a malformed one
// never matches). Any other stored text is an old plain value, compared exactly; when it
// matches, upgradedHash (when given) receives the hash that should replace it.
bool VerifyPassword(const QString &password, const QString &stored, QString *upgradedHash = nullptr);

} // namespace core
