// The program block end to end: start values, the data modules and the main form in order, the
// touch login answered, the message loop replaced by a look at the running program.
#include "../core/coretest.h"
#include "testregistry.h"

#include "app/program.h"
#include "core/dataset/ddset.h"
#include "core/forms/formopen.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "pos/fdm.h"
#include "pos/mainform/tfmain.h"
#include "pos/tslogin/tftslogin.h"
#include "pos/widgets/touchgrid.h"

#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// DB/TEST.MDB of the station gets the demo data.
bool addDemoData(const coretest::Station &st)
{
    QFile script(testsupport::sourcePath(QStringLiteral("db/demo-sqlite.sql")));
    if (!script.open(QIODevice::ReadOnly))
        return false;
    sqlite3 *db = nullptr;
    sqlite3_open(st.dbPath.toUtf8().constData(), &db);
    // the business date of today, as a station that has run before has it
    const QByteArray sql = script.readAll()
        + "\nINSERT INTO PTARIH (TARIH) VALUES (CAST(julianday('now','localtime') - 2415018.5 AS INTEGER));";
    const bool ok = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

QApplication &application()
{
    return *qobject_cast<QApplication *>(QCoreApplication::instance());
}

} // namespace

class TestProgram : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        core::SetModalRunner({});
        core::ClearTerminateRequest();
    }

    void startsLogsInAndShowsTheTables()
    {
        coretest::Station st;
        QVERIFY(addDemoData(st));
        core::SetModalRunner([](QWidget *form) {
            auto *login = qobject_cast<TFTSLogin *>(form);
            if (!login)
                return 0;
            login->show();
            login->EDepKodu->setText(QStringLiteral("01"));
            login->EGarsonKodu->setText(QStringLiteral("1"));
            login->ESifre->setText(QStringLiteral("1234"));
            QTest::mouseClick(login->BtnOk, Qt::LeftButton);
            return login->result();
        });
        QStringList seen;
        const int rc = program::run(application(), {QStringLiteral("Test.mdb")}, [&] {
            seen << ProgramCode << QString::number(ProgramModule) << DbIniSection << TemplateDbName
                 << CommandLineArgs.join(QLatin1Char(',')) << QGuiApplication::applicationDisplayName();
            if (FSDM && FDM && FMain && FMain->isVisible()) {
                seen << FMain->windowTitle() << FDM->WaiterName
                     << QString::number(FMain->DBCMasa->model()->rowCount());
            }
            return 7;
        });
        QCOMPARE(rc, 7);
        QCOMPARE(seen, (QStringList{"NUVREX", "8", "Hotel", "DevIrovo.MDB", "Test.mdb", "Moravin MV POS",
                                    "Moravin  Dokunmatik POS", "AHMET", "12"}));
        QVERIFY(!FMain);
        QVERIFY(!FDM);
        QVERIFY(!FSDM);
        QVERIFY2(st.dialogs->shown.isEmpty(), qPrintable(st.dialogs->texts().join(QLatin1Char('|'))));
    }

    void cancelledLoginEndsWithoutTheLoop()
    {
        coretest::Station st;
        QVERIFY(addDemoData(st));
        core::SetModalRunner([&st](QWidget *form) {
            auto *login = qobject_cast<TFTSLogin *>(form);
            login->show();
            st.dialogs->answers.enqueue(nvx::Answer::Yes);
            QTest::mouseClick(login->BitBtn2, Qt::LeftButton);
            return login->result();
        });
        bool looped = false;
        const int rc = program::run(application(), {QStringLiteral("Test.mdb")}, [&] {
            looped = true;
            return 3;
        });
        QVERIFY(!looped);
        QCOMPARE(rc, 0);
        QCOMPARE(st.dialogs->lastText(), QStringLiteral("Program Kapanacaktır ; Emin misiniz ?"));
        QVERIFY(!FMain);
    }
};

NUVREX_TEST(TestProgram)
#include "tst_program.moc"
