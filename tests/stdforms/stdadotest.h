#pragma once
// Fixtures of the older list form base: account forms built on TFStdAdo over table CARI, and a
// stand-in for the column chooser TFKolonD that answers as the test says.
#include "stdformtest.h"

#include "core/db/dbtypes.h"
#include "core/grid/dbgrid.h"
#include "stdforms/stdado/tfstdado.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace stdadotest {

// "Cari Liste": the accounts by code, nothing on the record page, no detail.
class TFCariAdo : public TFStdAdo
{
    Q_OBJECT
public:
    explicit TFCariAdo(QWidget *parent = nullptr)
        : TFStdAdo(parent)
    {
        setObjectName(QStringLiteral("FCariAdo"));
        setWindowTitle(QStringLiteral("Cari Liste"));
        tDBG->eTableName = QStringLiteral("CARI");
        tDBG->eOrder = QStringLiteral("KODU");
    }
    using TFStdAdo::AutoOpenColumn;
    using TFStdAdo::CardCaption;
    using TFStdAdo::DetailCaption;
    using TFStdAdo::EditButtonColumn;
    using TFStdAdo::ListCaption;
    using TFStdAdo::ListWasOpen;
    using TFStdAdo::MandatoryFields;
    using TFStdAdo::OpenMode;
    using TFStdAdo::RightsCaption;
    using TFStdAdo::TabField;
};

// The accounts with a column the table lacks; the first list query fails with FailWith.
class TFCariEks : public TFCariAdo
{
    Q_OBJECT
public:
    explicit TFCariEks(QWidget *parent = nullptr)
        : TFCariAdo(parent)
    {
        setObjectName(QStringLiteral("FCariEks"));
        tDBG->AddField(QStringLiteral("KODU"), core::FieldKind::String, 20);
        tDBG->AddField(QStringLiteral("ADI"), core::FieldKind::String, 50);
        tDBG->AddField(QStringLiteral("YENIALAN"), core::FieldKind::String, 20);
    }
    void ListRefresh() override
    {
        if (failures++ == 0 && !FailWith.isEmpty())
            throw core::DbError(FailWith);
        TFCariAdo::ListRefresh();
    }
    static inline QString FailWith;
    int failures = 0;
};

// The account card: an edit on Panel3, the detail grid and the record grid on datasets of
// their own (the accounts again), a detail title with placeholders.
class TFKartAdo : public TFCariAdo
{
    Q_OBJECT
public:
    explicit TFKartAdo(QWidget *parent = nullptr)
        : TFCariAdo(parent)
    {
        setObjectName(QStringLiteral("FKartAdo"));
        setWindowTitle(QStringLiteral("Cari Kart"));
        EKODU = new QLineEdit(Panel3);
        EKODU->setObjectName(QStringLiteral("EKODU"));
        tDetay = new TDDSet(this);
        tDetay->setObjectName(QStringLiteral("tDetay"));
        tDetay->eTableName = QStringLiteral("CARI");
        tDetay->eColumns = QStringLiteral("KODU,ADI");
        dsDetay = new core::DataSource(this, tDetay);
        DBD->setDataSource(dsDetay);
        tSatir = new TDDSet(this);
        tSatir->setObjectName(QStringLiteral("tSatir"));
        tSatir->eTableName = QStringLiteral("CARI");
        tSatir->eColumns = QStringLiteral("ADI,KODU,AKTIF");
        dsSatir = new core::DataSource(this, tSatir);
        RDBD->setDataSource(dsSatir);
    }
    QLineEdit *EKODU;
    TDDSet *tDetay;
    core::DataSource *dsDetay;
    TDDSet *tSatir;
    core::DataSource *dsSatir;
};

// The column chooser as the caller sees it: the two lists, the remove buttons and a result.
class FakeKolonD : public QDialog
{
    Q_OBJECT
public:
    explicit FakeKolonD(QWidget *parent = nullptr)
        : QDialog(parent)
    {
        SrcList = new QListWidget(this);
        SrcList->setObjectName(QStringLiteral("SrcList"));
        DstList = new QListWidget(this);
        DstList->setObjectName(QStringLiteral("DstList"));
        ExcludeBtn = new QPushButton(this);
        ExcludeBtn->setObjectName(QStringLiteral("ExcludeBtn"));
        ExAllBtn = new QPushButton(this);
        ExAllBtn->setObjectName(QStringLiteral("ExAllBtn"));
    }
    QListWidget *SrcList;
    QListWidget *DstList;
    QPushButton *ExcludeBtn;
    QPushButton *ExAllBtn;
};

inline void registerAdoForms()
{
    core::RegisterFormClass<TFCariAdo>(QStringLiteral("TFCariAdo"));
    core::RegisterFormClass<TFCariEks>(QStringLiteral("TFCariEks"));
    core::RegisterFormClass<TFKartAdo>(QStringLiteral("TFKartAdo"));
    core::RegisterFormClass<FakeKolonD>(QStringLiteral("TFKolonD"));
}

} // namespace stdadotest
