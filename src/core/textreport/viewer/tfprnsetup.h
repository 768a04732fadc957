#pragma once
// The station's screen and printer settings: the viewer's font, Windows printing (lines per page,
// font), raw printing (lines per page, condensed and bold codes) and the output kind of lists.
#include "core/dialogs/tfsimple.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QToolButton;

namespace core {

class TFPrnSetup : public TFSimple
{
    Q_OBJECT
public:
    explicit TFPrnSetup(QWidget *parent = nullptr);

    void FormShow() override;
    void BtnPostClick() override;
    // Only while the viewer is open: its font dialog fills the screen or Windows font fields.
    void SpeedButton1Click();
    void SpeedButton2Click();

    // The chosen output kind, -1 when none is chosen.
    int outputKind() const;

    QGroupBox *GBEkran;
    QComboBox *EkranFontName;
    QComboBox *EkranFontSize;
    QToolButton *SpeedButton1;
    QGroupBox *GBWindows;
    QComboBox *WinSatS;
    QComboBox *WinFontName;
    QComboBox *WinFontSize;
    QToolButton *SpeedButton2;
    QGroupBox *GBDos;
    QComboBox *DosSatS;
    QLineEdit *DosDar;
    QLineEdit *DosKoyu;
    QGroupBox *RGCikti;
    QButtonGroup *RGCiktiButtons;

private:
    void buildScreenGroup();
    void buildWindowsGroup();
    void buildDosGroup();
    void buildOutputGroup();
    void fontIntoFields(QComboBox *name, QComboBox *size);
};

} // namespace core
