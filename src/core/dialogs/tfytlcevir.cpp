/*
 * A two-edit calculator that converts amounts between TL and YTL. Clicking Çevir, or pressing
 * Enter in either edit, runs BtncevirClick. That method reads both edits into KUR1 and KUR2,
 * converts from the edit that holds the focus, and rewrites both edits in the display form. The
 * button never takes the focus, so the edit the user last typed in decides the direction.
 */
#include "core/dialogs/tfytlcevir.h"

#include "platform/text/formats.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>


namespace {
constexpr double kFactor = 1000000.0;
}

double TLToYTL(double tl)
{
    const double n = nvx::roundHalfAway(tl, 0);
    // fmod keeps the sign of n, so r holds the four digits that are dropped. For example
    // 12,345,678 TL gives r = 5678, then 12,340,000 / 1,000,000 = 12.34, and the kuruş added for r
    // ≥ 5000 makes it 12.35.
    const double r = std::fmod(n, 10000.0);
    double ytl = std::trunc(n - r) / kFactor;
    if (r >= 5000)
        ytl += 0.01;
    // Rounding again removes the binary fraction noise left by the division and the 0.01 addition.
    return nvx::roundHalfAway(ytl, 2);
}

double YTLToTL(double ytl)
{
    // For example 12.35 YTL gives 12,350,000 TL, rounded to two decimals against floating-point
    // noise.
    return nvx::roundHalfAway(ytl * kFactor, 2);
}

QString ytlDisplayText(double value)
{
    QString text = nvx::formatNumber(value, 2, true);
    // "#,###.##": trailing zero decimals and a lone zero before the comma are not shown.
    if (text.contains(QLatin1Char(','))) {
        // Only a decimal part is trimmed, so zeros of the whole number stay. For example
        // "1.200,50" becomes "1.200,5" and "7,00" becomes "7".
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char(',')))
            text.chop(1);
    }
    // A zero value leaves the edit empty; readEdits then fails to parse it and reads 0 again.
    if (text == QLatin1String("0") || text == QLatin1String("-0"))
        return QString();
    // For example "0,5" is shown as ",5" and "-0,5" as "-,5".
    if (text.startsWith(QLatin1String("0,")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0,")))
        text.remove(1, 1);
    return text;
}

TFYTLCevir::TFYTLCevir(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FYTLCevir"));
    setWindowTitle(QStringLiteral("TL-YTL Dönüşüm"));
    LTL = new QLabel(QStringLiteral("TL"), this);
    ETL = new QLineEdit(this);
    ETL->setObjectName(QStringLiteral("ETL"));
    LTL->setBuddy(ETL);
    LYTL = new QLabel(QStringLiteral("YTL"), this);
    EYTL = new QLineEdit(this);
    EYTL->setObjectName(QStringLiteral("EYTL"));
    LYTL->setBuddy(EYTL);
    Btncevir = new QPushButton(QStringLiteral("Çevir"), this);
    Btncevir->setObjectName(QStringLiteral("Btncevir"));
    // The direction follows the edit the user typed in, so the button must not take the focus.
    Btncevir->setFocusPolicy(Qt::NoFocus);
    // Neither button is an autodefault, so Enter is not turned into a click on Kapat and
    // keyPressEvent can route it to the conversion.
    Btncevir->setAutoDefault(false);
    BitBtn1 = new QPushButton(QStringLiteral("&Kapat"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(LTL, 0, 0);
    grid->addWidget(ETL, 0, 1);
    grid->addWidget(LYTL, 1, 0);
    grid->addWidget(EYTL, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Btncevir);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(Btncevir, &QPushButton::clicked, this, [this] { BtncevirClick(); });
    // Kapat only rejects the dialog; KUR1 and KUR2 keep the last values.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

void TFYTLCevir::readEdits()
{
    bool ok = false;
    const double tl = nvx::parseNumber(ETL->text(), &ok);
    // Text that does not parse, including an empty edit, counts as 0.
    KUR1 = ok ? tl : 0;
    const double ytl = nvx::parseNumber(EYTL->text(), &ok);
    KUR2 = ok ? ytl : 0;
}

void TFYTLCevir::showValues()
{
    ETL->setText(ytlDisplayText(KUR1));
    EYTL->setText(ytlDisplayText(KUR2));
}

void TFYTLCevir::BtncevirClick()
{
    readEdits();
    // Any focus other than ETL, including no focused widget, converts YTL to TL.
    QLineEdit *focused = focusWidget() == ETL ? ETL : EYTL;
    if (focused == ETL)
        KUR2 = TLToYTL(KUR1);
    else
        KUR1 = YTLToTL(KUR2);
    showValues();
    // Selecting the text lets the next number typed replace it, but only while the same edit still
    // holds the focus.
    if (focusWidget() == focused)
        focused->selectAll();
}

void TFYTLCevir::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter outside the two edits, and every other key, goes to QDialog's default handling.
    if (enter && (focusWidget() == ETL || focusWidget() == EYTL)) {
        BtncevirClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

