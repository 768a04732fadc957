// TDDSet: the SELECT it builds, the command-text rules, allowed changes, empty numerics, the
// branch, audit rows, keys from the counters, missing columns and the fallback connection.
#include "coretest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/fsdm.h"

#include <QTest>

using namespace coretest;

namespace {

// Eight columns are bound in this order. The server test compares the recorded statement with this
// text.
const QString kLogInsert = QStringLiteral(
    "INSERT INTO LOG (TARIH,SAAT,[USER],ISLEM,[TABLE],KAYITNO,DEGISIKLIK,ICERIK1) VALUES (?,?,?,?,?,?,?,?)");

// Holds one audit row. The fields take the values of logRows' SELECT in order, with TARIH and SAAT
// at the end.
struct LogRow {
    QString user, islem, table, kayitno, degisiklik, icerik;
    QDateTime tarih;
    QString saat;
};

// Ordering by LOGID returns the audit rows in the order they were written.
QList<LogRow> logRows(TMoravinDB &db)
{
    QList<LogRow> out;
    const core::ResultSet rs = db.OpenQuery(QStringLiteral(
        "SELECT [USER],ISLEM,[TABLE],KAYITNO,DEGISIKLIK,ICERIK1,TARIH,SAAT FROM [LOG] ORDER BY LOGID"));
    for (const core::Row &r : rs.rows)
        out.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                    r.value(4).toString(), r.value(5).toString(), r.value(6).toDateTime(), r.value(7).toString()});
    return out;
}

// DOVIZ with USD/DOLAR, opened on a file connection that carries the user S.
struct DovizFixture {
    // USD is inserted before Open, so the dataset starts with one row. eUserCode S gives its
    // changes a user to record in audit rows.
    explicit DovizFixture(Station &st)
        : db(st.fileDb())
    {
        db->KeepConnection = true;
        db->ExecSQL(QStringLiteral("INSERT INTO DOVIZ (KODU,ADI) VALUES ('USD','DOLAR')"));
        db->eUserCode = QStringLiteral("S");
        ds.setConnection(db.get());
        ds.eTableName = QStringLiteral("DOVIZ");
        ds.Open();
    }
    std::unique_ptr<TMoravinDB> db;
    // Declared after db, so it is destroyed while the connection still exists.
    TDDSet ds;
};

} // namespace

class TestDDSet : public QObject
{
    Q_OBJECT

private slots:
    void buildsItsSelect_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("distinct");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QStringList>("filters"); // general, user, branch
        QTest::addColumn<int>("off");             // bits of the filter options
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("expected");
        const QStringList none{QString(), QString(), QString()};
        // Each filter gets its own parentheses, and the filters are joined by AND inside an outer
        // pair. ORDER BY ends in a space. An empty TOP leaves two spaces after SELECT, as the
        // other rows show.
        QTest::newRow("all parts") << "CARI" << false << "10" << "KODU,ADI" << QStringList{"AKTIF=1", "", ""} << 0 << "KODU"
                                   << "SELECT TOP 10 KODU,ADI FROM [CARI] WHERE ( (AKTIF=1) ) ORDER BY KODU ";
        QTest::newRow("table only") << "DOVIZ" << false << "" << "" << none << 0 << "" << "SELECT  * FROM [DOVIZ]";
        QTest::newRow("distinct") << "DOVIZ" << true << "" << "KODU" << none << 0 << ""
                                  << "SELECT DISTINCT KODU FROM [DOVIZ]";
        // foNotUseFilter drops only the general filter, so the branch filter SUBEID=2 still
        // applies.
        QTest::newRow("general filter off") << "T" << false << "" << "" << QStringList{"A=1", "", "SUBEID=2"}
                                            << (1 << foNotUseFilter) << "" << "SELECT  * FROM [T] WHERE ( (SUBEID=2) )";
        QTest::newRow("three filters") << "T" << false << "" << "" << QStringList{"A=1", "B=2", "C=3"} << 0 << ""
                                       << "SELECT  * FROM [T] WHERE ( (A=1)  AND  (B=2)  AND  (C=3) )";
        QTest::newRow("user and branch off") << "T" << false << "" << "" << QStringList{"A=1", "B=2", "C=3"}
                                             << ((1 << foNotUseUserFilter) | (1 << foNotUseSubeFilter)) << ""
                                             << "SELECT  * FROM [T] WHERE ( (A=1) )";
        // A filter of spaces counts as none. Other filter texts are kept untrimmed inside their
        // parentheses.
        QTest::newRow("blank filter") << "T" << false << "" << "" << QStringList{"   ", "", ""} << 0 << ""
                                      << "SELECT  * FROM [T]";
        QTest::newRow("all filters off") << "T" << false << "" << "" << QStringList{"A=1", "", ""}
                                         << (1 << foNotUseFilter) << "" << "SELECT  * FROM [T]";
        QTest::newRow("untrimmed filter text") << "T" << false << "" << "" << QStringList{" A=1 ", "", ""} << 0 << ""
                                               << "SELECT  * FROM [T] WHERE ( ( A=1 ) )";
        // A name of up to 30 characters is put in brackets. The 31-character one, a join, goes in
        // as it stands, so the table name can carry a FROM clause. An empty name gives [].
        const QString n30(30, QLatin1Char('X'));
        const QString n31 = QStringLiteral("ADISYON A INNER JOIN MASALAR M");
        QTest::newRow("30 characters") << n30 << false << "" << "" << none << 0 << "" << "SELECT  * FROM [" + n30 + "]";
        QTest::newRow("31 characters") << n31 + "X" << false << "" << "" << none << 0 << ""
                                       << "SELECT  * FROM " + n31 + "X";
        QTest::newRow("no table") << "" << false << "" << "" << none << 0 << "" << "SELECT  * FROM []";
    }
    void buildsItsSelect()
    {
        QFETCH(QString, table);
        QFETCH(bool, distinct);
        QFETCH(QString, top);
        QFETCH(QString, columns);
        QFETCH(QStringList, filters);
        QFETCH(int, off);
        QFETCH(QString, order);
        QFETCH(QString, expected);
        core::RecordingBackend *rec = nullptr;
        auto db = recordingServer(&rec);
        TDDSet ds;
        ds.setConnection(db.get());
        ds.eTableName = table;
        ds.eDistinct = distinct;
        ds.eTop = top;
        ds.eColumns = columns;
        ds.eFilter = filters.at(0);
        ds.eFilterUser = filters.at(1);
        ds.eFilterSube = filters.at(2);
        // Each test row encodes its options as 1 shifted by the option's value. Each set bit puts
        // that option into the set.
        for (TEFilterOptions o : {foNotUseFilter, foNotUseUserFilter, foNotUseSubeFilter})
            if (off & (1 << o))
                ds.eFilterOptions.insert(o);
        ds.eOrder = order;
        ds.Open();
        // Open sends exactly one statement, the built SELECT.
        QCOMPARE(rec->texts(), QStringList{expected});
    }

    void builtSelectRunsOnTheFileEngine()
    {
        Station st;
        auto db = st.fileDb();
        // Zero-padding to two digits makes text order match numeric order, K01 to K14. Only K03 is
        // inactive.
        for (int i = 1; i <= 14; ++i)
            db->ExecSQL(QStringLiteral("INSERT INTO CARI (KODU,ADI,AKTIF) VALUES (?,?,?)"),
                        {QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Cari %1").arg(i), i != 3});
        TDDSet ds;
        ds.setConnection(db.get());
        ds.eTableName = QStringLiteral("CARI");
        ds.eTop = QStringLiteral("10");
        ds.eColumns = QStringLiteral("KODU,ADI");
        ds.eFilter = QStringLiteral("AKTIF=1");
        ds.eOrder = QStringLiteral("KODU");
        ds.Open();
        // TOP 10 keeps 10 of the 13 active rows, and only the two named columns come back.
        QCOMPARE(ds.RecordCount(), 10);
        QCOMPARE(ds.FieldCount(), 2);
        QCOMPARE(ds.FieldByName(QStringLiteral("KODU"))->AsString(), QStringLiteral("K01"));
        ds.Next();
        ds.Next();
        QCOMPARE(ds.FieldByName(QStringLiteral("KODU"))->AsString(), QStringLiteral("K04")); // K03 is not active
    }

    void closeClearsAHandWrittenCommandText()
    {
        core::RecordingBackend *rec = nullptr;
        auto db = recordingServer(&rec);
        TDDSet ds;
        ds.setConnection(db.get());
        ds.eTableName = QStringLiteral("DOVIZ");
        ds.CommandText = QStringLiteral("SELECT KODU FROM DOVIZ WHERE KODU='TL'");
        ds.Open();
        ds.Close();
        // Close empties a hand-written CommandText, so the next Open builds the SELECT from
        // eTableName.
        QVERIFY(ds.CommandText.isEmpty());
        ds.Open();
        ds.Close();
        // With eNotClrCT set, the text survives Close and runs again.
        ds.eNotClrCT = true;
        ds.CommandText = QStringLiteral("SELECT ADI FROM DOVIZ");
        ds.Open();
        ds.Close();
        ds.Open();
        QCOMPARE(rec->texts(), (QStringList{QStringLiteral("SELECT KODU FROM DOVIZ WHERE KODU='TL'"),
                                            QStringLiteral("SELECT  * FROM [DOVIZ]"), QStringLiteral("SELECT ADI FROM DOVIZ"),
                                            QStringLiteral("SELECT ADI FROM DOVIZ")}));
    }

    void reopenBuildsTheSelectAgain()
    {
        core::RecordingBackend *rec = nullptr;
        auto db = recordingServer(&rec);
        TDDSet ds;
        ds.setConnection(db.get());
        ds.eNotClrCT = true;
        ds.eTableName = QStringLiteral("DOVIZ");
        ds.CommandText = QStringLiteral("SELECT * FROM DOVIZ");
        ds.Open();
        Reopen(&ds); // no filter: the text stays
        ds.eFilter = QStringLiteral("KODU='TL'");
        Reopen(&ds); // eNotClrCT keeps it still
        ds.eNotClrCT = false;
        // With a filter present and eNotClrCT off, Reopen replaces the text with the built SELECT.
        Reopen(&ds);
        QCOMPARE(rec->texts(), (QStringList{QStringLiteral("SELECT * FROM DOVIZ"), QStringLiteral("SELECT * FROM DOVIZ"),
                                            QStringLiteral("SELECT * FROM DOVIZ"),
                                            QStringLiteral("SELECT  * FROM [DOVIZ] WHERE ( (KODU='TL') )")}));
    }

    void tableNameFind_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("expected");
        // A set eTableName wins over the command. Otherwise the name after FROM is used, whatever
        // FROM's case. Brackets are kept, a name at the end of the text is found, and a command
        // without FROM gives an empty name.
        QTest::newRow("property") << "DOVIZ" << "SELECT * FROM CARI" << "DOVIZ";
        QTest::newRow("command") << "" << "SELECT * FROM CARI WHERE 1=1" << "CARI";
        QTest::newRow("lower case from") << "" << "select * from Cari where 1=1" << "Cari";
        QTest::newRow("brackets kept") << "" << "SELECT * FROM [CARI] WHERE 1=1" << "[CARI]";
        QTest::newRow("no from") << "" << "EXEC SP_X" << "";
        QTest::newRow("ends with the name") << "" << "SELECT * FROM CARI" << "CARI";
    }
    void tableNameFind()
    {
        QFETCH(QString, table);
        QFETCH(QString, command);
        QFETCH(QString, expected);
        TDDSet ds;
        ds.eTableName = table;
        ds.CommandText = command;
        QCOMPARE(ds.TableNameFind(), expected);
    }

    void refusedChangeKindsAbortSilently()
    {
        Station st;
        DovizFixture fx(st);
        // Only changes of existing rows are allowed.
        fx.ds.eAllowedUpdateKinds = {ukModify};
        // Refused kinds throw nvx::Abort without a dialog, as the check at the end shows. The
        // state stays Browse and nothing reaches the table.
        QVERIFY_THROWS_EXCEPTION(nvx::Abort, fx.ds.Insert());
        QVERIFY_THROWS_EXCEPTION(nvx::Abort, fx.ds.Append());
        QCOMPARE(fx.ds.State(), core::DataSetState::Browse);
        QVERIFY_THROWS_EXCEPTION(nvx::Abort, fx.ds.Delete());
        QCOMPARE(fx.ds.RecordCount(), 1);
        QCOMPARE(scalar(*fx.db, QStringLiteral("SELECT COUNT(*) FROM DOVIZ")).toInt(), 1);
        fx.ds.Edit(); // still allowed
        fx.ds.FieldByName(QStringLiteral("ADI"))->setAsString(QStringLiteral("DOLAR2"));
        fx.ds.Post();
        // Once only inserts are allowed, Edit aborts the same way.
        fx.ds.eAllowedUpdateKinds = {ukInsert};
        QVERIFY_THROWS_EXCEPTION(nvx::Abort, fx.ds.Edit());
        QCOMPARE(fx.ds.State(), core::DataSetState::Browse);
        QVERIFY(st.dialogs->shown.isEmpty());
    }

    void emptyNumericsBecomeZero_data()
    {
        QTest::addColumn<bool>("keepNulls");
        QTest::newRow("default") << false;
        QTest::newRow("eNotSetNumFZero") << true;
    }
    void emptyNumericsBecomeZero()
    {
        QFETCH(bool, keepNulls);
        Station st;
        auto db = st.fileDb();
        // Numeric and BIT columns test the zero-filling. SUBEID and MASAID end in ID, and NO is
        // the autoincrement key.
        db->ExecSQL(QStringLiteral("CREATE TABLE NUMS (NO INTEGER PRIMARY KEY AUTOINCREMENT, TUTAR REAL, ADET INTEGER, "
                                   "SUBEID INTEGER, MASAID INTEGER, AKTIF BIT, ADI TEXT)"));
        TDDSet ds;
        ds.setConnection(db.get());
        ds.eTableName = QStringLiteral("NUMS");
        ds.eNotSetNumFZero = keepNulls;
        ds.Open();
        ds.Append();
        ds.FieldByName(QStringLiteral("ADI"))->setAsString(QStringLiteral("x"));
        ds.Post();
        // The values are read from the connection itself, so this shows what was stored, not what
        // the buffer holds.
        const core::ResultSet rs = db->OpenQuery(QStringLiteral("SELECT TUTAR, ADET, SUBEID, MASAID, AKTIF, NO FROM NUMS"));
        const core::Row r = rs.rows.first();
        QCOMPARE(r.at(0).isNull(), keepNulls);
        QCOMPARE(r.at(1).isNull(), keepNulls);
        QVERIFY(r.at(2).isNull()); // names with ID stay NULL
        QVERIFY(r.at(3).isNull());
        QCOMPARE(r.at(4).isNull(), keepNulls);
        // By default the empty REAL becomes 0.0 and the BIT becomes false.
        if (!keepNulls) {
            QCOMPARE(r.at(0).toDouble(), 0.0);
            QCOMPARE(r.at(4).toBool(), false);
        }
        // the autoincrement key is in the buffer after the insert
        QCOMPARE(ds.FieldByName(QStringLiteral("NO"))->AsInteger(), r.at(5).toInt());
    }

    void newRecordsGetTheBranch()
    {
        Station st;
        auto db = st.fileDb();
        db->ExecSQL(QStringLiteral("CREATE TABLE BR (NO INTEGER PRIMARY KEY AUTOINCREMENT, SUBEID INTEGER, ADI TEXT)"));
        // The connection's branch is 5.
        db->eSUBEID = QStringLiteral("5");
        TDDSet ds;
        ds.setConnection(db.get());
        ds.eTableName = QStringLiteral("BR");
        ds.Open();
        ds.Append();
        // Without eSubeZorunlu, a new record leaves SUBEID null.
        QVERIFY(ds.FieldByName(QStringLiteral("SUBEID"))->IsNull());
        ds.Cancel();
        ds.eSubeZorunlu = true;
        ds.Append();
        QCOMPARE(ds.FieldByName(QStringLiteral("SUBEID"))->AsInteger(), 5);
        // With eSubeZorunlu set, Append fills 5. A zero left at Post is replaced by the branch
        // again, so 5 is stored.
        ds.FieldByName(QStringLiteral("SUBEID"))->setValue(0); // zero before the post: the branch again
        ds.Post();
        QCOMPARE(scalar(*db, QStringLiteral("SELECT SUBEID FROM BR")).toInt(), 5);
    }

    void unchangedPostWritesNoAuditRow()
    {
        Station st;
        DovizFixture fx(st);
        fx.ds.Edit();
        // Setting ADI to the value it already holds is no change, so no audit row is written.
        fx.ds.FieldByName(QStringLiteral("ADI"))->setAsString(QStringLiteral("DOLAR"));
        fx.ds.Post();
        QVERIFY(logRows(*fx.db).isEmpty());
    }

    void changeWritesItsAuditRow()
    {
        Station st;
        DovizFixture fx(st);
        fx.db->eUserCode = QStringLiteral("ADMINISTRATOR (KASA1)");
        fx.ds.Edit();
        fx.ds.FieldByName(QStringLiteral("ADI"))->setAsString(QStringLiteral("ABD DOLARI"));
        fx.ds.Post();
        const QList<LogRow> rows = logRows(*fx.db);
        QCOMPARE(rows.size(), 1);
        const LogRow &r = rows.first();
        // An update logs YENILE and the key USD. The change text lists field:old->new after BP :,
        // with each pair closed by " / ". The user is cut to 15 characters.
        QCOMPARE(r.degisiklik, QStringLiteral("BP : ADI:DOLAR->ABD DOLARI / "));
        QCOMPARE(r.islem, QStringLiteral("YENILE"));
        QCOMPARE(r.table, QStringLiteral("DOVIZ"));
        QCOMPARE(r.kayitno, QStringLiteral("USD"));
        QCOMPARE(r.user, QStringLiteral("ADMINISTRATOR (")); // 15 characters
        // The content pads each field name to 12 characters before ": value". A changed field adds
        // a tab and --> new value. Fields are separated by \r.
        QCOMPARE(r.icerik, QStringLiteral("KODU        : USD\rADI         : DOLAR\t--> ABD DOLARI\r"));
        // TARIH holds only the day, at midnight. SAAT is eight characters long.
        QCOMPARE(r.tarih, QDateTime(QDate::currentDate(), QTime(0, 0)));
        QCOMPARE(r.saat.size(), 8);
    }

    void insertAndDeleteWriteAuditRows()
    {
        Station st;
        DovizFixture fx(st);
        fx.ds.Append();
        fx.ds.FieldByName(QStringLiteral("KODU"))->setAsString(QStringLiteral("EUR"));
        fx.ds.FieldByName(QStringLiteral("ADI"))->setAsString(QStringLiteral("O'NEIL AVRO"));
        fx.ds.Post();
        QVERIFY(fx.ds.Locate(QStringLiteral("KODU"), QStringLiteral("USD")));
        fx.ds.Delete();
        const QList<LogRow> rows = logRows(*fx.db);
        QCOMPARE(rows.size(), 2);
        // An insert logs EKLE with an empty change list after BP : .
        QCOMPARE(rows.at(0).islem, QStringLiteral("EKLE"));
        QCOMPARE(rows.at(0).degisiklik, QStringLiteral("BP : "));
        QCOMPARE(rows.at(0).kayitno, QStringLiteral("EUR"));
        // In the content the quote of O'NEIL becomes a space. The table keeps the quote, as the
        // last check shows.
        QCOMPARE(rows.at(0).icerik, QStringLiteral("KODU        : EUR\rADI         : O NEIL AVRO\r"));
        // A delete logs SIL with the change text BD, together with the deleted row's values.
        QCOMPARE(rows.at(1).islem, QStringLiteral("SIL"));
        QCOMPARE(rows.at(1).degisiklik, QStringLiteral("BD"));
        QCOMPARE(rows.at(1).kayitno, QStringLiteral("USD"));
        QCOMPARE(rows.at(1).icerik, QStringLiteral("KODU        : USD\rADI         : DOLAR\r"));
        QCOMPARE(scalar(*fx.db, QStringLiteral("SELECT ADI FROM DOVIZ WHERE KODU='EUR'")).toString(),
                 QStringLiteral("O'NEIL AVRO"));
    }

    void noUserNoAuditRow()
    {
        Station st;
        DovizFixture fx(st);
        // Without a user code, neither the update nor the delete writes an audit row.
        fx.db->eUserCode.clear();
        fx.ds.Edit();
        fx.ds.FieldByName(QStringLiteral("ADI"))->setAsString(QStringLiteral("X"));
        fx.ds.Post();
        fx.ds.Delete();
        QVERIFY(logRows(*fx.db).isEmpty());
    }

    void changeTextIsCutTo100()
    {
        Station st;
        DovizFixture fx(st);
        fx.ds.Edit();
        fx.ds.FieldByName(QStringLiteral("ADI"))->setAsString(QString(150, QLatin1Char('A')));
        fx.ds.Post();
        // A change text of more than 150 characters is cut to 100 in the audit row.
        QCOMPARE(logRows(*fx.db).first().degisiklik.size(), 100);
    }

    void auditRowsNeverShowPasswords()
    {
        Station st;
        auto db = st.fileDb();
        db->KeepConnection = true;
        db->ExecSQL(QStringLiteral("INSERT INTO [USER] (KODU,ADI,SIFRESI) VALUES ('A','Ali','gizli1')"));
        db->eUserCode = QStringLiteral("S");
        TDDSet ds;
        ds.setConnection(db.get());
        ds.eTableName = QStringLiteral("USER");
        ds.eColumns = QStringLiteral("KODU,ADI,SIFRESI");
        ds.Open();
        ds.Edit();
        ds.FieldByName(QStringLiteral("SIFRESI"))->setAsString(QStringLiteral("gizli2"));
        ds.Post();
        ds.Delete();
        const QList<LogRow> rows = logRows(*db);
        QCOMPARE(rows.size(), 2); // the password change still leaves a row
        // Neither the password values nor the SIFRESI field name appear in the content, and the
        // change text shows no password.
        for (const LogRow &r : rows) {
            QVERIFY(!r.icerik.contains(QStringLiteral("gizli")));
            QVERIFY(!r.icerik.contains(QStringLiteral("SIFRESI")));
            QVERIFY(!r.degisiklik.contains(QStringLiteral("gizli")));
        }
    }

    void failedPostWritesNoAuditRow()
    {
        Station st;
        DovizFixture fx(st);
        fx.ds.Append();
        fx.ds.FieldByName(QStringLiteral("KODU"))->setAsString(QStringLiteral("USD")); // the key exists
        // KODU USD already exists, so the INSERT fails. The state stays Insert, and after Cancel
        // no audit row has been written.
        QVERIFY_THROWS_EXCEPTION(core::DbError, fx.ds.Post());
        QCOMPARE(fx.ds.State(), core::DataSetState::Insert);
        fx.ds.Cancel();
        QVERIFY(logRows(*fx.db).isEmpty());
    }

    void auditRowFollowsTheChangeOnSqlServer()
    {
        core::RecordingBackend *rec = nullptr;
        auto db = recordingServer(&rec);
        rec->answer(QStringLiteral("SELECT  * FROM [DOVIZ]"),
                    core::RecordingBackend::table({QStringLiteral("KODU"), QStringLiteral("ADI")},
                                                  {{QStringLiteral("USD"), QStringLiteral("DOLAR")}}));
        // KODU is declared as DOVIZ's key, so the UPDATE finds the row by it and by the old ADI
        // under a binary collation.
        rec->setKeyColumns(QStringLiteral("DOVIZ"), {QStringLiteral("KODU")});
        db->eUserCode = QStringLiteral("S");
        TDDSet ds;
        ds.setConnection(db.get());
        ds.eTableName = QStringLiteral("DOVIZ");
        ds.Open();
        ds.Edit();
        ds.FieldByName(QStringLiteral("ADI"))->setAsString(QStringLiteral("ABD DOLARI"));
        ds.Post();
        QCOMPARE(rec->texts(), (QStringList{QStringLiteral("SELECT  * FROM [DOVIZ]"),
                                            QStringLiteral("UPDATE [DOVIZ] SET [ADI] = ? WHERE [KODU] = ? AND [ADI] = ? COLLATE Latin1_General_BIN2"),
                                            kLogInsert}));
        // The audit insert follows the UPDATE as the last statement.
        const QVariantList binds = rec->statements.last().binds;
        // The first bind is today's date. Binds 2 to 5 are user, operation, table and key, and
        // bind 6 is the change text.
        QCOMPARE(binds.at(0).toDate(), QDate::currentDate());
        QCOMPARE(binds.mid(2, 4), (QVariantList{QStringLiteral("S"), QStringLiteral("YENILE"), QStringLiteral("DOVIZ"),
                                                QStringLiteral("USD")}));
        QCOMPARE(binds.at(6).toString(), QStringLiteral("BP : ADI:DOLAR->ABD DOLARI / "));
    }

    void auditErrorIsShownAndTheChangeStays()
    {
        Station st;
        DovizFixture fx(st);
        // The view is dropped first, and then the LOG table.
        fx.db->ExecSQL(QStringLiteral("DROP VIEW LOGLISTESI"));
        fx.db->ExecSQL(QStringLiteral("DROP TABLE [LOG]"));
        fx.ds.Edit();
        fx.ds.FieldByName(QStringLiteral("ADI"))->setAsString(QStringLiteral("YENI"));
        fx.ds.Post();
        // The failed audit insert is shown as a dialog. The DOVIZ change itself stays in the
        // table.
        QVERIFY(st.dialogs->lastText().startsWith(QStringLiteral("Log Kaydedilemedi; ")));
        QCOMPARE(scalar(*fx.db, QStringLiteral("SELECT ADI FROM DOVIZ")).toString(), QStringLiteral("YENI"));
    }

    void keysComeFromTheCounters()
    {
        Station st;
        auto db = st.fileDb();
        db->KeepConnection = true;
        db->ExecSQL(QStringLiteral("CREATE TABLE KEYED (KEYEDID INTEGER PRIMARY KEY, ADI TEXT)"));
        for (int i = 1; i <= 41; ++i)
            db->ExecSQL(QStringLiteral("INSERT INTO KEYED (KEYEDID,ADI) VALUES (?,?)"), {i, QStringLiteral("x")});
        TDDSet ds;
        ds.setConnection(db.get());
        ds.eTableName = QStringLiteral("KEYED");
        ds.Open();
        ds.Append();
        // With 41 rows and no counter row yet, the key is 42 and SAYACLAR is left holding 43, the
        // next number.
        QCOMPARE(ds.FieldByName(QStringLiteral("KEYEDID"))->AsInteger(), 42);
        QCOMPARE(scalar(*db, QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE TABLENAME='KEYED'")).toInt(), 43);
        ds.Post();
        // the same series whether the table came from the property or from a bracketed command
        TDDSet byText;
        byText.setConnection(db.get());
        byText.CommandText = QStringLiteral("SELECT * FROM [KEYED] WHERE 1=1");
        byText.Open();
        byText.Append();
        // The bracketed [KEYED] of the command resolves to the same counter: 43 is drawn, the
        // counter moves to 44, and SAYACLAR still has one row.
        QCOMPARE(byText.FieldByName(QStringLiteral("KEYEDID"))->AsInteger(), 43);
        QCOMPARE(scalar(*db, QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE TABLENAME='KEYED'")).toInt(), 44);
        QCOMPARE(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM SAYACLAR")).toInt(), 1);
    }

    void twoConnectionsNeverShareAKey()
    {
        Station st;
        auto a = st.fileDb();
        // Two separate connections open the same file.
        auto b = st.fileDb();
        a->ExecSQL(QStringLiteral("CREATE TABLE KEYED (KEYEDID INTEGER PRIMARY KEY, ADI TEXT)"));
        TDDSet da, db;
        da.setConnection(a.get());
        db.setConnection(b.get());
        da.eTableName = db.eTableName = QStringLiteral("KEYED");
        da.Open();
        db.Open();
        QSet<qint64> seen;
        for (int i = 0; i < 50; ++i) {
            seen.insert(da.NextKey());
            seen.insert(db.NextKey());
        }
        // 50 keys are drawn from each connection without any Append, and all 100 are distinct.
        QCOMPARE(seen.size(), 100);
    }

    void aKeyThatCannotBeDrawnRefusesTheRecord()
    {
        Station st;
        auto db = st.fileDb();
        db->KeepConnection = true;
        db->ExecSQL(QStringLiteral("CREATE TABLE KEYED (KEYEDID INTEGER PRIMARY KEY, ADI TEXT)"));
        // Without SAYACLAR no key can be drawn.
        db->ExecSQL(QStringLiteral("DROP TABLE SAYACLAR"));
        TDDSet ds;
        ds.setConnection(db.get());
        ds.eTableName = QStringLiteral("KEYED");
        ds.Open();
        try {
            ds.Append();
            QFAIL("a record without a key");
        } catch (const nvx::Refusal &r) {
            // Append refuses with a message that starts with this text. The dataset stays in
            // Browse with no record.
            QVERIFY(r.message().startsWith(
                QStringLiteral("Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım Yaptırınız.(")));
        }
        QCOMPARE(ds.State(), core::DataSetState::Browse);
        QCOMPARE(ds.RecordCount(), 0);
    }

    void keysOnSqlServer()
    {
        core::RecordingBackend *rec = nullptr;
        auto db = recordingServer(&rec);
        rec->answer(QStringLiteral("SELECT MAX(KEYEDID) FROM [KEYED]"),
                    core::RecordingBackend::table({QStringLiteral("M")}, {{41}}));
        TDDSet ds;
        ds.setConnection(db.get());
        ds.CommandText = QStringLiteral("SELECT KEYEDID FROM KEYED");
        // The command is answered with no rows but a typed KEYEDID column, so Open succeeds and
        // KEYED is taken from the command.
        rec->answer(ds.CommandText, core::RecordingBackend::table(QList<core::ColumnInfo>{core::RecordingBackend::column(QStringLiteral("KEYEDID"), core::FieldKind::Integer)}, {}));
        ds.Open();
        QCOMPARE(ds.NextKey(), 42);
        const QStringList t = rec->texts();
        // The UPDATE comes back empty because it is not answered. The key is then taken from MAX
        // plus one, and the counter row is inserted only if none exists. The UPDLOCK, HOLDLOCK
        // hints hold the check's lock until the insert.
        QCOMPARE(t.mid(1), (QStringList{
            QStringLiteral("UPDATE SAYACLAR SET SIRANO = ISNULL(SIRANO,0) + 1 OUTPUT INSERTED.SIRANO WHERE [TABLENAME] = ?"),
            QStringLiteral("SELECT MAX(KEYEDID) FROM [KEYED]"),
            QStringLiteral("INSERT INTO SAYACLAR ([TABLENAME],SIRANO) SELECT ?,? WHERE NOT EXISTS (SELECT 1 FROM SAYACLAR "
                           "WITH (UPDLOCK, HOLDLOCK) WHERE [TABLENAME] = ?)")}));
        // The counter row is created with 43, one past the key 42 handed out.
        QCOMPARE(rec->statements.last().binds, (QVariantList{QStringLiteral("KEYED"), qint64(43), QStringLiteral("KEYED")}));
        // Now the UPDATE returns 44, and the key handed out is one less: 43.
        rec->answer(QStringLiteral("UPDATE SAYACLAR"), core::RecordingBackend::table({QStringLiteral("SIRANO")}, {{44}}),
                    core::RecordingBackend::Match::Prefix);
        QCOMPARE(ds.NextKey(), 43);
    }

    void missingFieldTypes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("file");
        using K = core::FieldKind;
        QTest::newRow("text") << int(K::String) << "NVarChar (30)" << "Text (30)";
        QTest::newRow("memo") << int(K::Memo) << "NText" << "Text";
        QTest::newRow("blob") << int(K::Blob) << "IMAGE" << "Text";
        QTest::newRow("small") << int(K::SmallInt) << "SMALLINT" << "SMALLINT";
        QTest::newRow("autoinc") << int(K::AutoInc) << "" << "COUNTER";
        QTest::newRow("integer") << int(K::Integer) << "INTEGER" << "INTEGER";
        QTest::newRow("float") << int(K::Float) << "FLOAT" << "FLOAT";
        QTest::newRow("currency") << int(K::Currency) << "FLOAT" << "FLOAT";
        QTest::newRow("date") << int(K::Date) << "DATETIME" << "DATETIME";
        QTest::newRow("datetime") << int(K::DateTime) << "DATETIME" << "DATETIME";
        QTest::newRow("boolean") << int(K::Boolean) << "BIT" << "BIT";
        QTest::newRow("bcd") << int(K::BCD) << "" << "";
    }
    void missingFieldTypes()
    {
        QFETCH(int, kind);
        QFETCH(QString, server);
        QFETCH(QString, file);
        // The size 30 reaches the string types. AutoInc has no server type, BCD has none on either
        // engine, Currency becomes FLOAT, and Blob becomes Text on the file engine.
        core::Field f(nullptr, QStringLiteral("X"), core::FieldKind(kind), 30, core::FieldClass::Data);
        QCOMPARE(AddFieldType(&f, true), server);
        QCOMPARE(AddFieldType(&f, false), file);
    }

    void addsMissingFieldsOnTheFileEngine()
    {
        Station st;
        auto db = st.fileDb();
        db->ExecSQL(QStringLiteral("CREATE TABLE EKSIK (KODU TEXT COLLATE NOCASE)"));
        TDDSet ds;
        ds.setConnection(db.get());
        ds.eTableName = QStringLiteral("EKSIK");
        // Only KODU exists in EKSIK. The other stored fields are missing, and the calculated
        // TOPLAM is never a column.
        ds.AddField(QStringLiteral("KODU"), core::FieldKind::String, 10);
        ds.AddField(QStringLiteral("ADI"), core::FieldKind::String, 30);
        ds.AddField(QStringLiteral("TARIH"), core::FieldKind::DateTime);
        ds.AddField(QStringLiteral("AKTIF"), core::FieldKind::Boolean);
        ds.AddField(QStringLiteral("ORAN"), core::FieldKind::BCD);
        ds.AddField(QStringLiteral("TOPLAM"), core::FieldKind::Float, 0, core::FieldClass::Calculated);
        QVERIFY_THROWS_EXCEPTION(core::DbError, ds.Open()); // ADI is missing
        QVERIFY_THROWS_EXCEPTION(core::DbError, AddMissingFields(&ds)); // ORAN has no type, the open still fails
        // ORAN, a BCD, gets a dialog instead of a column.
        QCOMPARE(st.dialogs->lastText(), QStringLiteral("Bu Alan Tipi Bulunamadı; Field Name :ORAN"));
        const core::ResultSet rs = db->OpenQuery(QStringLiteral("SELECT name, type FROM pragma_table_info('EKSIK')"));
        QStringList cols;
        for (const core::Row &r : rs.rows)
            cols << r.at(0).toString() + QLatin1Char(' ') + r.at(1).toString();
        // ADI, TARIH and AKTIF are added with the type texts AddFieldType gives. TOPLAM and ORAN
        // are not added.
        QCOMPARE(cols, (QStringList{QStringLiteral("KODU TEXT"), QStringLiteral("ADI Text (30)"),
                                    QStringLiteral("TARIH DATETIME"), QStringLiteral("AKTIF BIT")}));
        // Without persistent fields, Open takes kinds from the declared types: DATETIME gives
        // DateTime and BIT gives Boolean.
        ds.RemovePersistentFields();
        ds.Open();
        QCOMPARE(ds.FieldByName(QStringLiteral("TARIH"))->DataType, core::FieldKind::DateTime);
        QCOMPARE(ds.FieldByName(QStringLiteral("AKTIF"))->DataType, core::FieldKind::Boolean);
    }

    // A text column added at run time compares as the schema's do: blind to case, ASCII and
    // Turkish letters alike; a column that names its own collation keeps it.
    void addedTextColumnsCompareAsTheSchemas_data()
    {
        QTest::addColumn<QString>("added"); // the statement; empty: the dataset adds its missing field
        QTest::addColumn<int>("asciiMatches");
        QTest::newRow("a missing field of a dataset") << QString() << 1;
        QTest::newRow("Text(20)") << "ALTER TABLE EK ADD X Text(20)" << 1;
        QTest::newRow("a column with constraints") << "ALTER TABLE EK ADD COLUMN X VARCHAR(10) NOT NULL DEFAULT ''" << 1;
        QTest::newRow("a bracketed type") << "ALTER TABLE [EK] ADD [X] [ntext] NULL" << 1;
        QTest::newRow("a memo") << "ALTER TABLE EK ADD X MEMO" << 1;
        QTest::newRow("a collation of its own") << "ALTER TABLE EK ADD X TEXT COLLATE BINARY" << 0;
    }
    void addedTextColumnsCompareAsTheSchemas()
    {
        QFETCH(QString, added);
        QFETCH(int, asciiMatches);
        Station st;
        auto db = st.fileDb();
        db->ExecSQL(QStringLiteral("CREATE TABLE EK (KODU TEXT COLLATE NOCASE)"));
        if (added.isEmpty()) {
            TDDSet ds;
            ds.setConnection(db.get());
            ds.eTableName = QStringLiteral("EK");
            ds.AddField(QStringLiteral("KODU"), core::FieldKind::String, 10);
            ds.AddField(QStringLiteral("X"), core::FieldKind::String, 20);
            // X is added here through AddMissingFields. The other rows add it with their ALTER
            // statement.
            AddMissingFields(&ds);
        } else {
            db->ExecSQL(added);
        }
        db->ExecSQL(QStringLiteral("INSERT INTO EK (KODU, X) VALUES ('1', 'Abc'), ('2', 'ÇAĞRI'), ('3', 'abd')"));
        const auto count = [&](const char *where) {
            return scalar(*db, QStringLiteral("SELECT COUNT(*) FROM EK WHERE ") + QString::fromUtf8(where)).toInt();
        };
        // Where text is case-blind, abc and the IN list each match Abc. Under COLLATE BINARY they
        // match nothing.
        QCOMPARE(count("X = 'abc'"), asciiMatches);
        QCOMPARE(count("X IN ('ABC', 'x')"), asciiMatches);
        // çağrı matches ÇAĞRI in every case, and LIKE 'ab%' finds Abc and abd whatever the
        // collation.
        QCOMPARE(count("X = 'çağrı'"), 1);
        QCOMPARE(count("X LIKE 'ab%'"), 2);
    }

    void addsMissingFieldsOnSqlServer()
    {
        core::RecordingBackend *rec = nullptr;
        auto db = recordingServer(&rec);
        // The TOP 1 probe returns only KODU, so ADI and ADET are found missing.
        rec->answer(QStringLiteral("SELECT TOP 1 * FROM [EKSIK]"),
                    core::RecordingBackend::table({QStringLiteral("KODU")}, {}));
        rec->answer(QStringLiteral("SELECT  * FROM [EKSIK]"),
                    core::RecordingBackend::table({QStringLiteral("KODU"), QStringLiteral("ADI"), QStringLiteral("ADET")}, {}));
        TDDSet ds;
        ds.setConnection(db.get());
        ds.eTableName = QStringLiteral("EKSIK");
        ds.AddField(QStringLiteral("KODU"), core::FieldKind::String, 10);
        ds.AddField(QStringLiteral("ADI"), core::FieldKind::String, 30);
        ds.AddField(QStringLiteral("ADET"), core::FieldKind::SmallInt);
        AddMissingFields(&ds);
        QVERIFY(ds.Active());
        // Each missing field gets its own ALTER with the server type. The dataset then opens with
        // its built SELECT and is active.
        QCOMPARE(rec->texts(), (QStringList{QStringLiteral("SELECT TOP 1 * FROM [EKSIK]"),
                                            QStringLiteral("ALTER TABLE [EKSIK] ADD ADI NVarChar (30)"),
                                            QStringLiteral("ALTER TABLE [EKSIK] ADD ADET SMALLINT"),
                                            QStringLiteral("SELECT  * FROM [EKSIK]")}));
    }

    void fallsBackToTheFrameworkConnection()
    {
        Station st;
        TFSDM module(nullptr, false);
        // BeforeConnect is cleared before the station's file connection string is set.
        module.DB->BeforeConnect = nullptr;
        module.DB->setConnectionString(st.fileConnectionString());
        TDDSet ds;
        ds.eTableName = QStringLiteral("CONFIG");
        // No connection is set on ds, so Open uses the module's DB. CONFIG has no rows.
        ds.Open();
        QCOMPARE(ds.Connection(), module.DB);
        QCOMPARE(ds.RecordCount(), 0);
    }
};

NUVREX_TEST(TestDDSet)
#include "tst_ddset.moc"
