// The template database built from db/schema-sqlite.sql, and the demo data applied on top of it.
#include "testfolder.h"
#include "testregistry.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QPasswordDigestor>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <sqlite3.h>

namespace {

// One connection name is shared by init, cleanup and the helpers. Each test function adds it
// afresh and removes it again.
const char *const kConn = "tst_schema";

// Runs a whole script on the connection's own handle, as the build's mkdb tool does.
QString execScript(QSqlDatabase &db, const QString &path)
{
    // Returns an empty string on success and the error text otherwise. sqlite3_exec runs each
    // statement of the script in turn, and statements before a failing one stay applied.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read ") + path;
    const QVariant handle = db.driver()->handle();
    // The driver's handle QVariant carries the sqlite3 pointer, which is read by casting its data.
    auto *h = *static_cast<sqlite3 *const *>(handle.data());
    char *err = nullptr;
    if (sqlite3_exec(h, f.readAll().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        // err can be null, in which case the plain "error" text is used. sqlite3_free releases the
        // message that SQLite allocated.
        const QString msg = QString::fromUtf8(err ? err : "error");
        sqlite3_free(err);
        return msg;
    }
    return {};
}

QVariant scalar(const QString &sql)
{
    // Returns the first column of the first row. A failed statement or an empty result both give a
    // null QVariant, which compares as an empty string or 0.
    QSqlQuery q(QSqlDatabase::database(kConn));
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

bool run(const QString &sql)
{
    // True only if the statement ran; the duplicate-key checks rely on a false result.
    QSqlQuery q(QSqlDatabase::database(kConn));
    return q.exec(sql);
}

} // namespace

class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Because init runs before each test function, every function gets a new folder and its
        // own database file.
        m_folder = std::make_unique<testsupport::TestFolder>();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConn);
        db.setDatabaseName(m_folder->makeDatabase());
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
    }

    void cleanup()
    {
        // The connection is closed and removed before the folder is reset, so the file is released
        // only after Qt lets go of it.
        QSqlDatabase::database(kConn).close();
        QSqlDatabase::removeDatabase(kConn);
        m_folder.reset();
    }

    void objectExists_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        for (const char *t : {"CONFIG", "USER", "USERD", "LOG", "SAYACLAR", "PTARIH", "LANG",
                              "LANGCAPT", "DOVIZ", "DOVIZISL", "SUBELER", "OTEL", "ERISIM",
                              "MESAJ", "REHBER", "FORMLAR", "FORMDETAY", "TDMENU", "TDCONNSTR",
                              "MANUAL", "ADISYON", "ADSSATIR", "MASALAR", "URUN", "URUNGRUP",
                              "UFIYAT", "OZELLIK", "DEPART", "GARSON", "MUSTERI", "MUSTISL",
                              "GELIRGRUP", "CIN", "FOLYOISL", "CARI"})
            QTest::newRow(t) << QString::fromLatin1(t) << QStringLiteral("table");
        QTest::newRow("LOGLISTESI") << QStringLiteral("LOGLISTESI") << QStringLiteral("view");
    }

    void objectExists()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        // sqlite_master gives 'table' or 'view'. A missing object gives an empty string, which
        // fails the comparison.
        QCOMPARE(scalar(QStringLiteral("SELECT type FROM sqlite_master WHERE name='%1'").arg(name))
                     .toString(),
                 type);
    }

    // The dataset draws a key from the counters only for a column the driver does not report
    // as generated; identities must be reported as generated so they are never drawn.
    void keyColumns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("generated");
        // These two keys are not generated, so the program draws them from the counters; every
        // other row must report generated.
        QTest::newRow("bill number is drawn") << "ADISYON" << "FISCOUNTER" << false;
        QTest::newRow("branch id is drawn") << "SUBELER" << "SUBEID" << false;
        QTest::newRow("bill line") << "ADSSATIR" << "COUNTER" << true;
        QTest::newRow("table") << "MASALAR" << "MASAID" << true;
        QTest::newRow("setting") << "CONFIG" << "CONFIGID" << true;
        QTest::newRow("rate") << "DOVIZISL" << "DOVIZISLID" << true;
        QTest::newRow("user") << "USER" << "USERID" << true;
        QTest::newRow("audit row") << "LOG" << "LOGID" << true;
        QTest::newRow("account") << "CARI" << "ID" << true;
    }

    void keyColumns()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(bool, generated);
        QSqlDatabase db = QSqlDatabase::database(kConn);
        const QSqlIndex pk = db.primaryIndex(table);
        // Exactly one primary key column per table.
        QCOMPARE(pk.count(), 1);
        QCOMPARE(pk.fieldName(0), column);
        // This is the generated flag that Qt's driver reports for the key column.
        QCOMPARE(db.record(table).field(column).isAutoValue(), generated);
    }

    // Rows inserted with only the columns the program fills get the values it relies on.
    void columnDefaults_data()
    {
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("select");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("new line is unsent")
            << "INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET) VALUES (1,'101',1)"
            << "SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=1 AND SIP=0 AND YAZ=0" << QVariant(1);
        QTest::newRow("new table is free")
            << "INSERT INTO MASALAR (DEPART,MASANO) VALUES ('01','99')"
            << "SELECT STATU FROM MASALAR WHERE MASANO='99'" << QVariant(0);
        QTest::newRow("bill defaults")
            << "INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO) VALUES (7,'01','01')"
            << "SELECT KISI || '/' || FISLI || '/' || TOPLAM FROM ADISYON WHERE FISCOUNTER=7"
            << QVariant(QStringLiteral("1/1/0.0"));
        QTest::newRow("closed bill keeps Z and a 15-character table")
            << "INSERT INTO ADISYON (FISCOUNTER,MASANO) VALUES (8,'Z123456789012345')"
            << "SELECT COUNT(*) FROM ADISYON WHERE MASANO NOT LIKE 'Z%'" << QVariant(0);
        QTest::newRow("settings match without regard to case")
            << "INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES "
               "('NUVREX','Yazici Ayarlari','01 Nolu Departman Adisyon Yazıcısı','KASA')"
            << "SELECT VALUESTR FROM CONFIG WHERE PROGNAME='nuvrex' AND SECTIONSTR='YAZICI "
               "AYARLARI' AND KEYNAME='01 nolu departman Adisyon Yazıcısı'"
            << QVariant(QStringLiteral("KASA"));
        QTest::newRow("translations are inserted without a column list")
            << "INSERT INTO LANG VALUES ('ENGLISH','Şifreniz Hatalı','Şifreniz Hatalı')"
            << "SELECT COUNT(*) FROM LANG WHERE LANG='ENGLISH'" << QVariant(1);
        QTest::newRow("audit view renames user and table")
            << "INSERT INTO LOG (TARIH,SAAT,[USER],ISLEM,[TABLE],KAYITNO) VALUES "
               "(46387,'18:00:00','S (KASA1)','EKLE','URUN','101')"
            << "SELECT KULLANICI || '|' || TABLOADI || '|' || TARIH FROM LOGLISTESI"
            << QVariant(QStringLiteral("S (KASA1)|URUN|46387"));
    }

    void columnDefaults()
    {
        QFETCH(QString, insert);
        QFETCH(QString, select);
        QFETCH(QVariant, expected);
        QVERIFY(run(insert));
        // Both sides are compared as text, so an integer count of 1 matches QVariant(1) and a REAL
        // matches the expected text.
        QCOMPARE(scalar(select).toString(), expected.toString());
    }

    // One setting per program, section and key; one counter row per series; one bill per number;
    // one table of each number in a hall.
    void duplicateKeysRefused_data()
    {
        QTest::addColumn<QString>("insert");
        QTest::newRow("setting") << "INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) "
                                    "VALUES ('NUVREX','Sistem','Log Tutma Aktif','1')";
        QTest::newRow("counter") << "INSERT INTO SAYACLAR (TABLENAME,SIRANO) VALUES ('ADISYON',2)";
        QTest::newRow("bill number") << "INSERT INTO ADISYON (FISCOUNTER,MASANO) VALUES (1,'01')";
        QTest::newRow("table of a hall") << "INSERT INTO MASALAR (DEPART,MASANO) VALUES ('01','05')";
    }

    void duplicateKeysRefused()
    {
        QFETCH(QString, insert);
        // The first insert must succeed, which shows the key is not already present. Lowercasing
        // changes only the letters, and SQLite accepts table and column names in any case, so the
        // second insert is the same key in another case and must be refused.
        QVERIFY(run(insert));
        // Lower case: keys compare without regard to case, as the settings lookups do.
        QVERIFY(!run(insert.toLower()));
    }

    void demoData()
    {
        QSqlDatabase db = QSqlDatabase::database(kConn);
        // The demo script is applied on top of the database that init opened.
        const QString err = execScript(db, testsupport::sourcePath(QStringLiteral("db/demo-sqlite.sql")));
        QVERIFY2(err.isEmpty(), qPrintable(err));

        // The login finds the hall among the tabs, and the hall has its twelve tables.
        QCOMPARE(scalar("SELECT COUNT(*) FROM DEPART WHERE YI<>0").toInt(), 1);
        QCOMPARE(scalar("SELECT COUNT(*) FROM MASALAR WHERE DEPART='01'").toInt(), 12);
        QCOMPARE(scalar("SELECT COUNT(*) FROM GARSON").toInt(), 2);
        // Two waiters, one of them with an empty password.
        QCOMPARE(scalar("SELECT COUNT(*) FROM GARSON WHERE GSIFRE=''").toInt(), 1);

        // Every product can be priced, sent, split into food or drink and posted to a folio.
        QCOMPARE(scalar("SELECT COUNT(*) FROM URUN").toInt(), 12);
        // A product that breaks any one of the rules is counted, so 0 means every product passes
        // all of them.
        QCOMPARE(scalar("SELECT COUNT(*) FROM URUN WHERE HYERI NOT BETWEEN 1 AND 10 OR "
                        "TURU NOT IN ('1','2') OR GRUP NOT IN (SELECT KODU FROM URUNGRUP) OR "
                        "GGRUP NOT IN (SELECT KODU FROM GELIRGRUP)")
                     .toInt(),
                 0);
        QVERIFY(scalar("SELECT COUNT(*) FROM URUN WHERE ADI LIKE '%KEBAP%'").toInt() > 0);

        // Each preparation place in use and the hall's bill have a printer.
        QCOMPARE(scalar("SELECT COUNT(*) FROM (SELECT DISTINCT HYERI FROM URUN) P WHERE NOT EXISTS "
                        "(SELECT 1 FROM CONFIG WHERE PROGNAME='NUVREX' AND "
                        "SECTIONSTR='Yazici Ayarlari' AND VALUESTR<>'' AND "
                        "KEYNAME='01 Nolu Departman ' || P.HYERI || '.GrupYazicisi')")
                     .toInt(),
                 0);
        QCOMPARE(scalar("SELECT VALUESTR FROM CONFIG WHERE KEYNAME='01 Nolu Departman Adisyon "
                        "Yazıcısı'")
                     .toString(),
                 QStringLiteral("KASA"));
        QCOMPARE(scalar("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR='Yazici' AND "
                        "KEYNAME='Siparis ve Adisyon Direk Dos Ciktisi Ver'")
                     .toString(),
                 QStringLiteral("0"));

        // The dollar product has a rate above 1 for the day the database was made.
        const int today = int(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
        QVERIFY(scalar(QStringLiteral("SELECT KUR4 FROM DOVIZISL D JOIN URUN U ON U.DOVIZ=D.KODU "
                                      "WHERE D.TARIH=%1")
                           .arg(today))
                    .toDouble()
                > 1.0);

        QCOMPARE(scalar("SELECT KODU FROM MUSTERI WHERE KARTNO='1001'").toString(),
                 QStringLiteral("M001"));
        // The program sets the business date itself.
        QCOMPARE(scalar("SELECT COUNT(*) FROM PTARIH").toInt(), 0);
    }

    // The stored waiter password is a salted PBKDF2-SHA256 hash of the documented demo password.
    void demoWaiterPassword()
    {
        QSqlDatabase db = QSqlDatabase::database(kConn);
        QVERIFY(execScript(db, testsupport::sourcePath(QStringLiteral("db/demo-sqlite.sql"))).isEmpty());
        const QStringList parts =
            scalar("SELECT GSIFRE FROM GARSON WHERE GKODU='1'").toString().split(QLatin1Char('$'));
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts.at(0), QStringLiteral("pbkdf2-sha256"));
        const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
        const QByteArray hash = QByteArray::fromBase64(parts.at(3).toLatin1());
        QVERIFY(salt.size() >= 16);
        // The hash is derived again from the demo password with the stored salt, iteration count
        // and length. It equals the stored hash only if that hash came from this password.
        QCOMPARE(QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, "1234", salt,
                                                    parts.at(1).toInt(), hash.size()),
                 hash);
    }

private:
    // Made in init and released in cleanup, so each test function works on its own file.
    std::unique_ptr<testsupport::TestFolder> m_folder;
};

NUVREX_TEST(TestSchema)
#include "tst_schema.moc"
