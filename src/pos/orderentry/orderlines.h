#pragma once
// The lines of the current bill (FDM->tAdsSatir) as the waiter enters and corrects them: adding a
// touched product, the options prompt, the line buttons "Sil", "Artır", "Azalt", "İkram" and the
// seat change. Refusals raise nvx::Refusal with the texts the waiter sees; a failed change leaves
// the line as it was.
#include <QString>

namespace pos {

class QuantityKeypad;

// True when the bills dataset stands on a bill that lines can belong to.
bool HasCurrentBill();
// Refuses a product while no bill is open.
void CheckCurrentBill();

// Adds a line of the product to the current bill with the keypad's quantity and sign on the seat
// (0: none), asks the options when the setting says so, marks the order changed and puts the
// keypad back to an empty sale.
void AddProduct(const QString &productCode, QuantityKeypad &keypad, int seat);

// Makes the bill's last entered line (highest COUNTER) the current one, so the line buttons and
// the product label of the menu page start from the product touched last.
void GoToLastLine();

// Shows the options dialog TFOzellik when the current line's product has options.
void AskOptions();

// Refuses a change of the current line once it has been sent or printed.
void CheckLineEditable();

// "Sil": after the question, deletes the current line; false when nothing was deleted.
bool DeleteLine();
// "Artır" and "Azalt": the current line's quantity plus or minus one (no lower limit).
void IncreaseLine();
void DecreaseLine();
// "İkram": inside the department's treat window and after the question, the current line's price
// becomes 0 with the text "Happy Hour Ikramı"; false when nothing was changed.
bool TreatLine();
// The double touch on the bill grid: the current line moves to the seat.
void ChangeSeat(int seat);

// The texts of the order entry.
namespace orderentrytext {
inline const QString NoBill = QStringLiteral("Açık Adisyon Yok, Lütfen Önce Masayı Seçiniz. ");
inline const QString LineSent = QStringLiteral("Siparişi Verilmiş Değiştirilemez, -  Giriniz ");
inline const QString DeleteSuffix = QStringLiteral(" Silinecek !");
inline const QString NotTreatTime = QStringLiteral("Happy Hour Saatleri Değil !");
inline const QString TreatQuestion = QStringLiteral("Bu ürünün fiyatı sıfırlanacaktır, Emin misiniz ? ");
inline const QString TreatText = QStringLiteral("Happy Hour Ikramı");
} // namespace orderentrytext

} // namespace pos
