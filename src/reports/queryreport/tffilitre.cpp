// TFFilitre: its components, their layout and the binding of the handlers by name.
#include "reports/queryreport/tffilitre.h"

#include "core/fsdm/globals.h"
#include "core/script/eventtable.h"
#include "platform/dialogs.h"
#include "platform/named.h"
#include "platform/screen.h"
#include "reports/queryreport/radiogroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using nvx::named;

namespace {

// Editable, but typed text is never added to the list; the width is sized for at least six
// characters.
QComboBox *fieldCombo(QWidget *parent, const QString &name)
{
    auto *c = named(new QComboBox(parent), name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(6);
    return c;
}

// A caption at 80% of the widget's font size.
QLabel *smallLabel(QWidget *parent, const QString &name)
{
    auto *l = named(new QLabel(parent), name);
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * 0.8);
    l->setFont(f);
    return l;
}

// RadioGroup indices follow this order: "&3 Excele Gönder" is 2 (kSpreadsheetOutput), "&5 Grafik
// Çiz" 4 (kChartOutput), "&7 Fast Report" 6 and "&8 Fast Report3" 7. Reordering the list changes
// those meanings.
const QStringList kOutputItems = {
    QStringLiteral("&1 Ekran I"),        QStringLiteral("&2 Ekran II"),   QStringLiteral("&3 Excele Gönder"),
    QStringLiteral("&4 Dosyaya Ekle"),   QStringLiteral("&5 Grafik Çiz"), QStringLiteral("&6 XML Oluştur"),
    QStringLiteral("&7 Fast Report"),    QStringLiteral("&8 Fast Report3"),
};

} // namespace

TFFilitre::TFFilitre(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FFilitre"));
    setWindowTitle(QStringLiteral("Sorgu"));
    Panel1 = named(new QLabel(QStringLiteral("Alinacak Rapor Adi"), this), QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setMinimumHeight(32);
    // The button and the check box are children of the label and laid out inside it.
    SpeedButton1 = named(new QToolButton(Panel1), QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Yetkiler"));
    SpeedButton1->setAutoRaise(true);
    cb1 = named(new QCheckBox(QStringLiteral("Satırları Kaydır"), Panel1), QStringLiteral("cb1"));
    cb1->setVisible(false);
    auto *top = new QHBoxLayout(Panel1);
    top->setContentsMargins(4, 2, 4, 2);
    top->addWidget(SpeedButton1);
    top->addStretch();
    top->addWidget(cb1);

    PC = named(new QTabWidget(this), QStringLiteral("PC"));
    Rapor = named(new QWidget(PC), QStringLiteral("Rapor"));
    Tasarim = named(new QWidget(PC), QStringLiteral("Tasarim"));
    PC->addTab(Rapor, QStringLiteral("&Rapor"));
    PC->addTab(Tasarim, QStringLiteral("&Tasarım"));
    // buildPage installs its page layout before it calls buildRows, which depends on it.
    buildPage(Rapor);
    buildDesignPage(Tasarim);

    Raporla = named(new QPushButton(QStringLiteral("&Raporla"), this), QStringLiteral("Raporla"));
    Vazgec = named(new QPushButton(QStringLiteral("&Kapat"), this), QStringLiteral("Vazgec"));
    BitBtn1 = named(new QPushButton(QStringLiteral("&Menüye Ekle"), this), QStringLiteral("BitBtn1"));
    BDizayn = named(new QPushButton(QStringLiteral("&Dizayn"), this), QStringLiteral("BDizayn"));
    // With autoDefault off, pressing Enter in an edit does not press one of these buttons.
    for (QPushButton *b : {Raporla, Vazgec, BitBtn1, BDizayn})
        b->setAutoDefault(false);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Raporla);
    bottom->addWidget(Vazgec);
    bottom->addStretch();
    bottom->addWidget(BitBtn1);
    bottom->addWidget(BDizayn);

    auto *layout = new QVBoxLayout(this);
    // The designed size, or what the captions need at the station's font where that is more.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(Panel1);
    layout->addWidget(PC, 1);
    layout->addLayout(bottom);

    // The designed 428 by 578, grown to whatever the layout needs.
    resize(QSize(428, 578).expandedTo(layout->totalMinimumSize()));
    nvx::centreOnScreen(this);
    // Last, because every bound widget must already exist.
    bindHandlers();
}

TFFilitre::~TFFilitre() = default;

void TFFilitre::buildRows(QWidget *page)
{
    // The grid has no parent; it is added to the page's layout at the end.
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(0);
    LAlanAdi = named(new QLabel(QStringLiteral("Alan Adı"), page), QStringLiteral("LAlanAdi"));
    LIlkDeger = named(new QLabel(QStringLiteral("İlk Değer"), page), QStringLiteral("LIlkDeger"));
    LSonDeger = named(new QLabel(QStringLiteral("Son Değer"), page), QStringLiteral("LSonDeger"));
    grid->addWidget(LAlanAdi, 0, 0);
    grid->addWidget(LIlkDeger, 0, 1);
    grid->addWidget(LSonDeger, 0, 3);
    for (int i = 0; i < kRows; ++i) {
        const QString n = QString::number(i);
        TableCB[i] = fieldCombo(page, QStringLiteral("TableCB") + n);
        EDeger[i] = named(new QLineEdit(page), QStringLiteral("EDeger") + n);
        BtnCopy[i] = named(new QToolButton(page), QStringLiteral("BtnCopy") + n);
        BtnCopy[i]->setText(QStringLiteral(">"));
        EDegerS[i] = named(new QLineEdit(page), QStringLiteral("Edeger") + n + QStringLiteral("s"));
        EDegerAdi[i] = smallLabel(page, QStringLiteral("EDeger") + n + QStringLiteral("adi"));
        EDegerSAdi[i] = smallLabel(page, QStringLiteral("Edeger") + n + QStringLiteral("sadi"));
        // Row 0 holds the captions; condition row i takes grid rows 1+2i and 2+2i, so row 0 uses 1
        // and 2, row 2 uses 5 and 6, with the small labels under the value edits.
        const int r = 1 + 2 * i;
        grid->addWidget(TableCB[i], r, 0);
        grid->addWidget(EDeger[i], r, 1);
        grid->addWidget(BtnCopy[i], r, 2);
        grid->addWidget(EDegerS[i], r, 3);
        grid->addWidget(EDegerAdi[i], r + 1, 1);
        grid->addWidget(EDegerSAdi[i], r + 1, 3);
    }
    // The copy button's column 2 gets no stretch, so it keeps its own width.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 3);
    // Precondition: the page's layout is a QVBoxLayout, as buildPage makes it.
    static_cast<QVBoxLayout *>(page->layout())->addLayout(grid);
}

void TFFilitre::buildPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    buildRows(page);

    GroupBox7 = named(new QGroupBox(QStringLiteral("Ek Koşullar"), page), QStringLiteral("GroupBox7"));
    EkWhere = named(new QLineEdit(GroupBox7), QStringLiteral("EkWhere"));
    EkWhere->setToolTip(QStringLiteral("Örnek : AND KODU LIKE 'AHMET*' AND YASI>21"));
    (new QVBoxLayout(GroupBox7))->addWidget(EkWhere);
    layout->addWidget(GroupBox7);

    GroupBox2 = named(new QGroupBox(QStringLiteral("Göre &Sırala"), page), QStringLiteral("GroupBox2"));
    OrderByEdit = fieldCombo(GroupBox2, QStringLiteral("OrderByEdit"));
    LGrupla = named(new QLabel(QStringLiteral("Göre Grupla"), GroupBox2), QStringLiteral("LGrupla"));
    GruplaE = fieldCombo(GroupBox2, QStringLiteral("GruplaE"));
    LSatirSayisi = named(new QLabel(QStringLiteral("Sayfadaki Satır Sayısı"), GroupBox2), QStringLiteral("LSatirSayisi"));
    ESS = named(new QLineEdit(GroupBox2), QStringLiteral("ESS"));
    auto *order = new QVBoxLayout(GroupBox2);
    order->setSpacing(2);
    for (QWidget *w : std::initializer_list<QWidget *>{OrderByEdit, LGrupla, GruplaE, LSatirSayisi, ESS})
        order->addWidget(w);

    // Two columns for eight items give four buttons in each.
    RGCiktiTuru = new reports::RadioGroup(QStringLiteral("Çıktı Şekli"), kOutputItems, 2, page);
    RGCiktiTuru->setObjectName(QStringLiteral("RGCiktiTuru"));
    auto *lower = new QHBoxLayout;
    lower->addWidget(GroupBox2, 2);
    lower->addWidget(RGCiktiTuru, 3);
    layout->addLayout(lower);
    layout->addStretch();
}

void TFFilitre::buildDesignPage(QWidget *page)
{
    LDosyaAdi = named(new QLabel(QStringLiteral("Dosya Adi :"), page), QStringLiteral("LDosyaAdi"));
    NRaporAdi = named(new QLabel(page), QStringLiteral("NRaporAdi"));
    MMTasarim = named(new QPlainTextEdit(page), QStringLiteral("MMTasarim"));
    // Fixed pitch and no wrapping keep the design's columns lined up.
    MMTasarim->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    MMTasarim->setLineWrapMode(QPlainTextEdit::NoWrap);
    MMTasarim->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MMTasarim->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *name = new QHBoxLayout;
    name->addWidget(LDosyaAdi);
    name->addWidget(NRaporAdi, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(name);
    layout->addWidget(MMTasarim, 1);
}

void TFFilitre::bindHandlers()
{
    using script::setEvent;
    setEvent(this, QStringLiteral("OnShow"), [this] { FormShow(); });
    // Every way of closing ends in done(), which runs OnClose once.
    script::EventTable::of(this)->setHandler(QStringLiteral("OnClose"), [this](script::EventCall &) { FormClose(); });
    setEvent(Raporla, QStringLiteral("OnClick"), [this] { RaporlaClick(); });
    setEvent(Vazgec, QStringLiteral("OnClick"), [this] { VazgecClick(); });
    setEvent(BitBtn1, QStringLiteral("OnClick"), [this] { BitBtn1Click(); });
    setEvent(BDizayn, QStringLiteral("OnClick"), [this] { BDizaynClick(); });
    setEvent(PC, QStringLiteral("OnChange"), [this] { PCChange(); });
    setEvent(RGCiktiTuru, QStringLiteral("OnClick"), [this] { RGCiktiTuruClick(); });
    setEvent(cb1, QStringLiteral("OnClick"), [this] { cb1Click(); });
    setEvent(GroupBox7, QStringLiteral("OnClick"), [this] { GroupBox7Click(); });
    setEvent(SpeedButton1, QStringLiteral("OnClick"), [this] { SpeedButton1Click(); });
    // One handler serves every start and end edit; the sender says which edit it was, and calls
    // without a key are ignored.
    const script::Handler keyDown = [this](script::EventCall &call) {
        if (call.key)
            EDeger0KeyDown(call.sender, *call.key);
    };
    // One handler serves every copy button; the sender identifies the row.
    const script::Handler copy = [this](script::EventCall &call) { BtnCopy0Click(call.sender); };
    for (int i = 0; i < kRows; ++i) {
        setEvent(EDeger[i], QStringLiteral("OnKeyDown"), keyDown);
        setEvent(EDegerS[i], QStringLiteral("OnKeyDown"), keyDown);
        setEvent(BtnCopy[i], QStringLiteral("OnClick"), copy);
    }
}

QWidget *TFFilitre::component(const QString &name) const
{
    // findChildren searches all descendants; the first case-insensitive name match wins, and
    // nullptr means none.
    const auto children = findChildren<QWidget *>();
    for (QWidget *w : children)
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

void TFFilitre::done(int result)
{
    // OnClose fires before QDialog::done hides the dialog, inside nvx::guarded.
    nvx::guarded([this] { script::fireEvent(this, QStringLiteral("OnClose")); });
    QDialog::done(result);
}

void TFFilitre::FormClose()
{
    // Runs on every close, whichever way it came, and empties the published conditions and title.
    ReportConditions.clear();
    ReportTitle.clear();
}

void TFFilitre::VazgecClick()
{
    // QDialog's close leads to reject and so to done, which fires OnClose.
    close();
}
