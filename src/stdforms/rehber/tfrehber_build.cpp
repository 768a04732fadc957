// TFRehber: the record page, a summary over the tabs "Adresler" and "Notlar".
#include "stdforms/rehber/tfrehber.h"

#include "core/dbcontrols/choices.h"
#include "core/dbcontrols/dateedit.h"
#include "core/dbcontrols/memos.h"
#include "core/dbcontrols/textedits.h"
#include "stdforms/rehber/rehbertexts.h"
#include "stdforms/widgets/recordfields.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One text row: the field name as a Latin-1 C string, and the caption shown beside its editor.
struct Row {
    const char *field;
    QString caption;
};

// Text editors named "DB" + field, one row each.
void textRows(QGridLayout *grid, int column, core::DataSource *source, std::initializer_list<Row> rows)
{
    // Rows restart at 0 on each call, so every call fills its grid column from the top.
    int row = 0;
    for (const Row &r : rows) {
        const QString field = QString::fromLatin1(r.field);
        // The same field name both binds the editor and forms its object name. For example,
        // "ADISOYADI" gives the editor "DBADISOYADI" bound to ADISOYADI.
        stdforms::AddFieldEditor<TcxDBTextEdit>(grid, row++, column, r.caption, QStringLiteral("DB") + field, source, field);
    }
}

// The record page has many rows: they stand close, so the form fits a touch screen of 768 lines.
QGridLayout *compactGrid(QWidget *parent)
{
    // The grid becomes the parent's layout, so callers only add rows to it.
    auto *grid = new QGridLayout(parent);
    grid->setVerticalSpacing(2);
    grid->setContentsMargins(6, 4, 6, 4);
    return grid;
}

} // namespace

// The summary box sits above the tab widget. Only the tabs get stretch factor 1, so extra height
// goes to the address and note pages.
void TFRehber::buildRecordPage()
{
    auto *content = new QWidget(Panel3);
    content->setObjectName(QStringLiteral("PRecord"));
    auto *box = new QVBoxLayout(content);
    // Zero margins, because each group's grid already sets its own.
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(buildSummary());
    PageControl1 = new QTabWidget(content);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(buildAddresses(), QStringLiteral("Adresler"));
    PageControl1->addTab(buildNotes(), QStringLiteral("Notlar"));
    box->addWidget(PageControl1, 1);
    stdforms::PlaceOnRecordPanel(Panel3, content);
}

QWidget *TFRehber::buildSummary()
{
    // Made without a parent; it is reparented when buildRecordPage adds it to the page layout.
    GroupBox1 = new QGroupBox(QStringLiteral("Özet Bilgi"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *grid = compactGrid(GroupBox1);
    // The five text rows fill rows 0 to 4 of column 0. The combo boxes and the remaining edits
    // fill rows 0 to 5 of column 2.
    textRows(grid, 0, dsDBG,
             {{"ADISOYADI", QStringLiteral("Adı Soyadı")},
              {"ISTEL", QStringLiteral("İş Tel")},
              {"GOREVI", QStringLiteral("Görevi")},
              {"CEPTEL", QStringLiteral("Cep Tel")},
              {"NOT", QStringLiteral("Notlar")}});
    DBCins = stdforms::AddFieldEditor<TcxDBComboBox>(grid, 0, 2, QStringLiteral("Cins."), QStringLiteral("DBCins"), dsDBG,
                                                      QStringLiteral("CINSIYETI"));
    // Each combo box takes its fixed choices from the rehber texts.
    DBCins->Properties()->setItems(stdforms::rehber::GenderItems());
    DBGrup = stdforms::AddFieldEditor<TcxDBComboBox>(grid, 1, 2, QStringLiteral("Grubu"), QStringLiteral("DBGrup"), dsDBG,
                                                      QStringLiteral("GRUBU"));
    DBGrup->Properties()->setItems(stdforms::rehber::GroupItems());
    SpeedButton1 = new QToolButton(GroupBox1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    // The button sits in column 4 of row 1, beside the group combo box.
    grid->addWidget(SpeedButton1, 1, 4);
    DBYazisma = stdforms::AddFieldEditor<TcxDBComboBox>(grid, 2, 2, QStringLiteral("Yazış Adr."),
                                                         QStringLiteral("DBYazisma"), dsDBG, QStringLiteral("YAZISMA"));
    DBYazisma->Properties()->setItems(stdforms::rehber::CorrespondenceItems());
    stdforms::AddFieldEditor<TcxDBTextEdit>(grid, 3, 2, QStringLiteral("E Mail"), QStringLiteral("DBEMAIL"), dsDBG,
                                            QStringLiteral("EMAIL"));
    stdforms::AddFieldEditor<TcxDBTextEdit>(grid, 4, 2, QStringLiteral("Özel Kod 1"), QStringLiteral("DBOzelKod1"), dsDBG,
                                            QStringLiteral("OzelKod1"));
    stdforms::AddFieldEditor<TcxDBTextEdit>(grid, 5, 2, QStringLiteral("Özel Kod 2"), QStringLiteral("DBOzelKod2"), dsDBG,
                                            QStringLiteral("OzelKod2"));
    return GroupBox1;
}

QWidget *TFRehber::buildAddresses()
{
    // Parentless until addTab in buildRecordPage hands it to PageControl1.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TSAdresler"));
    auto *row = new QHBoxLayout(page);
    auto *work = new QGroupBox(QStringLiteral("İş Adresi"), page);
    work->setObjectName(QStringLiteral("GBIsAdresi"));
    // The work address grid is not kept; its group box owns it as its layout.
    textRows(compactGrid(work), 0, dsDBG,
             {{"FIRMA", QStringLiteral("Firma")},
              {"ISADRES", QStringLiteral("İş Adresi")},
              {"ISADRES2", QStringLiteral("İş Adresi")},
              {"ISADRES3", QStringLiteral("İş Adresi 2")},
              {"ISPKODU", QStringLiteral("İş PKodu")},
              {"VD", QStringLiteral("Vergi D")},
              {"VDNO", QStringLiteral("VD No")},
              {"ISTEL2", QStringLiteral("İş Tel 2")},
              {"ISTEL3", QStringLiteral("İş Tel 3")},
              {"ISFAXNO", QStringLiteral("İş Fax No")},
              {"WEB", QStringLiteral("Web Adresi")}});
    auto *home = new QGroupBox(QStringLiteral("Ev Adresi"), page);
    home->setObjectName(QStringLiteral("GBEvAdresi"));
    auto *homeGrid = compactGrid(home);
    textRows(homeGrid, 0, dsDBG,
             {{"EVADRES", QStringLiteral("Ev Adresi")},
              {"EVADRES2", QStringLiteral("Ev Adresi 2")},
              {"EVADRES3", QStringLiteral("Ev Adresi 3")},
              {"EVPKODU", QStringLiteral("Ev P.Kodu")},
              {"EVTEL", QStringLiteral("Ev Tel")},
              {"EVFAX", QStringLiteral("Ev Fax")},
              {"ARACTEL", QStringLiteral("Araç Tel")},
              {"DYERI", QStringLiteral("D.Yeri")},
              {"BABAADI", QStringLiteral("Baba Adı")}});
    // Row 9 comes right after the nine text rows (0 to 8) of the home address grid.
    stdforms::AddFieldEditor<TcxDBDateEdit>(homeGrid, 9, 0, QStringLiteral("D. Tarihi"), QStringLiteral("DBDTARIHI"),
                                            dsDBG, QStringLiteral("DTARIHI"));
    // The work address box is on the left and the home address box on the right.
    row->addWidget(work);
    row->addWidget(home);
    return page;
}

QWidget *TFRehber::buildNotes()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TSNotlar"));
    auto *grid = new QGridLayout(page);
    // NOT is also bound to the "Notlar" row of the summary, so both editors show and change the
    // same field.
    stdforms::AddFieldEditor<TcxDBMemo>(grid, 0, 0, QStringLiteral("Notlar"), QStringLiteral("DBNOTMemo"), dsDBG,
                                        QStringLiteral("NOT"));
    stdforms::AddFieldEditor<TcxDBMemo>(grid, 1, 0, QStringLiteral("Görüşmeler"), QStringLiteral("DBNOTLAR"), dsDBG,
                                        QStringLiteral("NOTLAR"));
    return page;
}
