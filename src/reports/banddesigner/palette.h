#pragma once
// TBPalet: the objects the next click on a band places ("Metin", "Resim", "Çizgi", "Şekil",
// "Onay Kutusu") and the "Bant Ekle" menu with every kind of band.
#include "reports/banddesigner/designnames.h"

#include <QToolBar>

#include <functional>

class QActionGroup;
class QMenu;

namespace reports::design {

class PageCanvas;

class Palette : public QToolBar
{
    Q_OBJECT
public:
    // addBand is called with the kind chosen in "Bant Ekle".
    Palette(PageCanvas &canvas, std::function<void(BandKind)> addBand, QWidget *parent = nullptr);

    QAction *action(ObjectKind kind) const;
    QAction *bandAction(BandKind kind) const;
    QMenu *MenuBantEkle = nullptr;

private:
    QActionGroup *m_tools = nullptr;
};

} // namespace reports::design
