// Posting a change over another station's: an UPDATE changes the row only while the columns it
// changes still hold what was read, so a change made meanwhile is refused and never overwritten;
// values read back (fractions, day serials, flags) still match themselves; the record can be
// read again.
#include "coretest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"

#include <QTest>

using namespace coretest;
using core::FieldKind;

namespace {

const QString kRefused =
    QStringLiteral("Kayıt güncellenemedi; başka bir kullanıcı tarafından değiştirilmiş ya da silinmiş olabilir.");

// Table P on the file engine with one row, read by this station's dataset; `other` is a second
// connection, as another station has.
struct TwoConnections {
    explicit TwoConnections(Station &st)
        : db(st.fileDb())
        , other(st.fileDb())
    {
        db->KeepConnection = true;
        db->ExecSQL(QStringLiteral("CREATE TABLE P (ID INTEGER PRIMARY KEY AUTOINCREMENT, ADI VARCHAR(20) COLLATE NOCASE, "
                                   "TUTAR REAL, TARIH DATETIME, AKTIF BIT DEFAULT 0, NOTLAR MEMO)"));
        db->ExecSQL(QStringLiteral("INSERT INTO P (ADI,TUTAR,TARIH,AKTIF,NOTLAR) VALUES ('Kebap',0.1,46387.5,1,'x')"));
        ds.setConnection(db.get());
        ds.eTableName = QStringLiteral("P");
        ds.Open();
    }
    // The other station stores a value (SET text) and this one reads the row again.
    void readAfterTheOtherSets(const QString &sets)
    {
        other->ExecSQL(QStringLiteral("UPDATE P SET ") + sets);
        ds.Close();
        ds.Open();
    }
    void set(const char *column, const QVariant &v)
    {
        ds.FieldByName(QString::fromLatin1(column))->setValue(v);
    }
    QVariant stored(const char *column)
    {
        return scalar(*other, QStringLiteral("SELECT ") + QString::fromLatin1(column) + QStringLiteral(" FROM P"));
    }
    QString post()
    {
        try {
            ds.Post();
        } catch (const core::DbError &e) {
            return e.message();
        }
        return QStringLiteral("stored");
    }
    std::unique_ptr<TMoravinDB> db;
    std::unique_ptr<TMoravinDB> other;
    TDDSet ds;
};

QDateTime at(int h, int m, int s, int ms = 0)
{
    return QDateTime(QDate(2026, 12, 31), QTime(h, m, s, ms));
}

} // namespace

class TestPostCheck : public QObject
{
    Q_OBJECT

private slots:
    // The other station changes a column after this one read the row; this one then changes a
    // column too.
    void aChangeMadeMeanwhileIsRefusedNotOverwritten_data()
    {
        QTest::addColumn<QString>("otherSets");   // the other station's SET
        QTest::addColumn<QString>("column");      // what this station changes
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("storedSql");   // what the row holds afterwards
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("same text") << "ADI='Kuzu'" << "ADI" << QVariant("Tavuk") << kRefused << "ADI" << QVariant("Kuzu");
        QTest::newRow("same amount") << "TUTAR=5" << "TUTAR" << QVariant(7.5) << kRefused << "TUTAR" << QVariant(5.0);
        QTest::newRow("same date") << "TARIH=46388" << "TARIH" << QVariant(at(10, 0, 0)) << kRefused << "TARIH+0.0"
                                   << QVariant(46388.0);
        QTest::newRow("same flag") << "AKTIF=0" << "AKTIF" << QVariant(false) << kRefused << "AKTIF" << QVariant(false);
        QTest::newRow("a text that was empty") << "ADI=NULL" << "ADI" << QVariant("Tavuk") << kRefused << "ADI"
                                               << QVariant();
        QTest::newRow("the row deleted") << "" << "ADI" << QVariant("Tavuk") << kRefused << "COUNT(*)"
                                         << QVariant(qint64(0));
        QTest::newRow("another column: both stay") << "TUTAR=5" << "ADI" << QVariant("Tavuk") << "stored"
                                                   << "ADI || '/' || TUTAR" << QVariant("Tavuk/5.0");
        // Texts compare exactly, whatever the column's collation.
        QTest::newRow("the letter case of a text") << "ADI='KEBAP'" << "ADI" << QVariant("Tavuk") << kRefused << "ADI"
                                                   << QVariant("KEBAP");
    }
    void aChangeMadeMeanwhileIsRefusedNotOverwritten()
    {
        QFETCH(QString, otherSets);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, outcome);
        QFETCH(QString, storedSql);
        QFETCH(QVariant, stored);
        Station st;
        TwoConnections fx(st);
        if (otherSets.isEmpty())
            fx.other->ExecSQL(QStringLiteral("DELETE FROM P"));
        else
            fx.other->ExecSQL(QStringLiteral("UPDATE P SET ") + otherSets);
        fx.ds.Edit();
        fx.ds.FieldByName(column)->setValue(value);
        QCOMPARE(fx.post(), outcome);
        if (outcome != u"stored") {
            QCOMPARE(fx.ds.State(), core::DataSetState::Edit); // the form can cancel and read again
            fx.ds.Cancel();
        }
        QCOMPARE(fx.stored(storedSql.toLatin1().constData()), stored);
    }

    // Values as the file engine gives them back compare equal to themselves: a change nobody else
    // made meanwhile is stored.
    void valuesReadBackMatchThemselves_data()
    {
        QTest::addColumn<QString>("storedSql"); // the value in place before the row is read
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("a fraction") << "TUTAR=0.1+0.2" << "TUTAR" << QVariant(1.0);
        QTest::newRow("a third") << "TUTAR=1.0/3" << "TUTAR" << QVariant(1.0);
        QTest::newRow("a day serial finer than a millisecond") << "TARIH=46387.123456789" << "TARIH"
                                                               << QVariant(at(9, 0, 0));
        QTest::newRow("a whole day as an integer") << "TARIH=46387" << "TARIH" << QVariant(at(9, 0, 0));
        QTest::newRow("a time of day with milliseconds") << "TARIH=0.5000057870370" << "TARIH" << QVariant(at(9, 0, 0));
        QTest::newRow("a flag stored as -1") << "AKTIF=-1" << "AKTIF" << QVariant(false);
        QTest::newRow("an amount stored as text") << "TUTAR='12,5'" << "TUTAR" << QVariant(1.0);
        QTest::newRow("a long text") << "NOTLAR='y'" << "NOTLAR" << QVariant("z");
    }
    void valuesReadBackMatchThemselves()
    {
        QFETCH(QString, storedSql);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        Station st;
        TwoConnections fx(st);
        fx.readAfterTheOtherSets(storedSql);
        fx.ds.Edit();
        fx.ds.FieldByName(column)->setValue(value);
        QCOMPARE(fx.post(), QStringLiteral("stored"));
    }

    // Values another program stored in a form of its own: a date as text, a text as bytes or
    // not valid UTF-8, a flag as the word 'False'. This station reads the row and changes that
    // column: stored when nobody changed it meanwhile, refused when someone did.
    void aValueInAnyStoredFormIsCheckedAsItWasRead_data()
    {
        QTest::addColumn<QString>("storedForm"); // the SET in place before the row is read
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("otherSets"); // the other station's SET meanwhile; empty: none
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("storedSql");
        QTest::addColumn<QVariant>("stored");
        const QString dateText = QStringLiteral("TARIH='2026-12-31 10:00:00'");
        const QString blobText = QStringLiteral("ADI=CAST('Kebap' AS BLOB)");
        const QString badUtf8 = QStringLiteral("ADI=CAST(X'4B656261709F' AS TEXT)");
        const QString flagWord = QStringLiteral("AKTIF='False'");
        QTest::newRow("a date as text") << dateText << "TARIH" << QVariant(at(9, 0, 0)) << "" << "stored" << "TARIH*1.0"
                                        << QVariant(46387.375);
        QTest::newRow("a date as text, changed") << dateText << "TARIH" << QVariant(at(9, 0, 0))
                                                 << "TARIH='2026-12-30 10:00:00'" << kRefused << "TARIH"
                                                 << QVariant("2026-12-30 10:00:00");
        QTest::newRow("a text as bytes") << blobText << "ADI" << QVariant("Tavuk") << "" << "stored" << "ADI"
                                         << QVariant("Tavuk");
        QTest::newRow("a text as bytes, changed") << blobText << "ADI" << QVariant("Tavuk") << "ADI=CAST('Kuzu' AS BLOB)"
                                                  << kRefused << "CAST(ADI AS TEXT)" << QVariant("Kuzu");
        QTest::newRow("a text not valid UTF-8") << badUtf8 << "ADI" << QVariant("Tavuk") << "" << "stored" << "ADI"
                                                << QVariant("Tavuk");
        QTest::newRow("a text not valid UTF-8, changed") << badUtf8 << "ADI" << QVariant("Tavuk")
                                                         << "ADI=CAST(X'4B7575759F' AS TEXT)" << kRefused << "HEX(ADI)"
                                                         << QVariant("4B7575759F");
        QTest::newRow("a flag as a word") << flagWord << "AKTIF" << QVariant(true) << "" << "stored" << "AKTIF"
                                          << QVariant(true);
        QTest::newRow("a flag as a word, changed") << flagWord << "AKTIF" << QVariant(true) << "AKTIF='True'" << kRefused
                                                   << "AKTIF" << QVariant("True");
        QTest::newRow("a text, its letter case changed") << "ADI='Kebap'" << "ADI" << QVariant("Tavuk") << "ADI='KEBAP'"
                                                         << kRefused << "ADI" << QVariant("KEBAP");
        QTest::newRow("a text, a blank added") << "ADI='Kebap'" << "ADI" << QVariant("Tavuk") << "ADI='Kebap '" << kRefused
                                               << "ADI" << QVariant("Kebap ");
    }
    void aValueInAnyStoredFormIsCheckedAsItWasRead()
    {
        QFETCH(QString, storedForm);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, otherSets);
        QFETCH(QString, outcome);
        QFETCH(QString, storedSql);
        QFETCH(QVariant, stored);
        Station st;
        TwoConnections fx(st);
        fx.readAfterTheOtherSets(storedForm);
        if (!otherSets.isEmpty())
            fx.other->ExecSQL(QStringLiteral("UPDATE P SET ") + otherSets);
        fx.ds.Edit();
        fx.ds.FieldByName(column)->setValue(value);
        QCOMPARE(fx.post(), outcome);
        if (outcome != u"stored")
            fx.ds.Cancel();
        QCOMPARE(fx.stored(storedSql.toLatin1().constData()), stored);
    }

    // A table without a key: the row is found by all the values read, each as it was read. A
    // value stored in a form of its own still finds it; a change of letter case by another
    // station does not.
    void aRowWithoutAKeyIsFoundAsItWasRead_data()
    {
        QTest::addColumn<QString>("otherSets");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("nobody changed it") << "" << "stored";
        QTest::newRow("its letter case changed") << "ADI='KEBAP'" << kRefused;
    }
    void aRowWithoutAKeyIsFoundAsItWasRead()
    {
        QFETCH(QString, otherSets);
        QFETCH(QString, outcome);
        Station st;
        auto db = st.fileDb();
        auto other = st.fileDb();
        db->ExecSQL(QStringLiteral("CREATE TABLE Q (ADI VARCHAR(20) COLLATE NOCASE, TARIH DATETIME, ADET INTEGER)"));
        db->ExecSQL(QStringLiteral("INSERT INTO Q VALUES ('Kebap','2026-12-31 10:00:00',1)"));
        TDDSet ds;
        ds.setConnection(db.get());
        ds.eTableName = QStringLiteral("Q");
        ds.Open();
        if (!otherSets.isEmpty())
            other->ExecSQL(QStringLiteral("UPDATE Q SET ") + otherSets);
        ds.Edit();
        ds.FieldByName(QStringLiteral("ADET"))->setAsInteger(2);
        QString result = QStringLiteral("stored");
        try {
            ds.Post();
        } catch (const core::DbError &e) {
            result = e.message();
        }
        QCOMPARE(result, outcome);
        QCOMPARE(scalar(*other, QStringLiteral("SELECT SUM(ADET) FROM Q")).toInt(), outcome == u"stored" ? 2 : 1);
    }

    // On SQL Server: key first, then each changed column as read, NULL-safe; texts exactly, flags
    // as true or false, dates within a millisecond, long texts and columns the database keeps not
    // checked.
    void theUpdateNamesTheValuesItRead_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("binds");
        const QDateTime read(QDate(2026, 12, 31), QTime(10, 0, 0, 3));
        QTest::newRow("text, exactly") << "ADI" << QVariant("Tavuk")
                                       << "UPDATE [P] SET [ADI] = ? WHERE [ID] = ? AND [ADI] = ? COLLATE Latin1_General_BIN2"
                              << QVariantList{"Tavuk", qint64(7), "Kebap"};
        QTest::newRow("amount") << "TUTAR" << QVariant(2.5)
                                << "UPDATE [P] SET [TUTAR] = ? WHERE [ID] = ? AND [TUTAR] = ?"
                                << QVariantList{2.5, qint64(7), 0.1};
        QTest::newRow("empty before") << "KOD" << QVariant("K1") << "UPDATE [P] SET [KOD] = ? WHERE [ID] = ? AND [KOD] IS NULL"
                                      << QVariantList{"K1", qint64(7)};
        QTest::newRow("flag") << "AKTIF" << QVariant(false) << "UPDATE [P] SET [AKTIF] = ? WHERE [ID] = ? AND [AKTIF] <> 0"
                              << QVariantList{false, qint64(7)};
        QTest::newRow("date") << "TARIH" << QVariant(read.addDays(1))
                              << "UPDATE [P] SET [TARIH] = ? WHERE [ID] = ? AND [TARIH] >= ? AND [TARIH] <= ?"
                              << QVariantList{read.addDays(1), qint64(7), read.addMSecs(-1), read.addMSecs(1)};
        QTest::newRow("long text") << "NOTLAR" << QVariant("z") << "UPDATE [P] SET [NOTLAR] = ? WHERE [ID] = ?"
                                   << QVariantList{"z", qint64(7)};
        QTest::newRow("kept by the database") << "TOPLAM" << QVariant(9.0) << QString() << QVariantList{};
    }
    void theUpdateNamesTheValuesItRead()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, sql);
        QFETCH(QVariantList, binds);
        using R = core::RecordingBackend;
        core::RecordingBackend *rec = nullptr;
        auto db = recordingServer(&rec);
        const QDateTime read(QDate(2026, 12, 31), QTime(10, 0, 0, 3));
        rec->answer(QStringLiteral("SELECT  * FROM [P]"),
                    R::table({R::column(QStringLiteral("ID"), FieldKind::Integer), R::column(QStringLiteral("ADI"), FieldKind::String, 20),
                              R::column(QStringLiteral("KOD"), FieldKind::String, 5), R::column(QStringLiteral("TUTAR"), FieldKind::Float),
                              R::column(QStringLiteral("TOPLAM"), FieldKind::Float), R::column(QStringLiteral("TARIH"), FieldKind::DateTime),
                              R::column(QStringLiteral("AKTIF"), FieldKind::Boolean), R::column(QStringLiteral("NOTLAR"), FieldKind::Memo)},
                             {{qint64(7), "Kebap", QVariant(), 0.1, 3.0, read, true, "x"}}));
        rec->setKeyColumns(QStringLiteral("P"), {QStringLiteral("ID")});
        TDDSet ds;
        ds.setConnection(db.get());
        ds.eTableName = QStringLiteral("P");
        ds.eNotSetNumFZero = true;
        ds.Open();
        ds.FieldByName(QStringLiteral("TOPLAM"))->InUpdate = false;
        rec->clear();
        ds.Edit();
        ds.FieldByName(column)->setValue(value);
        ds.Post();
        QCOMPARE(rec->texts(), sql.isEmpty() ? QStringList() : QStringList{sql});
        if (!sql.isEmpty())
            QCOMPARE(rec->statements.first().binds, binds);
        QCOMPARE(ds.FieldByName(column)->Value(), value); // shown as posted
    }

    // The record read again shows what the other station stored; a row gone leaves it as it was.
    void theRecordIsReadAgain()
    {
        Station st;
        TwoConnections fx(st);
        fx.other->ExecSQL(QStringLiteral("UPDATE P SET ADI='Kuzu', TUTAR=5, TARIH=46388.25"));
        QVERIFY(fx.ds.RefreshRecord());
        QCOMPARE(fx.ds.FieldByName(QStringLiteral("ADI"))->AsString(), QStringLiteral("Kuzu"));
        QCOMPARE(fx.ds.FieldByName(QStringLiteral("TUTAR"))->AsFloat(), 5.0);
        QCOMPARE(fx.ds.FieldByName(QStringLiteral("TARIH"))->AsDateTime(), QDateTime(QDate(2027, 1, 1), QTime(6, 0)));
        fx.ds.Edit(); // and can be changed from there
        fx.ds.FieldByName(QStringLiteral("ADI"))->setAsString(QStringLiteral("Tavuk"));
        QCOMPARE(fx.post(), QStringLiteral("stored"));
        QCOMPARE(fx.stored("ADI").toString(), QStringLiteral("Tavuk"));

        fx.other->ExecSQL(QStringLiteral("DELETE FROM P"));
        QVERIFY(!fx.ds.RefreshRecord());
        QCOMPARE(fx.ds.FieldByName(QStringLiteral("ADI"))->AsString(), QStringLiteral("Tavuk"));
        fx.ds.Edit();
        QVERIFY_THROWS_EXCEPTION(core::DbError, fx.ds.RefreshRecord()); // not while a change is typed
    }
};

NUVREX_TEST(TestPostCheck)
#include "tst_postcheck.moc"
