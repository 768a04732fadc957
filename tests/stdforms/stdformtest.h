#pragma once
// Fixtures of the list form tests: the framework data module on the station's file database or
// on a recording SQL Server whose CONFIG is real, and the account forms built on TFStdDev over
// table CARI.
#include "../core/coretest.h"
#include "../core/serverwithconfig.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/forms/formhost.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/grid/gridview.h"
#include "stdforms/stddev/tfstddev.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

#include <memory>

namespace stdformtest {

// "Cari Kartlar": the accounts ordered by name, with the state tests read.
class TFCari : public TFStdDev
{
    Q_OBJECT
public:
    explicit TFCari(QWidget *parent = nullptr)
        : TFStdDev(parent)
    {
        setObjectName(QStringLiteral("FCari"));
        setWindowTitle(QStringLiteral("Cari Kartlar"));
        tDBG->eTableName = QStringLiteral("CARI");
        tDBG->eOrder = QStringLiteral("ADI");
    }
    using TFStdDev::CardCaption;
    using TFStdDev::DateFieldName;
    using TFStdDev::DateFilterOn;
    using TFStdDev::DetailCaption;
    using TFStdDev::LayoutFile;
    using TFStdDev::ListCaption;
    using TFStdDev::MaxRecords;
    using TFStdDev::OpenMode;
    using TFStdDev::RequiredFields;
    using TFStdDev::TabField;
};

// The account card: two labels and an editor on the record page, so the page stays.
class TFCariKart : public TFCari
{
    Q_OBJECT
public:
    explicit TFCariKart(QWidget *parent = nullptr)
        : TFCari(parent)
    {
        setObjectName(QStringLiteral("FCariKart"));
        Label1 = new QLabel(QStringLiteral("Etiket1"), Panel3);
        Label1->setObjectName(QStringLiteral("Label1"));
        Label2 = new QLabel(QStringLiteral("Etiket2"), Panel3);
        Label2->setObjectName(QStringLiteral("Label2"));
        EKODU = new QLineEdit(Panel3);
        EKODU->setObjectName(QStringLiteral("EKODU"));
        Label2->move(0, 30);
        EKODU->move(80, 0);
    }
    QLabel *Label1;
    QLabel *Label2;
    QLineEdit *EKODU;
};

// The account movements: the card with its detail grid bound to the accounts again.
class TFCariHareket : public TFCariKart
{
    Q_OBJECT
public:
    explicit TFCariHareket(QWidget *parent = nullptr)
        : TFCariKart(parent)
    {
        setObjectName(QStringLiteral("FCariHareket"));
        TDBD->eTableName = QStringLiteral("CARI");
        DBD->setDataSource(dsDBD);
    }
};

// Accounts with a detail grid and nothing of its own on the record page.
class TFCariDetay : public TFCari
{
    Q_OBJECT
public:
    explicit TFCariDetay(QWidget *parent = nullptr)
        : TFCari(parent)
    {
        setObjectName(QStringLiteral("FCariDetay"));
        TDBD->eTableName = QStringLiteral("CARI");
        DBD->setDataSource(dsDBD);
    }
};

// The list opened by the form itself on a query of its own, with its date column named in the
// date bar: the settings row applies to its fields at creation.
class TFCariSorgu : public TFCari
{
    Q_OBJECT
public:
    explicit TFCariSorgu(QWidget *parent = nullptr)
        : TFCari(parent)
    {
        setObjectName(QStringLiteral("FCariSorgu"));
        tDBG->eTableName.clear();
        tDBG->CommandText = QStringLiteral("SELECT KODU AS AD, ADI AS KAD, KODU AS TARIH FROM CARI");
        tDBG->eNotClrCT = true;
        tDBG->Open();
        PStdT->setWindowTitle(QStringLiteral("TARIH"));
    }
};

inline void registerFixtureForms()
{
    core::RegisterFormClass<TFCari>(QStringLiteral("TFCari"));
    core::RegisterFormClass<TFCariKart>(QStringLiteral("TFCariKart"));
    core::RegisterFormClass<TFCariHareket>(QStringLiteral("TFCariHareket"));
    core::RegisterFormClass<TFCariSorgu>(QStringLiteral("TFCariSorgu"));
    core::RegisterFormClass<TFCariDetay>(QStringLiteral("TFCariDetay"));
}

// The framework data module on the station's file database, with four accounts.
struct FileStation {
    FileStation()
    {
        st.folder.writeFile(QStringLiteral("Database.ini"),
                            "[Database]\r\nSQL Server 2000=0\r\n[Hotel]\r\nVeri Tabanı Dosyası=DB\\TEST.MDB\r\n");
        st.storeBusinessDate();
        module = std::make_unique<TFSDM>(nullptr, false);
        module->DB->KeepConnection = true;
        for (const char *row : {"('120','Ahmet',1)", "('121','Zeynep',0)", "('200','Mehmet',1)", "('201','Ali',1)"})
            exec(QStringLiteral("INSERT INTO CARI (KODU,ADI,AKTIF) VALUES ") + QString::fromUtf8(row));
        registerFixtureForms();
        DefinedFormName.clear();
    }
    ~FileStation()
    {
        core::SetModalRunner({});
        core::ResetDefaultFormHost();
    }
    void exec(const QString &sql, const QVariantList &binds = {}) { module->DB->ExecSQL(sql, binds); }
    QVariant scalar(const QString &sql, const QVariantList &binds = {})
    {
        return coretest::scalar(*module->DB, sql, binds);
    }
    coretest::Station st;
    std::unique_ptr<TFSDM> module;
};

// The framework data module on a recording SQL Server; CONFIG lives in the station's database.
struct ServerStation {
    ServerStation()
    {
        st.folder.writeFile(QStringLiteral("Database.ini"), coretest::kServerIni);
        module = std::make_unique<TFSDM>(nullptr, false);
        server = coretest::installServer(*module, st.dbPath);
        LoadDatabaseSettings();
        registerFixtureForms();
    }
    ~ServerStation() { core::ResetDefaultFormHost(); }
    // A CONFIG value as stored; "<none>" without a row.
    QString config(const QString &section, const QString &key)
    {
        const QVariant v = coretest::scalar(*st.fileDb(),
                                            QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE PROGNAME=? AND "
                                                           "SECTIONSTR=? AND KEYNAME=?"),
                                            {ProgramCode, section, key});
        return v.isValid() ? v.toString() : QStringLiteral("<none>");
    }
    coretest::Station st;
    std::unique_ptr<TFSDM> module;
    coretest::ServerWithConfig *server = nullptr;
};

} // namespace stdformtest
