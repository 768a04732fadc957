// The text-report engine's designed output: a list template converted on the second engine's
// host, prepared over the list, kept under FR3\ and previewed; and what happens when the
// template, the base report, the design file or the preparation fails.
#include "runnertest.h"
#include "testregistry.h"

#include "core/fsdm/globals.h"
#include "core/reportrunners/installrunners.h"
#include "core/textreport/printlistreport.h"
#include "core/textreport/template/templatecontext.h"
#include "core/textreport/template/templatecontextfill.h"
#include "core/textreport/template/templatefile.h"
#include "reports/engine/reportxml.h"
#include "reports/hosts/tffastreport3.h"
#include "reports/preview/tfraporonizle.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace runnertest;
using namespace reports;

namespace {

const QByteArray kStokList = " Moravin\r\n"
                             " Stok Listesi\r\n"
                             "\r\n"
                             "  Kodu       Ürün Adı                Fiyat\r\n"
                             " ---------- ----------------------- ----------\r\n"
                             "{[_KODU   ] [ADI                  ] [~2FIYAT ]}\r\n";

// The framework with three products, the list over them and the designed output installed.
struct ListStation {
    ListStation()
    {
        core::FillTemplateContext();
        core::InstallReportRunners();
        rs.module.UserCode = QStringLiteral("AYŞE");
        for (const auto &[kodu, adi, fiyat] : {std::tuple{"A1", "Çay", 10.5}, {"B2", "Tost", 45.0}, {"C3", "Su", 5.0}})
            rs.module.DB->ExecSQL(QStringLiteral("INSERT INTO URUN (KODU,ADI,FIYAT) VALUES (?,?,?)"),
                                  {QString::fromUtf8(kodu), QString::fromUtf8(adi), fiyat});
        list.CommandText = QStringLiteral("SELECT KODU,ADI,FIYAT FROM URUN ORDER BY KODU");
        list.Open();
        rs.onModal = [this](QWidget *form) {
            if (auto *p = qobject_cast<TFRaporOnizle *>(form))
                previews << p->report();
            return 0;
        };
        ListOutputKind = 1;
    }
    ~ListStation() { core::templateContext() = core::TemplateContext(); }

    bool print(const QString &name) { return core::PrintListReport(name, &list, &list, QString()); }
    int hostsAlive() const
    {
        int n = 0;
        for (QWidget *w : QApplication::allWidgets())
            n += qobject_cast<TFFastReport3 *>(w) ? 1 : 0;
        return n;
    }

    RunnerStation rs;
    TDDSet list;
    QList<PreparedReport> previews;
};

double left(const PreparedReport &r, const QString &text)
{
    const DrawItem *it = r.findText(0, text);
    return it ? it->rect().left() : -1;
}

} // namespace

class TestTemplateReport : public QObject
{
    Q_OBJECT

private slots:
    // The list's template and a query report's design (which the engine does not expand) alike.
    void designedOutput_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("list") << "STOK.LST";
        QTest::newRow("query report") << "STOK.RPR";
    }
    void designedOutput()
    {
        QFETCH(QString, name);
        ListStation s;
        s.rs.st.folder.writeFile(QStringLiteral("Tsr/") + name, kStokList);
        ReportConditions = QStringLiteral("Grup = A");
        QVERIFY(s.print(name));
        QCOMPARE(s.previews.size(), 1);
        const PreparedReport &r = s.previews.first();
        // Slots 10, 23 and 10 wide: (718 - 6) / 43 pixels a character, 3 between the columns.
        const double x0 = left(r, QStringLiteral("Kodu"));
        QCOMPARE(x0, 10 * kPxPerMm);
        QCOMPARE(left(r, QStringLiteral("Ürün Adı")) - x0, 169.0);
        QCOMPARE(left(r, QStringLiteral("Fiyat")) - x0, 553.0);
        QCOMPARE(left(r, QStringLiteral("Tost")) - x0, 169.0);
        QVERIFY(r.findText(0, QStringLiteral("Stok Listesi")));
        QVERIFY(r.findText(0, QStringLiteral("45,00")));
        QVERIFY(r.findText(0, QStringLiteral("60,50"))); // the footer's sum
        QVERIFY(r.findText(0, QStringLiteral("Yetkili:AYŞE")));
        QVERIFY(r.texts(0, QStringLiteral("Kosullar")).join(QString()).contains(QStringLiteral("Grup = A")));
        QVERIFY(ReportConditions.isEmpty());
        QVERIFY(s.rs.exists(QStringLiteral("FR3/Sablon.FR3")));
        QVERIFY(s.rs.exists(QStringLiteral("FR3/STOK.FR3")));
        QVERIFY(FFastReport3.isNull());
        QCOMPARE(s.hostsAlive(), 0);
        QVERIFY(s.rs.st.dialogs->shown.isEmpty());

        // The kept design is never written again: a changed template shows, the file stays.
        const QByteArray kept = s.rs.st.folder.readFile(QStringLiteral("FR3/STOK.FR3"));
        QByteArray changed = kStokList;
        changed.replace("Stok Listesi", "Depo Listesi");
        s.rs.st.folder.writeFile(QStringLiteral("Tsr/") + name, changed);
        QVERIFY(s.print(name));
        QCOMPARE(s.previews.size(), 2);
        QVERIFY(s.previews.last().findText(0, QStringLiteral("Depo Listesi")));
        QCOMPARE(s.rs.st.folder.readFile(QStringLiteral("FR3/STOK.FR3")), kept);
    }

    // Later conversions start from the base users edited.
    void editedBaseIsUsed()
    {
        ListStation s;
        s.rs.st.folder.writeFile(QStringLiteral("Tsr/STOK.LST"), kStokList);
        TFFastReport3 base;
        auto *title = static_cast<Band *>(base.fr->report.findObject(QStringLiteral("ReportTitle1")));
        title->add<Memo>(QStringLiteral("Alt"), QRectF(300, 0, 200, 20))->text = QStringLiteral("Şubemiz");
        QDir().mkpath(s.rs.st.folder.filePath(QStringLiteral("FR3")));
        saveReportFile(base.fr->report, s.rs.st.folder.filePath(QStringLiteral("FR3/Sablon.FR3")));
        QVERIFY(s.print(QStringLiteral("STOK.LST")));
        QCOMPARE(s.previews.size(), 1);
        QVERIFY(s.previews.first().findText(0, QStringLiteral("Şubemiz")));
    }

    // A base that cannot be read: the built-in report, and the file is left as it is.
    void unreadableBase()
    {
        ListStation s;
        s.rs.st.folder.writeFile(QStringLiteral("Tsr/STOK.LST"), kStokList);
        s.rs.st.folder.writeFile(QStringLiteral("FR3/Sablon.FR3"), "bozuk");
        QVERIFY(s.print(QStringLiteral("STOK.LST")));
        QCOMPARE(s.previews.size(), 1);
        QVERIFY(s.previews.first().findText(0, QStringLiteral("Ürün Adı")));
        QCOMPARE(s.rs.st.folder.readFile(QStringLiteral("FR3/Sablon.FR3")), QByteArray("bozuk"));
        QVERIFY(s.rs.st.dialogs->shown.isEmpty());
    }

    void missingTemplate()
    {
        ListStation s;
        QVERIFY(!s.print(QStringLiteral("YOK.RPR")));
        QCOMPARE(s.rs.st.dialogs->texts(),
                 QStringList{core::templatePath(QStringLiteral("YOK.RPR")) + QStringLiteral(" Form Dosyasi Bulunamadi")});
        QVERIFY(s.previews.isEmpty());
        QVERIFY(!s.rs.exists(QStringLiteral("FR3")));
        QVERIFY(FFastReport3.isNull());
        QCOMPARE(s.hostsAlive(), 0);
    }

    // A design that cannot be kept is said so; the preview still opens.
    void designNotKept()
    {
        ListStation s;
        s.rs.st.folder.writeFile(QStringLiteral("Tsr/STOK.LST"), kStokList);
        QDir().mkpath(s.rs.st.folder.filePath(QStringLiteral("FR3")));
        const QString path = s.rs.st.folder.filePath(QStringLiteral("FR3/STOK.FR3"));
        QVERIFY(QFile::link(QStringLiteral("/nonexistent-nuvrex/STOK.FR3"), path));
        QVERIFY(s.print(QStringLiteral("STOK.LST")));
        QCOMPARE(s.rs.st.dialogs->texts(), QStringList{path + QStringLiteral(" Tasarımı Kaydedilemedi")});
        QCOMPARE(s.previews.size(), 1);
    }

    // A column the list does not have: the engine's error, no preview, no design kept, the host freed.
    void preparationFails()
    {
        ListStation s;
        s.rs.st.folder.writeFile(QStringLiteral("Tsr/STOK.RPR"), " Stok Listesi\r\n\r\n Kodu\r\n{[KODU] [YOKALAN ]}\r\n");
        QVERIFY(!s.print(QStringLiteral("STOK.RPR")));
        QCOMPARE(s.rs.st.dialogs->shown.size(), 1);
        QVERIFY2(s.rs.st.dialogs->lastText().contains(QStringLiteral("YOKALAN")), qPrintable(s.rs.st.dialogs->lastText()));
        QVERIFY(s.previews.isEmpty());
        QVERIFY(!s.rs.exists(QStringLiteral("FR3/STOK.FR3")));
        QVERIFY(FFastReport3.isNull());
        QCOMPARE(s.hostsAlive(), 0);
    }
};

NUVREX_TEST(TestTemplateReport)
#include "tst_templatereport.moc"
