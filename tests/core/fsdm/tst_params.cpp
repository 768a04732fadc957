// The parameter store: reads with the default stored, the cache, replacing a value, station
// parameters, the ini and layout files.
#include "paramtest.h"
#include "testregistry.h"

#include "core/fsdm/params.h"
#include "platform/text/ini.h"

#include <QTest>

using namespace coretest;

namespace {

const QString kSistem = QStringLiteral("Sistem");
const QString kMdi = QStringLiteral("MDI Sistem Std Olarak Aktif");

// Counts the NUVREX rows in CONFIG for a section and key; the tests use it to show that repeated
// writes leave one row, not duplicates.
int configRows(TMoravinDB &db, const QString &section, const QString &key)
{
    return scalar(db, QStringLiteral("SELECT COUNT(*) FROM CONFIG WHERE PROGNAME='NUVREX' AND SECTIONSTR=? AND KEYNAME=?"),
                  {section, key})
        .toInt();
}

// Reads the stored value straight from CONFIG, around the parameter cache.
QString configValue(TMoravinDB &db, const QString &section, const QString &key)
{
    return scalar(db, QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE PROGNAME='NUVREX' AND SECTIONSTR=? AND KEYNAME=?"),
                  {section, key})
        .toString();
}

} // namespace

class TestParams : public QObject
{
    Q_OBJECT

private slots:
    // A missing key costs one SELECT plus one INSERT of the default under PROGNAME NUVREX; after
    // that the cached entry answers with no statement at all, and the stored "1" wins over the new
    // default "0".
    void missingParameterIsStoredOnceThenCached()
    {
        Module m(true);
        ParamCacheActive = true;
        QCOMPARE(GetParam(kSistem, kMdi, QStringLiteral("1")), QStringLiteral("1"));
        const auto &s = m.rec->statements;
        QCOMPARE(s.size(), 2);
        QCOMPARE(s[0].sql, QStringLiteral("SELECT SECTIONSTR,KEYNAME,VALUESTR FROM CONFIG WHERE PROGNAME=? AND SECTIONSTR=? AND KEYNAME=?"));
        QCOMPARE(s[1].sql, QStringLiteral("INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES (?,?,?,?)"));
        QCOMPARE(s[1].binds, (QVariantList{QStringLiteral("NUVREX"), kSistem, kMdi, QStringLiteral("1")}));
        m.rec->clear();
        QString value;
        GetParam(kSistem, kMdi, QStringLiteral("0"), value);
        QCOMPARE(value, QStringLiteral("1"));
        QVERIFY(m.rec->statements.isEmpty());
    }

    // ClearParamCache returns false before any cache exists and true once it has entries. Trace:
    // the first read stores 1; the row becomes 0 but the cache still gives 1; with
    // ParamCacheActive off the database gives 0; switched back on, the old entry still gives 1
    // even after the row becomes 2, so reads made while the cache was off did not refresh it. Only
    // clearing the cache lets 2 through.
    void cacheHidesChangesUntilCleared()
    {
        Module m;
        QVERIFY(!ClearParamCache()); // never created
        ParamCacheActive = true;
        QCOMPARE(GetParam(kSistem, kMdi, QStringLiteral("1")), QStringLiteral("1"));
        QCOMPARE(configValue(m.db(), kSistem, kMdi), QStringLiteral("1"));
        m.db().ExecSQL(QStringLiteral("UPDATE CONFIG SET VALUESTR='0' WHERE KEYNAME=?"), {kMdi});
        QCOMPARE(GetParam(kSistem, kMdi, QStringLiteral("1")), QStringLiteral("1"));
        ParamCacheActive = false; // entries are still kept, but not looked up
        QCOMPARE(GetParam(kSistem, kMdi, QStringLiteral("1")), QStringLiteral("0"));
        ParamCacheActive = true;
        m.db().ExecSQL(QStringLiteral("UPDATE CONFIG SET VALUESTR='2' WHERE KEYNAME=?"), {kMdi});
        QCOMPARE(GetParam(kSistem, kMdi, QStringLiteral("1")), QStringLiteral("1"));
        QVERIFY(ClearParamCache());
        QCOMPARE(GetParam(kSistem, kMdi, QStringLiteral("1")), QStringLiteral("2"));
        // None of the repeated reads inserted a second row.
        QCOMPARE(configRows(m.db(), kSistem, kMdi), 1);
    }

    // Sections and values holding quotes, statement text or nothing at all must come back
    // unchanged through SetParam and GetParam and must not disturb CONFIG itself.
    void valuesSurviveReplacement_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("value");
        QTest::newRow("apostrophe") << "Printer" << "O'Brien's 'bar'";
        QTest::newRow("apostrophe in section") << "Kasa'1" << "x";
        QTest::newRow("statement") << "Raporlar" << "SELECT * FROM URUN WHERE ADI='A' -- ;DROP TABLE CONFIG";
        QTest::newRow("empty") << "Printer" << "";
    }
    void valuesSurviveReplacement()
    {
        QFETCH(QString, section);
        QFETCH(QString, value);
        Module m;
        ParamCacheActive = true;
        const QString key = QStringLiteral("Fiş Yazıcısı");
        QCOMPARE(GetParam(section, key, QStringLiteral("old")), QStringLiteral("old"));
        SetParam(section, key, value);
        QCOMPARE(GetParam(section, key, QStringLiteral("other")), value); // its cache entry is gone
        // The second value is only read after ClearParamCache, and configRows shows it replaced
        // the row rather than adding one.
        SetParam(section, key, value + QStringLiteral("2"));
        QVERIFY(ClearParamCache());
        QCOMPARE(GetParam(section, key, QStringLiteral("other")), value + QStringLiteral("2"));
        QCOMPARE(configRows(m.db(), section, key), 1);
        QVERIFY(m.st.dialogs->shown.isEmpty());
        QCOMPARE(configRows(m.db(), QStringLiteral("Sistem"), QStringLiteral("x")), 0); // CONFIG still there
    }

    // WriteConfig runs the UPDATE and, when it touches no rows, the INSERT, both in one
    // transaction; here the UPDATE is answered with 0 rows and the INSERT fails, so the
    // transaction is rolled back and the error text is shown.
    void replacementIsOneTransaction()
    {
        Module m(true);
        m.rec->answerRows(QStringLiteral("UPDATE [CONFIG] SET VALUESTR=? WHERE PROGNAME=? AND SECTIONSTR=? AND KEYNAME=?"), 0);
        m.rec->fail(QStringLiteral("INSERT INTO [CONFIG]"), QStringLiteral("disk full"), QString(),
                    core::RecordingBackend::Match::Prefix);
        WriteConfig(QStringLiteral("TL"), QStringLiteral("TL Kodu"), QStringLiteral("TL"));
        QCOMPARE(m.rec->texts(),
                 (QStringList{QStringLiteral("BEGIN TRANSACTION"),
                              QStringLiteral("UPDATE [CONFIG] SET VALUESTR=? WHERE PROGNAME=? AND SECTIONSTR=? AND KEYNAME=?"),
                              QStringLiteral("INSERT INTO [CONFIG] (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES (?,?,?,?)"),
                              QStringLiteral("ROLLBACK TRANSACTION")}));
        QCOMPARE(m.st.dialogs->lastText(), QStringLiteral("disk full"));
        // an existing row is updated in place
        m.rec->clearFixtures();
        m.rec->clear();
        WriteConfig(QStringLiteral("TL"), QStringLiteral("TL Kodu"), QStringLiteral("TL"));
        // Three statements: the UPDATE between the transaction's begin and end, with no INSERT.
        // Its binds put the value first, then program, section and key, in the order of its
        // placeholders.
        QCOMPARE(m.rec->texts().size(), 3);
        QCOMPARE(m.rec->statements[1].binds,
                 (QVariantList{QStringLiteral("TL"), QStringLiteral("NUVREX"), QStringLiteral("TL"), QStringLiteral("TL Kodu")}));
    }

    // A failing SELECT is an error, not a missing key: the out value is left as it was, no INSERT
    // follows, and the database message is shown.
    void aFailedReadIsNotAMissingRow()
    {
        Module m(true);
        m.rec->fail(QStringLiteral("SELECT SECTIONSTR"), QStringLiteral("Invalid object name 'CONFIG'"), QString(),
                    core::RecordingBackend::Match::Prefix);
        QString value = QStringLiteral("kept");
        GetParam(kSistem, kMdi, QStringLiteral("1"), value);
        QCOMPARE(value, QStringLiteral("kept"));
        QCOMPARE(m.rec->texts().size(), 1); // no INSERT
        QCOMPARE(m.st.dialogs->lastText(), QStringLiteral("Invalid object name 'CONFIG'"));
    }

    // When storing the default fails, GetParam still returns the default and puts the message in
    // LastStatus(0) instead of a dialog; the value is cached, so the INSERT is not tried again.
    void aDefaultThatCannotBeStoredIsStillReturned()
    {
        Module m(true);
        ParamCacheActive = true;
        m.rec->fail(QStringLiteral("INSERT INTO CONFIG"), QStringLiteral("permission denied"), QString(),
                    core::RecordingBackend::Match::Prefix);
        QCOMPARE(GetParam(kSistem, kMdi, QStringLiteral("1")), QStringLiteral("1"));
        QCOMPARE(LastStatus(0), QStringLiteral("Config tablosuna yazilamadi: permission denied"));
        QVERIFY(m.st.dialogs->shown.isEmpty());
        m.rec->clear();
        QCOMPARE(GetParam(kSistem, kMdi, QStringLiteral("1")), QStringLiteral("1")); // cached, not tried again
        QVERIFY(m.rec->statements.isEmpty());
    }

    // With only a Station and no data module, the read leaves value as it was and the write does
    // nothing.
    void withoutTheDataModuleTheValueStays()
    {
        Station st;
        QString value = QStringLiteral("kept");
        GetParam(kSistem, kMdi, QStringLiteral("1"), value);
        QCOMPARE(value, QStringLiteral("kept"));
        WriteConfig(kSistem, kMdi, QStringLiteral("1")); // nothing to write to, nothing thrown
    }

    // Station parameters prefix the section with ComputerName and a dash, so KASA1 and Printer
    // give KASA1-Printer as the second bind. The cache key joins that section and the key with a
    // space, and SetStationParam removes it, so the next read goes to the database.
    void stationParametersUseTheComputerName()
    {
        Module m(true);
        ParamCacheActive = true;
        ComputerName = QStringLiteral("KASA1");
        QCOMPARE(GetStationParam(QStringLiteral("Printer"), QStringLiteral("Port"), QStringLiteral("LPT1")),
                 QStringLiteral("LPT1"));
        QCOMPARE(m.rec->statements[0].binds[1].toString(), QStringLiteral("KASA1-Printer"));
        SetStationParam(QStringLiteral("Printer"), QStringLiteral("Port"), QStringLiteral("LPT2"));
        QVERIFY(!m.module->ParamCache.contains(QStringLiteral("KASA1-Printer Port")));
        m.rec->clear();
        QString value;
        GetStationParam(QStringLiteral("Printer"), QStringLiteral("Port"), QStringLiteral("LPT1"), value);
        QVERIFY(m.rec->statements[0].sql.startsWith(QLatin1String("SELECT"))); // read again after the write
        QCOMPARE(m.rec->statements[0].binds[1].toString(), QStringLiteral("KASA1-Printer"));
    }

    // EditConfig does nothing until an opener is registered; once one is, it passes the filter for
    // this program's rows and empties the parameter cache.
    void editConfigOpensTheListWhenRegistered()
    {
        Module m;
        ParamCacheActive = true;
        GetParam(kSistem, kMdi, QStringLiteral("1"));
        EditConfig(); // no form registered: nothing happens
        QVERIFY(m.st.dialogs->shown.isEmpty());
        QVERIFY(!m.module->ParamCache.isEmpty());
        QString filter;
        SetEditConfigOpener([&](const QString &f) {
            filter = f;
            return true;
        });
        EditConfig();
        // Unregistering keeps this opener from reaching later tests.
        SetEditConfigOpener(nullptr);
        QCOMPARE(filter, QStringLiteral("PROGNAME='NUVREX'"));
        QVERIFY(m.module->ParamCache.isEmpty());
    }

    // stored is what the file holds afterwards: a missing key and the xyz123 value are both
    // replaced by the default and written back, an empty value stays empty, and an empty section
    // is read and written under XXX.
    void iniReads_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("stored"); // in the file afterwards
        QTest::newRow("missing key written") << QByteArray() << "A" << "def" << "def";
        QTest::newRow("empty value kept") << QByteArray("[A]\r\nK=\r\n") << "A" << "" << "";
        QTest::newRow("marker value replaced") << QByteArray("[A]\r\nK=xyz123\r\n") << "A" << "def" << "def";
        QTest::newRow("value") << QByteArray("[A]\r\nK=v\r\n") << "A" << "v" << "v";
        QTest::newRow("empty section") << QByteArray() << "" << "def" << "def";
    }
    void iniReads()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, expected);
        QFETCH(QString, stored);
        Station st;
        if (!file.isEmpty())
            st.folder.writeFile(QStringLiteral("Ayar.Ini"), file);
        QString value;
        ReadIni(QStringLiteral("Ayar"), section, QStringLiteral("K"), value, QStringLiteral("def"));
        QCOMPARE(value, expected);
        const QString sec = section.isEmpty() ? QStringLiteral("XXX") : section;
        QCOMPARE(nvx::IniFile(st.folder.filePath(QStringLiteral("Ayar.Ini"))).readString(sec, QStringLiteral("K"), QStringLiteral("<none>")),
                 stored);
    }

    // With the cache on, ReadIni keeps returning the first value after WriteIni changes the file,
    // while ReadDbIni sees each WriteDbIni at once.
    void iniCacheSkipsTheDatabaseSettings()
    {
        Module m;
        ParamCacheActive = true;
        m.st.folder.writeFile(QStringLiteral("Ayar.Ini"), "[A]\r\nK=1\r\n");
        QCOMPARE(ReadIni(QStringLiteral("Ayar"), QStringLiteral("A"), QStringLiteral("K"), QString()), QStringLiteral("1"));
        WriteIni(QStringLiteral("Ayar"), QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("2"));
        QCOMPARE(ReadIni(QStringLiteral("Ayar"), QStringLiteral("A"), QStringLiteral("K"), QString()), QStringLiteral("1"));
        WriteDbIni(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("1"));
        QCOMPARE(ReadDbIni(QStringLiteral("A"), QStringLiteral("K"), QString()), QStringLiteral("1"));
        WriteDbIni(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("2"));
        QString value;
        ReadDbIni(QStringLiteral("A"), QStringLiteral("K"), QString(), value);
        QCOMPARE(value, QStringLiteral("2"));
    }

    // For ProgramModule 64 the database settings go to DataMuh.Ini, and Database.Ini is not
    // created.
    void dataMuhForModule64()
    {
        Station st;
        ProgramModule = 64;
        WriteDbIni(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"), QStringLiteral("0"));
        QVERIFY(QFile::exists(st.folder.filePath(QStringLiteral("DataMuh.Ini"))));
        QVERIFY(!QFile::exists(st.folder.filePath(QStringLiteral("Database.Ini"))));
    }

    // Unlike ReadIni, ReadTnm treats an empty value as missing and returns the default, and an
    // empty section again maps to XXX; in every row the file afterwards holds the returned value,
    // so defaults are written back into the layout file.
    void layoutFileReads_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty section") << QByteArray() << "" << "def";
        QTest::newRow("empty value counts as missing") << QByteArray("[G]\r\nK=\r\n") << "G" << "def";
        QTest::newRow("value") << QByteArray("[G]\r\nK=12\r\n") << "G" << "12";
    }
    void layoutFileReads()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, expected);
        Station st;
        if (!file.isEmpty())
            st.folder.writeFile(QStringLiteral("Tnm/FUrun.Tnm"), file);
        QCOMPARE(ReadTnm(QStringLiteral("FUrun"), section, QStringLiteral("K"), QStringLiteral("def")), expected);
        const nvx::IniFile ini(st.folder.filePath(QStringLiteral("Tnm/FUrun.Tnm")));
        QCOMPARE(ini.readString(section.isEmpty() ? QStringLiteral("XXX") : section, QStringLiteral("K")), expected);
    }
};

NUVREX_TEST(TestParams)
#include "tst_params.moc"
