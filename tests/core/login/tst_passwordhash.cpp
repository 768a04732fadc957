// Salted PBKDF2-SHA256 password hashes and the one-time acceptance of plain stored values.
#include "testregistry.h"

#include "core/login/passwordhash.h"

#include <QPasswordDigestor>
#include <QTest>

using namespace core;

class TestPasswordHash : public QObject
{
    Q_OBJECT

private slots:
    // RFC 7914 section 11 gives these PBKDF2-HMAC-SHA256 vectors.
    void knownVectors_data()
    {
        // Each row feeds the free pbkdf2Sha256 function directly, so the key derivation is checked
        // on its own, apart from the stored-hash format built on it.
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("hex");
        QTest::newRow("one round") << QByteArray("passwd") << QByteArray("salt") << 1 << 64
                                   << QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                                                 "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
        QTest::newRow("80000 rounds") << QByteArray("Password") << QByteArray("NaCl") << 80000 << 64
                                      << QByteArray("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                                                    "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
    }
    void knownVectors()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(int, length);
        QFETCH(QByteArray, hex);
        // Compares hex text so a mismatch prints readable digests; the 80000-round row also uses a
        // count far above the 20000 that HashPassword writes.
        QCOMPARE(pbkdf2Sha256(password, salt, iterations, length).toHex(), hex);
    }

    void hashFormatAndRoundTrip()
    {
        // The dotted capital letters are outside ASCII, so the round trip only passes if the
        // password is encoded as UTF-8 before derivation, matching password.toUtf8() below.
        const QString password = QStringLiteral("GİZLİ1");
        const QString h = HashPassword(password);
        // The stored form has four dollar-separated fields: scheme name, round count, base64 salt
        // and base64 key.
        const QStringList parts = h.split(QLatin1Char('$'));
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts.at(0), QStringLiteral("pbkdf2-sha256"));
        QCOMPARE(parts.at(1), QStringLiteral("20000"));
        const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
        QCOMPARE(salt.size(), 16);
        // Recomputes the key with Qt's own PBKDF2 from the parsed salt, 20000 rounds and 32 bytes,
        // so the last field must be exactly that derived key.
        QCOMPARE(QByteArray::fromBase64(parts.at(3).toLatin1()),
                 QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, 20000, 32));
        QVERIFY(IsPasswordHash(h));
        QVERIFY(VerifyPassword(password, h));
        QVERIFY(!VerifyPassword(QStringLiteral("GIZLI1"), h));
        QVERIFY(HashPassword(password) != h); // a fresh salt each time
    }

    // The demo database's waiter AHMET has the password 1234.
    void demoDataVerifies()
    {
        const QString stored = QStringLiteral(
            "pbkdf2-sha256$20000$T4TwPrLyVaJUuA8DyPCdfg==$rMqaQr16SGpfuWhen7W/qY9a/LN7KoRIRCdyQ2pVFtg=");
        // upgraded starts non-empty so the check below proves VerifyPassword clears it when the
        // stored value is already a hash.
        QString upgraded = QStringLiteral("x");
        QVERIFY(VerifyPassword(QStringLiteral("1234"), stored, &upgraded));
        QVERIFY(upgraded.isEmpty());
        QVERIFY(!VerifyPassword(QStringLiteral("12345"), stored));
    }

    void storedValues_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("upgrade");
        // Only the plain match expects a new hash to be handed back; an empty stored value with
        // nothing typed is accepted but not upgraded.
        QTest::newRow("no password, none typed") << "" << "" << true << false;
        QTest::newRow("no password, one typed") << "A" << "" << false << false;
        QTest::newRow("plain matches") << "ABC" << "ABC" << true << true;
        QTest::newRow("plain is case-sensitive") << "ABC" << "abc" << false << false;
        QTest::newRow("plain, empty typed") << "" << "ABC" << false << false;
        // Each of these malformed hash values (three fields, zero or very large round counts,
        // base64 that does not decode) is refused and yields no upgrade.
        QTest::newRow("hash, three parts") << "A" << "pbkdf2-sha256$1$QUFBQQ==" << false << false;
        QTest::newRow("hash, zero rounds") << "A" << "pbkdf2-sha256$0$QUFBQQ==$QUFBQQ==" << false << false;
        QTest::newRow("hash, huge rounds") << "A" << "pbkdf2-sha256$2000000000$QUFBQQ==$QUFBQQ==" << false << false;
        QTest::newRow("hash, bad base64") << "A" << "pbkdf2-sha256$1$***$QUFBQQ==" << false << false;
        // Typing the hash text itself does not match it as a plain value, so a value with the hash
        // prefix is never compared literally.
        QTest::newRow("hash text typed literally") << "pbkdf2-sha256$1$QUFBQQ==$QUFBQQ=="
                                                  << "pbkdf2-sha256$1$QUFBQQ==$QUFBQQ==" << false << false;
    }
    void storedValues()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, accepted);
        QFETCH(bool, upgrade);
        QString upgraded;
        QCOMPARE(VerifyPassword(typed, stored, &upgraded), accepted);
        // An upgrade is signalled only by a non-empty upgraded string; when given, it must be a
        // well-formed hash that accepts the same typed password.
        QCOMPARE(!upgraded.isEmpty(), upgrade);
        if (upgrade) {
            QVERIFY(IsPasswordHash(upgraded));
            QVERIFY(VerifyPassword(typed, upgraded));
        }
    }
};

NUVREX_TEST(TestPasswordHash)
#include "tst_passwordhash.moc"
