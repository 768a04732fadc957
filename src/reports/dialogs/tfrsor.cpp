/*
 * Builds a fixed-width dialog whose four stacked buttons each end it through done() with their own
 * code, and when shown puts focus on the preview button and centres the dialog over its parent's
 * window, or over the screen's free area when it has no parent.
 */
#include "reports/dialogs/tfrsor.h"

#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Creates a button owned by the dialog, stacks it in the box, and wires its click to done(result),
// so exec() returns that code without any further slot.
QPushButton *answer(TFRSor *dialog, QVBoxLayout *box, const QString &name, const QString &caption, int result)
{
    auto *b = new QPushButton(caption, dialog);
    b->setObjectName(name);
    b->setMinimumHeight(36);
    QObject::connect(b, &QPushButton::clicked, dialog, [dialog, result] { dialog->done(result); });
    box->addWidget(b);
    return b;
}

} // namespace

TFRSor::TFRSor(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRSor"));
    setWindowTitle(QStringLiteral("Rapor"));
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *box = new QVBoxLayout(GroupBox1);
    BitBtn1 = answer(this, box, QStringLiteral("BitBtn1"), QStringLiteral("Raporu Ekranda &Göster"), 11);
    SBYazdir = answer(this, box, QStringLiteral("SBYazdir"), QStringLiteral("&Yazdır"), 14);
    BtnDizayn = answer(this, box, QStringLiteral("BtnDizayn"), QStringLiteral("&Dizayn Et"), 13);
    BtnVazgec = answer(this, box, QStringLiteral("BtnVazgec"), QStringLiteral("&Vazgeç"), 12);
    // Makes Enter choose the preview answer.
    BitBtn1->setDefault(true);
    auto *main = new QVBoxLayout(this);
    main->addWidget(GroupBox1);
    // Single border: the size is fixed.
    setFixedSize(280, sizeHint().height());
}

void TFRSor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    BitBtn1->setFocus();
    const QWidget *anchor = parentWidget() ? parentWidget()->window() : nullptr;
    // The parent's top-level frame is used rather than the parent itself, so a dialog opened from
    // a child widget still centres on the whole window; an invalid area leaves Qt's own placement.
    const QRect area = anchor ? anchor->frameGeometry() : (screen() ? screen()->availableGeometry() : QRect());
    if (area.isValid())
        move(area.center() - rect().center());
}
