// The framework's dataset behind the template expander: fields, kinds, values and the walk
// over a table of the file engine.
#include "coretest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "core/textreport/template/ddsetsource.h"
#include "core/textreport/template/templateexpander.h"

#include <QTest>

using namespace core;

class DDSetSourceTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<coretest::Station> m_st;
    std::unique_ptr<TMoravinDB> m_db;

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
        m_db->ExecSQL(QStringLiteral(
            "INSERT INTO ADISYON (FISCOUNTER,MASANO,TARIH,ASAATI,FISLI,MUSTERIBAKIYE) VALUES "
            "(1,'A1',46096,0.75,1,12.5)"));
        m_db->ExecSQL(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,MASANO) VALUES (2,NULL)"));
    }
    void cleanup()
    {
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
        s.next();
        QVERIFY(s.eof());
        QCOMPARE(s.recordIndex(), -1);
    }

    void closedDatasetHasNoRecords()
    {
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
        detail->Last();
        DDSetSource h(header), d(detail);
        const ExpandedReport r = expandTemplate(
            {QStringLiteral(" Masa [MASANO] [TARIH     ]"), QStringLiteral("{[>FISCOUNTER] [MASANO]}")},
            QStringLiteral("X.RPF"), &h, &d);
        QCOMPARE(r.lines, (QStringList{" Masa A1       15.03.2026  ", "             1 A1       ", "             2          ",
                                        " ======================", QString(24, u' '), " "}));
        QCOMPARE(detail->RecNo(), 1);
        QVERIFY(!detail->ControlsDisabled());
    }
};

NUVREX_TEST(DDSetSourceTest)
#include "tst_ddsetsource.moc"
