/*
 * Builds the output-kind dialog: a radio group of six choices with Raporla and Kapat buttons, at a
 * fixed size. Handlers are registered through script::setEvent under event names. FormShow loads
 * ListOutputKind into the group, and RaporlaClick writes the choice back. The dialog is recentred
 * over its parent window each time the program shows it.
 */
#include "reports/dialogs/tflcturu.h"

#include "core/fsdm/globals.h"
#include "core/script/eventtable.h"
#include "reports/queryreport/radiogroup.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

TFLCTuru::TFLCTuru(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FLCTuru"));
    setWindowTitle(QStringLiteral("Çıktı Türünü Seçiniz"));
    RGCiktiTuru = new reports::RadioGroup(
        QStringLiteral("Çıktı Şekli"),
        {QStringLiteral("&1-Ekran I"), QStringLiteral("&2-Ekran II"), QStringLiteral("&3-Excel Çıktısı"),
         QStringLiteral("&4-Dosyaya Ekle"), QStringLiteral("&5-Tasarımı Göster"), QStringLiteral("&6-Fast Report 3")},
        1, this);
    RGCiktiTuru->setObjectName(QStringLiteral("RGCiktiTuru"));
    Raporla = new QPushButton(QStringLiteral("&Raporla"), this);
    Raporla->setObjectName(QStringLiteral("Raporla"));
    Raporla->setDefault(true);
    Vazgec = new QPushButton(QStringLiteral("&Kapat"), this);
    Vazgec->setObjectName(QStringLiteral("Vazgec"));
    Vazgec->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Raporla);
    buttons->addWidget(Vazgec);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RGCiktiTuru, 1);
    layout->addLayout(buttons);
    // Fixed at 312 by 410 pixels, so the dialog cannot be resized.
    setFixedSize(312, 410);
    script::setEvent(this, QStringLiteral("OnShow"), [this] { FormShow(); });
    script::setEvent(Raporla, QStringLiteral("OnClick"), [this] { RaporlaClick(); });
    script::setEvent(Vazgec, QStringLiteral("OnClick"), [this] { VazgecClick(); });
}

void TFLCTuru::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore; only a show the program
    // asks for recentres the dialog.
    if (event->spontaneous())
        return;
    const QWidget *anchor = parentWidget() ? parentWidget()->window() : nullptr;
    // Centres on the parent's top-level window frame, otherwise on its screen's available area;
    // with neither, the dialog stays where it is.
    const QRect area = anchor ? anchor->frameGeometry() : (screen() ? screen()->availableGeometry() : QRect());
    if (area.isValid())
        move(area.center() - rect().center());
}

void TFLCTuru::FormShow()
{
    // The query form also uses kinds beyond this list: they show as the last item.
    RGCiktiTuru->setItemIndex(qBound(0, ListOutputKind, RGCiktiTuru->count() - 1));
}

void TFLCTuru::RaporlaClick()
{
    // Only Raporla stores the choice; closing leaves ListOutputKind as it was.
    ListOutputKind = RGCiktiTuru->itemIndex();
    done(Print);
}

void TFLCTuru::VazgecClick()
{
    done(Cancelled);
}

void TFLCTuru::reject()
{
    // The close box and Escape end the same way as Kapat.
    done(Cancelled);
}
