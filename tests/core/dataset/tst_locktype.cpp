// Lock types of the dataset (read-only, batch-optimistic with its one-transaction send and its
// cancel), the hand-over of values held by controls, and cancelling an insert under a view that
// moves the record while the row goes.
#include "coretest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"

#include <QTableView>
#include <QTest>

using namespace coretest;
using core::LockType;

namespace {

// Table T (ID identity, KODU, ADET) with A1, B2, C3 on a file connection that writes audit rows.
struct LockFixture {
    LockFixture(Station &st, LockType lock)
        : db(st.fileDb())
    {
        db->KeepConnection = true;
        db->ExecSQL(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, KODU VARCHAR(10), ADET INTEGER)"));
        for (const char *k : {"A1", "B2", "C3"})
            db->ExecSQL(QStringLiteral("INSERT INTO T (KODU,ADET) VALUES (?,1)"), {QString::fromLatin1(k)});
        db->eUserCode = QStringLiteral("S");
        ds.setConnection(db.get());
        ds.eTableName = QStringLiteral("T");
        ds.eOrder = QStringLiteral("ID");
        ds.eNotClrCT = true;
        ds.setLockType(lock);
        ds.Open();
    }
    // KODU:ADET of every row of the table, in key order.
    QStringList table() const
    {
        QStringList out;
        for (const core::Row &r : db->OpenQuery(QStringLiteral("SELECT KODU, ADET FROM T ORDER BY ID")).rows)
            out << r.value(0).toString() + QLatin1Char(':') + r.value(1).toString();
        return out;
    }
    // The same of the dataset's rows.
    QStringList rows()
    {
        QStringList out;
        for (int r = 0; r < ds.rowCount(); ++r)
            out << ds.valueAt(r, ds.FieldByName(QStringLiteral("KODU"))->Index()).toString() + QLatin1Char(':')
                       + ds.valueAt(r, ds.FieldByName(QStringLiteral("ADET"))->Index()).toString();
        return out;
    }
    int auditRows() const { return scalar(*db, QStringLiteral("SELECT COUNT(*) FROM [LOG]")).toInt(); }
    void setAdet(int recNo, int adet)
    {
        ds.setRecNo(recNo);
        ds.Edit();
        ds.FieldByName(QStringLiteral("ADET"))->setAsInteger(adet);
        ds.Post();
    }
    std::unique_ptr<TMoravinDB> db;
    TDDSet ds;
};

} // namespace

class TestLockType : public QObject
{
    Q_OBJECT

private slots:
    void readOnlyRefusesEveryChange()
    {
        Station st;
        LockFixture fx(st, LockType::ReadOnly);
        QVERIFY(!fx.ds.CanModify());
        QVERIFY_THROWS_EXCEPTION(core::DbError, fx.ds.Edit());
        QVERIFY_THROWS_EXCEPTION(core::DbError, fx.ds.Insert());
        QVERIFY_THROWS_EXCEPTION(core::DbError, fx.ds.Delete());
        QCOMPARE(fx.ds.State(), core::DataSetState::Browse);
        QCOMPARE(fx.rows(), (QStringList{"A1:1", "B2:1", "C3:1"}));
        QCOMPARE(fx.table().size(), 3);
        // The lock type belongs to a closed dataset.
        QVERIFY_THROWS_EXCEPTION(core::DbError, fx.ds.setLockType(LockType::Optimistic));
        fx.ds.Close();
        fx.ds.setLockType(LockType::Optimistic);
        fx.ds.Open();
        QVERIFY(fx.ds.CanModify());
    }

    void batchIsSentInOneGo()
    {
        Station st;
        LockFixture fx(st, LockType::BatchOptimistic);
        fx.setAdet(1, 5);
        fx.setAdet(3, 7);
        fx.ds.setRecNo(2);
        fx.ds.Delete();
        fx.ds.Append();
        fx.ds.FieldByName(QStringLiteral("KODU"))->setAsString(QStringLiteral("D4"));
        fx.ds.Post();
        // Nothing has reached the table, nor the audit.
        QCOMPARE(fx.table(), (QStringList{"A1:1", "B2:1", "C3:1"}));
        QCOMPARE(fx.auditRows(), 0);
        QVERIFY(fx.ds.UpdatesPending());
        QCOMPARE(fx.rows(), (QStringList{"A1:5", "C3:7", "D4:0"}));

        fx.ds.UpdateBatch();
        QCOMPARE(fx.table(), (QStringList{"A1:5", "C3:7", "D4:0"}));
        QCOMPARE(fx.auditRows(), 4); // after the send: two changes, one delete, one insert
        QVERIFY(!fx.ds.UpdatesPending());
        // The new row took its key, so it can be changed at once.
        fx.ds.Last();
        QVERIFY(!fx.ds.FieldByName(QStringLiteral("ID"))->IsNull());
        fx.setAdet(3, 9);
        fx.ds.UpdateBatch();
        QCOMPARE(fx.table().last(), QStringLiteral("D4:9"));
    }

    void failedBatchRollsBackAndStaysPending()
    {
        Station st;
        LockFixture fx(st, LockType::BatchOptimistic);
        fx.ds.setRecNo(1);
        fx.ds.Delete();
        fx.setAdet(2, 8); // C3, which another user deletes meanwhile
        fx.db->ExecSQL(QStringLiteral("DELETE FROM T WHERE KODU='C3'"));
        QVERIFY_THROWS_EXCEPTION(core::DbError, fx.ds.UpdateBatch());
        // The deletion of A1 went back with the failed change.
        QCOMPARE(fx.table(), (QStringList{"A1:1", "B2:1"}));
        QVERIFY(fx.ds.UpdatesPending());
        QCOMPARE(fx.auditRows(), 0);
        // Cancel: the rows as read, and no audit of the dropped changes later.
        fx.ds.CancelBatch();
        QCOMPARE(fx.rows(), (QStringList{"A1:1", "B2:1", "C3:1"}));
        QVERIFY(!fx.ds.UpdatesPending());
        fx.ds.UpdateBatch();
        QCOMPARE(fx.auditRows(), 0);
    }

    void cancelBatchRestoresTheRowsRead()
    {
        Station st;
        LockFixture fx(st, LockType::BatchOptimistic);
        fx.setAdet(2, 4);
        fx.ds.setRecNo(3);
        fx.ds.Delete();
        fx.ds.Insert();
        fx.ds.FieldByName(QStringLiteral("KODU"))->setAsString(QStringLiteral("X"));
        // The record being edited is dropped with the batch.
        fx.ds.CancelBatch();
        QCOMPARE(fx.ds.State(), core::DataSetState::Browse);
        QCOMPARE(fx.rows(), (QStringList{"A1:1", "B2:1", "C3:1"}));
        QCOMPARE(fx.table(), (QStringList{"A1:1", "B2:1", "C3:1"}));
    }

    void postTakesTheValuesControlsHold()
    {
        Station st;
        LockFixture fx(st, LockType::Optimistic);
        QObject editor;
        QString typed;
        fx.ds.addRecordUpdater(&editor, [&] {
            if (!typed.isEmpty())
                fx.ds.FieldByName(QStringLiteral("KODU"))->setAsString(std::exchange(typed, QString()));
        });
        fx.ds.Edit();
        typed = QStringLiteral("A9");
        QVERIFY(!fx.ds.Modified());
        fx.ds.Next(); // a record whose only change is still in a control is saved, not dropped
        QCOMPARE(fx.table().first(), QStringLiteral("A9:1"));
        {
            QObject gone;
            fx.ds.addRecordUpdater(&gone, [] { QFAIL("an updater outlived its owner"); });
        }
        fx.ds.Edit();
        typed = QStringLiteral("B9");
        fx.ds.Post();
        QCOMPARE(fx.table().at(1), QStringLiteral("B9:1"));
    }

    // A view that moves the record when its current row goes (as the grids of the point of sale
    // do) once found the dataset still inserting and cancelled a second time.
    void cancelledInsertUnderAFollowingView()
    {
        Station st;
        LockFixture fx(st, LockType::Optimistic);
        core::DDSetModel model(&fx.ds);
        QTableView view;
        view.setModel(&model);
        QObject::connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, &view,
                         [&](const QModelIndex &current) {
                             if (current.isValid() && fx.ds.currentRow() != current.row())
                                 fx.ds.setRecNo(current.row() + 1);
                         });
        QObject::connect(&model, &core::DDSetModel::currentRowChanged, &view,
                         [&](int row) { view.setCurrentIndex(model.index(row, 0)); });
        fx.ds.Last();
        fx.ds.Insert();
        QCOMPARE(fx.ds.RecordCount(), 4);
        fx.ds.Cancel();
        QCOMPARE(fx.ds.State(), core::DataSetState::Browse);
        QCOMPARE(fx.rows(), (QStringList{"A1:1", "B2:1", "C3:1"}));
        QCOMPARE(model.rowCount(), 3);
        // The same through the navigation that drops an unchanged new record.
        fx.ds.Insert();
        fx.ds.First();
        QCOMPARE(fx.rows(), (QStringList{"A1:1", "B2:1", "C3:1"}));
        QCOMPARE(fx.ds.RecNo(), 1);
    }
};

NUVREX_TEST(TestLockType)
#include "tst_locktype.moc"
