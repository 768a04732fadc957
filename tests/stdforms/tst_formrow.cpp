// The settings row of the list forms and the texts worked out from it, as pure functions: the
// default row, the row limit and window size read from bad values, label captions, mandatory
// fields, the detail caption, the layout file, the date range defaults and the value tabs.
#include "testregistry.h"

#include "stdforms/stddev/formrow.h"
#include "stdforms/stddev/formtexts.h"

#include <QTest>

using namespace stdforms;

// Each `x_data` slot fills a table whose columns `x` reads back with QFETCH by name and type, and
// QTest runs `x` once per `newRow`.
class TestFormRow : public QObject
{
    Q_OBJECT

private slots:
    void defaultRowInsert()
    {
        DefaultFormRow r;
        r.name = "FCari";
        r.caption = "Cari Kartlar";
        r.listRecordCount = "1000";
        r.tableName = "CARI";
        r.order = "ADI";
        r.width = 810;
        r.height = 591;
        // Every text after the name is `caption`, repeated in LBASLIK, KBASLIK and DBASLIK. Fields
        // left unset come out as WSTATE 0, LGIRIS 0, DGIRIS 0 and empty EFILTER, ECOLUMNS and
        // TARIHALANI.
        QCOMPARE(DefaultRowInsert(r),
                 QStringLiteral("INSERT INTO FORMLAR (FORMADI, CAPTION, WSTATE, MAXKAYIT, LBASLIK, KBASLIK, DBASLIK, "
                                "LGIRIS, DGIRIS, ETABLENAME, EFILTER, ECOLUMNS, EORDER,WIDTH,HEIGHT,TARIHALANI )VALUES "
                                "('FCari','Cari Kartlar',0,1000,'Cari Kartlar','Cari Kartlar','Cari Kartlar',0,0,'CARI',"
                                "'','','ADI',810,591,'')"));
        // Quotes doubled, texts cut to their columns, a row limit that is no number not written as is.
        r.caption = "Ali'nin";
        // A maximised window is written as WSTATE 2, the third value of the row checked below.
        r.maximised = true;
        // An editable list puts 1 in LGIRIS, the eighth value, while DGIRIS stays 0.
        r.listEditable = true;
        // Digits followed by other text still come out as MAXKAYIT 1000, never as the text itself.
        r.listRecordCount = "1000; DROP TABLE X";
        // 200 characters are cut to the 150 that EFILTER keeps.
        r.filter = QString(200, 'f');
        // 120 characters are cut to the 100 that ECOLUMNS keeps.
        r.columns = QString(120, 'c');
        // The order is cut to its first 15 characters, so "KODU,ADI,TARIH DESC" becomes
        // "KODU,ADI,TARIH " with its trailing blank.
        r.order = "KODU,ADI,TARIH DESC";
        // The date field's name goes to TARIHALANI, the last value.
        r.dateCaption = "TARIH";
        const QString sql = DefaultRowInsert(r);
        QVERIFY(sql.contains("VALUES ('FCari','Ali''nin',2,1000,'Ali''nin','Ali''nin','Ali''nin',1,0,'CARI','"));
        QVERIFY(sql.contains("'" + QString(150, 'f') + "','" + QString(100, 'c') + "','KODU,ADI,TARIH ',810,591,'TARIH')"));
    }

    void maxRecords_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("listRecordCount");
        QTest::addColumn<QString>("top");
        // The result is the row limit as text, and an empty result means no limit. A usable value
        // wins over `listRecordCount`.
        QTest::newRow("number") << QVariant(qint64(250)) << "1000" << "250";
        // A null value lifts the limit instead of falling back to the standard count.
        QTest::newRow("null: no limit") << QVariant() << "1000" << "";
        QTest::newRow("text of digits") << QVariant("300") << "1000" << "300";
        QTest::newRow("whole float") << QVariant(40.0) << "1000" << "40";
        // A fraction, a non-numeric text or a negative number falls back to the standard count
        // "700".
        QTest::newRow("fraction") << QVariant(12.5) << "700" << "700";
        QTest::newRow("text") << QVariant("abc") << "700" << "700";
        QTest::newRow("negative") << QVariant(qint64(-5)) << "700" << "700";
        // When the standard count cannot be read either, the result is "1000".
        QTest::newRow("bad standard count") << QVariant("x") << "çok" << "1000";
    }
    void maxRecords()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, listRecordCount);
        QFETCH(QString, top);
        QCOMPARE(MaxRecordsText(value, listRecordCount), top);
    }

    void appliedSize_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("size");
        // 0 means keep the designed size, and only values above 100 are applied.
        QTest::newRow("100 keeps the design") << QVariant(qint64(100)) << 0;
        QTest::newRow("101 applies") << QVariant(qint64(101)) << 101;
        QTest::newRow("null") << QVariant() << 0;
        // Unlike the row limit, a text of digits is not read as a number here.
        QTest::newRow("text") << QVariant("500") << 0;
        QTest::newRow("negative") << QVariant(qint64(-900)) << 0;
    }
    void appliedSize()
    {
        QFETCH(QVariant, value);
        QFETCH(int, size);
        QCOMPARE(AppliedSize(value), size);
    }

    void overMainImage()
    {
        const QRect image(10, 100, 600, 400);
        // With no bar rectangle, the form keeps the image's x, width and height and moves 45 down,
        // from 100 to 145.
        QCOMPARE(FormRectOverMainImage(image, std::nullopt), QRect(10, 145, 600, 400));
        // With a bar at y 50 and 20 high, the result starts at 75 and grows from 400 to 490 high,
        // keeping x and width.
        QCOMPARE(FormRectOverMainImage(image, QRect(0, 50, 800, 20)), QRect(10, 75, 600, 490));
    }

    void labelCaptions_data()
    {
        QTest::addColumn<QString>("etiketler");
        QTest::addColumn<QStringList>("pairs"); // name=caption
        // Only pieces closed by ';' are read, so the trailing "Label2=Adres" is dropped.
        QTest::newRow("last piece without ;") << "Label1=Müşteri;Label2=Adres" << QStringList{"Label1=Müşteri"};
        // A piece is split at its first '=', so "Tel=No" stays whole as the caption.
        QTest::newRow("two") << "Label1=A;Label3=Tel=No;" << QStringList{"Label1=A", "Label3=Tel=No"};
        // Empty pieces and pieces without '=' are skipped.
        QTest::newRow("stray ; and no =") << ";Label3=Telefon;Label4;" << QStringList{"Label3=Telefon"};
        // A piece with no name before '=' is dropped, while an empty caption is kept.
        QTest::newRow("no name") << "=x;Label2=;" << QStringList{"Label2="};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void labelCaptions()
    {
        QFETCH(QString, etiketler);
        QFETCH(QStringList, pairs);
        QStringList got;
        for (const LabelCaption &l : ParseLabelCaptions(etiketler))
            got << l.component + "=" + l.caption;
        QCOMPARE(got, pairs);
    }

    void requiredFields_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("required");
        // The stored text lists names, each closed by a comma, and a field is found only as a name
        // followed by that comma.
        QTest::newRow("whole name") << "AD," << "AD" << true;
        QTest::newRow("not inside another") << "AD," << "KAD" << false;
        QTest::newRow("second") << "AD,SOYAD," << "SOYAD" << true;
        // The last name has no comma after it, so it is not found.
        QTest::newRow("without its comma") << "AD,SOYAD" << "SOYAD" << false;
        QTest::newRow("prefix of a name") << "ADRES," << "AD" << false;
        QTest::newRow("nothing stored") << "" << "AD" << false;
    }
    void requiredFields()
    {
        QFETCH(QString, stored);
        QFETCH(QString, field);
        QFETCH(bool, required);
        QCOMPARE(IsRequiredField(stored, field), required);
    }

    void detailCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("expanded");
        // ":NAME" is replaced by that field's text.
        QTest::newRow("placeholder") << "Cari :KODU Hareketleri" << "Cari 120 Hareketleri";
        // A name the callback does not know becomes an empty text, and both blanks around it stay.
        QTest::newRow("no field") << "Cari :YOK Hareketleri" << "Cari  Hareketleri";
        QTest::newRow("at the end") << "Cari :KODU" << "Cari 120";
        QTest::newRow("two") << ":KODU - :ADI" << "120 - Ali: Veli";
        // A replaced value is not scanned again, so the colon in "Ali: Veli" stays.
        QTest::newRow("value with a colon is not searched again") << "Ad :ADI son" << "Ad Ali: Veli son";
        // A colon with no name after it is left as written.
        QTest::newRow("lone colon stays") << "Saat : 5" << "Saat : 5";
        QTest::newRow("none") << "Kart" << "Kart";
    }
    void detailCaption()
    {
        QFETCH(QString, caption);
        QFETCH(QString, expanded);
        // Stands in for the dataset's fields: only KODU and ADI have a text, and any other name
        // has none.
        const FieldText fields = [](const QString &name) -> std::optional<QString> {
            if (name == "KODU")
                return QStringLiteral("120");
            if (name == "ADI")
                return QStringLiteral("Ali: Veli");
            return std::nullopt;
        };
        QCOMPARE(ExpandDetailCaption(caption, fields), expanded);
    }

    void layoutFile_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("perUser");
        QTest::addColumn<QString>("path");
        // The path is folder, optional user folder, then the form name with "2.tnm" appended.
        QTest::newRow("per user") << "S" << true << "/p/Tnm/S/FCari2.tnm";
        QTest::newRow("shared") << "S" << false << "/p/Tnm/FCari2.tnm";
        // An empty user gives the shared file even when per-user files are asked for.
        QTest::newRow("no user") << "" << true << "/p/Tnm/FCari2.tnm";
        // '/' and '\' in the user name become '_', so the result stays one folder under Tnm.
        QTest::newRow("parent folder") << "../x" << true << "/p/Tnm/.._x/FCari2.tnm";
        QTest::newRow("back slashes") << "..\\..\\x" << true << "/p/Tnm/.._.._x/FCari2.tnm";
        // A name of dots alone becomes "_".
        QTest::newRow("dots only") << ".." << true << "/p/Tnm/_/FCari2.tnm";
    }
    void layoutFile()
    {
        QFETCH(QString, user);
        QFETCH(bool, perUser);
        QFETCH(QString, path);
        QCOMPARE(LayoutFilePath("/p/Tnm", user, "FCari", perUser), path);
    }

    void dateDefaults_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // All ranges are worked out from the reference date 2024-02-15 passed below.
        QTest::newRow("today") << 1 << QDate(2024, 2, 15) << QDate(2024, 2, 15);
        // Tag 2 is the reference date's month, ending on 29 in a leap year.
        QTest::newRow("month, leap year") << 2 << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("year") << 3 << QDate(2024, 1, 1) << QDate(2024, 12, 31);
        // Tags other than 1, 2 and 3 give two invalid dates.
        QTest::newRow("other") << 4 << QDate() << QDate();
        QTest::newRow("zero") << 0 << QDate() << QDate();
    }
    void dateDefaults()
    {
        QFETCH(int, tag);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        // The function returns the first and the last date as a pair.
        const auto [a, b] = DateRangeDefaults(tag, QDate(2024, 2, 15));
        QCOMPARE(a, first);
        QCOMPARE(b, last);
    }

    void valueTabs()
    {
        // "&0 HEPSI" comes first, then each value is numbered from &1 in the order given.
        QCOMPARE(ValueTabCaptions({"ANKARA", "İZMİR"}), (QStringList{"&0 HEPSI", "&1 ANKARA", "&2 İZMİR"}));
        // Lines split at CRLF are kept as written, the empty piece after the last CRLF is dropped,
        // and "&0 HEPSI" is put in front.
        QCOMPARE(ValueTabCaptionsFromLines("&1 ANKARA\r\n&2 5:: Merkez\r\n"),
                 (QStringList{"&0 HEPSI", "&1 ANKARA", "&2 5:: Merkez"}));
    }
};

NUVREX_TEST(TestFormRow)
#include "tst_formrow.moc"
