// The parameter table: opened by EditConfig only after the system password, on this program's
// rows; an edited value read again once the form is closed; a password hash never shown (grid,
// editors, prints, exports, clipboard) and a value typed over it stored as its hash.
#include "adminforms.h"
#include "stdformtest.h"
#include "testregistry.h"

#include "core/dbcontrols/displays.h"
#include "core/dbcontrols/memos.h"
#include "core/dbcontrols/textedits.h"
#include "core/dialogs/passwordchecks.h"
#include "core/excel/sheetfill.h"
#include "core/fsdm/loginstate.h"
#include "core/fsdm/params.h"
#include "core/grid/gridcontent.h"
#include "core/login/passwordhash.h"
#include "core/textreport/template/ddsetsource.h"
#include "platform/launcher.h"
#include "platform/paths.h"
#include "stdforms/admin/tfconfig.h"
#include "testlauncher.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QProcess>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

using namespace stdformtest;
using namespace admintest;

namespace {

// Section and key of the system password row. The station stores its hash, and the tests find that
// row by this key.
const QString kSistem = QStringLiteral("Sistem");
const QString kSystemPassword = QStringLiteral("Sistem Şifresi");

// Adds three CONFIG rows to the file station: a plain test value, the system password as a hash,
// and a row of another program that the form's filter has to leave out.
struct ConfigStation : FileStation {
    ConfigStation()
    {
        // The plain value "0". The edit tests change it, and the mask tests check that it still
        // shows as stored.
        SetParam("Test", "Anahtar", "0");
        // The hash of "1234", so in the data rows below only the entry "1234" passes the system
        // password check.
        SetParam(kSistem, kSystemPassword, core::HashPassword("1234"));
        // The same section and key under program 'BASKA'. If the program filter failed, the list
        // would hold two "Anahtar" rows, and rowOf could land on the wrong one.
        exec("INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES ('BASKA','Test','Anahtar','7')");
    }
    // Reads the value straight from the table rather than through GetParam, so a test sees what
    // was posted and not what a cache remembers. It gives an empty string when no row exists.
    QString stored(const QString &section, const QString &key)
    {
        // Only this program's row is read; the 'BASKA' copy of the key never is.
        return scalar("SELECT VALUESTR FROM CONFIG WHERE PROGNAME='NUVREX' AND SECTIONSTR=? AND KEYNAME=?",
                      {section, key})
            .toString();
    }
};

// The list's row of the key; -1 without one.
int rowOf(TFConfig *f, const QString &key)
{
    // Locate moves the list's current row, so after this call the dataset sits on the key's row.
    // The row returned is the one Locate stopped on.
    return f->ListDataSet()->Locate("KEYNAME", key) ? f->ListDataSet()->currentRow() : -1;
}

// Opens the form by class name with a filter on this program's rows, without going through
// EditConfig and its password step.
void openDirectly()
{
    OpenForm("TFConfig", nullptr, 0, "PROGNAME='NUVREX'", true);
}

// A file's text; of a workbook its cells' texts.
QString fileText(const QString &path)
{
    // An .xlsx file is a zip archive whose cell texts sit in xl/sharedStrings.xml. The external
    // unzip tool prints that entry to standard output, so a missing tool or a run past 30 seconds
    // leaves an empty string.
    if (path.endsWith(".xlsx")) {
        QProcess unzip;
        unzip.start("unzip", {"-p", path, "xl/sharedStrings.xml"});
        unzip.waitForFinished(30000);
        return QString::fromUtf8(unzip.readAllStandardOutput());
    }
    // The other exports are read whole as UTF-8. An unreadable file gives an empty string, which
    // then fails the caller's contains checks.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestAdminConfig : public QObject
{
    Q_OBJECT

private slots:
    // A null entry queues nothing, so the password dialog is cancelled. "9999" does not match the
    // stored hash of "1234"; "1234" does.
    void editConfigAsksTheSystemPasswordFirst_data()
    {
        QTest::addColumn<QString>("entry"); // none: the dialog is cancelled
        QTest::addColumn<bool>("opens");
        QTest::newRow("cancelled") << QString() << false;
        QTest::newRow("wrong") << "9999" << false;
        QTest::newRow("right") << "1234" << true;
    }
    void editConfigAsksTheSystemPasswordFirst()
    {
        QFETCH(QString, entry);
        QFETCH(bool, opens);
        ConfigStation fx;
        ModalForms modal;
        QVERIFY(EditConfigAvailable()); // the main menu's item opens it
        // QString() is null while "" is not, so only the cancelled row leaves the queue empty.
        if (!entry.isNull())
            modal.passwords.enqueue(entry);
        QStringList programs;
        QString database, caption;
        // The checks run while the modal form is showing, because the form is gone by the time
        // EditConfig returns.
        modal.onShow = [&](QWidget *w) {
            auto *f = qobject_cast<TFConfig *>(w);
            QVERIFY(f);
            caption = f->windowTitle();
            TDDSet *ds = f->ListDataSet();
            // Walks every row of the list, which leaves the dataset's cursor past the last row.
            for (ds->First(); !ds->Eof(); ds->Next())
                programs << ds->FieldByName("PROGNAME")->AsString();
            // Database.ini names DB\TEST.MDB, and the label is expected to show only the file
            // name, TEST.MDB.
            database = f->LDB->text();
        };
        EditConfig();
        // The password is asked exactly once in every row, including the cancelled one.
        QCOMPARE(modal.passwordsAsked, 1);
        QCOMPARE(modal.shown, opens ? QStringList{"FConfig"} : QStringList{});
        if (!opens) {
            QCOMPARE(fx.st.dialogs->lastText(), QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !"));
            return;
        }
        QCOMPARE(caption, QStringLiteral("Konfigürasyon Tablosu"));
        // Together with the next check, this proves the filter: the list has as many rows as this
        // program has in CONFIG, and every one of them is this program's.
        QCOMPARE(programs.size(), fx.scalar("SELECT COUNT(*) FROM CONFIG WHERE PROGNAME='NUVREX'").toInt());
        QCOMPARE(programs.count("NUVREX"), programs.size());
        QCOMPARE(database, QStringLiteral("TEST.MDB"));
    }

    // Closing the form empties the cache itself, so opening it by class name does as well.
    void editedValueIsReadOnceTheFormIsClosed_data()
    {
        QTest::addColumn<bool>("throughEditConfig");
        QTest::newRow("EditConfig") << true;
        QTest::newRow("opened by name") << false;
    }
    void editedValueIsReadOnceTheFormIsClosed()
    {
        QFETCH(bool, throughEditConfig);
        ConfigStation fx;
        ModalForms modal;
        // With the cache on, this first read of "0" is remembered. The later read of "5" therefore
        // shows that closing the form emptied the cache.
        ParamCacheActive = true;
        QCOMPARE(GetParam("Test", "Anahtar", "1"), QStringLiteral("0"));
        QString offered;
        modal.onShow = [&](QWidget *w) {
            auto *f = qobject_cast<TFConfig *>(w);
            // typeIntoCell returns what the cell editor offered before typing, which has to be the
            // stored "0". The typed "5" must be posted before the form closes.
            offered = typeIntoCell(f->DBG, rowOf(f, "Anahtar"), "VALUESTR", "5");
        };
        // The password is needed on the EditConfig path; in the other row it stays queued unused.
        modal.passwords.enqueue("1234");
        if (throughEditConfig)
            EditConfig();
        else
            openDirectly();
        QCOMPARE(offered, QStringLiteral("0"));
        // The table holds the new value even before the cache is asked.
        QCOMPARE(fx.stored("Test", "Anahtar"), QStringLiteral("5"));
        QCOMPARE(GetParam("Test", "Anahtar", "1"), QStringLiteral("5"));
    }

    // The list has no record page: "Yenile" edits its row in the grid's cell editor, and Escape
    // there gives the edit up as the dataset's Cancel does, so saving ends and deleting and
    // choosing come back.
    void escapeCancelsTheRowBeingEdited()
    {
        ConfigStation fx;
        ModalForms modal;
        QStringList commands;
        modal.onShow = [&](QWidget *w) {
            auto *f = qobject_cast<TFConfig *>(w);
            TDDSet *ds = f->ListDataSet();
            QVERIFY(rowOf(f, "Anahtar") >= 0);
            const auto enabled = [f] {
                // Actions are updated when the event loop is idle, so pending events are processed
                // before each reading.
                QCoreApplication::processEvents(); // the commands follow the list when idle
                QString out;
                // An enabled action is written as its object name and a disabled one as "-". For
                // example, "AKaydet - -" means only saving is enabled.
                for (QAction *a : {f->AKaydet, f->ASil, f->ASec})
                    out += a->isEnabled() ? a->objectName() + ' ' : QStringLiteral("- ");
                return out.trimmed();
            };
            // The row is put into edit state with a changed section before Yenile opens the grid's
            // cell editor on it.
            ds->Edit();
            ds->FieldByName("SECTIONSTR")->setAsString("Değişti");
            f->AYenile->trigger();
            commands << enabled();
            // The cell editor is the QLineEdit on the grid's viewport, and findChild returns the
            // first one it finds.
            auto *cell = f->DBG->viewport()->findChild<QLineEdit *>();
            QVERIFY(cell);
            // Escape must undo the pending change ("Değişti" back to "Test") and return the
            // dataset to Browse while the form stays open.
            QTest::keyClick(cell, Qt::Key_Escape);
            QCOMPARE(ds->State(), core::DataSetState::Browse);
            QCOMPARE(ds->FieldByName("SECTIONSTR")->AsString(), QStringLiteral("Test"));
            QVERIFY(f->isVisible());
            commands << enabled();
        };
        openDirectly();
        QCOMPARE(commands, (QStringList{"AKaydet - -", "- ASil ASec"}));
        // Nothing was posted, so the stored value is still "0".
        QCOMPARE(fx.stored("Test", "Anahtar"), QStringLiteral("0"));
    }

    void passwordHashIsNeverShown()
    {
        ConfigStation fx;
        ModalForms modal;
        modal.onShow = [&](QWidget *w) {
            auto *f = qobject_cast<TFConfig *>(w);
            const int row = rowOf(f, kSystemPassword);
            QVERIFY(row >= 0);
            const QModelIndex cell = f->DBG->model()->index(row, f->DBG->modelColumn("VALUESTR"));
            // The edit role is masked as well, so opening the cell editor does not reveal the hash
            // either.
            QCOMPARE(cell.data(Qt::DisplayRole).toString(), QStringLiteral("******"));
            QCOMPARE(cell.data(Qt::EditRole).toString(), QStringLiteral("******"));
            // Listing prints and exports read the grid's table.
            const core::grid::GridTable table = core::grid::gridTable(*f->DBG);
            // Finds the value column of the grid's table by field name. If it is absent, -1 makes
            // value() return an empty string and the comparison fails.
            const int valueColumn = [&] {
                for (int c = 0; c < table.columns.size(); ++c)
                    if (table.columns[c].field == "VALUESTR")
                        return c;
                return -1;
            }();
            QCOMPARE(table.rows.value(row).value(valueColumn), QStringLiteral("******"));
            // Designed prints and text templates read the dataset through a record source.
            const core::DDSetSource source(f->ListDataSet());
            int sourceField = 0;
            // Finds the index of VALUESTR in the record source by its name.
            while (source.fieldName(sourceField) != "VALUESTR")
                ++sourceField;
            QCOMPARE(source.value(sourceField).toString(), QStringLiteral("******"));
            // The framework's spreadsheet of the list.
            core::excel::SheetModel sheet;
            // Throughout these checks, the text "pbkdf2" is taken as the sign of a hash in output.
            // No cell may contain it, and at least one cell must carry the mask.
            core::excel::fillFromDataSet(sheet, *f->ListDataSet(), true);
            bool masked = false;
            for (const auto &c : sheet.cells()) {
                QVERIFY(!c.value.toString().contains("pbkdf2"));
                masked = masked || c.value.toString() == "******";
            }
            QVERIFY(masked);
            // Controls on the record page, as the designer places them.
            TcxDBTextEdit editor(f);
            TcxDBMemo memo(f);
            TcxDBLabel label(f);
            // Binds three data-aware controls to the list's data source and the value field, the
            // way the designer would place them on the record page.
            for (TcxDBDataBinding *binding : {editor.DataBinding(), memo.DataBinding(), label.DataBinding()}) {
                binding->setDataSource(f->dsDBG);
                binding->setDataField("VALUESTR");
            }
            QCOMPARE(editor.text(), QStringLiteral("******"));
            QCOMPARE(memo.toPlainText(), QStringLiteral("******"));
            QCOMPARE(label.text(), QStringLiteral("******"));
            // The rows copied to the clipboard.
            f->DBG->selectAllRows();
            f->ACopyClip->trigger();
            const QString copied = QGuiApplication::clipboard()->text();
            QVERIFY(copied.contains("******") && !copied.contains("pbkdf2"));
            // Other values as stored.
            QCOMPARE(f->DBG->model()->index(rowOf(f, "Anahtar"), cell.column()).data().toString(), QStringLiteral("0"));
        };
        openDirectly();
        QCOMPARE(modal.shown, QStringList{"FConfig"});
    }

    // The grid's exports (spreadsheet, HTML, XML, text) write what the grid shows.
    void exportsCarryTheMaskNotTheHash()
    {
        ConfigStation fx;
        // Puts in a recording launcher so the exported files are recorded rather than opened by
        // another program. The previous launcher is put back once the form has closed.
        const auto launcher = std::make_shared<testsupport::RecordingLauncher>();
        const auto oldLauncher = nvx::setLauncher(launcher);
        ModalForms modal;
        modal.onShow = [&](QWidget *w) {
            // Triggers the four grid exports in turn. Each is expected to write one file into the
            // program's Temp folder.
            for (const char *action : {"AExceleGonder", "AHTMLGonder", "AXMLGonder", "ATextGonder"})
                w->findChild<QAction *>(action)->trigger();
        };
        openDirectly();
        nvx::setLauncher(oldLauncher);
        const QDir temp(nvx::programPath("Temp"));
        const QStringList files = temp.entryList(QDir::Files);
        // One file per export; any other file in Temp would break this count.
        QCOMPARE(files.size(), 4);
        for (const QString &file : files) {
            const QString text = fileText(temp.filePath(file));
            // The plain key "Anahtar" shows that rows were written at all, and the mask shows that
            // the password row was masked.
            QVERIFY2(text.contains("******") && text.contains("Anahtar"), qPrintable(file));
            QVERIFY2(!text.contains("pbkdf2"), qPrintable(file));
        }
    }

    void valueTypedOverAHashIsStoredHashed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("accepted"); // the system password afterwards
        // Typing the mask leaves the old hash, so "1234" still passes. A cleared value is stored
        // empty, and the empty entry then passes.
        QTest::newRow("new password") << "9999" << "9999";
        QTest::newRow("left as shown") << "******" << "1234";
        QTest::newRow("cleared") << "" << "";
    }
    void valueTypedOverAHashIsStoredHashed()
    {
        QFETCH(QString, typed);
        QFETCH(QString, accepted);
        ConfigStation fx;
        core::LoginUser user;
        user.code = "AYSE";
        core::ApplyLogin(user, true); // changes are audited
        const QString before = fx.stored(kSistem, kSystemPassword);
        ModalForms modal;
        modal.onShow = [&](QWidget *w) {
            auto *f = qobject_cast<TFConfig *>(w);
            // Whatever is typed afterwards, the editor first offered the mask and not the hash.
            QCOMPARE(typeIntoCell(f->DBG, rowOf(f, kSystemPassword), "VALUESTR", typed), QStringLiteral("******"));
            // After posting, a cleared cell shows empty and any other value shows the mask again.
            QCOMPARE(f->DBG->model()->index(rowOf(f, kSystemPassword), f->DBG->modelColumn("VALUESTR")).data().toString(),
                     typed.isEmpty() ? QString() : QStringLiteral("******"));
        };
        openDirectly();
        const QString after = fx.stored(kSistem, kSystemPassword);
        // The mask keeps the stored hash byte for byte, and a new value becomes a different hash.
        // The cleared row is checked only through the password check that follows.
        if (typed == "******")
            QCOMPARE(after, before);
        else if (!typed.isEmpty())
            QVERIFY(core::IsPasswordHash(after) && after != before);
        QVERIFY(core::VerifyPassword(accepted, after));
        // CheckSystemPassword takes this entry from the dialog queue and checks it against the
        // value now stored.
        modal.passwords.enqueue(accepted);
        QVERIFY(CheckSystemPassword());
        // The plain password reached no audit row.
        if (!typed.isEmpty())
            QCOMPARE(fx.scalar("SELECT COUNT(*) FROM LOG WHERE ICERIK1 LIKE ? OR DEGISIKLIK LIKE ?",
                               {"%" + typed + "%", "%" + typed + "%"})
                         .toInt(),
                     0);
    }

    // The rule behind the post, also for what a record page editor hands over.
    void valueToStore_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result"); // "<hash of X>": a new hash that X passes
        // A hash's exact text cannot be written into a data row, so the "<hash of X>" rows are
        // checked with IsPasswordHash and VerifyPassword instead.
        const QString hash = core::HashPassword("1234");
        QTest::newRow("plain value") << "0" << "5" << "5";
        // With no hash stored, the stars are an ordinary value and are kept as typed.
        QTest::newRow("plain value, stars") << "0" << "******" << "******";
        QTest::newRow("over a hash") << hash << "9999" << "<hash of 9999>";
        QTest::newRow("the mask over a hash") << hash << "******" << hash;
        QTest::newRow("emptied") << hash << "" << "";
        // A hash typed over a hash must come back as a hash that differs from the stored one and
        // passes "5".
        QTest::newRow("another hash") << hash << core::HashPassword("5") << "<hash of 5>";
    }
    void valueToStore()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        const QString kept = stdforms::admin::ConfigValueToStore(stored, typed);
        if (result.startsWith("<hash of ")) {
            QVERIFY(core::IsPasswordHash(kept) && kept != stored);
            // mid(9) drops the nine characters of "<hash of " and chopped(1) drops the ">", so
            // "<hash of 9999>" gives "9999".
            QVERIFY(core::VerifyPassword(result.mid(9).chopped(1), kept));
        } else {
            QCOMPARE(kept, result);
        }
    }

    // A row typed in belongs to this program, so the list and the reads find it.
    void newRowBelongsToThisProgram()
    {
        ConfigStation fx;
        ModalForms modal;
        modal.onShow = [&](QWidget *w) {
            TDDSet *ds = qobject_cast<TFConfig *>(w)->ListDataSet();
            // The appended row sets no PROGNAME, so the form has to fill it in for GetParam to
            // find "1" under "Yeni"/"Ayar".
            ds->Append();
            ds->FieldByName("SECTIONSTR")->setAsString("Yeni");
            ds->FieldByName("KEYNAME")->setAsString("Ayar");
            ds->FieldByName("VALUESTR")->setAsString("1");
            ds->Post();
        };
        openDirectly();
        QCOMPARE(GetParam("Yeni", "Ayar", "0"), QStringLiteral("1"));
    }
};

NUVREX_TEST(TestAdminConfig)
#include "tst_adminconfig.moc"
