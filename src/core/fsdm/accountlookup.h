#pragma once
// Account pick lists that the framework data module offers to designed forms: the datasets
// tHESAPKod (by code) and tHESAPAD (by name) over the account view, and the lookup combo items
// LCBHesapKodAd and LCBHesapAdKod over them.
class TFSDM;

// Gives the module's two account datasets their columns and order and creates the two items.
void SetupAccountLookups(TFSDM &module);
// BeforeOpen of the account datasets: only leaf accounts (QKVT_UCHESAP) while the parameter
// "Fis"/"Fis Girisinde Sadece Uc Hesaplar Gorunsun" is "1", else every account (QKVT_HESAP).
void tHESAPKodBeforeOpen();
// OnInitPopup of the items: the list's dataset is opened when it is not open yet.
void LCBHesapKodAdPropertiesInitPopup();
void LCBHesapAdKodPropertiesInitPopup();
