// Layout of the touch main form from its settings. Every setting is read through the parameter
// store, so a missing one is stored with its default; a size, font or grid setting that is not a
// whole number falls back to its default instead of stopping the show before the login.
#include "pos/mainform/tfmain.h"

#include "core/fsdm/params.h"
#include "platform/screen.h"
#include "pos/mainform/fieldcolumnsmodel.h"
#include "pos/mainform/mainformkeys.h"
#include "pos/mainform/settingvalues.h"
#include "pos/widgets/pagebar.h"
#include "pos/widgets/touchgrid.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

using namespace pos::mainkeys;
using pos::switchOn;

namespace {

} // namespace

void TFMain::ApplySettings()
{
    applyButtonSettings();
    applySizeSettings();
    applyGridSettings();
}

void TFMain::applyButtonSettings()
{
    CBIade->setVisible(switchOn(SecTuslar, KeyIadeVisible, QStringLiteral("1")));
    SBArtir->setVisible(switchOn(SecTuslar, KeyArtirVisible, QStringLiteral("1")));
    SBAzalt->setVisible(switchOn(SecTuslar, KeyAzaltVisible, QStringLiteral("1")));
    SBSil->setVisible(switchOn(SecTuslar, KeySilVisible, QStringLiteral("1")));
    SBIkram->setVisible(switchOn(SecTuslar, KeyIkramVisible, QStringLiteral("1")));
    IslemP->setVisible(switchOn(SecTuslar, KeyLinePanelVisible, QStringLiteral("1")));
    HTab->setVisible(switchOn(SecEkran, KeySeatPanel, QStringLiteral("0")));
}

void TFMain::applySizeSettings()
{
    const int height = pos::wholeSetting(SecEkran, KeyHeight, 275);
    const int width = pos::wholeSetting(SecEkran, KeyWidth, 240);
    resize(width, height);
    nvx::centreOnScreen(this);

    QFont f = font();
    f.setPointSize(pos::wholeSetting(SecGorunumTr, KeyFontSize, 9, 1));
    setFont(f);
    applyButtonHeights();
    QFont billFont = RDBD->font();
    billFont.setPointSize(pos::wholeSetting(SecGorunumTr, KeyBillFontSize, 9, 1));
    RDBD->setFont(billFont);
    sizeBillColumns();

    const bool priceEditable = GetParam(SecAdiyon, KeyPriceEditable, QStringLiteral("1")) != QLatin1String("0");
    SatirModel->setReadOnly(!priceEditable);
    RDBD->setEditTriggers(priceEditable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                              | QAbstractItemView::AnyKeyPressed
                                        : QAbstractItemView::NoEditTriggers);
}

// Buttons grow with the font so a large screen's larger font still leaves them finger-sized;
// the small default form keeps its fixed minimum heights.
void TFMain::applyButtonHeights()
{
    const int line = QFontMetrics(font()).height();
    const int button = std::max(28, line * 9 / 5);
    const int key = std::max(24, line * 3 / 2);
    for (QPushButton *b : findChildren<QPushButton *>()) {
        if (b->parentWidget() == TabAdet)
            b->setMinimumHeight(key);
        else if (b->minimumHeight() >= 28)
            b->setMinimumHeight(button);
    }
}

// The seat, quantity and price columns take the width of their caption or of the widest value
// they show, whichever is wider; the product name takes the rest.
void TFMain::sizeBillColumns()
{
    const QFontMetrics cells(RDBD->font());
    const QFontMetrics captions(RDBD->horizontalHeader()->font());
    const int padding = 2 * cells.averageCharWidth();
    const struct {
        int column;
        const char *widest;
    } columns[] = {{0, "9"}, {2, "-999,99"}, {3, "99.999,99"}};
    for (const auto &c : columns) {
        const QString caption = SatirModel->headerData(c.column, Qt::Horizontal).toString();
        const int width = std::max(cells.horizontalAdvance(QString::fromLatin1(c.widest)), captions.horizontalAdvance(caption));
        RDBD->horizontalHeader()->resizeSection(c.column, width + padding);
    }
}

void TFMain::applyGridSettings()
{
    DBCUGrup->setGridSize(pos::wholeSetting(SecMenu, KeyGroupColumns, 2, 1), pos::wholeSetting(SecMenu, KeyGroupRows, 5, 1));
    DBCUrun->setGridSize(pos::wholeSetting(SecMenu, KeyProductColumns, 2, 1), pos::wholeSetting(SecMenu, KeyProductRows, 6, 1));
    DBCMasa->setGridSize(pos::wholeSetting(SecMasa, KeyTableColumns, 4, 1), pos::wholeSetting(SecMasa, KeyTableRows, 8, 1));
    for (pos::TouchGrid *g : {DBCMasa, DBCUGrup, DBCUrun})
        g->setFontPointSize(font().pointSize());
}
