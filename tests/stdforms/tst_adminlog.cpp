// The audit log browser: one record's history newest first without the key and content columns,
// a list nobody can change, the logged statement sent to the report design behind its password,
// and the history of a row a logged-in user changed, opened from a list form.
#include "adminforms.h"
#include "stdformtest.h"
#include "testregistry.h"

#include "core/dbcontrols/textedits.h"
#include "core/fsdm/loginstate.h"
#include "core/fsdm/params.h"
#include "core/login/passwordhash.h"
#include "reports/querydesign/tfraportas.h"
#include "stdforms/admin/tflog.h"

#include <QAction>
#include <QPlainTextEdit>

using namespace stdformtest;
using namespace admintest;

namespace {

// The filter uses the list's column names (TABLOADI), not the LOG table's [TABLE] that insertLog
// writes.
const QString kRecordFilter = QStringLiteral("KAYITNO='15' AND [TABLOADI]='CARI'");

void insertLog(FileStation &fx, const QDate &day, const QString &time, const QString &operation,
               const QString &table, const QString &key, const QString &content = QString())
{
    // Every entry is made by user AYSE, with the change text "<operation> yapıldı". The content
    // defaults to a null string.
    fx.exec("INSERT INTO LOG (TARIH,SAAT,[USER],ISLEM,[TABLE],KAYITNO,DEGISIKLIK,ICERIK1) VALUES (?,?,?,?,?,?,?,?)",
            {day, time, "AYSE", operation, table, key, operation + " yapıldı", content});
}

// The texts a grid shows in a column, top to bottom.
QStringList columnTexts(core::grid::GridView *view, const QString &field)
{
    QStringList out;
    // modelColumn maps the field name to the grid's column, and each row's displayed text is read
    // from that column.
    const int column = view->modelColumn(field);
    for (int r = 0; r < view->model()->rowCount(); ++r)
        out << view->model()->index(r, column).data().toString();
    return out;
}

// The field names of the grid's columns in display order, used to check which columns the list
// shows.
QStringList shownFields(core::grid::GridView *view)
{
    QStringList out;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        out << view->fieldAt(c);
    return out;
}

} // namespace

class TestAdminLog : public QObject
{
    Q_OBJECT

private slots:
    void listsOneRecordsHistoryNewestFirst()
    {
        FileStation fx;
        // Three entries of CARI record 15 over two days. The entries for key 16 and for STOK
        // record 15 must be dropped by the filter.
        insertLog(fx, {2024, 3, 1}, "09:00:00", "EKLE", "CARI", "15");
        insertLog(fx, {2024, 3, 2}, "10:30:00", "SIL", "CARI", "15");
        insertLog(fx, {2024, 3, 2}, "08:00:00", "YENILE", "CARI", "15");
        insertLog(fx, {2024, 3, 3}, "08:00:00", "YENILE", "CARI", "16");
        insertLog(fx, {2024, 3, 3}, "08:00:00", "YENILE", "STOK", "15");
        ModalForms modal;
        QStringList operations, fields;
        QString caption;
        modal.onShow = [&](QWidget *w) {
            auto *log = qobject_cast<TFLog *>(w);
            QVERIFY(log);
            caption = log->windowTitle();
            operations = columnTexts(log->DBG, "ISLEM");
            fields = shownFields(log->DBG);
        };
        OpenForm("TFLog", nullptr, 0, kRecordFilter, true);
        QCOMPARE(modal.shown, QStringList{"FLog"});
        QCOMPARE(caption, QStringLiteral("Log Listesi"));
        // Sorted by date, then by time within a day: 2 March 10:30, then 2 March 08:00, then 1
        // March.
        QCOMPARE(operations, (QStringList{"SIL", "YENILE", "EKLE"}));
        QCOMPARE(fields, (QStringList{"TARIH", "SAAT", "KULLANICI", "ISLEM", "TABLOADI", "KAYITNO", "DEGISIKLIK"}));
    }

    // The form's settings row lets its list be edited in place: the log keeps it read-only.
    void nothingInTheListCanChange()
    {
        FileStation fx;
        // A settings row for FLog that reads the LOGLISTESI table newest first.
        fx.exec("INSERT INTO FORMLAR (FORMADI, CAPTION, LGIRIS, ETABLENAME, EORDER) "
                "VALUES ('FLog', 'Log Listesi', 1, 'LOGLISTESI', 'TARIH DESC,SAAT DESC')");
        insertLog(fx, {2024, 3, 1}, "09:00:00", "EKLE", "CARI", "15");
        insertLog(fx, {2024, 3, 2}, "10:00:00", "YENILE", "CARI", "15");
        ModalForms modal;
        modal.onShow = [&](QWidget *w) {
            auto *log = qobject_cast<TFLog *>(w);
            QVERIFY(log);
            TDDSet *ds = log->ListDataSet();
            // Pending events run first, and then UpdateActions, so the actions reflect the list as
            // it now stands before they are checked.
            QCoreApplication::processEvents();
            log->UpdateActions();
            for (QAction *a : {log->AEkle, log->ASil, log->ACogalt, log->AYenile})
                QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
            QVERIFY(!log->dsDBG->AutoEdit);
            QVERIFY(!log->DBG->editing() && !log->DBG->inserting() && !log->DBG->appending());

            log->DBG->setFocus();
            // On the second (last) row: F2, typing, Return, then Down and Insert. None of these
            // may edit the row or add a new one.
            log->DBG->setCurrentIndex(log->DBG->model()->index(1, log->DBG->modelColumn("ISLEM")));
            QTest::keyClick(log->DBG, Qt::Key_F2);
            QTest::keyClicks(log->DBG, "xyz");
            QTest::keyClick(log->DBG, Qt::Key_Return);
            QTest::keyClick(log->DBG, Qt::Key_Down); // on the last row: no new one
            QTest::keyClick(log->DBG, Qt::Key_Insert);
            QCOMPARE(ds->State(), core::DataSetState::Browse);
            QCOMPARE(ds->RecordCount(), 2);
            QCOMPARE(columnTexts(log->DBG, "ISLEM"), (QStringList{"YENILE", "EKLE"}));
            // Edit on the dataset itself is refused with nvx::Abort instead of entering edit
            // state.
            QVERIFY_THROWS_EXCEPTION(nvx::Abort, ds->Edit());
            // The record page's editors follow the dataset: typing is undone.
            log->ESAAT->setFocus();
            QTest::keyClicks(log->ESAAT, "7");
            QCOMPARE(ds->State(), core::DataSetState::Browse);
        };
        OpenForm("TFLog", nullptr, 0, kRecordFilter, true);
        QCOMPARE(modal.shown, QStringList{"FLog"});
        // After the form closes, the entry is still stored unchanged.
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM LOG WHERE ISLEM='YENILE' AND SAAT='10:00:00'").toInt(), 1);
    }

    void loggedStatementGoesToTheReportDesign_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("password"); // the report design password; none when empty
        QTest::addColumn<QString>("entry");    // typed into its dialog
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("memo");

        const QStringList both{"FLog", "FRaporTas"};
        const QString sent = QStringLiteral("SELECT * FROM CARI WHERE ADI='X'");
        // An SQL row reaches the design form when no password is set. Any other operation sends
        // nothing. A wrong entry stops the design form from opening.
        QTest::newRow("SQL row") << "SQL" << "" << "" << both << sent;
        QTest::newRow("EKLE row") << "EKLE" << "" << "" << QStringList{"FLog"} << "";
        QTest::newRow("password refused") << "SQL" << "77" << "78" << QStringList{"FLog"} << "";
        QTest::newRow("password given") << "SQL" << "77" << "77" << both << sent;
    }
    void loggedStatementGoesToTheReportDesign()
    {
        QFETCH(QString, operation);
        QFETCH(QString, password);
        QFETCH(QString, entry);
        QFETCH(QStringList, shown);
        QFETCH(QString, memo);
        FileStation fx;
        // Registers the design form so that the log's command can create it by class name.
        core::RegisterFormClass<TFRaporTas>("TFRaporTas");
        if (!password.isEmpty())
            SetParam("Sistem", "Rapor Tasarıma Giriş Şifresi", core::HashPassword(password));
        // The content uses double quotes, while the expected memo has single ones, so the
        // statement's quotes are turned on the way.
        insertLog(fx, {2024, 3, 1}, "09:00:00", operation, "CARI", "15", "SELECT * FROM CARI WHERE ADI=\"X\"");
        ModalForms modal;
        if (!entry.isEmpty())
            modal.passwords.enqueue(entry);
        QString sentMemo;
        // The log and the design form are both shown through the same hook. The log sends the
        // statement, and the design form's memo is read while it shows.
        modal.onShow = [&](QWidget *w) {
            if (auto *log = qobject_cast<TFLog *>(w))
                log->RaporTasarmaGnder1->trigger();
            else if (auto *design = qobject_cast<TFRaporTas *>(w))
                sentMemo = design->MM->toPlainText();
        };
        OpenForm("TFLog", nullptr, 0, kRecordFilter, true);
        QCOMPARE(modal.shown, shown);
        QCOMPARE(sentMemo, memo);
        QCOMPARE(modal.passwordsAsked, entry.isEmpty() ? 0 : 1);
        // The design form's global pointer is cleared again after the form has been shown.
        QVERIFY(!FRaporTas); // freed after its showing
    }

    // A design form already open takes the line below its own and is the one shown and freed.
    void anOpenDesignFormTakesTheStatement()
    {
        FileStation fx;
        // With the class unregistered, no new design form can be created, so only the one already
        // open can take the statement.
        core::UnregisterFormClass("TFRaporTas");
        insertLog(fx, {2024, 3, 1}, "09:00:00", "SQL", "CARI", "15", "DELETE FROM CARI WHERE ADI=\"Y\"");
        auto *open = new TFRaporTas;
        open->MM->setPlainText("SELECT 1");
        // The guard becomes null when the open form is deleted, which is how its freeing is
        // checked.
        QPointer<TFRaporTas> guard(open);
        ModalForms modal;
        QString sentMemo;
        modal.onShow = [&](QWidget *w) {
            if (auto *log = qobject_cast<TFLog *>(w))
                log->RaporTasarmaGnder1->trigger();
            else if (w == open)
                sentMemo = open->MM->toPlainText();
        };
        OpenForm("TFLog", nullptr, 0, kRecordFilter, true);
        // The statement goes on a new line under the existing text, with its double quotes turned
        // to single ones.
        QCOMPARE(sentMemo, QStringLiteral("SELECT 1\nDELETE FROM CARI WHERE ADI='Y'"));
        QVERIFY(!guard);
    }

    // End to end: a logged-in user changes an account in the list; its history shows the change.
    void historyOfAChangedRowShowsTheChange()
    {
        FileStation fx;
        core::LoginUser user;
        user.code = "AYSE";
        // The logged-in user's change is audited, and the history later shows it under the user's
        // code.
        user.groupLevel = 9;
        core::ApplyLogin(user, true);
        auto f = std::make_unique<TFCari>();
        f->show();
        QVERIFY(f->ListDataSet()->Locate("KODU", "120"));
        // typeIntoCell returns the old name offered by the cell editor; the table holds the new
        // one as soon as the edit is posted.
        QCOMPARE(typeIntoCell(f->DBG, f->ListDataSet()->currentRow(), "ADI", "Ahmet Yılmaz"), QStringLiteral("Ahmet"));
        QCOMPARE(fx.scalar("SELECT ADI FROM CARI WHERE KODU='120'").toString(), QStringLiteral("Ahmet Yılmaz"));
        ModalForms modal;
        QStringList operations, keys, users;
        modal.onShow = [&](QWidget *w) {
            auto *log = qobject_cast<TFLog *>(w);
            QVERIFY(log);
            operations = columnTexts(log->DBG, "ISLEM");
            keys = columnTexts(log->DBG, "KAYITNO");
            users = columnTexts(log->DBG, "KULLANICI");
        };
        // The list form's history command opens the log for the current row, account 120.
        f->findChild<QAction *>("AKayitGecmisi")->trigger();
        QCOMPARE(modal.shown, QStringList{"FLog"});
        QCOMPARE(operations, QStringList{"YENILE"});
        QCOMPARE(keys, QStringList{"120"});
        // Only the start is compared, since the user column may show more after the code.
        QVERIFY2(users.value(0).startsWith("AYSE"), qPrintable(users.join(',')));
    }
};

NUVREX_TEST(TestAdminLog)
#include "tst_adminlog.moc"
