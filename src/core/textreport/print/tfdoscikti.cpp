/*
 * Builds the modal printer choice dialog used by raw printing. It holds a label, a combo box of
 * printer queues, print and cancel buttons, a progress bar and a raw printer writer. choose builds
 * a dialog on the stack, fills the combo through setPrinters and returns the combo's current text
 * only when the dialog was accepted. A double click on the form opens its caption translation file
 * in the text editor.
 */
#include "core/textreport/print/tfdoscikti.h"

#include "core/textreport/print/tranprn.h"
#include "platform/launcher.h"
#include "platform/paths.h"
#include "platform/print/printers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

TFDosCikti::TFDosCikti(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FDosCikti"));
    setWindowTitle(QStringLiteral("Yazici Seçimi"));
    LPrinter = new QLabel(QStringLiteral("Lütfen &Yaziciyi Seçiniz :"), this);
    LPrinter->setObjectName(QStringLiteral("LPrinter"));
    PCB = new QComboBox(this);
    PCB->setObjectName(QStringLiteral("PCB"));
    LPrinter->setBuddy(PCB);
    BitBtn1 = new QPushButton(QStringLiteral("Ya&zdir"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BtnVazgec = new QPushButton(QStringLiteral("&Vazgeç"), this);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    TranPrn1 = new TTranPrn(this);
    // With no error event assigned, this writer's fail keeps the error text and shows no message.
    TranPrn1->DefaultMessage = false;

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BtnVazgec);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LPrinter);
    layout->addWidget(PCB);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);
    // choose reads the combo only after accept, so the cancel button always gives an empty string.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

void TFDosCikti::setPrinters(const QStringList &printers, const QString &preselected)
{
    PCB->clear();
    PCB->addItems(printers);
    // The fallback runs from preselected to the spooler's default, then to the first entry. For
    // example, printers {A, B}, preselected "C" and default "B" give index 1. An empty list sets
    // index -1, which leaves no current text.
    int at = printers.indexOf(preselected);
    if (at < 0)
        at = printers.indexOf(nvx::defaultPrinterName());
    PCB->setCurrentIndex(at >= 0 ? at : (printers.isEmpty() ? -1 : 0));
}

QString TFDosCikti::printerName() const
{
    return PCB->currentText();
}

QString TFDosCikti::choose(const QStringList &printers, const QString &preselected)
{
    TFDosCikti dialog;
    dialog.setPrinters(printers, preselected);
    return dialog.exec() == QDialog::Accepted ? dialog.printerName() : QString();
}

// The file name uses the first eight characters of the object name, so "FDosCikti" opens
// "Lng\FDosCikt.Lng" below the program folder.
void TFDosCikti::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The form's caption translations are edited by hand.
    nvx::launcher().editText(nvx::programPath(QStringLiteral("Lng\\") + objectName().left(8) + QStringLiteral(".Lng")));
    QDialog::mouseDoubleClickEvent(event);
}

} // namespace core
