/*
 * Derives, formats and checks PBKDF2-HMAC-SHA256 password hashes. HashPassword draws a 16-byte
 * salt from the system generator and joins the prefix, iteration count, base64 salt and base64 key
 * with '$'. VerifyPassword splits that text back into four parts, bounds and decodes them, derives
 * a key of the stored length and compares it with sameBytes. Both paths share pbkdf2Sha256, and no
 * state is kept between calls.
 */
#include "core/login/passwordhash.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace core {

namespace {

// Also the first field of every hash HashPassword writes; IsPasswordHash tests for it followed by
// '$'.
const QString kPrefix = QStringLiteral("pbkdf2-sha256");
// Bounds a stored iteration count so a damaged row cannot stall the login.
constexpr int kMaxIterations = 10'000'000;

// Compares without an early exit, so timing does not tell how much of a hash matched.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    // Lengths are compared first. Equal-length arrays are walked in full and every byte difference
    // is OR-ed into diff.
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

// AbortOnBase64DecodingErrors makes stray characters fail instead of being skipped. An empty
// result also counts as failure, so an empty salt or hash field never verifies.
QByteArray fromBase64Strict(const QString &text, bool *ok)
{
    const auto r = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    *ok = bool(r) && !r.decoded.isEmpty();
    return r.decoded;
}

} // namespace

// Each 32-byte block T_i is U_1 xor ... xor U_c, where U_1 = HMAC(password, salt || i) and U_k =
// HMAC(password, U_{k-1}). Example: length 32 needs block 1 only, while length 40 needs two blocks
// and left(40) drops the last 24 bytes of block 2.
QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int length)
{
    QByteArray key;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    for (quint32 block = 1; key.size() < length; ++block) {
        // The block index is appended as four big-endian bytes; block 1 gives 00 00 00 01.
        QByteArray index(4, '\0');
        index[0] = char((block >> 24) & 0xff);
        index[1] = char((block >> 16) & 0xff);
        index[2] = char((block >> 8) & 0xff);
        index[3] = char(block & 0xff);
        // reset clears the data but keeps the password as the key, so one mac object serves every
        // HMAC of the derivation.
        mac.reset();
        mac.addData(salt);
        mac.addData(index);
        QByteArray u = mac.result();
        QByteArray t = u;
        // With iterations equal to 1 this loop is skipped and T equals U_1.
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype j = 0; j < t.size(); ++j)
                t[j] = char(t.at(j) ^ u.at(j));
        }
        key.append(t);
    }
    return key.left(length);
}

QString HashPassword(const QString &password, int iterations)
{
    QByteArray salt(16, '\0');
    // The 16 salt bytes are filled as four 32-bit words.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    const QByteArray hash = pbkdf2Sha256(password.toUtf8(), salt, iterations);
    return kPrefix + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$')
        + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

bool IsPasswordHash(const QString &stored)
{
    return stored.startsWith(kPrefix + QLatin1Char('$'));
}

bool VerifyPassword(const QString &password, const QString &stored, QString *upgradedHash)
{
    if (upgradedHash)
        upgradedHash->clear();
    if (stored.isEmpty())
        return password.isEmpty();
    if (!IsPasswordHash(stored)) {
        if (password != stored)
            return false;
        if (upgradedHash)
            *upgradedHash = HashPassword(password);
        return true;
    }
    // A value that passed the prefix test must split into exactly four fields, e.g.
    // pbkdf2-sha256$20000$salt$hash; any other count is rejected.
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4)
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    if (!ok || iterations < 1 || iterations > kMaxIterations)
        return false;
    const QByteArray salt = fromBase64Strict(parts.at(2), &ok);
    if (!ok)
        return false;
    const QByteArray expected = fromBase64Strict(parts.at(3), &ok);
    // The key is derived at the decoded hash's own length, up to 64 bytes. A 32-byte stored hash
    // is therefore compared against a 32-byte derivation.
    if (!ok || expected.size() > 64)
        return false;
    return sameBytes(pbkdf2Sha256(password.toUtf8(), salt, iterations, int(expected.size())), expected);
}

} // namespace core
