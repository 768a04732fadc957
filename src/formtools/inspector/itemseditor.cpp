/*
 * A dialog that shows a list property's lines in a plain text editor and returns the edited text
 * through text(); one button accepts the dialog and the other rejects it.
 */
#include "formtools/inspector/itemseditor.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace formtools {

ItemsEditor::ItemsEditor(const QString &path, const QString &text, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ItemsEditor"));
    setWindowTitle(path);
    resize(360, 260);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    QString lines = text;
    // Line ends are normalised and one trailing newline is dropped, so "a", CR LF, "b", CR LF
    // shows as two lines with no empty third line.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (lines.endsWith(QLatin1Char('\n')))
        lines.chop(1);
    Memo->setPlainText(lines);
    BtnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    BtnTamam->setObjectName(QStringLiteral("BtnTamam"));
    // With autoDefault off, a button does not become the dialog's default button when it gets
    // focus.
    BtnTamam->setAutoDefault(false);
    BtnIptal = new QPushButton(QStringLiteral("İptal"), this);
    BtnIptal->setObjectName(QStringLiteral("BtnIptal"));
    BtnIptal->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnTamam);
    buttons->addWidget(BtnIptal);
    auto *main = new QVBoxLayout(this);
    main->addWidget(Memo, 1);
    main->addLayout(buttons);
    connect(BtnTamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnIptal, &QPushButton::clicked, this, &QDialog::reject);
}

QString ItemsEditor::text() const
{
    return Memo->toPlainText();
}

} // namespace formtools
