/*
 * A dialog that edits a memo's text over several lines and checks its bracketed expressions on
 * demand. The caller reads text() after the dialog returns Accepted. "Tamam" accepts and "Vazgeç"
 * rejects, neither running the check, so a text with errors can be kept.
 */
#include "reports/banddesigner/tfmetinduzenle.h"

#include "core/fsdm/messages.h"
#include "reports/banddesigner/expressioncheck.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFMetinDuzenle::TFMetinDuzenle(const QString &memoName, const QString &text, QWidget *parent)
    : QDialog(parent), m_memo(memoName)
{
    setObjectName(QStringLiteral("FMetinDuzenle"));
    setWindowTitle(QStringLiteral("Metin") + QStringLiteral(" - ") + memoName);
    resize(520, 320);
    MMetin = new QPlainTextEdit(this);
    MMetin->setObjectName(QStringLiteral("MMetin"));
    MMetin->setPlainText(text);
    BtnDogrula = new QPushButton(QStringLiteral("Doğrula"), this);
    BtnDogrula->setObjectName(QStringLiteral("BtnDogrula"));
    // None of the buttons becomes the dialog's default, so Return never presses one of them
    // implicitly.
    BtnDogrula->setAutoDefault(false);
    BtnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    BtnTamam->setObjectName(QStringLiteral("BtnTamam"));
    BtnTamam->setAutoDefault(false);
    BtnVazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    BtnVazgec->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnDogrula);
    buttons->addStretch();
    buttons->addWidget(BtnTamam);
    buttons->addWidget(BtnVazgec);
    auto *main = new QVBoxLayout(this);
    main->addWidget(MMetin, 1);
    main->addLayout(buttons);
    connect(BtnDogrula, &QPushButton::clicked, this, [this] { BtnDogrulaClick(); });
    connect(BtnTamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFMetinDuzenle::text() const
{
    return MMetin->toPlainText();
}

void TFMetinDuzenle::BtnDogrulaClick()
{
    // An empty result means no error; otherwise the message is shown as it is. The text is left
    // unchanged and the dialog stays open.
    const QString error = reports::design::memoTextError(m_memo, text());
    if (error.isEmpty())
        ShowInfo(QStringLiteral("İfadeler doğru."));
    else
        ShowError(error);
}
