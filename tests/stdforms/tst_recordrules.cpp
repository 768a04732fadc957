// The record-editing rules of the list form base that need no form: which commands are enabled,
// the status and position texts, a refused delete in the system's words, the fields a clone
// leaves to the new record and the mandatory fields as the settings row keeps them.
#include "testregistry.h"

#include "core/dataset/dataset.h"
#include "stdforms/stddev/recordrules.h"

#include <QTest>

using core::DataSetState;
using core::LockType;
using stdforms::EnabledCommands;
using stdforms::ListState;

// Declared as metatypes so that both structs can be QTest data columns.
Q_DECLARE_METATYPE(ListState)
Q_DECLARE_METATYPE(stdforms::ListRights)

namespace {

// An active dataset in Browse; rows only decides empty or not, and with the default of 3 the
// cursor is at neither end. Fields not set here keep their ListState defaults.
ListState browsing(int rows = 3)
{
    ListState s;
    s.active = true;
    s.empty = rows == 0;
    s.bof = s.eof = s.empty; // an empty dataset is at both ends
    s.state = DataSetState::Browse;
    return s;
}

// The enabled commands as letters, in the order E Y S C O K I P N L (add, edit, delete, select,
// clone, save, first, prior, next, last); "-" for a disabled one.
QString letters(const EnabledCommands &e)
{
    // The array and the letters string must stay in the same order, letter for entry; a new
    // command needs an entry in both and a larger loop count.
    const bool on[] = {e.ekle, e.yenile, e.sil, e.sec, e.cogalt, e.kaydet, e.ilkKayit, e.onceki, e.sonraki, e.sonKayit};
    const QString names = QStringLiteral("EYSCOKIPNL");
    QString out;
    for (int i = 0; i < 10; ++i)
        out += on[i] ? names.at(i) : QLatin1Char('-');
    return out;
}

} // namespace

class TestRecordRules : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the expected letters, e.g. browsing in the middle enables everything but save
    // (K), giving "EYSCO-IPNL".
    void enablingTable_data()
    {
        QTest::addColumn<ListState>("list");
        QTest::addColumn<stdforms::ListRights>("rights");
        QTest::addColumn<QString>("enabled");
        const stdforms::ListRights all;
        QTest::newRow("browsing in the middle") << browsing() << all << "EYSCO-IPNL";
        ListState editing = browsing();
        editing.state = DataSetState::Edit;
        // During Edit or Insert only add, save and navigation stay on.
        QTest::newRow("editing: save, no edit, delete, select or clone") << editing << all << "E----KIPNL";
        ListState inserting = browsing();
        inserting.state = DataSetState::Insert;
        QTest::newRow("inserting") << inserting << all << "E----KIPNL";
        // An empty or closed list leaves add alone: no record to edit, delete, select, clone or
        // move through.
        QTest::newRow("empty list") << browsing(0) << all << "E---------";
        ListState closed;
        QTest::newRow("closed list") << closed << all << "E---------";
        ListState first = browsing();
        first.bof = true;
        // At the first record first and prior (I, P) are off; at the last, next and last (N, L).
        QTest::newRow("at the first record") << first << all << "EYSCO---NL";
        ListState last = browsing();
        last.eof = true;
        QTest::newRow("at the last record") << last << all << "EYSCO-IP--";
        // Five rights all false switch off the first five commands; save is off in Browse anyway,
        // and navigation stays. The two literals join into one string.
        stdforms::ListRights none{false, false, false, false, false};
        QTest::newRow("no rights") << browsing() << none << "-----" "-IPNL";
        ListState kinds = browsing();
        kinds.modifyAllowed = kinds.insertAllowed = kinds.deleteAllowed = false;
        // With modify, insert and delete all disallowed on the dataset, only select and navigation
        // remain, the same as a read-only lock.
        QTest::newRow("no kind of change allowed") << kinds << all << "---C--IPNL";
        ListState readOnly = browsing();
        readOnly.lock = LockType::ReadOnly;
        QTest::newRow("read-only: a viewer") << readOnly << all << "---C--IPNL";
        ListState batchList = browsing();
        batchList.lock = LockType::BatchOptimistic;
        // A batch lock on the list page behaves as plain browsing; only with the record page in
        // front is save enabled as well.
        QTest::newRow("batch on the list page") << batchList << all << "EYSCO-IPNL";
        ListState batchRecord = batchList;
        batchRecord.recordPageInFront = true;
        QTest::newRow("batch on the record page: save") << batchRecord << all << "EYSCOKIPNL";
    }
    void enablingTable()
    {
        QFETCH(ListState, list);
        QFETCH(stdforms::ListRights, rights);
        QFETCH(QString, enabled);
        // The comparison goes through the letters string, so a failure shows which command
        // differs.
        QCOMPARE(letters(stdforms::EnabledFor(list, rights)), enabled);
    }

    void texts()
    {
        // Browse has no status text; CalcFields shows its raw state name.
        QCOMPARE(stdforms::StateText(DataSetState::Inactive), QStringLiteral("Aktif Değil"));
        QCOMPARE(stdforms::StateText(DataSetState::Browse), QString());
        QCOMPARE(stdforms::StateText(DataSetState::Edit), QStringLiteral("Düzelt"));
        QCOMPARE(stdforms::StateText(DataSetState::Insert), QStringLiteral("Yeni Kayıt"));
        QCOMPARE(stdforms::StateText(DataSetState::CalcFields), QStringLiteral("dsCalcFields"));
        QCOMPARE(stdforms::RecordPositionText(3, 10, false), QStringLiteral("3 / 10"));
        // With the third argument true the first number is ignored and both sides show the count
        // plus one: 10 gives "11 / 11".
        QCOMPARE(stdforms::RecordPositionText(4, 10, true), QStringLiteral("11 / 11"));
        QCOMPARE(stdforms::RecordPositionText(0, 0, false), QStringLiteral("0 / 0"));
        // Each required field is followed by a comma, the last one too; an empty list gives an
        // empty string.
        QCOMPARE(stdforms::RequiredFieldsText({"ADI", "KODU"}), QStringLiteral("ADI,KODU,"));
        QCOMPARE(stdforms::RequiredFieldsText({}), QString());
    }

    // A SQL Server delete refused by a reference constraint becomes kRelatedRowsText plus the
    // table named in the message, in both the older "COLUMN REFERENCE" wording and the current
    // one, with or without the driver's bracketed prefix.
    void refusedDelete_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("sqlServer");
        QTest::addColumn<QString>("shown");
        const QString related = stdforms::kRelatedRowsText;
        QTest::newRow("older wording behind the driver's prefix")
            << "[FreeTDS][SQL Server]DELETE statement conflicted with COLUMN REFERENCE constraint 'FK_X'. The conflict "
               "occurred in database 'D', table 'ADSSATIR', column 'ADISYONID'."
            << true << related + "ADSSATIR";
        QTest::newRow("older wording as it begins")
            << "DELETE statement conflicted with COLUMN REFERENCE constraint 'FK_X'. The conflict occurred in database "
               "'D', table 'ADSSATIR', column 'ADISYONID'."
            << true << related + "ADSSATIR";
        // The table name is taken as quoted in the message, schema included: "dbo.ADSSATIR".
        QTest::newRow("current wording, table as given")
            << "[Microsoft][ODBC Driver 17 for SQL Server][SQL Server]The DELETE statement conflicted with the "
               "REFERENCE constraint \"FK_X\". The conflict occurred in database \"D\", table \"dbo.ADSSATIR\", column "
               "'ADISYONID'."
            << true << related + "dbo.ADSSATIR";
        const QString other = "[FreeTDS][SQL Server]Lock request time out period exceeded.";
        // Other server messages, any message from the file engine, and a conflict message that
        // names no table all come back unchanged.
        QTest::newRow("any other message") << other << true << other;
        const QString file = "FOREIGN KEY constraint failed";
        QTest::newRow("file engine: unchanged") << file << false << file;
        const QString noTable = "DELETE statement conflicted with COLUMN REFERENCE constraint 'FK_X'.";
        QTest::newRow("no table named: unchanged") << noTable << true << noTable;
    }
    void refusedDelete()
    {
        QFETCH(QString, message);
        QFETCH(bool, sqlServer);
        QFETCH(QString, shown);
        QCOMPARE(stdforms::DeleteErrorText(message, sqlServer), shown);
    }

    // The fourth argument chooses list (false) or detail (true): e.g. CARIID as the first field is
    // left on the list only, while a NULL value or an auto-increment field is left on both.
    void cloneLeaves_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("first");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("leftOnList");
        QTest::addColumn<bool>("leftOnDetail");
        const int str = int(core::FieldKind::String);
        const int num = int(core::FieldKind::Integer);
        QTest::newRow("a plain value") << "ADI" << str << false << QVariant("x") << false << false;
        QTest::newRow("first field with ID: the key") << "CARIID" << num << true << QVariant(5) << true << false;
        QTest::newRow("first field without ID") << "KODU" << str << true << QVariant("120") << false << false;
        QTest::newRow("ID elsewhere") << "ID" << num << false << QVariant(9) << true << false;
        // The name must be exactly "ID" in upper case; "Id" is copied.
        QTest::newRow("ID is exact") << "Id" << num << false << QVariant(9) << false << false;
        QTest::newRow("OTOID in the name") << "FISOTOID" << num << false << QVariant(3) << true << false;
        // A name ending in ID is left only as the first field (CARIID), not elsewhere (KASAID); a
        // name containing OTOID is left anywhere on the list.
        QTest::newRow("ID later in the name") << "KASAID" << num << false << QVariant(2) << false << false;
        QTest::newRow("NULL") << "ADRES" << str << false << QVariant() << true << true;
        QTest::newRow("auto-increment") << "SAYAC" << int(core::FieldKind::AutoInc) << false << QVariant(7) << true << true;
    }
    void cloneLeaves()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(bool, first);
        QFETCH(QVariant, value);
        QFETCH(bool, leftOnList);
        QFETCH(bool, leftOnDetail);
        // A data field with no dataset and size 0 is enough, since only its name, kind and class
        // are consulted.
        core::Field f(nullptr, name, core::FieldKind(kind), 0, core::FieldClass::Data);
        QCOMPARE(stdforms::CloneLeavesField(f, value, first, false), leftOnList);
        QCOMPARE(stdforms::CloneLeavesField(f, value, first, true), leftOnDetail);
        // A calculated field with the same name, kind and value is always left, on the list and on
        // a detail alike.
        core::Field calculated(nullptr, name, core::FieldKind(kind), 0, core::FieldClass::Calculated);
        QVERIFY(stdforms::CloneLeavesField(calculated, value, first, false));
        QVERIFY(stdforms::CloneLeavesField(calculated, value, first, true));
    }
};

NUVREX_TEST(TestRecordRules)
#include "tst_recordrules.moc"
