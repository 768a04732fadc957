#pragma once
// TFManual ("Manual"): the user manual's pages, each with its text and a picture. "Hafızadan Al"
// pastes the picture on the clipboard into the page; releasing Delete on the picture removes it.
#include "stdforms/stdado/tfstdado.h"

class QLabel;
class QScrollArea;
class QTabWidget;
class TDBEdit;
class TDBImage;
class TDBMemo;
namespace core::grid {
class GridNavigator;
}

class TFManual : public TFStdAdo
{
    Q_OBJECT
public:
    explicit TFManual(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    TDBEdit *EKONUNO = nullptr, *EKONU = nullptr, *ESAYFANO = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabMetin = nullptr, *TabResim = nullptr;
    TDBMemo *DBMemo1 = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    TDBImage *DBImage1 = nullptr;
    core::grid::GridNavigator *DBNavigator1 = nullptr;

    // Replaces the base's row deletion: the clipboard's picture into RESIM.
    void SatirSil() override;
    // Delete released on the picture empties RESIM.
    virtual void DBImage1KeyUp(int &key, Qt::KeyboardModifiers modifiers);

private:
    void buildFields();
    void buildRecordPage();
    void buildPages();
    // The record in edit state (a browsing one is put into it); false when it cannot be.
    bool editing();
};
