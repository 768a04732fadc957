// The status line without a status bar: texts are kept per panel, and showing one never fails.
#include "testregistry.h"

#include "core/fsdm/quietstatus.h"

#include <QTest>

class TestStatus : public QObject
{
    Q_OBJECT

private slots:
    void init() { ClearStatus(); }
    void cleanup() { ClearStatus(); }

    // Each panel keeps its last text; panels do not touch each other.
    void keepsTheLastTextPerPanel_data()
    {
        QTest::addColumn<QStringList>("texts"); // "panel:text" in the order shown
        QTest::addColumn<QString>("panel0");
        QTest::addColumn<QString>("panel1");
        QTest::newRow("nothing shown") << QStringList() << QString() << QString();
        QTest::newRow("one panel") << QStringList{"0:Bağlanıyor"} << QStringLiteral("Bağlanıyor") << QString();
        QTest::newRow("last wins") << QStringList{"1:ilk", "1:son"} << QString() << QStringLiteral("son");
        QTest::newRow("both panels") << QStringList{"0:hata", "1:giriş", "0:tamam"} << QStringLiteral("tamam")
                                     << QStringLiteral("giriş");
        QTest::newRow("emptied") << QStringList{"0:hata", "0:"} << QString() << QString();
    }
    void keepsTheLastTextPerPanel()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, panel0);
        QFETCH(QString, panel1);
        for (const QString &t : texts)
            ShowStatus(t.section(QLatin1Char(':'), 1), t.section(QLatin1Char(':'), 0, 0).toInt());
        QCOMPARE(LastStatus(0), panel0);
        QCOMPARE(LastStatus(1), panel1);
    }

    void defaultPanelIsTheFirst()
    {
        ShowStatus(QStringLiteral("Sorgu çalıştı"));
        QCOMPARE(LastStatus(), QStringLiteral("Sorgu çalıştı"));
    }

    // Any panel index is accepted, a negative one too: the routine never raises.
    void oddPanelsDoNotFail()
    {
        ShowStatus(QStringLiteral("x"), -1);
        ShowStatus(QStringLiteral("y"), 1000);
        QCOMPARE(LastStatus(-1), QStringLiteral("x"));
        QCOMPARE(LastStatus(1000), QStringLiteral("y"));
    }
};

NUVREX_TEST(TestStatus)
#include "tst_status.moc"
