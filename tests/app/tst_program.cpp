// The program block end to end: start values, the data modules and the main form in order, the
// touch login answered, the message loop replaced by a look at the running program.
#include "../core/coretest.h"
#include "testregistry.h"

#include "app/program.h"
#include "core/dataset/ddset.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "pos/fdm.h"
#include "pos/mainform/tfmain.h"
#include "pos/tslogin/tftslogin.h"
#include "pos/widgets/touchgrid.h"

#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QProcess>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// DB/TEST.MDB of the station gets the demo data.
bool addDemoData(const coretest::Station &st)
{
    // The demo script is read from the source tree, not from the station. If it cannot be read,
    // the station's database is left as it is.
    QFile script(testsupport::sourcePath(QStringLiteral("db/demo-sqlite.sql")));
    if (!script.open(QIODevice::ReadOnly))
        return false;
    sqlite3 *db = nullptr;
    sqlite3_open(st.dbPath.toUtf8().constData(), &db);
    // the business date of today, as a station that has run before has it
    const QByteArray sql = script.readAll()
        + "\nINSERT INTO PTARIH (TARIH) VALUES (CAST(julianday('now','localtime') - 2415018.5 AS INTEGER));";
    // sqlite3_exec runs the whole script and the appended insert in one call and stops at the
    // first failing statement. So ok is true only when every statement ran.
    const bool ok = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // The handle is closed whatever the result, so the file is not held open when program::run
    // opens it afterwards.
    sqlite3_close(db);
    return ok;
}

// program::run takes the application by reference, so the instance the test runner created is
// handed on instead of a new one.
QApplication &application()
{
    return *qobject_cast<QApplication *>(QCoreApplication::instance());
}

// Answers the touch login with hall 01, waiter 1 and the demo password; other forms are recorded
// and closed without a choice.
struct DemoLogin {
    DemoLogin()
    {
        // While this object lives, the runner stands in for every modal form the program opens.
        // The lambda captures this, so the object must outlive program::run, and cleanup() empties
        // the runner after each test.
        core::SetModalRunner([this](QWidget *form) {
            // Every form's name is recorded before it is answered, so a test can check which forms
            // came up and in what order.
            forms << form->objectName();
            auto *login = qobject_cast<TFTSLogin *>(form);
            if (!login)
                return 0;
            // The form is shown before the click so its button is visible and takes it as it would
            // on screen.
            login->show();
            login->EDepKodu->setText(QStringLiteral("01"));
            login->EGarsonKodu->setText(QStringLiteral("1"));
            login->ESifre->setText(QStringLiteral("1234"));
            // The click goes through the form's own OK handler, so result() is whatever that
            // handler decided, including a refused password.
            QTest::mouseClick(login->BtnOk, Qt::LeftButton);
            return login->result();
        });
    }
    QStringList forms;
};

// Damages the station's database or its settings the way a broken station has them.
void breakStation(const coretest::Station &st, const QString &how)
{
    // Only the rewriting cases open the file; resize and remove act on the path without opening
    // it.
    QFile db(st.dbPath);
    if (how == u"not a database") {
        db.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // The whole file becomes plain text, so it no longer starts as a database.
        db.write("Bu bir veritabani degil, bir metin dosyasi.\r\n");
    } else if (how == u"empty file") {
        // Opening with Truncate and writing nothing leaves a zero-byte file.
        db.open(QIODevice::WriteOnly | QIODevice::Truncate);
    } else if (how == u"cut at a page") {
        // 8192 keeps the start at a round size and 5000 cuts in between; the data table expects
        // the same "cut" reason for both.
        db.resize(8192);
    } else if (how == u"cut mid-page") {
        db.resize(5000);
    } else if (how == u"missing") {
        db.remove();
    } else if (how == u"unreadable Database.ini") {
        QFile::remove(st.folder.filePath(QStringLiteral("Database.ini")));
        // The ini's path now names a folder, so it exists but cannot be read as a settings file.
        QDir().mkpath(st.folder.filePath(QStringLiteral("Database.ini")));
    } else if (how == u"outside the program folder") {
        // DB\..\..\TEST.MDB climbs out of DB and then out of the program folder, so the cleaned
        // path is the folder's parent plus TEST.MDB.
        st.folder.writeFile(QStringLiteral("Database.ini"),
                            "[Database]\r\nSQL Server 2000=0\r\n[Hotel]\r\nVeri Tabanı Dosyası=DB\\..\\..\\TEST.MDB\r\n");
    }
}

} // namespace

class TestProgram : public QObject
{
    Q_OBJECT

private slots:
    // cleanup runs after every test function, even a failed one. Without it, a runner capturing a
    // finished test's locals would answer the next test's forms, and a terminate request left by
    // one run would reach the next.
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
        // The lambda stands in for the message loop. It runs once the program is up, and its
        // return value becomes rc; 7 shows that it is passed straight through.
        const int rc = program::run(application(), {QStringLiteral("Test.mdb")}, [&] {
            seen << ProgramCode << QString::number(ProgramModule) << DbIniSection << TemplateDbName
                 << CommandLineArgs.join(QLatin1Char(',')) << QGuiApplication::applicationDisplayName();
            // Without all three objects and a visible main form, seen stays short and the
            // comparison fails instead of crashing on a null object.
            if (FSDM && FDM && FMain && FMain->isVisible()) {
                seen << FMain->windowTitle() << FDM->WaiterName
                     << QString::number(FMain->DBCMasa->model()->rowCount());
            }
            return 7;
        });
        QCOMPARE(rc, 7);
        // The last three entries are the main form's title as the program sets it (with two
        // spaces), waiter 1's name and the hall's 12 table rows.
        QCOMPARE(seen, (QStringList{"NUVREX", "8", "Hotel", "DevIrovo.MDB", "Test.mdb", "Moravin MV POS",
                                    "Moravin  Dokunmatik POS", "AHMET", "12"}));
        // After run returns, the main form and both data modules are gone and their globals are
        // null again.
        QVERIFY(!FMain);
        QVERIFY(!FDM);
        QVERIFY(!FSDM);
        // Any message the program showed fails the test, and its texts become the failure message.
        QVERIFY2(st.dialogs->shown.isEmpty(), qPrintable(st.dialogs->texts().join(QLatin1Char('|'))));
    }

    // The demo station as ./run.sh makes it: the touch login comes up without a message, on the
    // touch layout of the demo, and the first waiter gets the tables.
    void demoStationStartsWithoutMessages()
    {
        coretest::Station st;
        QProcess make;
        make.start(QStringLiteral("bash"), {testsupport::sourcePath(QStringLiteral("scripts/make-demo.sh")),
                                            QStringLiteral(NUVREX_BINARY_DIR), st.folder.path()});
        QVERIFY(make.waitForFinished(60000));
        QVERIFY2(make.exitCode() == 0, make.readAllStandardError().constData());
        DemoLogin login;
        QStringList seen;
        // With no arguments, the program finds its database through the settings the demo script
        // wrote.
        const int rc = program::run(application(), {}, [&] {
            if (FMain && FMain->isVisible())
                seen << QStringLiteral("%1x%2").arg(FMain->width()).arg(FMain->height())
                     << QString::number(FMain->DBCMasa->model()->rowCount())
                     << QStringLiteral("%1x%2").arg(FMain->DBCMasa->columns()).arg(FMain->DBCMasa->rows());
            return 0;
        });
        QCOMPARE(rc, 0);
        // The login was the only modal form, so no date question or other dialog came up.
        QCOMPARE(login.forms, QStringList{QStringLiteral("FTSLogin")});
        // The main form fills the 1024 x 768 screen, and its touch grid shows 12 tables in 4
        // columns and 3 rows.
        QCOMPARE(seen, (QStringList{"1024x768", "12", "4x3"}));
        QVERIFY2(st.dialogs->shown.isEmpty(), qPrintable(st.dialogs->texts().join(QLatin1Char('|'))));
        // the business date is today's, so no date message comes up on a later start either
        TMoravinDB db;
        // The database is read back through the program's own connection class, with the kind of
        // connection string a station's settings carry.
        db.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=")
                               + st.folder.filePath(QStringLiteral("DB/MORAVIN.MDB")));
        QCOMPARE(coretest::scalar(db, QStringLiteral("SELECT TARIH FROM PTARIH")).toDateTime().date(), QDate::currentDate());
    }

    // Every form the program can open fits the demo's 1024 x 768 screen: its layout can shrink to
    // it (a form larger than the screen is fitted to it when it shows).
    void everyFormCanShrinkToTheScreen()
    {
        coretest::Station st;
        QProcess make;
        make.start(QStringLiteral("bash"), {testsupport::sourcePath(QStringLiteral("scripts/make-demo.sh")),
                                            QStringLiteral(NUVREX_BINARY_DIR), st.folder.path()});
        QVERIFY(make.waitForFinished(60000));
        DemoLogin login;
        QStringList tooLarge;
        qsizetype forms = 0;
        const QSize screen(1024, 768);
        const int rc = program::run(application(), {}, [&] {
            // Every registered class is built, whether or not the demo would open it.
            for (const QString &className : core::RegisteredFormClasses()) {
                nvx::guarded([&] {
                    std::unique_ptr<QWidget> form(core::CreateFormByClass(className));
                    // A class that yields no form is skipped, but forms then falls short and the
                    // count check after the run fails.
                    if (!form)
                        return;
                    ++forms;
                    // Polishing and activating the layout without showing the form make
                    // minimumSizeHint reflect the style and the layout.
                    form->ensurePolished();
                    if (form->layout())
                        form->layout()->activate();
                    // The least size is the larger of the hint and the explicit minimum in each
                    // direction. For example, a hint of 900x700 with a minimum of 1100x0 gives
                    // 1100x700, which is too wide.
                    const QSize least = form->minimumSizeHint().expandedTo(form->minimumSize());
                    if (least.width() > screen.width() || least.height() > screen.height())
                        tooLarge << QStringLiteral("%1 %2x%3").arg(className).arg(least.width()).arg(least.height());
                });
            }
            return 0;
        });
        QCOMPARE(rc, 0);
        QCOMPARE(forms, core::RegisteredFormClasses().size());
        QVERIFY2(tooLarge.isEmpty(), qPrintable(tooLarge.join(QStringLiteral(", "))));
    }

    // A database that cannot be opened: one message naming the file and the reason, the choice of
    // a database once; cancelling it ends the program before anything runs on the database.
    void unusableDatabaseEndsAfterOneMessage_data()
    {
        QTest::addColumn<QString>("how");
        // The expected path is compared after QDir::cleanPath, so ".." in it is resolved.
        QTest::addColumn<QString>("file"); // below the program folder
        QTest::addColumn<QString>("reason");
        QTest::newRow("not a database") << "not a database" << "DB/TEST.MDB" << "Geçerli bir veritabanı dosyası değil.";
        QTest::newRow("empty file") << "empty file" << "DB/TEST.MDB" << "Dosya boş.";
        QTest::newRow("cut at a page") << "cut at a page" << "DB/TEST.MDB" << "Dosya eksik (kesilmiş); veritabanı bozuk.";
        QTest::newRow("cut mid-page") << "cut mid-page" << "DB/TEST.MDB" << "Dosya eksik (kesilmiş); veritabanı bozuk.";
        QTest::newRow("missing") << "missing" << "DB/TEST.MDB" << "Dosya bulunamadı.";
        QTest::newRow("unreadable Database.ini") << "unreadable Database.ini" << "Database.ini"
                                                 << "Bu bir klasör, ayar dosyası değil.";
        QTest::newRow("outside the program folder")
            << "outside the program folder" << "../TEST.MDB"
            << "Veritabanı yolu program klasörünün dışını gösteriyor; kabul edilmez.";
    }
    // Each row first writes a valid Database.ini pointing at DB\TEST.MDB, then breaks the station
    // the row's way.
    void unusableDatabaseEndsAfterOneMessage()
    {
        QFETCH(QString, how);
        QFETCH(QString, file);
        QFETCH(QString, reason);
        coretest::Station st;
        st.folder.writeFile(QStringLiteral("Database.ini"),
                            "[Database]\r\nSQL Server 2000=0\r\n[Hotel]\r\nVeri Tabanı Dosyası=DB\\TEST.MDB\r\n");
        breakStation(st, how);
        DemoLogin login;
        bool looped = false;
        // Returning 5 would show up in rc, so rc 0 together with looped false proves the loop
        // never ran.
        const int rc = program::run(application(), {}, [&] {
            looped = true;
            return 5;
        });
        QVERIFY(!looped);
        QCOMPARE(rc, 0);
        // The database choice is the only modal form. DemoLogin answers it with 0, so it counts as
        // cancelled.
        QCOMPARE(login.forms, QStringList{QStringLiteral("FDYSec")});
        // There must be exactly one message: the prefix, the cleaned full path, a carriage return,
        // then the reason.
        QCOMPARE(st.dialogs->texts(), QStringList{QStringLiteral("Veritabanı açılamadı : ")
                                                  + QDir::cleanPath(st.folder.filePath(file)) + QLatin1Char('\r')
                                                  + reason});
        QVERIFY(!FMain);
    }

    void cancelledLoginEndsWithoutTheLoop()
    {
        coretest::Station st;
        QVERIFY(addDemoData(st));
        // This runner treats every modal form as the login. A Yes is queued before the click so
        // the closing question checked at the end is answered.
        core::SetModalRunner([&st](QWidget *form) {
            auto *login = qobject_cast<TFTSLogin *>(form);
            login->show();
            st.dialogs->answers.enqueue(nvx::Answer::Yes);
            QTest::mouseClick(login->BitBtn2, Qt::LeftButton);
            return login->result();
        });
        bool looped = false;
        // looped false with rc 0 shows that the loop lambda was never reached and its 3 never
        // returned.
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
