#pragma once
// TFKolonD ("Kolon Dizayn"): the field chooser as a column chooser. The caller fills SrcList
// and DstList, shows it modally and, on OK, reads DstList in order; it touches no dataset.
#include "reports/querydesign/tfalansec.h"

class TFKolonD : public TFAlanSec
{
    Q_OBJECT
public:
    explicit TFKolonD(QWidget *parent = nullptr);

    void FormShow() override {}
    void OKBtnClick() override {}
};
