/*
 * Builds the page setup dialog: a paper list, a portrait or landscape pair, four millimetre margin
 * boxes, and two size rows that start hidden, with OK accepting and Cancel rejecting. A caller
 * fills it with setValues, runs it, then reads paper(), landscape() and margins() back.
 * allowCustomPaper adds "Özel" and ties the visibility of the size rows to the paper choice, and
 * customSize returns those two values.
 */
#include "reports/preview/tfsayfayapisi.h"

#include "reports/engine/reportmodel.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Each box runs from 0 to 100 mm with one decimal. The width and height boxes reuse this helper
// and then widen their range to 10 to 2000.
QDoubleSpinBox *marginBox(const QString &name, QWidget *parent)
{
    auto *e = new QDoubleSpinBox(parent);
    e->setObjectName(name);
    e->setRange(0, 100);
    e->setDecimals(1);
    e->setSuffix(QStringLiteral(" mm"));
    return e;
}

} // namespace

TFSayfaYapisi::TFSayfaYapisi(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FSayfaYapisi"));
    setWindowTitle(QStringLiteral("Sayfa Yapısı"));
    auto *form = new QFormLayout;
    CBKagit = new QComboBox(this);
    CBKagit->setObjectName(QStringLiteral("CBKagit"));
    CBKagit->addItems(reports::paperNames());
    form->addRow(QStringLiteral("Kağıt"), CBKagit);
    auto *orientation = new QHBoxLayout;
    RBDikey = new QRadioButton(QStringLiteral("Dikey"), this);
    RBDikey->setObjectName(QStringLiteral("RBDikey"));
    RBYatay = new QRadioButton(QStringLiteral("Yatay"), this);
    RBYatay->setObjectName(QStringLiteral("RBYatay"));
    // Both radios share this dialog as parent, so they are auto-exclusive; portrait is checked
    // until setValues says otherwise.
    RBDikey->setChecked(true);
    orientation->addWidget(RBDikey);
    orientation->addWidget(RBYatay);
    form->addRow(QStringLiteral("Yön"), orientation);
    ESol = marginBox(QStringLiteral("ESol"), this);
    EUst = marginBox(QStringLiteral("EUst"), this);
    ESag = marginBox(QStringLiteral("ESag"), this);
    EAlt = marginBox(QStringLiteral("EAlt"), this);
    form->addRow(QStringLiteral("Sol"), ESol);
    form->addRow(QStringLiteral("Üst"), EUst);
    form->addRow(QStringLiteral("Sağ"), ESag);
    form->addRow(QStringLiteral("Alt"), EAlt);
    EGenislik = marginBox(QStringLiteral("EGenislik"), this);
    EGenislik->setRange(10, 2000);
    EYukseklik = marginBox(QStringLiteral("EYukseklik"), this);
    EYukseklik->setRange(10, 2000);
    form->addRow(QStringLiteral("Genişlik"), EGenislik);
    form->addRow(QStringLiteral("Yükseklik"), EYukseklik);
    // These rows stay hidden unless allowCustomPaper shows them. m_form is kept so that method can
    // toggle the rows later.
    form->setRowVisible(EGenislik, false);
    form->setRowVisible(EYukseklik, false);
    m_form = form;

    BtnTamam = new QPushButton(QStringLiteral("&Tamam"), this);
    BtnTamam->setObjectName(QStringLiteral("BtnTamam"));
    BtnTamam->setDefault(true);
    BtnVazgec = new QPushButton(QStringLiteral("&Vazgeç"), this);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    connect(BtnTamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnTamam);
    buttons->addWidget(BtnVazgec);

    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);
}

void TFSayfaYapisi::setValues(const QString &paper, bool landscape, const QMarginsF &marginsMm)
{
    // MatchFixedString compares case-insensitively. An unknown paper selects index 1, the second
    // name from reports::paperNames().
    const int i = CBKagit->findText(paper, Qt::MatchFixedString);
    CBKagit->setCurrentIndex(i < 0 ? 1 : i);
    (landscape ? RBYatay : RBDikey)->setChecked(true);
    // The spin boxes clamp these values, so a margin above 100 mm is read back as 100.
    ESol->setValue(marginsMm.left());
    EUst->setValue(marginsMm.top());
    ESag->setValue(marginsMm.right());
    EAlt->setValue(marginsMm.bottom());
}

QString TFSayfaYapisi::paper() const
{
    return CBKagit->currentText();
}

bool TFSayfaYapisi::landscape() const
{
    return RBYatay->isChecked();
}

QMarginsF TFSayfaYapisi::margins() const
{
    // The arguments run left, top, right, bottom, the order QMarginsF's constructor takes and
    // setValues reads.
    return QMarginsF(ESol->value(), EUst->value(), ESag->value(), EAlt->value());
}

void TFSayfaYapisi::allowCustomPaper(double widthMm, double heightMm)
{
    const QString custom = QStringLiteral("Özel");
    // "Özel" is added only when it is missing, so the paper list never holds it twice.
    if (CBKagit->findText(custom) < 0)
        CBKagit->addItem(custom);
    // Sizes are clamped to the range 10 to 2000 mm.
    EGenislik->setValue(widthMm);
    EYukseklik->setValue(heightMm);
    auto showSize = [this, custom] {
        const bool on = CBKagit->currentText() == custom;
        m_form->setRowVisible(EGenislik, on);
        m_form->setRowVisible(EYukseklik, on);
    };
    connect(CBKagit, &QComboBox::currentTextChanged, this, showSize);
    // This first call matches the rows to the current selection. Afterwards the signal repeats it
    // on every change of paper.
    showSize();
}

QSizeF TFSayfaYapisi::customSize() const
{
    return QSizeF(EGenislik->value(), EYukseklik->value());
}
