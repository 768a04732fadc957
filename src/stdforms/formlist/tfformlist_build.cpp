// TFFormList: the record page's tabs "Genel", "Kodlar" and "Metodlar".
#include "stdforms/formlist/tfformlist.h"

#include "core/dbcontrols/choices.h"
#include "core/dbcontrols/memos.h"
#include "core/dbcontrols/numberedits.h"
#include "core/dbcontrols/textedits.h"
#include "stdforms/widgets/recordfields.h"

#include <QGridLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Adds a tab captioned caption to pages and fills it with one memo bound to field of source. The
// memo goes back through the reference, so the caller's member is set too. The memo is named "DB"
// plus the field: "FSCRIPT" gives "DBFSCRIPT", the header's member name. The tab is returned for
// the caller to keep.
QWidget *memoTab(QTabWidget *pages, const char *name, const QString &caption, TcxDBMemo *&memo,
                 core::DataSource *source, const QString &field)
{
    auto *tab = new QWidget;
    tab->setObjectName(QString::fromLatin1(name));
    pages->addTab(tab, caption);
    auto *box = new QVBoxLayout(tab);
    memo = new TcxDBMemo(tab);
    memo->setObjectName(QStringLiteral("DB") + field);
    memo->DataBinding()->setDataSource(source);
    memo->DataBinding()->setDataField(field);
    box->addWidget(memo);
    return tab;
}

// Makes a check box bound to field of source and named "DB" plus the field, like the memos and
// editors. It is parented but not laid out, so the caller must add it to a layout.
TcxDBCheckBox *checkBox(QWidget *parent, const QString &caption, const QString &field, core::DataSource *source)
{
    auto *box = new TcxDBCheckBox(parent);
    box->setObjectName(QStringLiteral("DB") + field);
    box->setText(caption);
    box->DataBinding()->setDataSource(source);
    box->DataBinding()->setDataField(field);
    return box;
}

} // namespace

// Tabs show in the order they are added: Genel, Kodlar, Metodlar. Every editor on every tab is
// bound to dsDBG, the list's current row.
void TFFormList::buildRecordPage()
{
    PageControl1 = new QTabWidget(Panel3);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabGenel = new QWidget;
    TabGenel->setObjectName(QStringLiteral("TabGenel"));
    PageControl1->addTab(TabGenel, QStringLiteral("Genel"));
    // TabGenel must exist before this call, because the general tab's grid is laid onto it.
    buildGeneralTab();
    TabKodlar = memoTab(PageControl1, "TabKodlar", QStringLiteral("Kodlar"), DBFSCRIPT, dsDBG, QStringLiteral("FSCRIPT"));
    TabMetodlar = memoTab(PageControl1, "TabMetodlar", QStringLiteral("Metodlar"), DBSCRIPTEVENTS, dsDBG,
                          QStringLiteral("SCRIPTEVENTS"));
    stdforms::PlaceOnRecordPanel(Panel3, PageControl1);
}

// The left half holds fields in column 0, rows 0–10. The right half holds fields from column 2,
// rows 0–8. Under them, the check boxes (column 2) and the size radio group (column 3) both span
// rows 9–10.
void TFFormList::buildGeneralTab()
{
    auto *grid = new QGridLayout(TabGenel);
    // The three helpers differ only in editor type. Each names its editor "DB" plus the field
    // ("MAXKAYIT" gives "DBMAXKAYIT") and binds it to dsDBG.
    const auto text = [&](int row, int column, const QString &caption, const char *field) {
        const QString name = QString::fromLatin1(field);
        stdforms::AddFieldEditor<TcxDBTextEdit>(grid, row, column, caption, QStringLiteral("DB") + name, dsDBG, name);
    };
    const auto spin = [&](int row, int column, const QString &caption, const char *field) {
        const QString name = QString::fromLatin1(field);
        stdforms::AddFieldEditor<TcxDBSpinEdit>(grid, row, column, caption, QStringLiteral("DB") + name, dsDBG, name);
    };
    const auto memo = [&](int row, int column, const QString &caption, const char *field) {
        const QString name = QString::fromLatin1(field);
        auto *m = stdforms::AddFieldEditor<TcxDBMemo>(grid, row, column, caption, QStringLiteral("DB") + name, dsDBG, name);
        // Multi-line fields are held to a fixed height of 40.
        m->setFixedHeight(40);
    };
    text(0, 0, QStringLiteral("Formun Adı"), "FORMADI");
    text(1, 0, QStringLiteral("Formun Başlığı"), "CAPTION");
    spin(2, 0, QStringLiteral("Max Kayıt Sayısı"), "MAXKAYIT");
    text(3, 0, QStringLiteral("Liste Başlığı"), "LBASLIK");
    text(4, 0, QStringLiteral("Kayıt Başlığı"), "KBASLIK");
    text(5, 0, QStringLiteral("Detay Başlığı"), "DBASLIK");
    text(6, 0, QStringLiteral("Açılıştaki Tarih Alanı"), "TARIHALANI");
    text(7, 0, QStringLiteral("Grup Alanı"), "TABALAN");
    spin(8, 0, QStringLiteral("Grup Genişliği"), "TABGENISLIK");
    text(9, 0, QStringLiteral("Grup SQl"), "TABSQL");
    memo(10, 0, QStringLiteral("Gruplar"), "TABS");
    text(0, 2, QStringLiteral("Table Adı"), "ETABLENAME");
    text(1, 2, QStringLiteral("Filtresi"), "EFILTER");
    text(2, 2, QStringLiteral("Alanları"), "ECOLUMNS");
    text(3, 2, QStringLiteral("Sıralaması"), "EORDER");
    memo(4, 2, QStringLiteral("Zorunlu Alanlar"), "ZORUNLUALAN");
    memo(5, 2, QStringLiteral("Değişen Etiketler"), "ETIKETLER");
    spin(6, 2, QStringLiteral("Genişlik"), "WIDTH");
    spin(7, 2, QStringLiteral("Yükseklik"), "HEIGHT");
    text(8, 2, QStringLiteral("CLASSNAME"), "CLASSNAME");

    DBLGIRIS = checkBox(TabGenel, QStringLiteral("Listeden Giriş Yapılamasın"), QStringLiteral("LGIRIS"), dsDBG);
    DBDGIRIS = checkBox(TabGenel, QStringLiteral("Detay Listeden Giriş Yapılamasın"), QStringLiteral("DGIRIS"), dsDBG);
    DBETIKETPASIF = checkBox(TabGenel, QStringLiteral("Etiket Pasif"), QStringLiteral("ETIKETPASIF"), dsDBG);
    auto *checks = new QVBoxLayout;
    // The casts give the braced list one element type, so the range loop can deduce it.
    for (QWidget *box : {static_cast<QWidget *>(DBLGIRIS), static_cast<QWidget *>(DBDGIRIS),
                         static_cast<QWidget *>(DBETIKETPASIF)})
        checks->addWidget(box);
    grid->addLayout(checks, 9, 2, 2, 1);

    DBWSTATE = new TcxDBRadioGroup(TabGenel);
    DBWSTATE->setObjectName(QStringLiteral("DBWSTATE"));
    DBWSTATE->setTitle(QStringLiteral("Form Büyüklüğü"));
    DBWSTATE->DataBinding()->setDataSource(dsDBG);
    DBWSTATE->DataBinding()->setDataField(QStringLiteral("WSTATE"));
    // Values pair with captions by position: a stored WSTATE of 1 shows "Normal" and 2 shows
    // "Maximum".
    DBWSTATE->Properties()->setItemValues({1, 2});
    DBWSTATE->Properties()->setItems({QStringLiteral("Normal"), QStringLiteral("Maximum")});
    grid->addWidget(DBWSTATE, 9, 3, 2, 1);
    // Row 11 is the first empty row below the row-10 memo and the two spans. Stretching it pushes
    // the fields to the top.
    grid->setRowStretch(11, 1);
}
