// What the inspector's creating entries do with the data: the table of a statement, the names of
// new components, the column a new field adds on each engine (exactly as SQL Server receives it,
// for real on the file engine), and that nothing runs for a name or table that is not one.
#include "designwintest.h"
#include "testregistry.h"

#include "core/db/recordingbackend.h"
#include "formtools/inspector/inspectordata.h"

using namespace designwin;

namespace {

// A dataset on a recording SQL Server connection.
struct OnServer {
    OnServer()
        : db(coretest::recordingServer(&rec))
    {
        ds.setConnection(db.get());
        ds.CommandText = QStringLiteral("SELECT * FROM MUSTERI");
        rec->clear();
    }
    Station st;
    core::RecordingBackend *rec = nullptr;
    std::unique_ptr<TMoravinDB> db;
    TADODataSet ds;
};

QStringList columnsOf(TMoravinDB &db, const QString &table)
{
    core::DataSet ds;
    ds.setConnection(&db);
    ds.CommandText = QStringLiteral("SELECT * FROM ") + table;
    ds.Open();
    return ds.FieldNames();
}

} // namespace

class TestInspectorData : public QObject
{
    Q_OBJECT

private slots:
    // The word after the first FROM; a word that is no table name refuses.
    void tableNameOfQuery_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("plain") << "SELECT * FROM CARI WHERE X=1" << "CARI" << "";
        QTest::newRow("bracketed, lower case") << "select a from [MUSTERI] m" << "[MUSTERI]" << "";
        QTest::newRow("no FROM") << "SELECT 1" << "" << "";
        QTest::newRow("schema") << "SELECT * FROM dbo.CARI" << "dbo.CARI" << "";
        QTest::newRow("at a line break") << "SELECT *\r\nFROM CARI\r\nWHERE X=1" << "CARI" << "";
        QTest::newRow("FROM inside a name") << "SELECT DATEFROM FROM STOK" << "STOK" << "";
        QTest::newRow("subquery") << "SELECT * FROM (SELECT 1) X" << "" << "Geçersiz tablo adı: (SELECT";
        QTest::newRow("statement after it") << "SELECT * FROM CARI;DROP TABLE USERS" << ""
                                            << "Geçersiz tablo adı: CARI;DROP";
        QTest::newRow("quote") << "SELECT * FROM CARI'X" << "" << "Geçersiz tablo adı: CARI'X";
    }
    void tableNameOfQuery()
    {
        QFETCH(QString, sql);
        QFETCH(QString, table);
        QFETCH(QString, refusal);
        try {
            QCOMPARE(formtools::TableNameOfQuery(sql), table);
            QVERIFY(refusal.isEmpty());
        } catch (const nvx::Refusal &r) {
            QCOMPARE(r.message(), refusal);
        }
    }

    // The column type by the dialog's position, on each engine.
    void newFieldSql_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("file");
        QTest::newRow("String") << 0 << "NVARCHAR (100)" << "TEXT COLLATE NOCASE";
        QTest::newRow("Integer") << 1 << "INTEGER" << "INTEGER";
        QTest::newRow("Float") << 2 << "FLOAT" << "FLOAT";
        QTest::newRow("DateTime") << 3 << "DATETIME" << "DATETIME";
        QTest::newRow("Blob") << 4 << "NTEXT" << "TEXT COLLATE NOCASE";
    }
    void newFieldSql()
    {
        QFETCH(int, type);
        QFETCH(QString, server);
        QFETCH(QString, file);
        QCOMPARE(formtools::NewFieldSql("MUSTERI", "NOTLAR", type, true), "ALTER TABLE MUSTERI ADD [NOTLAR] " + server);
        QCOMPARE(formtools::NewFieldSql("MUSTERI", "NOTLAR", type, false), "ALTER TABLE MUSTERI ADD [NOTLAR] " + file);
    }

    void newFieldName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("letters") << "NOTLAR" << true;
        QTest::newRow("underscore and digits") << "_NOT_2" << true;
        QTest::newRow("Turkish letters") << "AÇIKLAMA" << true;
        QTest::newRow("bracket") << "NOT]LAR" << false;
        QTest::newRow("leading digit") << "2NOT" << false;
        QTest::newRow("blank") << "NOT LAR" << false;
        QTest::newRow("empty") << "" << false;
    }
    void newFieldName()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        try {
            formtools::CheckNewFieldName(name);
            QVERIFY(valid);
        } catch (const nvx::Refusal &r) {
            QVERIFY(!valid);
            QCOMPARE(r.message(), "Geçersiz alan adı: " + name);
        }
    }

    // Names are free among all the form's components, its designer's lists included.
    void uniqueDesignNames()
    {
        QWidget form;
        auto *designer = new QObject(&form);
        (new QObject(designer))->setObjectName(QStringLiteral("DataSource1"));
        (new TADODataSet(&form))->setObjectName(QStringLiteral("adodataset1"));
        auto *ds = new TADODataSet(&form);
        auto *source = new TDataSource(&form, ds);
        QVERIFY(formtools::MakeUniqueDesignName(&form, ds));
        QVERIFY(formtools::MakeUniqueDesignName(&form, source));
        QCOMPARE(ds->objectName(), QStringLiteral("ADODataSet2"));
        QCOMPARE(source->objectName(), QStringLiteral("DataSource2"));
        // A named component the form does not hold keeps its name.
        QObject stranger;
        stranger.setObjectName(QStringLiteral("DataSource9"));
        QVERIFY(!formtools::MakeUniqueDesignName(&form, &stranger));
        QCOMPARE(stranger.objectName(), QStringLiteral("DataSource9"));
        QVERIFY(!formtools::MakeUniqueDesignName(&form, nullptr));
    }

    // SQL Server gets the statement exactly; NTEXT takes no size.
    void newFieldOnServer_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("statement");
        QTest::newRow("String") << 0 << "ALTER TABLE MUSTERI ADD [NOTLAR] NVARCHAR (100)";
        QTest::newRow("Blob") << 4 << "ALTER TABLE MUSTERI ADD [NOTLAR] NTEXT";
    }
    void newFieldOnServer()
    {
        QFETCH(int, type);
        QFETCH(QString, statement);
        OnServer t;
        formtools::AddNewField(t.ds, t.db.get(), QStringLiteral("NOTLAR"), type);
        QCOMPARE(t.rec->texts(), QStringList{statement});
    }

    // Nothing reaches the connection for a name or a table that is not one.
    void refusedBeforeAnythingRuns_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::newRow("name") << "NOT]LAR" << "SELECT * FROM MUSTERI" << "Geçersiz alan adı: NOT]LAR";
        QTest::newRow("table") << "NOTLAR" << "SELECT * FROM MUSTERI;--" << "Geçersiz tablo adı: MUSTERI;--";
        QTest::newRow("no table") << "NOTLAR" << "SELECT 1" << "Geçersiz tablo adı: ";
    }
    void refusedBeforeAnythingRuns()
    {
        QFETCH(QString, name);
        QFETCH(QString, sql);
        QFETCH(QString, message);
        OnServer t;
        t.ds.CommandText = sql;
        try {
            formtools::AddNewField(t.ds, t.db.get(), name, 0);
            QFAIL("not refused");
        } catch (const nvx::Refusal &r) {
            QCOMPARE(r.message(), message);
        }
        QVERIFY(t.rec->texts().isEmpty());
    }

    // A failing ALTER leaves the dataset's persistent fields as they were.
    void failingAlterAddsNoField()
    {
        OnServer t;
        t.ds.AddField(QStringLiteral("KODU"), core::FieldKind::String, 20);
        t.rec->fail(QStringLiteral("ALTER TABLE MUSTERI ADD [NOTLAR] NVARCHAR (100)"), QStringLiteral("Invalid object name"));
        QVERIFY_THROWS_EXCEPTION(core::DbError, formtools::AddNewField(t.ds, t.db.get(), QStringLiteral("NOTLAR"), 0));
        QCOMPARE(t.ds.FieldNames(), QStringList{"KODU"});
        QVERIFY(!t.ds.findChild<QObject *>(QStringLiteral("NOTLAR"), Qt::FindDirectChildrenOnly));
    }

    // On the file engine the column exists afterwards, and an open dataset shows it; one of
    // persistent fields gets a field component of its own, sized as the dialog says.
    void newFieldOnTheFileEngine_data()
    {
        QTest::addColumn<bool>("persistent");
        QTest::newRow("fields read from the table") << false;
        QTest::newRow("persistent fields") << true;
    }
    void newFieldOnTheFileEngine()
    {
        QFETCH(bool, persistent);
        Station st;
        st.db().ExecSQL(QStringLiteral("INSERT INTO MUSTERI (KODU, UNVAN) VALUES ('M1', 'Ali')"));
        TADODataSet ds;
        ds.setObjectName(QStringLiteral("tMusteri"));
        ds.setConnection(&st.db());
        ds.CommandText = QStringLiteral("SELECT * FROM MUSTERI");
        if (persistent) {
            ds.AddField(QStringLiteral("KODU"), core::FieldKind::String, 20);
            ds.AddField(QStringLiteral("UNVAN"), core::FieldKind::String, 100);
        }
        ds.Open();
        formtools::AddNewField(ds, &st.db(), QStringLiteral("NOTLAR"), 0);
        QVERIFY(columnsOf(st.db(), QStringLiteral("MUSTERI")).contains(QStringLiteral("NOTLAR")));
        QVERIFY(ds.Active());
        QVERIFY(ds.FindField(QStringLiteral("NOTLAR")));
        QCOMPARE(ds.FieldByName(QStringLiteral("UNVAN"))->AsString(), QStringLiteral("Ali"));
        QCOMPARE(ds.FieldNames().size(), persistent ? 3 : 4);
        auto *component = ds.findChild<core::DesignField *>(QStringLiteral("tMusteriNOTLAR"));
        QCOMPARE(component != nullptr, persistent);
        if (persistent) {
            QCOMPARE(component->Size(), 100);
            QCOMPARE(component->DisplayLabel(), QStringLiteral("NOTLAR"));
        }
        // The column is there now: a second try is refused before any ALTER.
        try {
            formtools::AddNewField(ds, &st.db(), QStringLiteral("notlar"), 0);
            QFAIL("not refused");
        } catch (const nvx::Refusal &r) {
            QCOMPARE(r.message(), QStringLiteral("Alan zaten var: notlar"));
        }
    }

    // A failing ALTER on an open dataset (a view takes no column): the database's error, and the
    // dataset open again as it was.
    void failingAlterKeepsTheDatasetOpen()
    {
        Station st;
        st.db().ExecSQL(QStringLiteral("CREATE VIEW MUSTERI_V AS SELECT KODU, UNVAN FROM MUSTERI"));
        TADODataSet ds;
        ds.setConnection(&st.db());
        ds.CommandText = QStringLiteral("SELECT * FROM MUSTERI_V");
        ds.Open();
        QVERIFY_THROWS_EXCEPTION(core::DbError, formtools::AddNewField(ds, &st.db(), QStringLiteral("NOTLAR"), 1));
        QVERIFY(ds.Active());
        QCOMPARE(ds.FieldNames(), (QStringList{"KODU", "UNVAN"}));
        QVERIFY(st.dialogs().texts().isEmpty());
    }

    // A new data source: a dataset and a source of the form, named, the dataset open; a statement
    // that does not open makes nothing.
    void newDataSource()
    {
        Station st;
        Form f(&st.db());
        TDataSource *source = formtools::AddNewDataSource(f.form.get(), &st.db(), QStringLiteral("SELECT KODU,UNVAN FROM MUSTERI"));
        QVERIFY(source);
        QCOMPARE(source->objectName(), QStringLiteral("DataSource1"));
        QCOMPARE(source->parent(), f.form.get());
        auto *ds = qobject_cast<TADODataSet *>(source->dataSet());
        QVERIFY(ds && ds->Active());
        QCOMPARE(ds->objectName(), QStringLiteral("ADODataSet1"));
        QCOMPARE(ds->parent(), f.form.get());
        QCOMPARE(ds->FieldNames(), (QStringList{"KODU", "UNVAN"}));

        const int before = int(f.form->children().size());
        QVERIFY_THROWS_EXCEPTION(core::DbError, formtools::AddNewDataSource(f.form.get(), &st.db(), QStringLiteral("SELECT * FROM YOK")));
        QCOMPARE(int(f.form->children().size()), before);
        QVERIFY(!f.find<QObject>(QStringLiteral("ADODataSet2")));
    }
};

NUVREX_TEST(TestInspectorData)
#include "tst_inspectordata.moc"
