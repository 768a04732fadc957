// The list forms' saves in a process killed (SIGKILL) at each of their statements and file
// writes: a record posted with the lines of its record grid, on both list form bases, and the
// layout file each base writes. Reopened, the database and the file hold either what was there
// before or all that was saved, and the form loads it.
#include "stdadoedit.h"
#include "stdformtest.h"
#include "../core/crashfixture.h"
#include "testchild.h"
#include "testregistry.h"

#include "core/grid/gridlayout.h"
#include "platform/paths.h"
#include "platform/scripteddialogs.h"
#include "platform/text/ini.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QHeaderView>
#include <QPushButton>

using namespace stdformtest;

namespace {

// From now on every statement of the connection and every write of an ini file is a kill point.
void killPointsOn(TMoravinDB &db)
{
    crashtest::killPointsOn(db);
    nvx::setIniWriteObserver([](const QString &) { testsupport::passPoint(); });
}

using crashtest::childEnd;
using crashtest::everyKillPoint;
using crashtest::LeftFolder;

// --- a record with its lines, older list form base

// The account card whose record grid holds the account lines of SATIR, sent as a batch.
class TFAdoLines : public stdadoedit::TFAdoKart
{
    Q_OBJECT
public:
    explicit TFAdoLines(QWidget *parent = nullptr)
        : TFAdoKart(parent)
    {
        setObjectName(QStringLiteral("FAdoLines"));
        lines = new TDDSet(this);
        lines->eTableName = QStringLiteral("SATIR");
        lines->eOrder = QStringLiteral("ID");
        lines->setLockType(core::LockType::BatchOptimistic);
        RDBD->setDataSource(new core::DataSource(this, lines));
    }
    TDDSet *lines;
};

void addLines(TDDSet *lines, const QList<double> &amounts)
{
    for (double amount : amounts) {
        lines->Append();
        lines->FieldByName(QStringLiteral("CARIKODU"))->setAsString(QStringLiteral("120"));
        lines->FieldByName(QStringLiteral("TUTAR"))->setAsFloat(amount);
        lines->Post();
    }
}

// Account 120 renamed on its record page, two lines added, saved; the audit rows written too.
int adoRecordChild()
{
    FileStation fx;
    stdadoedit::createMovements(fx);
    fx.exec("CREATE TABLE SATIR (ID INTEGER PRIMARY KEY AUTOINCREMENT, CARIKODU TEXT, TUTAR REAL)");
    fx.exec("INSERT INTO SATIR (CARIKODU,TUTAR) VALUES ('120',5)");
    fx.module->DB->eUserCode = QStringLiteral("U1");
    TFAdoLines f;
    f.show();
    f.EditRec->click();
    f.ListDataSet()->FieldByName(QStringLiteral("ADI"))->setAsString(QStringLiteral("Ahmet Yeni"));
    addLines(f.lines, {11, 12});
    testsupport::tellParent(QStringLiteral("folder"), fx.st.folder.path());
    killPointsOn(*fx.module->DB);
    return childEnd(f.BtnKaydetClick());
}
NUVREX_TEST_CHILD("adorecord", adoRecordChild);

// --- a record with its lines, list form base

// The account card whose record grid holds notes of CARINOT, sent as a batch.
class TFCariNotes : public TFCariKart
{
    Q_OBJECT
public:
    explicit TFCariNotes(QWidget *parent = nullptr)
        : TFCariKart(parent)
    {
        setObjectName(QStringLiteral("FCariNotes"));
        notes = new TDDSet(this);
        notes->eTableName = QStringLiteral("CARINOT");
        notes->eOrder = QStringLiteral("NOTID");
        notes->setLockType(core::LockType::BatchOptimistic);
        RDBD->setDataSource(new core::DataSource(this, notes));
    }
    TDDSet *notes;
};

// Account 120 renamed on its record page, two notes added, saved.
int devRecordChild()
{
    FileStation fx;
    fx.exec("CREATE TABLE CARINOT (NOTID INTEGER PRIMARY KEY AUTOINCREMENT, KODU TEXT, NOTLAR TEXT)");
    fx.exec("INSERT INTO CARINOT (KODU,NOTLAR) VALUES ('120','eski')");
    fx.module->DB->eUserCode = QStringLiteral("U1");
    TFCariNotes f;
    f.show();
    QApplication::processEvents(); // the actions' update handlers run when idle
    TDDSet *list = f.ListDataSet();
    list->Locate(QStringLiteral("KODU"), QStringLiteral("120"));
    f.AYenileExecute();
    list->FieldByName(QStringLiteral("ADI"))->setAsString(QStringLiteral("Ahmet Yeni"));
    for (const char *text : {"bir", "iki"}) {
        f.notes->Append();
        f.notes->FieldByName(QStringLiteral("KODU"))->setAsString(QStringLiteral("120"));
        f.notes->FieldByName(QStringLiteral("NOTLAR"))->setAsString(QString::fromLatin1(text));
        f.notes->Post();
    }
    testsupport::tellParent(QStringLiteral("folder"), fx.st.folder.path());
    killPointsOn(*fx.module->DB);
    f.AKaydetExecute();
    return childEnd(fx.st.dialogs->shown.isEmpty() && list->State() == core::DataSetState::Browse);
}
NUVREX_TEST_CHILD("devrecord", devRecordChild);

// --- the layout files

// The list's layout stored once, then changed (ADI hidden, KODU 120 wide and last) and stored
// again with "Kolon Tasarımını Kaydet".
int devLayoutChild()
{
    FileStation fx;
    TFCari f;
    f.show();
    f.AEkranaSig->trigger(); // the columns keep their own widths
    f.AFormTasKaydet->trigger();
    f.DBG->setColumnVisible(QStringLiteral("ADI"), false);
    QHeaderView *header = f.DBG->horizontalHeader();
    const int kodu = f.DBG->modelColumn(QStringLiteral("KODU"));
    header->moveSection(header->visualIndex(kodu), header->count() - 1);
    header->resizeSection(kodu, 120);
    testsupport::tellParent(QStringLiteral("folder"), fx.st.folder.path());
    killPointsOn(*fx.module->DB);
    f.AFormTasKaydet->trigger();
    return childEnd(fx.st.dialogs->shown.isEmpty());
}
NUVREX_TEST_CHILD("devlayout", devLayoutChild);

// The older form's list columns as shown, then KODU made 150 wide and "Liste Alanlarını Kaydet".
int adoLayoutChild()
{
    FileStation fx;
    stdadoedit::createMovements(fx);
    stdadoedit::TFAdoKart f;
    f.show();
    QList<core::grid::DBGridColumn> columns = f.DBG->currentColumns();
    for (core::grid::DBGridColumn &c : columns)
        if (c.FieldName == QLatin1String("KODU"))
            c.Width = 150;
    f.DBG->setDbColumns(columns);
    testsupport::tellParent(QStringLiteral("folder"), fx.st.folder.path());
    killPointsOn(*fx.module->DB);
    f.ListeAlanlarnKaydet1Click();
    return childEnd(fx.st.dialogs->shown.isEmpty());
}
NUVREX_TEST_CHILD("adolayout", adoLayoutChild);

// Every file below Tnm\ with its lines.
QString layoutFiles()
{
    QStringList out;
    QDirIterator it(nvx::programPath(QStringLiteral("Tnm")), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            out << f.fileName().section(QLatin1Char('/'), -1) + QStringLiteral(": ")
                       + QString::fromUtf8(f.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
    }
    out.sort();
    return out.join(QLatin1Char('\n'));
}

} // namespace

class TestCrashSaves : public QObject
{
    Q_OBJECT

private slots:
    void olderFormRecordWithLinesIsWholeOrNothing()
    {
        everyKillPoint(
            QStringLiteral("adorecord"),
            [](LeftFolder &left) {
                QString out = left.rows("SELECT KODU, ADI FROM CARI WHERE KODU='120'") + QLatin1Char('\n')
                              + left.rows("SELECT CARIKODU, TUTAR FROM SATIR ORDER BY ID") + QLatin1Char('\n')
                              + left.rows("SELECT COUNT(*) FROM LOG");
                // The form opens on what is stored.
                stdadoedit::TFAdoKart f;
                f.show();
                f.ListDataSet()->Locate(QStringLiteral("KODU"), QStringLiteral("120"));
                return out + QStringLiteral("\nshown ") + f.ListDataSet()->FieldByName(QStringLiteral("ADI"))->AsString();
            },
            QStringLiteral("120|Ahmet\n120|5\n0\nshown Ahmet"));
    }

    void formRecordWithLinesIsWholeOrNothing()
    {
        everyKillPoint(
            QStringLiteral("devrecord"),
            [](LeftFolder &left) {
                QString out = left.rows("SELECT KODU, ADI FROM CARI WHERE KODU='120'") + QLatin1Char('\n')
                              + left.rows("SELECT KODU, NOTLAR FROM CARINOT ORDER BY NOTID") + QLatin1Char('\n')
                              + left.rows("SELECT COUNT(*) FROM LOG");
                TFCari f;
                f.show();
                f.ListDataSet()->Locate(QStringLiteral("KODU"), QStringLiteral("120"));
                return out + QStringLiteral("\nshown ") + f.ListDataSet()->FieldByName(QStringLiteral("ADI"))->AsString();
            },
            QStringLiteral("120|Ahmet\n120|eski\n0\nshown Ahmet"));
    }

    void formLayoutFileIsWholeOrNothing()
    {
        everyKillPoint(
            QStringLiteral("devlayout"),
            [](LeftFolder &) {
                const QString file = layoutFiles();
                TFCari f;
                f.show();
                QStringList shown;
                for (const core::grid::ColumnLayout &c : core::grid::viewLayout(*f.DBG))
                    shown << QStringLiteral("%1%2:%3").arg(c.visible ? "" : "-", c.field).arg(c.width);
                return file + QStringLiteral("\nshown ") + shown.join(QLatin1Char(' '));
            },
            QString());
    }

    void olderFormLayoutFileIsWholeOrNothing()
    {
        everyKillPoint(
            QStringLiteral("adolayout"),
            [](LeftFolder &) {
                const QString file = layoutFiles();
                stdadoedit::TFAdoKart f;
                f.show();
                QStringList shown;
                for (const core::grid::DBGridColumn &c : f.DBG->currentColumns())
                    shown << QStringLiteral("%1:%2").arg(c.FieldName).arg(c.Width);
                return file + QStringLiteral("\nshown ") + shown.join(QLatin1Char(' '));
            },
            QString());
    }
};

NUVREX_TEST(TestCrashSaves)
#include "tst_crashsaves.moc"
