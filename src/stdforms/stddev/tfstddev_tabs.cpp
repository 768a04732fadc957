// TFStdDev: the value tabs, the date range bar and the branch picker.
#include "stdforms/stddev/tfstddev.h"

#include "core/dataset/ddset.h"
#include "core/forms/branchpicker.h"
#include "core/fsdm/sqlroutines.h"
#include "stdforms/stddev/listconditions.h"
#include "stdforms/widgets/buttonedit.h"
#include "stdforms/widgets/nullabledateedit.h"

#include <QTabBar>
#include <QTabWidget>

void TFStdDev::TabGChange()
{
    BusyCursorScope busy;
    const int index = TabG->currentIndex();
    if (index < 0)
        return;
    // A tab that does not read refuses before TabFilter changes: the list keeps its condition.
    TabFilter = stdforms::TabCondition(TabG->tabText(index), TabField, stdforms::ListDialect::current());
    ListRefresh();
}

void TFStdDev::SDTP1Change()
{
    if (!SDTP1->isNull() && !SDTP2->isNull() && SDTP1->value() > SDTP2->value())
        SDTP2->setValue(SDTP1->value());
}

void TFStdDev::mnuTarihEsitleClick()
{
    SDTP2->setValue(SDTP1->value());
}

void TFStdDev::mnuilktarihesitleClick()
{
    SDTP1->setValue(SDTP2->value());
}

void TFStdDev::BESubelerPropertiesButtonClick()
{
    BESubeler->setText(PickBranches(BESubeler->text()));
    refreshShownPage();
}
