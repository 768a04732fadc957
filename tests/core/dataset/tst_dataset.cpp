// The dataset machinery under TDDSet: field types from the file engine, navigation, changes and
// their statements, events, locate, bookmarks, calculated and lookup fields, master-detail,
// disabled controls and the item model.
#include "coretest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/db/sqlitebackend.h"
#include "platform/text/dayserial.h"

#include <QSignalSpy>
#include <QTest>

using namespace coretest;
using core::FieldKind;

namespace {

// A file connection with table T: ID autoincrement, KODU, TARIH, AKTIF, TUTAR, ADET; three rows.
struct TableFixture {
    // The connection is taken over from the station and owned here; KeepConnection is set before
    // the first statement, so the table creation, the inserts and every later open in the test run
    // with it already in force.
    explicit TableFixture(Station &st)
        : db(st.fileDb())
    {
        db->KeepConnection = true;
        // NOCASE makes SQLite comparisons of KODU blind to ASCII case. AUTOINCREMENT numbers the
        // three rows 1, 2 and 3, so the next appended row gets 4. AKTIF defaults to 0 when an
        // insert leaves it out.
        db->ExecSQL(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, KODU VARCHAR(10) COLLATE NOCASE, "
                                   "TARIH DATETIME, AKTIF BIT DEFAULT 0, TUTAR REAL, ADET INTEGER)"));
        // Only KODU is bound. TARIH, AKTIF, TUTAR and ADET are literals, so all three rows share
        // the serial 46387.75, a true flag, 2.5 and 4. Sums over the table are simple multiples:
        // SUM(TUTAR) is 7.5.
        for (const char *k : {"A1", "B2", "C3"})
            db->ExecSQL(QStringLiteral("INSERT INTO T (KODU,TARIH,AKTIF,TUTAR,ADET) VALUES (?,46387.75,1,2.5,4)"),
                        {QString::fromLatin1(k)});
        ds.setConnection(db.get());
        ds.CommandText = QStringLiteral("SELECT * FROM T ORDER BY ID");
        // eNotClrCT keeps this hand-written CommandText across Close. Without it, Close empties
        // the text (see tst_ddset), and tests that close and reopen would run a different SELECT.
        ds.eNotClrCT = true;
    }
    std::unique_ptr<TMoravinDB> db;
    // ds is declared after db, so it is destroyed first, while the connection it points to still
    // exists.
    TDDSet ds;
};

// Reads KODU of the current row as text. FieldByName throws DbError for an unknown name, so this
// helper only suits datasets that have a KODU field.
QString code(core::DataSet &ds)
{
    return ds.FieldByName(QStringLiteral("KODU"))->AsString();
}

} // namespace

class TestDataSet : public QObject
{
    Q_OBJECT

private slots:
    // Size is 0 for every kind except strings. VARCHAR(30) takes its stated length, and TEXT,
    // which states none, reads as 255.
    void kindsFromDeclaredTypes_data()
    {
        QTest::addColumn<QString>("decl");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("size");
        QTest::newRow("datetime") << "DATETIME" << int(FieldKind::DateTime) << 0;
        QTest::newRow("smalldatetime") << "SMALLDATETIME" << int(FieldKind::DateTime) << 0;
        QTest::newRow("date") << "DATE" << int(FieldKind::Date) << 0;
        QTest::newRow("time") << "TIME" << int(FieldKind::Time) << 0;
        QTest::newRow("bit") << "BIT" << int(FieldKind::Boolean) << 0;
        QTest::newRow("yesno") << "YESNO" << int(FieldKind::Boolean) << 0;
        QTest::newRow("integer") << "INTEGER" << int(FieldKind::Integer) << 0;
        QTest::newRow("smallint") << "SMALLINT" << int(FieldKind::SmallInt) << 0;
        QTest::newRow("real") << "REAL" << int(FieldKind::Float) << 0;
        QTest::newRow("money") << "MONEY" << int(FieldKind::Currency) << 0;
        QTest::newRow("varchar") << "VARCHAR(30)" << int(FieldKind::String) << 30;
        QTest::newRow("text") << "TEXT" << int(FieldKind::String) << 255;
        QTest::newRow("memo") << "MEMO" << int(FieldKind::Memo) << 0;
        QTest::newRow("blob") << "BLOB" << int(FieldKind::Blob) << 0;
    }
    void kindsFromDeclaredTypes()
    {
        QFETCH(QString, decl);
        QFETCH(int, kind);
        QFETCH(int, size);
        // got starts at -1, so a size that is never written fails the check, even for rows that
        // expect 0.
        int got = -1;
        QCOMPARE(int(core::kindFromDeclaredType(decl, &got)), kind);
        QCOMPARE(got, size);
    }

    void fileEngineValuesAreTyped()
    {
        Station st;
        TableFixture fx(st);
        fx.ds.Open();
        // The AUTOINCREMENT primary key reads as AutoInc, while a plain INTEGER column gives
        // Integer (see the rows above). KODU's VARCHAR(10) length becomes the field's Size.
        QCOMPARE(fx.ds.FieldByName(QStringLiteral("ID"))->DataType, FieldKind::AutoInc);
        QCOMPARE(fx.ds.FieldByName(QStringLiteral("KODU"))->Size, 10);
        // The stored REAL 46387.75 is a day serial: the whole part is the day and .75 is the time
        // 18:00. AsString writes day.month.year with seconds, and TUTAR's 2.5 is shown with a
        // comma as decimal separator.
        QCOMPARE(fx.ds.FieldByName(QStringLiteral("TARIH"))->AsDateTime(), QDateTime(QDate(2026, 12, 31), QTime(18, 0)));
        QCOMPARE(fx.ds.FieldByName(QStringLiteral("TARIH"))->AsString(), QStringLiteral("31.12.2026 18:00:00"));
        // The stored 1 comes back as a Bool variant because the column is declared BIT.
        QCOMPARE(fx.ds.FieldByName(QStringLiteral("AKTIF"))->Value().typeId(), QMetaType::Bool);
        QCOMPARE(fx.ds.FieldByName(QStringLiteral("TUTAR"))->AsString(), QStringLiteral("2,5"));
        // expression columns are typed by their values
        TDDSet sums;
        sums.setConnection(fx.db.get());
        // These columns have no declared type, so their kinds follow their values: COUNT gives
        // LargeInt. SUM of three 2.5s is 7.5. MAX(TARIH), a bare serial, still converts through
        // AsDateTime to the stored day.
        sums.CommandText = QStringLiteral("SELECT COUNT(*) AS N, SUM(TUTAR) AS S, MAX(KODU) AS M, MAX(TARIH) AS D FROM T");
        sums.Open();
        QCOMPARE(sums.FieldByName(QStringLiteral("N"))->DataType, FieldKind::LargeInt);
        QCOMPARE(sums.FieldByName(QStringLiteral("S"))->AsFloat(), 7.5);
        QCOMPARE(sums.FieldByName(QStringLiteral("M"))->AsString(), QStringLiteral("C3"));
        QCOMPARE(sums.FieldByName(QStringLiteral("D"))->AsDateTime().date(), QDate(2026, 12, 31));
    }

    void datesAndFlagsAreStoredAsSerialsAndBits()
    {
        Station st;
        TableFixture fx(st);
        fx.ds.Open();
        fx.ds.Append();
        fx.ds.FieldByName(QStringLiteral("KODU"))->setAsString(QStringLiteral("D4"));
        fx.ds.FieldByName(QStringLiteral("TARIH"))->setAsDateTime(QDateTime(QDate(1900, 1, 1), QTime(6, 0)));
        fx.ds.FieldByName(QStringLiteral("AKTIF"))->setAsBoolean(true);
        fx.ds.Post();
        // OpenQuery goes straight to the connection, past the dataset, to show how the posted
        // values were stored.
        const core::ResultSet rs = fx.db->OpenQuery(
            QStringLiteral("SELECT typeof(TARIH) || ':' || TARIH, AKTIF + 0 FROM T WHERE KODU='D4'"));
        // typeof shows the date stored as a real serial: 06:00 on the day numbered 2 gives 2 +
        // 0.25 = 2.25. AKTIF + 0 forces a number, so the true flag reads as 1.
        QCOMPARE(rs.rows.first().at(0).toString(), QStringLiteral("real:2.25"));
        QCOMPARE(rs.rows.first().at(1).toInt(), 1);
        // a text date typed by a user is read in the program's format
        fx.ds.Edit();
        // A day.month.year text without a time is stored as midnight of that day.
        fx.ds.FieldByName(QStringLiteral("TARIH"))->setAsString(QStringLiteral("31.12.2026"));
        fx.ds.Post();
        QCOMPARE(fx.db->OpenQuery(QStringLiteral("SELECT TARIH FROM T WHERE KODU='D4'")).rows.first().at(0).toDateTime(),
                 QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
    }

    // Texts typed into (or stored in) a date or time field: the program's own forms and the ISO
    // form SQLite's date functions write read as those days and times; what is no date or time
    // is refused, never stored as a day nobody typed; an empty text clears the field.
    void textsReadAsDatesAndTimes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("serial"); // or the refusal
        const int date = int(FieldKind::Date), dateTime = int(FieldKind::DateTime), time = int(FieldKind::Time);
        // The day alone gives 23512.0. Adding 06:00 adds 0.25 and 18:00 adds 0.75. A time alone is
        // only the fraction, 0.75. Refusals name the field, F, in parentheses.
        QTest::newRow("a day") << date << "15.05.1964" << QVariant(23512.0);
        QTest::newRow("a day and time") << dateTime << "15.05.1964 06:00" << QVariant(23512.25);
        QTest::newRow("ISO") << dateTime << "1964-05-15 06:00:00" << QVariant(23512.25);
        QTest::newRow("ISO with T and milliseconds") << dateTime << "1964-05-15T18:00:00.000" << QVariant(23512.75);
        QTest::newRow("a time") << time << "18:00" << QVariant(0.75);
        QTest::newRow("no time") << time << "25:99"
                                 << QVariant(QStringLiteral("'25:99' geçerli bir saat değil (F)."));
        QTest::newRow("no day") << date << "32.13.2026"
                                << QVariant(QStringLiteral("'32.13.2026' geçerli bir tarih değil (F)."));
        // A text of one space counts as empty: coerce returns a null variant instead of refusing
        // it.
        QTest::newRow("empty") << date << " " << QVariant();
    }
    void textsReadAsDatesAndTimes()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QVariant, serial);
        // The field has no dataset behind it, so coerce is exercised on its own.
        const core::Field f(nullptr, QStringLiteral("F"), FieldKind(kind), 0, core::FieldClass::Data);
        QVariant got;
        try {
            const QVariant v = f.coerce(text);
            // Accepted values are turned into serials so they compare with the numbers in the
            // rows. A null result stays a null QVariant, which matches the empty row.
            got = v.isNull() ? QVariant() : QVariant(nvx::toDaySerial(v.toDateTime()));
        } catch (const core::DbError &e) {
            // The DbError message becomes the result, so refused texts compare with the expected
            // message.
            got = e.message();
        }
        QCOMPARE(got, serial);
    }

    void navigation()
    {
        Station st;
        TableFixture fx(st);
        fx.ds.Open();
        // Right after Open, the cursor is on the first of three rows: Bof is set and Eof is not.
        QVERIFY(fx.ds.Bof());
        QVERIFY(!fx.ds.Eof());
        QStringList seen;
        // Next from the last row sets Eof without leaving it. The loop therefore sees each row
        // once, in ID order.
        while (!fx.ds.Eof()) {
            seen << code(fx.ds);
            fx.ds.Next();
        }
        QCOMPARE(seen, (QStringList{"A1", "B2", "C3"}));
        // RecNo is still 3 after Eof, because the cursor stayed on the last row. Prior then lands
        // on B2.
        QCOMPARE(fx.ds.RecNo(), 3);
        fx.ds.Prior();
        QCOMPARE(code(fx.ds), QStringLiteral("B2"));
        // MoveBy(-5) from row 2 stops at the first row and sets Bof instead of failing.
        fx.ds.MoveBy(-5);
        QVERIFY(fx.ds.Bof());
        QCOMPARE(code(fx.ds), QStringLiteral("A1"));
        fx.ds.Last();
        QVERIFY(fx.ds.Eof());
        // setRecNo counts from 1, so 2 selects B2.
        fx.ds.setRecNo(2);
        QCOMPARE(code(fx.ds), QStringLiteral("B2"));
        // The delete runs on the connection directly. The dataset sees it only after Refresh
        // re-reads, and then Eof and Bof are both set and fields read null.
        fx.db->ExecSQL(QStringLiteral("DELETE FROM T"));
        fx.ds.Refresh();
        QVERIFY(fx.ds.IsEmpty());
        QVERIFY(fx.ds.Eof() && fx.ds.Bof());
        QVERIFY(fx.ds.FieldByName(QStringLiteral("KODU"))->IsNull());
    }

    void changesRoundTripOnTheFileEngine()
    {
        Station st;
        TableFixture fx(st);
        fx.ds.Open();
        fx.ds.Append();
        fx.ds.FieldByName(QStringLiteral("KODU"))->setAsString(QStringLiteral("D4"));
        fx.ds.Post();
        // After Post, the key the engine gave the new row is read back into the buffer: 4,
        // following the three fixture rows.
        const int id = fx.ds.FieldByName(QStringLiteral("ID"))->AsInteger();
        QCOMPARE(id, 4);
        QCOMPARE(fx.ds.FieldByName(QStringLiteral("AKTIF"))->IsNull(), false); // zeroed before the post
        fx.ds.Edit(); // the new row can be changed at once: its key is known
        fx.ds.FieldByName(QStringLiteral("ADET"))->setAsInteger(9);
        fx.ds.Post();
        QCOMPARE(scalar(*fx.db, QStringLiteral("SELECT ADET FROM T WHERE ID=4")).toInt(), 9);
        // Deleting B2 leaves the cursor on the next row, C3. The table goes from four rows to
        // three.
        fx.ds.setRecNo(2);
        fx.ds.Delete();
        QCOMPARE(code(fx.ds), QStringLiteral("C3"));
        QCOMPARE(scalar(*fx.db, QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 3);
        QCOMPARE(scalar(*fx.db, QStringLiteral("SELECT COUNT(*) FROM T WHERE KODU='B2'")).toInt(), 0);
    }

    // The recording backend answers the SELECT with one row whose ID is 7. It answers any
    // statement starting with INSERT INTO [T] with ID 8, as if the server had returned the new
    // key.
    void statementsOnSqlServer()
    {
        core::RecordingBackend *rec = nullptr;
        auto db = recordingServer(&rec);
        using R = core::RecordingBackend;
        // Only ID gets the extra true argument, and the statements below use ID alone to find
        // rows.
        QList<core::ColumnInfo> cols{R::column(QStringLiteral("ID"), FieldKind::AutoInc, 0, true),
                                     R::column(QStringLiteral("KODU"), FieldKind::String, 10),
                                     R::column(QStringLiteral("TUTAR"), FieldKind::Float)};
        rec->answer(QStringLiteral("SELECT ID,KODU,TUTAR FROM T"), core::RecordingBackend::table(cols, {{7, "A1", 1.5}}));
        rec->answer(QStringLiteral("INSERT INTO [T]"), core::RecordingBackend::table({QStringLiteral("ID")}, {{8}}),
                    core::RecordingBackend::Match::Prefix);
        TDDSet ds;
        ds.setConnection(db.get());
        ds.CommandText = QStringLiteral("SELECT ID,KODU,TUTAR FROM T");
        // eNotSetNumFZero leaves TUTAR null on the append, so the INSERT lists only KODU, the one
        // field set.
        ds.eNotSetNumFZero = true;
        ds.Open();
        ds.Edit();
        ds.FieldByName(QStringLiteral("TUTAR"))->setAsFloat(2.25);
        ds.Post();
        ds.Append();
        ds.FieldByName(QStringLiteral("KODU"))->setAsString(QStringLiteral("O'B"));
        ds.Post();
        QCOMPARE(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 8);
        ds.Delete();
        // mid(1) skips the opening SELECT. The UPDATE sets only the changed column and finds the
        // row by key and by the old value of that column. The INSERT returns the new key through
        // OUTPUT. The DELETE uses the key alone.
        QCOMPARE(rec->texts().mid(1), (QStringList{QStringLiteral("UPDATE [T] SET [TUTAR] = ? WHERE [ID] = ? AND [TUTAR] = ?"),
                                                   QStringLiteral("INSERT INTO [T] ([KODU]) OUTPUT INSERTED.[ID] VALUES (?)"),
                                                   QStringLiteral("DELETE FROM [T] WHERE [ID] = ?")}));
        // The binds follow the placeholders: the new value 2.25, the key 7 as qint64, and the old
        // value 1.5. The quote in O'B travels as a bound value.
        QCOMPARE(rec->statements.at(1).binds, (QVariantList{2.25, qint64(7), 1.5}));
        QCOMPARE(rec->statements.at(2).binds, (QVariantList{QStringLiteral("O'B")}));
        // The DELETE removes the appended row by the key 8 that the INSERT returned; that row is
        // current after Post.
        QCOMPARE(rec->statements.at(3).binds, (QVariantList{qint64(8)}));
    }

    // The table has no key column, so every original value goes into the WHERE.
    void withoutAKeyAllOriginalValuesFindTheRow()
    {
        core::RecordingBackend *rec = nullptr;
        auto db = recordingServer(&rec);
        rec->answer(QStringLiteral("SELECT A,B FROM T"),
                    core::RecordingBackend::table({QStringLiteral("A"), QStringLiteral("B")}, {{"x", QVariant()}}));
        TDDSet ds;
        ds.setConnection(db.get());
        ds.CommandText = QStringLiteral("SELECT A,B FROM T");
        ds.Open();
        ds.Edit();
        ds.FieldByName(QStringLiteral("A"))->setAsString(QStringLiteral("y"));
        ds.Post();
        // The text A is compared under a binary collation, so case must match too. The null B
        // becomes IS NULL and gets no bind, which leaves only the new and old values of A bound.
        QCOMPARE(rec->texts().last(),
                 QStringLiteral("UPDATE [T] SET [A] = ? WHERE [A] = ? COLLATE Latin1_General_BIN2 AND [B] IS NULL"));
        QCOMPARE(rec->statements.last().binds, (QVariantList{QStringLiteral("y"), QStringLiteral("x")}));
    }

    void aVanishedRowIsNotSavedSilently()
    {
        Station st;
        TableFixture fx(st);
        fx.ds.Open();
        // The row is deleted behind the dataset's back, so the UPDATE from Post matches nothing.
        fx.db->ExecSQL(QStringLiteral("DELETE FROM T WHERE KODU='A1'"));
        fx.ds.Edit();
        fx.ds.FieldByName(QStringLiteral("ADET"))->setAsInteger(1);
        // Post throws instead of reporting success. The state stays Edit so the typed values are
        // kept, and Cancel brings back the ADET of 4 read at Open.
        QVERIFY_THROWS_EXCEPTION(core::DbError, fx.ds.Post());
        QCOMPARE(fx.ds.State(), core::DataSetState::Edit);
        fx.ds.Cancel();
        QCOMPARE(fx.ds.FieldByName(QStringLiteral("ADET"))->AsInteger(), 4);
    }

    void eventsRunInOrder()
    {
        Station st;
        TableFixture fx(st);
        QStringList seen;
        // log makes one handler per event name. Each handler captures the name by value and the
        // list by reference.
        auto log = [&seen](const char *n) { return [&seen, n](core::DataSet &) { seen << QString::fromLatin1(n); }; };
        fx.ds.BeforeOpen = log("BeforeOpen");
        fx.ds.AfterOpen = log("AfterOpen");
        fx.ds.BeforeInsert = log("BeforeInsert");
        // OnNewRecord fills KODU. Values set there do not count as a user's change, so the record
        // is still dropped later.
        fx.ds.OnNewRecord = [&seen](core::DataSet &d) {
            seen << QStringLiteral("OnNewRecord");
            d.FieldByName(QStringLiteral("KODU"))->setAsString(QStringLiteral("NEW"));
        };
        fx.ds.AfterInsert = log("AfterInsert");
        fx.ds.BeforePost = log("BeforePost");
        fx.ds.AfterPost = log("AfterPost");
        fx.ds.BeforeScroll = log("BeforeScroll");
        fx.ds.AfterScroll = log("AfterScroll");
        fx.ds.BeforeCancel = log("BeforeCancel");
        fx.ds.AfterCancel = log("AfterCancel");
        fx.ds.BeforeClose = log("BeforeClose");
        fx.ds.AfterClose = log("AfterClose");
        fx.ds.Open();
        fx.ds.Insert();
        fx.ds.Next(); // only the key was set by OnNewRecord: the record is dropped, not saved
        fx.ds.Edit();
        fx.ds.FieldByName(QStringLiteral("KODU"))->setAsString(QStringLiteral("Z"));
        fx.ds.Next(); // a changed record is saved before moving
        fx.ds.Close();
        // Open scrolls once onto the first row. Insert scrolls between BeforeInsert and
        // OnNewRecord. A record that is dropped fires only the cancel pair, and a changed one
        // fires the post pair, each before the scroll pair. Close fires no scroll events.
        QCOMPARE(seen, (QStringList{"BeforeOpen", "AfterOpen", "AfterScroll", "BeforeInsert", "BeforeScroll", "OnNewRecord",
                                    "AfterInsert", "AfterScroll", "BeforeCancel", "AfterCancel", "BeforeScroll",
                                    "AfterScroll", "BeforePost",
                                    "AfterPost", "BeforeScroll", "AfterScroll", "BeforeClose", "AfterClose"}));
        // The dropped NEW record never reached the table. The Z change did.
        QCOMPARE(scalar(*fx.db, QStringLiteral("SELECT COUNT(*) FROM T WHERE KODU='NEW'")).toInt(), 0);
        QCOMPARE(scalar(*fx.db, QStringLiteral("SELECT COUNT(*) FROM T WHERE KODU='Z'")).toInt(), 1);
    }

    void editOfAnEmptyDatasetInserts()
    {
        Station st;
        TableFixture fx(st);
        fx.db->ExecSQL(QStringLiteral("DELETE FROM T"));
        fx.ds.Open();
        fx.ds.Edit();
        // With no row to edit, Edit starts an insert instead.
        QCOMPARE(fx.ds.State(), core::DataSetState::Insert);
    }

    void validationAndChangeOfFields()
    {
        Station st;
        TableFixture fx(st);
        fx.ds.Open();
        core::Field *adet = fx.ds.FieldByName(QStringLiteral("ADET"));
        int changes = 0;
        // OnValidate sees the proposed value before it is stored. refuse throws nvx::Refusal, so
        // -1 never reaches the field and ADET stays 4.
        adet->OnValidate = [](core::Field &, const QVariant &v) {
            if (v.toInt() < 0)
                nvx::refuse(QStringLiteral("Miktar eksi olamaz"));
        };
        adet->OnChange = [&changes](core::Field &) { ++changes; };
        // Setting a value in Browse state throws DbError before any handler runs.
        QVERIFY_THROWS_EXCEPTION(core::DbError, adet->setAsInteger(5)); // not editing
        fx.ds.Edit();
        QVERIFY_THROWS_EXCEPTION(nvx::Refusal, adet->setAsInteger(-1));
        QCOMPARE(adet->AsInteger(), 4);
        // The text 7 is converted to the field's integer kind. OnChange has fired once, because
        // the refused -1 did not count. OldValue keeps the 4 read before the edit.
        adet->setAsString(QStringLiteral("7"));
        QCOMPARE(adet->AsInteger(), 7);
        QCOMPARE(adet->OldValue().toInt(), 4);
        QCOMPARE(changes, 1);
        // A text that is no integer is refused with DbError.
        QVERIFY_THROWS_EXCEPTION(core::DbError, adet->setAsString(QStringLiteral("abc")));
        // Required together with a cleared KODU makes Post throw.
        fx.ds.FieldByName(QStringLiteral("KODU"))->Required = true;
        fx.ds.FieldByName(QStringLiteral("KODU"))->Clear();
        QVERIFY_THROWS_EXCEPTION(core::DbError, fx.ds.Post());
    }

    // Field names are found however they are written, also fields added after names were
    // already looked up (the index of names was built without them).
    void fieldsFoundByNameHoweverWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("found");
        QTest::newRow("as defined") << QStringLiteral("KODU") << QStringLiteral("KODU");
        QTest::newRow("lower case") << QStringLiteral("kodu") << QStringLiteral("KODU");
        QTest::newRow("mixed case") << QStringLiteral("Adet") << QStringLiteral("ADET");
        QTest::newRow("added later") << QStringLiteral("EK") << QStringLiteral("EK");
        QTest::newRow("added later, lower case") << QStringLiteral("ek") << QStringLiteral("EK");
        QTest::newRow("lookup added later") << QStringLiteral("ADI") << QStringLiteral("ADI");
        QTest::newRow("missing") << QStringLiteral("YOK") << QString();
    }
    void fieldsFoundByNameHoweverWritten()
    {
        QFETCH(QString, name);
        QFETCH(QString, found);
        core::DataSet ds;
        ds.AddField(QStringLiteral("KODU"), FieldKind::String, 10);
        ds.AddField(QStringLiteral("ADET"), FieldKind::Integer);
        // This lookup builds the index of names before EK and ADI exist, which is the case the
        // later rows test.
        QVERIFY(ds.FindField(QStringLiteral("KODU")));
        QVERIFY(!ds.FindField(QStringLiteral("EK")));
        ds.AddField(QStringLiteral("EK"), FieldKind::Integer);
        // The lookup source is nullptr, so only the name is exercised; no source is read.
        ds.AddLookupField(QStringLiteral("ADI"), FieldKind::String, 30, QStringLiteral("KODU"), nullptr,
                          QStringLiteral("KODU"), QStringLiteral("ADI"));
        // FindField returns null for an unknown name, where FieldByName throws DbError.
        const core::Field *f = ds.FindField(name);
        QCOMPARE(f ? f->FieldName : QString(), found);
        if (f)
            QCOMPARE(ds.FieldByName(name), f);
        else
            QVERIFY_THROWS_EXCEPTION(core::DbError, ds.FieldByName(name));
    }

    void locateAndLookup()
    {
        Station st;
        TableFixture fx(st);
        fx.ds.Open();
        // CaseInsensitive lets b2 match B2. The exact search after it fails, and a failed Locate
        // leaves the cursor on row 2.
        QVERIFY(fx.ds.Locate(QStringLiteral("KODU"), QStringLiteral("b2"), {core::LocateOption::CaseInsensitive}));
        QCOMPARE(fx.ds.RecNo(), 2);
        QVERIFY(!fx.ds.Locate(QStringLiteral("KODU"), QStringLiteral("b2")));
        QCOMPARE(fx.ds.RecNo(), 2);
        // PartialKey matches a prefix: C finds C3.
        QVERIFY(fx.ds.Locate(QStringLiteral("KODU"), QStringLiteral("C"), {core::LocateOption::PartialKey}));
        QCOMPARE(code(fx.ds), QStringLiteral("C3"));
        // With both options KODU's b alone would find B2, so the two-field search below fails on
        // ADET alone.
        const core::LocateOptions typed{core::LocateOption::CaseInsensitive, core::LocateOption::PartialKey};
        QVERIFY(!fx.ds.Locate(QStringLiteral("KODU"), QStringLiteral("c3x"), typed)); // longer than any
        // a text that is no number matches no number
        QVERIFY(!fx.ds.Locate(QStringLiteral("KODU;ADET"), QVariantList{QStringLiteral("b"), QStringLiteral("x")}, typed));
        // Several fields are separated by semicolons and take a list of values in the same order.
        // Here A1 and 4 match the first row exactly.
        QVERIFY(fx.ds.Locate(QStringLiteral("KODU;ADET"), QVariantList{QStringLiteral("A1"), 4}));
        // Lookup returns KODU of the row whose ID is 2 and leaves the cursor where it was. An
        // absent key gives a null variant.
        QCOMPARE(fx.ds.Lookup(QStringLiteral("ID"), 2, QStringLiteral("KODU")).toString(), QStringLiteral("B2"));
        QCOMPARE(code(fx.ds), QStringLiteral("A1")); // lookup does not move
        QVERIFY(fx.ds.Lookup(QStringLiteral("ID"), 99, QStringLiteral("KODU")).isNull());
    }

    // Typed searches are case-blind the Turkish way: dotted and dotless i match in either case.
    void caseBlindSearchOfTurkishText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        QTest::newRow("i finds İ") << QStringLiteral("izm") << QStringLiteral("İzmir");
        QTest::newRow("İ finds i") << QStringLiteral("SİV") << QStringLiteral("sivas");
        QTest::newRow("ı finds I") << QStringLiteral("ısp") << QStringLiteral("ISPARTA");
        QTest::newRow("i finds I") << QStringLiteral("ist") << QStringLiteral("ISTANBUL");
        QTest::newRow("ğ finds Ğ") << QStringLiteral("muğ") << QStringLiteral("MUĞLA");
        QTest::newRow("ASCII start, Turkish rest") << QStringLiteral("cari ş") << QStringLiteral("CARİ ŞUBE");
        // ß matches SS, so STRASS finds Straße even though the two differ in length.
        QTest::newRow("ß folds to SS") << QStringLiteral("STRASS") << QStringLiteral("Straße");
    }
    void caseBlindSearchOfTurkishText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        Station st;
        TableFixture fx(st);
        // The row is added before Open, so the dataset sees it beside the three fixture rows.
        fx.db->ExecSQL(QStringLiteral("INSERT INTO T (KODU) VALUES (?)"), {found});
        fx.ds.Open();
        QVERIFY(fx.ds.Locate(QStringLiteral("KODU"), typed,
                             {core::LocateOption::CaseInsensitive, core::LocateOption::PartialKey}));
        QCOMPARE(code(fx.ds), found);
    }

    void bookmarksSurviveInsertsBeforeThem()
    {
        Station st;
        TableFixture fx(st);
        fx.ds.Open();
        fx.ds.setRecNo(2);
        // The bookmark is taken on B2, the second row.
        const core::Bookmark b = fx.ds.GetBookmark();
        fx.ds.First();
        // Inserting at the first row shifts B2 down one place, yet the bookmark still finds it.
        fx.ds.Insert();
        fx.ds.FieldByName(QStringLiteral("KODU"))->setAsString(QStringLiteral("X0"));
        fx.ds.Post();
        fx.ds.Last();
        QVERIFY(fx.ds.BookmarkValid(b));
        fx.ds.GotoBookmark(b);
        QCOMPARE(code(fx.ds), QStringLiteral("B2"));
        // Once its row is deleted, the bookmark no longer counts as valid.
        fx.ds.Delete();
        QVERIFY(!fx.ds.BookmarkValid(b));
    }

    void calculatedAndLookupFields()
    {
        Station st;
        TableFixture fx(st);
        // A1 is the only KODU given a DOVIZ name. B2 has none, so its lookup stays null.
        fx.db->ExecSQL(QStringLiteral("INSERT INTO DOVIZ (KODU,ADI) VALUES ('A1','Birinci')"));
        TDDSet names;
        names.setConnection(fx.db.get());
        names.eTableName = QStringLiteral("DOVIZ");
        names.Open();
        // Fields added before Open are persistent. Only these six are used, and TARIH and AKTIF of
        // T are left out.
        fx.ds.AddField(QStringLiteral("ID"), FieldKind::AutoInc);
        fx.ds.AddField(QStringLiteral("KODU"), FieldKind::String, 10);
        fx.ds.AddField(QStringLiteral("ADET"), FieldKind::Integer);
        fx.ds.AddField(QStringLiteral("TUTAR"), FieldKind::Float);
        fx.ds.AddField(QStringLiteral("TOPLAM"), FieldKind::Float, 0, core::FieldClass::Calculated);
        fx.ds.AddLookupField(QStringLiteral("ADI"), FieldKind::String, 30, QStringLiteral("KODU"), &names,
                             QStringLiteral("KODU"), QStringLiteral("ADI"));
        // TOPLAM is computed from ADET and TUTAR: 4 × 2.5 = 10 on the first row.
        fx.ds.OnCalcFields = [](core::DataSet &d) {
            d.FieldByName(QStringLiteral("TOPLAM"))
                ->setAsFloat(d.FieldByName(QStringLiteral("ADET"))->AsFloat() * d.FieldByName(QStringLiteral("TUTAR"))->AsFloat());
        };
        fx.ds.Open();
        QCOMPARE(fx.ds.FieldCount(), 6); // only the persistent fields
        QCOMPARE(fx.ds.FieldByName(QStringLiteral("TOPLAM"))->AsFloat(), 10.0);
        QCOMPARE(fx.ds.FieldByName(QStringLiteral("ADI"))->AsString(), QStringLiteral("Birinci"));
        fx.ds.Next();
        // B2 has no DOVIZ row, so ADI is null there.
        QVERIFY(fx.ds.FieldByName(QStringLiteral("ADI"))->IsNull());
        fx.ds.Edit();
        fx.ds.FieldByName(QStringLiteral("ADET"))->setAsInteger(2);
        // Changing ADET to 2 recomputes TOPLAM at once, before Post: 2 × 2.5 = 5.
        QCOMPARE(fx.ds.FieldByName(QStringLiteral("TOPLAM"))->AsFloat(), 5.0);
        fx.ds.Post(); // calculated and lookup fields are not sent
        QCOMPARE(scalar(*fx.db, QStringLiteral("SELECT ADET FROM T WHERE KODU='B2'")).toInt(), 2);
    }

    void detailFollowsItsMaster()
    {
        Station st;
        auto db = st.fileDb();
        db->KeepConnection = true;
        db->ExecSQL(QStringLiteral("INSERT INTO DOVIZ (KODU,ADI) VALUES ('EUR','Avro'),('USD','Dolar')"));
        // EUR has one rate row and USD has two.
        db->ExecSQL(QStringLiteral("INSERT INTO DOVIZISL (TARIH,KODU,KUR1) VALUES (46387,'USD',40),(46388,'USD',41),(46387,'EUR',45)"));
        TDDSet master, detail;
        master.setConnection(db.get());
        master.eTableName = QStringLiteral("DOVIZ");
        master.eOrder = QStringLiteral("KODU");
        detail.setConnection(db.get());
        detail.eTableName = QStringLiteral("DOVIZISL");
        // :KODU in the detail filter is bound from the master's KODU field named in
        // setMasterSource.
        detail.eFilter = QStringLiteral("KODU=:KODU");
        detail.setMasterSource(&master, QStringLiteral("KODU"));
        master.Open();
        detail.Open();
        // The master is ordered by KODU, so EUR comes first with one detail row. Next moves to
        // USD, and the detail re-reads two rows.
        QCOMPARE(detail.RecordCount(), 1);
        master.Next();
        QCOMPARE(detail.RecordCount(), 2);
        QCOMPARE(detail.FieldByName(QStringLiteral("KODU"))->AsString(), QStringLiteral("USD"));
        // Closing the master leaves the detail with no rows.
        master.Close();
        QCOMPARE(detail.RecordCount(), 0);
    }

    // Lookups into a larger source go through its key index: changes of the source's rows and
    // values are seen at once, and the first of equal keys wins, as with a scan.
    void lookupsSeeChangesOfTheirSource()
    {
        Station st;
        TableFixture fx(st);
        for (int i = 0; i < 40; ++i)
            fx.db->ExecSQL(QStringLiteral("INSERT INTO T (KODU,ADET) VALUES (?,?)"), {QStringLiteral("K%1").arg(i), i});
        // A second K5 is added last. The first K5, with ADET 5, must still win.
        fx.db->ExecSQL(QStringLiteral("INSERT INTO T (KODU,ADET) VALUES ('K5',500)"));
        fx.ds.Open();
        auto adet = [&](const QString &kodu) { return fx.ds.Lookup(QStringLiteral("KODU"), kodu, QStringLiteral("ADET")); };
        QCOMPARE(adet(QStringLiteral("K5")).toInt(), 5);
        QCOMPARE(adet(QStringLiteral("K39")).toInt(), 39);
        QVERIFY(adet(QStringLiteral("k39")).isNull()); // exact, as the scan compares
        QVERIFY(adet(QString()).isNull());             // no row without a code
        fx.db->ExecSQL(QStringLiteral("INSERT INTO T (KODU,ADET) VALUES (NULL,77)"));
        fx.ds.Close();
        fx.ds.Open();
        // After reopening, a null variant finds the row whose KODU is NULL and returns its 77.
        QCOMPARE(fx.ds.Lookup(QStringLiteral("KODU"), QVariant(), QStringLiteral("ADET")).toInt(), 77);
        QVERIFY(fx.ds.Locate(QStringLiteral("KODU"), QStringLiteral("K39")));
        // K39 is renamed to K99. After Post the old code finds nothing and the new one gives 39.
        fx.ds.Edit();
        fx.ds.FieldByName(QStringLiteral("KODU"))->setAsString(QStringLiteral("K99"));
        fx.ds.Post();
        QVERIFY(adet(QStringLiteral("K39")).isNull());
        QCOMPARE(adet(QStringLiteral("K99")).toInt(), 39);
        fx.ds.First();
        // The first row, A1, is deleted, and lookups stop finding it. The appended YENI is found
        // right after its Post.
        fx.ds.Delete();
        QCOMPARE(code(fx.ds), QStringLiteral("B2"));
        QVERIFY(adet(QStringLiteral("A1")).isNull());
        fx.ds.Append();
        fx.ds.FieldByName(QStringLiteral("KODU"))->setAsString(QStringLiteral("YENI"));
        fx.ds.FieldByName(QStringLiteral("ADET"))->setAsInteger(7);
        fx.ds.Post();
        QCOMPARE(adet(QStringLiteral("YENI")).toInt(), 7);
        QVERIFY(fx.ds.Locate(QStringLiteral("KODU"), QStringLiteral("K5")));
        // Locate stops at the first K5. Deleting it leaves the later K5, so Lookup now returns
        // 500.
        fx.ds.Delete();
        QCOMPARE(adet(QStringLiteral("K5")).toInt(), 500);
    }

    void disabledControlsHoldSignalsBack()
    {
        Station st;
        TableFixture fx(st);
        fx.ds.Open();
        core::DDSetModel model(&fx.ds);
        // currentChanged comes from the dataset. modelReset comes from the model built over it.
        QSignalSpy current(&fx.ds, &core::DataSet::currentChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        fx.ds.DisableControls();
        while (!fx.ds.Eof())
            fx.ds.Next();
        // While controls are disabled, moving the cursor emits nothing. EnableControls then emits
        // one currentChanged for the whole walk.
        QCOMPARE(current.count(), 0);
        fx.ds.EnableControls();
        QCOMPARE(current.count(), 1);
        // Only the current row moved: the views follow it without being filled again.
        QCOMPARE(reset.count(), 0);

        // A walk that comes back to its row tells nothing; a change made meanwhile refills them.
        fx.ds.DisableControls();
        // The cursor is on the last row. The walk to First and back to the bookmark ends where it
        // began.
        const core::Bookmark here = fx.ds.GetBookmark();
        fx.ds.First();
        fx.ds.GotoBookmark(here);
        fx.ds.EnableControls();
        QCOMPARE(current.count(), 1);
        fx.ds.DisableControls();
        // First moves from the last row to the first, and the row then changes. Enabling
        // afterwards gives one reset and one more currentChanged.
        fx.ds.First();
        fx.ds.Edit();
        fx.ds.FieldByName(QStringLiteral("ADET"))->setAsInteger(7);
        fx.ds.Post();
        fx.ds.EnableControls();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(current.count(), 2);
    }

    void itemModelShowsAndEditsTheDataset()
    {
        Station st;
        TableFixture fx(st);
        fx.ds.Open();
        core::DDSetModel model(&fx.ds);
        // The field settings are changed before setDataSet runs.
        fx.ds.FieldByName(QStringLiteral("ID"))->Visible = false;
        fx.ds.FieldByName(QStringLiteral("KODU"))->DisplayLabel = QStringLiteral("Kodu");
        model.setDataSet(&fx.ds);
        QCOMPARE(model.rowCount(), 3);
        // ID is hidden, which leaves five of the six columns: KODU, TARIH, AKTIF, TUTAR and ADET,
        // with the DisplayLabel as KODU's header.
        QCOMPARE(model.columnCount(), 5);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Kodu"));
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("B2"));
        // AKTIF, a Boolean in column 2, is shown as a check state. TUTAR in column 3 is shown as
        // text with a decimal comma.
        QCOMPARE(model.data(model.index(0, 2), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(model.data(model.index(0, 3)).toString(), QStringLiteral("2,5"));
        // setData on row 2, column 4 (C3's ADET) reaches the table at once, as the scalar read
        // shows.
        QVERIFY(model.setData(model.index(2, 4), 12));
        QCOMPARE(scalar(*fx.db, QStringLiteral("SELECT ADET FROM T WHERE KODU='C3'")).toInt(), 12);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        // Append adds a model row through rowsInserted. Cancel takes it away again.
        fx.ds.Append();
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(model.rowCount(), 4);
        fx.ds.Cancel();
        QCOMPARE(model.rowCount(), 3);
    }

    void namedParametersAreBound()
    {
        Station st;
        TableFixture fx(st);
        TDDSet q;
        q.setConnection(fx.db.get());
        // :K and :K2 are parameters. The 10:30 inside quotes is not.
        q.CommandText = QStringLiteral("SELECT KODU FROM T WHERE KODU=:K AND '10:30'<>:K2 ORDER BY ID");
        q.setParamValue(QStringLiteral("K"), QStringLiteral("B2"));
        q.setParamValue(QStringLiteral("K2"), QStringLiteral("x"));
        q.Open();
        QCOMPARE(q.RecordCount(), 1);
        QStringList names;
        // parseParameters puts ? in place of each name, in order, and returns the names. Colons
        // inside quoted strings and inside brackets are left alone.
        QCOMPARE(core::parseParameters(QStringLiteral("A=:X AND B='a:b' AND [c:d]=:Y_1"), &names),
                 QStringLiteral("A=? AND B='a:b' AND [c:d]=?"));
        QCOMPARE(names, (QStringList{"X", "Y_1"}));
    }
};

NUVREX_TEST(TestDataSet)
#include "tst_dataset.moc"
