/*
 * Reuses the field chooser as a column designer and hides the order label, the order combo and the
 * all-fields box.
 */
#include "reports/querydesign/tfkolond.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

TFKolonD::TFKolonD(QWidget *parent)
    : TFAlanSec(parent)
{
    setObjectName(QStringLiteral("FKolonD"));
    setWindowTitle(QStringLiteral("Kolon Dizayn"));
    Label1->hide();
    cbSiralama->hide();
    Hepsi->hide();
}
