// The framework's dataset behind the template expander: fields, kinds, values and the walk
// over a table of the file engine; past the end it reads as the records held in memory do.
#include "coretest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "core/textreport/template/ddsetsource.h"
#include "core/textreport/template/memoryrecordsource.h"
#include "core/textreport/template/templateexpander.h"

#include <QTest>

using namespace core;

class DDSetSourceTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<coretest::Station> m_st;
    // Taken from the station's file engine in init; cleanup releases it before m_st, and keeps
    // that order.
    std::unique_ptr<TMoravinDB> m_db;

    // Opens a dataset on m_db with the test object as its parent; cleanup deletes every such child
    // before the connection goes.
    TDDSet *open(const QString &sql)
    {
        auto *ds = new TDDSet(this);
        ds->setConnection(m_db.get());
        ds->CommandText = sql;
        ds->Open();
        return ds;
    }

private slots:
    void init()
    {
        m_st = std::make_unique<coretest::Station>();
        m_db = m_st->fileDb();
        // Record 1 fills the columns that fieldsAndValues reads. Record 2 leaves MASANO null, so a
        // query on MASANO IS NOT NULL returns only the first of these two.
        m_db->ExecSQL(QStringLiteral(
            "INSERT INTO ADISYON (FISCOUNTER,MASANO,TARIH,ASAATI,FISLI,MUSTERIBAKIYE) VALUES "
            "(1,'A1',46096,0.75,1,12.5)"));
        m_db->ExecSQL(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,MASANO) VALUES (2,NULL)"));
    }
    void cleanup()
    {
        // The datasets go before m_db, so none is left holding the connection it was given.
        qDeleteAll(findChildren<TDDSet *>());
        m_db.reset();
        m_st.reset();
    }

    void fieldsAndValues()
    {
        TDDSet *ds = open(QStringLiteral(
            "SELECT FISCOUNTER,MASANO,TARIH,ASAATI,FISLI,MUSTERIBAKIYE FROM ADISYON ORDER BY FISCOUNTER"));
        DDSetSource s(ds);
        QCOMPARE(s.fieldCount(), 6);
        QCOMPARE(s.indexOf(QStringLiteral("masano")), 1);
        QCOMPARE(s.fieldKind(0), ValueKind::Integer);
        QCOMPARE(s.fieldKind(1), ValueKind::Text);
        // TARIH was stored as 46096 and reads below as 15.03.2026. FISLI prints as True, and
        // MUSTERIBAKIYE prints with a comma decimal, as 12,5.
        QCOMPARE(s.fieldKind(2), ValueKind::DateTime);
        QCOMPARE(s.fieldKind(4), ValueKind::Boolean);
        QCOMPARE(s.fieldKind(5), ValueKind::Float);
        s.first();
        QCOMPARE(s.recordIndex(), 0);
        QCOMPARE(s.text(0), QStringLiteral("1"));
        QCOMPARE(s.text(2), QStringLiteral("15.03.2026"));
        QCOMPARE(s.text(4), QStringLiteral("True"));
        QCOMPARE(s.text(5), QStringLiteral("12,5"));
        s.next();
        QCOMPARE(s.recordIndex(), 1);
        QVERIFY(s.isNull(1));
        QCOMPARE(s.text(1), QString());
        // A next() from the last record reaches the end, where recordIndex turns to -1.
        s.next();
        QVERIFY(s.eof());
        QCOMPARE(s.recordIndex(), -1);
    }

    void closedDatasetHasNoRecords()
    {
        // This dataset is never opened. first() leaves it at the end with no fields, and a source
        // with no dataset at all is at the end too.
        TDDSet ds;
        DDSetSource s(&ds);
        s.first();
        QVERIFY(s.eof());
        QCOMPARE(s.fieldCount(), 0);
        DDSetSource none(nullptr);
        QVERIFY(none.eof());
    }

    void expandsOverTheTable()
    {
        TDDSet *header = open(QStringLiteral("SELECT * FROM ADISYON WHERE FISCOUNTER=1"));
        TDDSet *detail = open(QStringLiteral("SELECT FISCOUNTER,MASANO FROM ADISYON ORDER BY FISCOUNTER"));
        // The detail is moved to its last record first. The expander must walk it from the start,
        // and afterwards it must leave it on record 1 with controls enabled.
        detail->Last();
        DDSetSource h(header), d(detail);
        const ExpandedReport r = expandTemplate(
            {QStringLiteral(" Masa [MASANO] [TARIH     ]"), QStringLiteral("{[>FISCOUNTER] [MASANO]}")},
            QStringLiteral("X.RPF"), &h, &d);
        // Worked line: [>FISCOUNTER] is 13 wide and right-aligned, so 1 follows 12 spaces. The
        // brace columns print as spaces, which makes 24-character lines. After the records come an
        // underline, a blank totals line of that width (nothing is summed) and a last line of one
        // space.
        QCOMPARE(r.lines, (QStringList{" Masa A1       15.03.2026  ", "             1 A1       ", "             2          ",
                                        " ======================", QString(24, u' '), " "}));
        QCOMPARE(detail->RecNo(), 1);
        QVERIFY(!detail->ControlsDisabled());
    }

    // Past the end a source stays on its last record, as the dataset does (its Last() alone sets
    // Eof): a header read there prints the same whatever holds the records.
    void pastTheEndReadsTheLastRecord_data()
    {
        QTest::addColumn<bool>("memory");
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("move");
        QTest::addColumn<QString>("line");
        // Each case runs once over held records and once over the dataset, so both must print the
        // same line.
        for (const bool memory : {true, false}) {
            const QString kind = memory ? QStringLiteral("memory ") : QStringLiteral("dataset ");
            QTest::newRow(qPrintable(kind + "walked past the end")) << memory << 2 << "walk" << " Masa C3      ";
            QTest::newRow(qPrintable(kind + "sought past the end")) << memory << 2 << "seek" << " Masa C3      ";
            QTest::newRow(qPrintable(kind + "on its first record")) << memory << 2 << "first" << " Masa A1      ";
            // With no records the slot is blank: [MASANO] is 8 wide, so the line is " Masa "
            // followed by 8 spaces.
            QTest::newRow(qPrintable(kind + "without records")) << memory << 0 << "walk" << " Masa         ";
        }
        QTest::newRow("dataset moved last") << false << 2 << "last" << " Masa C3      ";
    }

    void pastTheEndReadsTheLastRecord()
    {
        QFETCH(bool, memory);
        QFETCH(int, records);
        QFETCH(QString, move);
        QFETCH(QString, line);
        // With this row the query yields A1 and C3, while FISCOUNTER 2 is dropped for its null
        // MASANO. Adding LIMIT 0 gives the empty case.
        m_db->ExecSQL(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,MASANO) VALUES (3,'C3')"));
        TDDSet *ds = open(QStringLiteral("SELECT MASANO FROM ADISYON WHERE MASANO IS NOT NULL ORDER BY FISCOUNTER")
                          + (records ? QString() : QStringLiteral(" LIMIT 0")));
        MemoryRecordSource held;
        held.addField(QStringLiteral("MASANO"));
        // The memory source gets as many of A1 and C3 as the row asks for, so it matches the
        // dataset.
        for (const char *masa : {"A1", "C3"})
            if (held.recordCount() < records)
                held.addRecord({QString::fromLatin1(masa)});
        DDSetSource read(ds);
        // The cast gives both branches of the conditional the common RecordSource type.
        RecordSource &s = memory ? static_cast<RecordSource &>(held) : read;
        s.first();
        if (move == QLatin1String("walk"))
            while (!s.eof())
                s.next();
        else if (move == QLatin1String("seek"))
            s.seek(5);
        else if (move == QLatin1String("last"))
            ds->Last();
        QCOMPARE(s.eof(), move != QLatin1String("first"));
        // At the end recordIndex is -1, even though the printed values still come from the last
        // record.
        QCOMPARE(s.recordIndex(), s.eof() ? -1 : 0);
        const ExpandedReport r = expandTemplate({QStringLiteral(" Masa [MASANO]")}, QStringLiteral("X.RPF"), &s, nullptr);
        QCOMPARE(r.lines.value(0), line);
    }
};

NUVREX_TEST(DDSetSourceTest)
#include "tst_ddsetsource.moc"
