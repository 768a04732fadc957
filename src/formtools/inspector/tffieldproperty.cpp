/*
 * A modal dialog for choosing the editor class of a dropped field and whether it gets a caption.
 * The combo box is filled from the fixed list in classes(), and the caller reads txtTipi and
 * chkBaslik after the dialog closes. The first button ends the dialog with 1 and the second with
 * 2, so callers compare the run result with 1.
 */
#include "formtools/inspector/tffieldproperty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

const QStringList &TFFieldProperty::classes()
{
    // The order matters: index 1 is TcxDBTextEdit, which TFFieldList preselects when it opens this
    // dialog.
    static const QStringList list = {"TcxDBLabel",        "TcxDBTextEdit", "TcxDBMemo",     "TcxDBCheckBox",
                                     "TcxDBRadioGroup",   "TcxDBMaskEdit", "TcxDBComboBox", "TcxDBCurrencyEdit",
                                     "TcxDBLookupComboBox", "TcxDBDateEdit"};
    return list;
}

TFFieldProperty::TFFieldProperty(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FFieldProperty"));
    setWindowTitle(QStringLiteral("Kontrol Özellikleri"));
    Label1 = new QLabel(QStringLiteral("Obje Tipi"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtTipi = new QComboBox(this);
    txtTipi->setObjectName(QStringLiteral("txtTipi"));
    txtTipi->addItems(classes());
    chkBaslik = new QCheckBox(QStringLiteral("Başlık Oluştur"), this);
    chkBaslik->setObjectName(QStringLiteral("chkBaslik"));
    cxButton1 = new QPushButton(QStringLiteral("Tamam"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton2 = new QPushButton(QStringLiteral("Vazgeç"), this);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(txtTipi, 0, 1);
    grid->addWidget(chkBaslik, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cxButton1);
    buttons->addWidget(cxButton2);
    grid->addLayout(buttons, 2, 0, 1, 2);
    // done(1) has the same value as QDialog::Accepted, while done(2) differs from
    // QDialog::Rejected, which is 0.
    connect(cxButton1, &QPushButton::clicked, this, [this] { done(1); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { done(2); });
}
