// The rights rule of the dialog base: the group's USERD row for the caption decides whether the
// dialog may save (EKLE); without a row any user of level 1 or more may.
#include "core/dialogs/tfsimple.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/sqlroutines.h"

#include <QTableView>
#include <QPushButton>


QString TFSimple::RightsStatusText() const
{
    // Without FSDM the group is shown empty.
    const QString group = FSDM ? FSDM->UserGroup : QString();
    const QString caption = windowTitle();
    return QStringLiteral("User : ") + group + QStringLiteral("    Form : ") + caption + QStringLiteral("  ve  ")
        + caption + QStringLiteral(" Menu ");
}

bool TFSimple::MaySave() const
{
    // Without FSDM, saving is denied.
    if (!FSDM)
        return false;
    TDDSet *q = FSDM->qRapor;
    try {
        // The shared qRapor query is closed and reused; the group and the caption go through
        // SqlQuote.
        q->Close();
        q->CommandText = QStringLiteral("SELECT KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,RAPOR,DETAY FROM USERD WHERE KODU = ")
            + SqlQuote(FSDM->UserGroup) + QStringLiteral(" AND FORM = ") + SqlQuote(windowTitle());
        q->Open();
        // When there is no row for the group and caption, level 1 or more may save and level 0 may
        // not.
        if (q->IsEmpty())
            return UserLevel >= 1;
        // With rows, any nonzero EKLE allows saving, e.g. rows with EKLE 0 and 1 allow it.
        for (q->First(); !q->Eof(); q->Next())
            if (q->FieldByName(QStringLiteral("EKLE"))->AsFloat() != 0)
                return true;
        return false;
    } catch (const std::exception &) {
        // A check that cannot be made denies.
        return false;
    }
}

void TFSimple::ApplyRights()
{
    if (!RightsActive)
        return;
    const bool on = MaySave();
    BtnPost->setEnabled(on);
    setDataControlsEnabled(on);
    // Cancel stays enabled so a denied dialog can still be closed.
    BtnVazgec->setEnabled(true);
}

void TFSimple::setDataControlsEnabled(bool on)
{
    const auto widgets = findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (w == BtnPost || w == BtnVazgec)
            continue;
        // Grids stay enabled for scrolling and selection but lose their edit triggers when denied.
        if (auto *grid = qobject_cast<QTableView *>(w)) {
            grid->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                           | QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
        } else if (QString::fromLatin1(w->metaObject()->className()).contains(QLatin1String("TDB"))) {
            // Other widgets are switched only when their class name contains "TDB", as in TDBEdit
            // and TDBMemo; TcxDB names do not contain it.
            w->setEnabled(on);
        }
    }
}

