/*
 * Builds the station's screen and printer settings dialog, with groups for the screen font, the
 * Windows printer, the raw printer codes and the standard list output kind. FormShow fills the
 * fields from the printer section of the station parameters and from the current ListOutputKind.
 * BtnPostClick writes them back, clears the parameter cache and then updates the open viewer
 * through FCikti. The font buttons borrow that viewer's chooseFont, so they do nothing while no
 * viewer is open.
 */
#include "core/textreport/viewer/tfprnsetup.h"

#include "core/fsdm/globals.h"
#include "core/fsdm/params.h"
#include "core/textreport/textreportkeys.h"
#include "core/textreport/viewer/tfcikti.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace core {

namespace {

// Editable so that a value not in the list can be typed; the fields are read back with
// currentText.
QComboBox *editableCombo(const char *name, const QStringList &items, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->addItems(items);
    return c;
}

QStringList numbers(std::initializer_list<int> values)
{
    QStringList l;
    for (int v : values)
        l << QString::number(v);
    return l;
}

QString printerParam(const QString &key, const QString &def)
{
    return GetStationParam(keys::kPrinter, key, def);
}

// Blank entries leave the stored value untouched; other values are saved trimmed.
void storeIfGiven(const QString &key, const QString &value)
{
    if (!value.trimmed().isEmpty())
        SetStationParam(keys::kPrinter, key, value.trimmed());
}

} // namespace

TFPrnSetup::TFPrnSetup(QWidget *parent)
    : TFSimple(parent)
{
    setObjectName(QStringLiteral("FPrnSetup"));
    setWindowTitle(QStringLiteral("Ekran ve Yazici Ayarlari"));
    buildScreenGroup();
    buildWindowsGroup();
    buildDosGroup();
    buildOutputGroup();
    // All four groups are created with Panel3 as their parent before they are laid out in it.
    auto *body = new QVBoxLayout(Panel3);
    body->addWidget(GBEkran);
    body->addWidget(GBWindows);
    body->addWidget(GBDos);
    body->addWidget(RGCikti);
}

void TFPrnSetup::buildScreenGroup()
{
    GBEkran = new QGroupBox(QStringLiteral("Ekran Ayarlari"), Panel3);
    GBEkran->setObjectName(QStringLiteral("GBEkran"));
    EkranFontName = editableCombo("EkranFontName", {}, GBEkran);
    EkranFontSize = editableCombo("EkranFontSize", numbers({7, 8, 9, 10, 11, 12, 14, 16}), GBEkran);
    SpeedButton1 = new QToolButton(GBEkran);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    auto *l = new QFormLayout(GBEkran);
    auto *font = new QHBoxLayout;
    font->addWidget(EkranFontName, 1);
    font->addWidget(SpeedButton1);
    l->addRow(QStringLiteral("Font"), font);
    l->addRow(QStringLiteral("Büyüklük"), EkranFontSize);
}

void TFPrnSetup::buildWindowsGroup()
{
    GBWindows = new QGroupBox(QStringLiteral("Windows Yazici Çiktisi"), Panel3);
    GBWindows->setObjectName(QStringLiteral("GBWindows"));
    WinSatS = editableCombo("WinSatS", numbers({45, 50, 55, 60, 65, 70, 75, 80, 85}), GBWindows);
    WinFontName = editableCombo("WinFontName", {}, GBWindows);
    WinFontSize = editableCombo("WinFontSize", {}, GBWindows);
    SpeedButton2 = new QToolButton(GBWindows);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("..."));
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    auto *l = new QFormLayout(GBWindows);
    l->addRow(QStringLiteral("Satir Sayisi"), WinSatS);
    auto *font = new QHBoxLayout;
    font->addWidget(WinFontName, 1);
    font->addWidget(SpeedButton2);
    l->addRow(QStringLiteral("Font"), font);
    l->addRow(QStringLiteral("Büyüklük"), WinFontSize);
}

void TFPrnSetup::buildDosGroup()
{
    GBDos = new QGroupBox(QStringLiteral("Dos Yazici Çiktisi"), Panel3);
    GBDos->setObjectName(QStringLiteral("GBDos"));
    DosSatS = editableCombo("DosSatS", numbers({45, 47, 50, 52, 55, 57, 60}), GBDos);
    DosDar = new QLineEdit(GBDos);
    DosDar->setObjectName(QStringLiteral("DosDar"));
    DosKoyu = new QLineEdit(GBDos);
    DosKoyu->setObjectName(QStringLiteral("DosKoyu"));
    auto *l = new QFormLayout(GBDos);
    l->addRow(QStringLiteral("Satir Sayisi"), DosSatS);
    l->addRow(QStringLiteral("Dar Yazi"), DosDar);
    l->addRow(QStringLiteral("Koyu Yazi"), DosKoyu);
}

void TFPrnSetup::buildOutputGroup()
{
    RGCikti = new QGroupBox(QStringLiteral("Standart Çikti Türü"), Panel3);
    RGCikti->setObjectName(QStringLiteral("RGCikti"));
    RGCiktiButtons = new QButtonGroup(RGCikti);
    auto *l = new QVBoxLayout(RGCikti);
    const QStringList items = {QStringLiteral("Ekran I"), QStringLiteral("Ekran II"), QStringLiteral("Excel"),
                               QStringLiteral("Dosya")};
    // Button ids are the list positions 0 to 3, and these ids are compared with ListOutputKind.
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), RGCikti);
        RGCiktiButtons->addButton(b, i);
        l->addWidget(b);
    }
}

int TFPrnSetup::outputKind() const
{
    // Gives -1 when no button is checked.
    return RGCiktiButtons->checkedId();
}

void TFPrnSetup::FormShow()
{
    TFSimple::FormShow();
    WinSatS->setEditText(printerParam(keys::kWinLines, QStringLiteral("75")));
    // Defaults here differ from the viewer's: 8 for the Windows font size and Courier New for the
    // screen font, where the viewer uses 9 and Courier.
    WinFontSize->setEditText(printerParam(keys::kWinFontSize, QStringLiteral("8")));
    WinFontName->setEditText(printerParam(keys::kWinFontName, QStringLiteral("Courier New")));
    EkranFontName->setEditText(printerParam(keys::kScreenFontName, QStringLiteral("Courier New")));
    EkranFontSize->setEditText(printerParam(keys::kScreenFontSize, QStringLiteral("9")));
    DosSatS->setEditText(printerParam(keys::kLinesPerPage, QStringLiteral("55")));
    DosKoyu->setText(printerParam(keys::kDosBoldCommand, QStringLiteral("027014")));
    DosDar->setText(printerParam(keys::kDosCondensedMode, QStringLiteral("027015")));
    // Kinds the dialog does not list (raw printer, XML) stay as they are: no item is chosen.
    RGCiktiButtons->setExclusive(false);
    for (QAbstractButton *b : RGCiktiButtons->buttons())
        b->setChecked(RGCiktiButtons->id(b) == ListOutputKind);
    RGCiktiButtons->setExclusive(true);
}

void TFPrnSetup::BtnPostClick()
{
    storeIfGiven(keys::kWinLines, WinSatS->currentText());
    storeIfGiven(keys::kWinFontSize, WinFontSize->currentText());
    storeIfGiven(keys::kWinFontName, WinFontName->currentText());
    storeIfGiven(keys::kScreenFontName, EkranFontName->currentText());
    storeIfGiven(keys::kScreenFontSize, EkranFontSize->currentText());
    storeIfGiven(keys::kLinesPerPage, DosSatS->currentText());
    // The printer code fields are stored even when they are empty, unlike the fields above, so
    // clearing one also clears the setting.
    SetStationParam(keys::kPrinter, keys::kDosBoldCommand, DosKoyu->text());
    SetStationParam(keys::kPrinter, keys::kDosCondensedMode, DosDar->text());
    // Only a chosen kind is copied into ListOutputKind, and it is not written to the parameters.
    if (outputKind() >= 0)
        ListOutputKind = outputKind(); // for this run only
    // Cleared before the reads below, which fetch the Windows line count and font size that were
    // just stored.
    ClearParamCache();
    TFSimple::BtnPostClick();
    if (!FCikti)
        return;
    // The open viewer follows; a failure here leaves it as it was.
    try {
        bool ok = false;
        // An empty or non-numeric screen size reaches the viewer as 9, while the dialog stored
        // nothing for an empty one.
        const int size = EkranFontSize->currentText().trimmed().toInt(&ok);
        FCikti->applySettings(EkranFontName->currentText().trimmed(), ok ? size : 9,
                              printerParam(keys::kWinLines, QStringLiteral("75")),
                              printerParam(keys::kWinFontSize, QStringLiteral("9")));
    } catch (...) {
    }
}

void TFPrnSetup::fontIntoFields(QComboBox *name, QComboBox *size)
{
    if (!FCikti)
        return;
    // The chooser starts from the typed name and size; a size that is empty, zero or not a number
    // starts it at 1 point.
    QFont font(name->currentText().trimmed());
    font.setPointSize(qMax(1, size->currentText().trimmed().toInt()));
    if (!FCikti->chooseFont(font))
        return;
    // Nothing changes when the chooser is cancelled; on success both fields take the chosen font's
    // size and family.
    size->setEditText(QString::number(font.pointSize()));
    name->setEditText(font.family());
}

void TFPrnSetup::SpeedButton1Click()
{
    // Fills the screen font fields through the viewer's font chooser.
    fontIntoFields(EkranFontName, EkranFontSize);
}

void TFPrnSetup::SpeedButton2Click()
{
    // Does the same for the Windows printer font fields.
    fontIntoFields(WinFontName, WinFontSize);
}

} // namespace core
