// Dates carry no zone: on a machine of any time zone a contact's birth date reads, shows, is typed,
// found, sorted and stored as itself, the days whose local midnight the zone skips included
// (Istanbul has 17 between 1916 and 1964, Sao Paulo moved its clocks at midnight until 2018), in a
// grid cell as well as in the date editor.
// Each zone runs in a child process started with TZ set, on a file database of its own.
#include "coretest.h"
#include "testchild.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/dbcontrols/dateedit.h"
#include "core/script/value.h"
#include "platform/text/formats.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <algorithm>

using namespace coretest;

namespace {

const QDate kEpoch(1899, 12, 30);

// The days from 1900 to 2040 whose midnight does not exist on this machine's clock.
QList<QDate> daysWithoutMidnight()
{
    QList<QDate> days;
    for (QDate d(1900, 1, 1); d < QDate(2040, 1, 1); d = d.addDays(1))
        if (!QDateTime(d, QTime(0, 0)).isValid())
            days << d;
    return days;
}

// One birth date of the contacts, stored as the day serial it is.
struct Birth {
    QDate day;
    QTime time; // 00:00 but for one, inside the hour the clock skips
    double serial() const { return double(kEpoch.daysTo(day)) + time.msecsSinceStartOfDay() / 86400000.0; }
    QString shown() const
    {
        return time == QTime(0, 0) ? nvx::formatDate(day) : nvx::formatDate(day) + QLatin1Char(' ') + nvx::formatTime(time);
    }
};

// The contacts of this zone's skipped midnights (and two ordinary days) through a contact list
// dataset, the grid's model and the date editor; every difference is a fault told to the parent.
struct ZoneCheck {
    ZoneCheck()
        : db(st.fileDb())
    {
        db->KeepConnection = true;
        contacts.setConnection(db.get());
        contacts.eTableName = QStringLiteral("REHBER");
        contacts.eOrder = QStringLiteral("COUNTER");
        contacts.eNotClrCT = true;
    }
    void store(const QList<Birth> &births)
    {
        for (const Birth &b : births)
            db->ExecSQL(QStringLiteral("INSERT INTO REHBER (ADISOYADI,DTARIHI) VALUES (?,?)"),
                        {QStringLiteral("Kişi"), b.serial()});
    }
    double stored(const QVariant &counter)
    {
        return scalar(*db, QStringLiteral("SELECT DTARIHI*1.0 FROM REHBER WHERE COUNTER=?"), {counter}).toDouble();
    }
    void fault(const Birth &b, const QString &what, const QString &got)
    {
        faults << b.shown() + QStringLiteral(": ") + what + QStringLiteral(" '") + got + QLatin1Char('\'');
    }
    core::Field *birth() const { return contacts.FieldByName(QStringLiteral("DTARIHI")); }

    // Shown equal by the field, its display format, the grid and the editor; another field
    // changed and posted; the serial stored unchanged.
    void readShowAndEditAnotherField(const QList<Birth> &births, TcxDBDateEdit &editor, core::DDSetModel &grid)
    {
        birth()->DisplayFormat = QStringLiteral("dd.mm.yyyy hh:nn");
        for (int row = 0; row < births.size(); ++row) {
            const Birth &b = births.at(row);
            contacts.setRecNo(row + 1);
            const QVariant counter = contacts.FieldByName(QStringLiteral("COUNTER"))->Value();
            if (birth()->AsString() != b.shown())
                fault(b, QStringLiteral("read as"), birth()->AsString());
            if (birth()->DisplayText() != nvx::formatDate(b.day) + b.time.toString(QStringLiteral(" HH:mm")))
                fault(b, QStringLiteral("shown in its format as"), birth()->DisplayText());
            const QString cell = grid.data(grid.index(row, birth()->Index())).toString();
            if (cell != birth()->DisplayText())
                fault(b, QStringLiteral("in the grid"), cell);
            if (editor.text() != nvx::formatDate(b.day))
                fault(b, QStringLiteral("in the date editor"), editor.text());
            try {
                contacts.Edit();
                contacts.FieldByName(QStringLiteral("ADISOYADI"))->setAsString(QStringLiteral("Kişi ") + QString::number(row));
                contacts.Post();
            } catch (const std::exception &e) {
                fault(b, QStringLiteral("another field's edit refused"), QString::fromUtf8(e.what()));
                contacts.Cancel();
            }
            if (stored(counter) != b.serial())
                fault(b, QStringLiteral("stored after the edit as"), QString::number(stored(counter), 'f', 9));
        }
    }

    // Typed into the date editor of a new contact: stored as the day's serial.
    void typeNewContacts(const QList<Birth> &births, TcxDBDateEdit &editor)
    {
        for (const Birth &b : births) {
            if (b.time != QTime(0, 0))
                continue;
            try {
                contacts.Append();
                contacts.FieldByName(QStringLiteral("ADISOYADI"))->setAsString(QStringLiteral("Yeni"));
                editor.setFocus();
                editor.selectAll();
                QTest::keyClicks(&editor, nvx::formatDate(b.day));
                contacts.Post();
                const double got = stored(contacts.FieldByName(QStringLiteral("COUNTER"))->Value());
                if (got != b.serial())
                    fault(b, QStringLiteral("typed and stored as"), QString::number(got, 'f', 9));
            } catch (const std::exception &e) {
                fault(b, QStringLiteral("typed and refused"), QString::fromUtf8(e.what()));
                contacts.Cancel();
            }
        }
    }

    // Found by the day, and in date order when sorted.
    void findAndSort(QList<Birth> rows)
    {
        for (const Birth &b : rows)
            if (b.time == QTime(0, 0)
                && (!contacts.Locate(QStringLiteral("DTARIHI"), QVariant(b.day)) || birth()->AsString() != b.shown()))
                fault(b, QStringLiteral("looked for by its day, found"), birth()->AsString());
        std::stable_sort(rows.begin(), rows.end(), [](const Birth &a, const Birth &b) { return a.serial() < b.serial(); });
        contacts.SortBy(QStringLiteral("DTARIHI"));
        contacts.First();
        for (const Birth &b : std::as_const(rows)) {
            if (birth()->AsString() != b.shown())
                fault(b, QStringLiteral("sorted into its place, found"), birth()->AsString());
            contacts.Next();
        }
    }

    // The first row's date edited in a grid cell: the editor shows the date, and the day typed
    // over it is stored.
    void editInTheGrid(const Birth &typed, QTableView &view)
    {
        contacts.First();
        const QModelIndex cell = view.model()->index(0, birth()->Index());
        const QString before = birth()->AsString();
        const QVariant counter = contacts.FieldByName(QStringLiteral("COUNTER"))->Value();
        view.setCurrentIndex(cell);
        view.edit(cell);
        auto *editor = view.viewport()->findChild<QLineEdit *>();
        if (!editor) {
            fault(typed, QStringLiteral("no text editor in the grid"), QString());
            return;
        }
        if (editor->text() != before)
            fault(typed, QStringLiteral("the grid's editor showed"), editor->text());
        editor->selectAll();
        QTest::keyClicks(editor, typed.shown());
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the view commits what the editor holds on its next turn
        const double got = stored(counter);
        if (got != typed.serial())
            fault(typed, QStringLiteral("typed in the grid and stored as"), QString::number(got, 'f', 9));
    }

    // A widget's local date-time of the day handed to a script: the day's serial.
    void handToScript(const QList<Birth> &births)
    {
        for (const Birth &b : births) {
            const script::Value v = script::Value::dateTime(QDateTime(b.day, b.time, Qt::LocalTime));
            if (v.isNull() || v.toDouble() != b.serial())
                fault(b, QStringLiteral("handed to a script as"), v.toString());
        }
    }

    Station st;
    std::unique_ptr<TMoravinDB> db;
    TDDSet contacts;
    QStringList faults;
};

int contactsInThisZone()
{
    const QList<QDate> skipped = daysWithoutMidnight();
    testsupport::tellParent(QStringLiteral("skipped"), QString::number(skipped.size()));
    QList<Birth> births;
    for (const QDate &d : skipped)
        births << Birth{d, QTime(0, 0)};
    births << Birth{QDate(2026, 12, 31), QTime(0, 0)} << Birth{QDate(1899, 12, 30), QTime(0, 0)};
    if (!skipped.isEmpty())
        births << Birth{skipped.first(), QTime(0, 30)};

    ZoneCheck check;
    check.store(births);
    check.contacts.Open();
    core::DataSource source(nullptr, &check.contacts);
    core::DDSetModel grid(&check.contacts);
    QWidget panel;
    auto *editor = new TcxDBDateEdit(&panel);
    editor->DataBinding()->setDataSource(&source);
    editor->DataBinding()->setDataField(QStringLiteral("DTARIHI"));
    panel.show();

    check.readShowAndEditAnotherField(births, *editor, grid);
    check.typeNewContacts(births, *editor);
    QList<Birth> rows = births; // as read, then as typed
    for (const Birth &b : std::as_const(births))
        if (b.time == QTime(0, 0))
            rows << b;
    check.findAndSort(rows);
    QTableView view(&panel);
    view.setModel(&grid);
    view.show();
    check.editInTheGrid(births.first(), view);
    check.handToScript(births);
    testsupport::tellParent(QStringLiteral("faults"), check.faults.join(QStringLiteral(" | ")));
    return 0;
}

} // namespace

class TestZoneFree : public QObject
{
    Q_OBJECT

private slots:
    void aDateIsItselfInEveryZone_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<int>("skippedAtLeast"); // what the zone database says
        QTest::newRow("Istanbul") << "Europe/Istanbul" << 17;
        QTest::newRow("Sao Paulo") << "America/Sao_Paulo" << 40;
        QTest::newRow("UTC") << "UTC" << 0;
    }
    void aDateIsItselfInEveryZone()
    {
        QFETCH(QString, zone);
        QFETCH(int, skippedAtLeast);
        const testsupport::ChildResult r =
            testsupport::runChild(QStringLiteral("zonefree.contacts"), 0, 120000, {{QStringLiteral("TZ"), zone}});
        QVERIFY2(r.finished && !r.killed && r.exitCode == 0, r.errors.constData());
        QVERIFY2(r.told.value(QStringLiteral("skipped")).toInt() >= skippedAtLeast,
                 qPrintable(r.told.value(QStringLiteral("skipped"))));
        QCOMPARE(r.told.value(QStringLiteral("faults")), QString());
    }
};

NUVREX_TEST(TestZoneFree)

NUVREX_TEST_CHILD("zonefree.contacts", contactsInThisZone);
#include "tst_zonefree.moc"
