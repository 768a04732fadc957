#pragma once
// The station of the end-to-end scenario: a fresh program folder with the demo data, the shipped
// templates, order tickets and bills printed raw to a private spooler (queues MUTFAK, BAR, KASA),
// a kebab and two drinks whose prices add up to 51.00, and in hotel mode a guest in room 101.
#include "../core/coretest.h"

#include "core/fsdm/programfiles.h"
#include "platform/text/codepage.h"
#include "testspooler.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

namespace scenario {

inline const QString kKitchen = QStringLiteral("MUTFAK");
inline const QString kBar = QStringLiteral("BAR");
inline const QString kTill = QStringLiteral("KASA");

inline bool runSql(const QString &dbPath, const QByteArray &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(dbPath.toUtf8().constData(), &db);
    char *error = nullptr;
    const bool ok = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok)
        qWarning("scenario data: %s", error);
    sqlite3_free(error);
    sqlite3_close(db);
    return ok;
}

struct ScenarioStation : coretest::Station {
    // hotel: "Entegrasyon"/"Otel/Restoran (0/1)" is "0" and room 101 holds guest 5001.
    bool prepare(bool hotel)
    {
        folder.writeFile(QStringLiteral("Database.ini"),
                         "[Database]\r\nSQL Server 2000=0\r\n[Hotel]\r\nVeri Tabanı Dosyası=DB\\TEST.MDB\r\n");
        core::InstallDefaultFiles(testsupport::sourcePath(QStringLiteral("resources")), folder.path());
        QFile demo(testsupport::sourcePath(QStringLiteral("db/demo-sqlite.sql")));
        if (!demo.open(QIODevice::ReadOnly) || !runSql(dbPath, demo.readAll()))
            return false;
        QByteArray sql =
            // the business date of today, as a station that has run before has it
            "INSERT INTO PTARIH (TARIH) VALUES (CAST(julianday('now','localtime') - 2415018.5 AS INTEGER));"
            "INSERT INTO URUN (KODU,ADI,FIYAT,GRUP,HYERI,TURU,DOVIZ,GGRUP) VALUES "
            "('301','ŞİŞ KEBAP',18,'01',1,'1','TL','YIY'),"
            "('302','ŞALGAM',7.5,'02',3,'2','TL','ICE'),"
            "('303','SODA',7.5,'02',3,'2','TL','ICE');"
            "UPDATE CONFIG SET VALUESTR='1' WHERE SECTIONSTR='Yazici' AND KEYNAME='Siparis ve Adisyon Direk Dos Ciktisi Ver';"
            "INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES ('NUVREX','Sipariş','Gönderince Garsona Mesaj Ver','0');";
        if (hotel)
            sql += "INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES ('NUVREX','Entegrasyon','Otel/Restoran (0/1)','0');"
                   "INSERT INTO CIN (ODANO,MADI1,KNO,KONAKLAMA) VALUES ('101','AYŞE YILMAZ',5001,'SOLD');";
        return runSql(dbPath, sql);
    }

    // "v1|v2|..." of each row of the query on the station's database.
    QStringList rows(const QString &sql) const
    {
        auto db = fileDb();
        const core::ResultSet rs = db->OpenQuery(sql);
        QStringList out;
        for (const core::Row &r : rs.rows) {
            QStringList cells;
            for (const QVariant &v : r)
                cells << (v.isNull()                     ? QStringLiteral("-")
                          : v.typeId() == QMetaType::Bool ? QString::number(int(v.toBool()))
                                                          : v.toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

// The private spooler with the three queues; null when cupsd is not installed.
inline std::unique_ptr<testsupport::TestSpooler> startSpooler()
{
    return testsupport::startSpoolerWithQueues({kKitchen, kBar, kTill});
}

inline QByteArray cp857(const QString &text)
{
    return nvx::toCodePage(text, "CP857");
}

} // namespace scenario
