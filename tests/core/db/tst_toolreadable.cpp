// A file database the program wrote Turkish names into, through its translation and its
// collations, stays open to the standard sqlite3 tool: the integrity check says ok, the tables and
// the views the program made read there, and nothing stored names a collation the tool lacks.
#include "coretest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <sqlite3.h>

using namespace coretest;

namespace {

// What the sqlite3 tool prints for the statement on the file, without its last line end.
QString tool(const QString &file, const QString &sql)
{
    // When no sqlite3 executable is on the PATH, the returned placeholder text becomes the
    // compared value, so each check fails with a readable message instead of crashing.
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (exe.isEmpty())
        return QStringLiteral("<no sqlite3 tool: the Debian package sqlite3 installs it>");
    QProcess p;
    // The file and the statement go to the tool as separate arguments, so the statement needs no
    // shell quoting; -batch keeps the tool non-interactive.
    p.start(exe, {QStringLiteral("-batch"), file, sql});
    // Waits at most 30 000 ms; a hung tool yields the placeholder text rather than blocking the
    // test.
    if (!p.waitForFinished(30000))
        return QStringLiteral("<tool did not finish>");
    // Standard error is appended to the output, so an error message from the tool becomes the
    // compared text. trimmed() also strips leading blanks, but inner line ends stay, as the
    // two-row comparison below needs.
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
}

// Runs the demo script through the plain sqlite3 library before the program touches the file; the
// result reports only whether the whole script executed without error, and is false if the script
// file cannot be opened.
bool addDemoData(const QString &file)
{
    QFile script(testsupport::sourcePath(QStringLiteral("db/demo-sqlite.sql")));
    if (!script.open(QIODevice::ReadOnly))
        return false;
    sqlite3 *db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    const bool ok = sqlite3_exec(db, script.readAll().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Collects the first column of every row as text, in row order, so an ORDER BY can be compared as
// a list.
QStringList column(const core::ResultSet &rs)
{
    QStringList out;
    for (const core::Row &r : rs.rows)
        out << r.value(0).toString();
    return out;
}

} // namespace

class TestToolReadable : public QObject
{
    Q_OBJECT

private slots:
    // The same checks run on a fresh station file and on one first filled by the demo script.
    void programWritesToolReads_data()
    {
        QTest::addColumn<bool>("demo");
        QTest::newRow("new company") << false;
        QTest::newRow("demo station") << true;
    }
    void programWritesToolReads()
    {
        QFETCH(bool, demo);
        Station st;
        if (demo)
            QVERIFY(addDemoData(st.dbPath));
        {
            auto db = st.fileDb();
            db->KeepConnection = true;
            // The names cover letters whose case rules differ in Turkish: dotless ı, dotted İ, ş,
            // ç, ö, ğ, ü. Each code is "T" plus qHash of the name mod 100000, so it has at most
            // five digits after the T.
            for (const char *name : {"şeker", "Işık", "İsmail", "Çelik", "özlem", "Uğur", "ümit", "Zeynep"})
                db->ExecSQL(QStringLiteral("INSERT INTO CARI (KODU,ADI) VALUES (?,?)"),
                            {QStringLiteral("T") + QString::number(qHash(QString::fromUtf8(name)) % 100000),
                             QString::fromUtf8(name)});
            // This matches the inserted 'şeker' only if the program's comparison folds Turkish
            // case; the later list holds 'Şeker Ltd' and no 'şeker', so the update must have hit.
            db->ExecSQL(QStringLiteral("UPDATE CARI SET ADI='Şeker Ltd' WHERE ADI='ŞEKER'"));
            // Removes 'Zeynep' only if LIKE 'z%' ignores case; the tool confirms the count is 0.
            db->ExecSQL(QStringLiteral("DELETE FROM CARI WHERE ADI LIKE 'z%'"));
            // The view is created through the program but read later by the tool, so its stored
            // SQL must not depend on anything only the program provides.
            db->ExecSQL(QStringLiteral("CREATE VIEW ADLAR AS SELECT KODU, ADI FROM CARI WHERE ADI <> 'ş' ORDER BY ADI"));
            // a dataset's own insert, with its audit row
            db->eUserCode = QStringLiteral("ADMIN");
            // Goes through the dataset's own Post so that its audit row in LOG is written with the
            // user code set just above; the tool counts that row at the end.
            TDDSet ds;
            ds.setConnection(db.get());
            ds.eTableName = QStringLiteral("CARI");
            ds.Open();
            ds.Append();
            ds.FieldByName(QStringLiteral("KODU"))->setAsString(QStringLiteral("Ö1"));
            ds.FieldByName(QStringLiteral("ADI"))->setAsString(QStringLiteral("Ömer"));
            ds.Post();
            ds.Close();
            // the program's own reading is Turkish
            QCOMPARE(column(db->OpenQuery(QStringLiteral(
                         "SELECT ADI FROM CARI WHERE ADI LIKE 'ş%' OR ADI LIKE 'I%' OR ADI LIKE 'ö%' ORDER BY ADI"))),
                     (QStringList{"Işık", "İsmail", "Ömer", "özlem", "Şeker Ltd"}));
            // Closed before the tool runs, so the tool reads the file without the program's
            // connection still open.
            db->Close();
        }
        QCOMPARE(tool(st.dbPath, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        // No stored schema statement may contain TURKCE; a statement that did would fail to parse
        // in the tool.
        QCOMPARE(tool(st.dbPath, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE sql LIKE '%TURKCE%'")),
                 QStringLiteral("0"));
        // The tool sorts by its own order, in which Ö comes before Ş, giving two lines joined by a
        // line end.
        QCOMPARE(tool(st.dbPath, QStringLiteral("SELECT ADI FROM ADLAR WHERE ADI IN ('Şeker Ltd','Ömer') ORDER BY ADI")),
                 QStringLiteral("Ömer\nŞeker Ltd"));
        QCOMPARE(tool(st.dbPath, QStringLiteral("SELECT COUNT(*) FROM CARI WHERE ADI = 'Zeynep'")), QStringLiteral("0"));
        QCOMPARE(tool(st.dbPath, QStringLiteral("SELECT COUNT(*) FROM [LOG] WHERE [TABLE]='CARI' AND ISLEM = 'EKLE'"))
                     .toInt(),
                 1);
    }
};

NUVREX_TEST(TestToolReadable)
#include "tst_toolreadable.moc"
