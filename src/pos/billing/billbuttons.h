#pragma once
// The order button ("Sipariş", "Sipariş Et") and the bill button ("Adisyon") of the main form,
// as flows over the data module. The main form supplies its own steps.
#include <functional>

class TFDM;

namespace pos {

struct BillingScreen {
    std::function<void()> selectTablesPage;
    std::function<void()> refreshTables; // the main form's RefreshTables
    std::function<void()> takePayment;   // the payment button
};

// BtnSiparisClick: recalculates, stamps the waiter, sends the orders, merges lines, then the
// bill, payment and closing that the settings ask for.
void OrderButtonClick(TFDM &fdm, const BillingScreen &screen);
// BtnAdisyonClick: refuses a closed bill or no bill, reads the bill and its lines again (and
// refuses, showing it anew, when another station changed it since it was shown), splits food and
// drink, sends pending orders, merges, prints the bill and marks the table printed when the print
// went out.
void BillButtonClick(TFDM &fdm, const BillingScreen &screen);
// Reads the current bill and its lines again; when another station changed it since it was shown
// it is shown as it now is (the tables when it is no longer open) and the waiter is asked to
// check it (a refusal).
void RefuseUnlessBillAsShown(TFDM &fdm, const BillingScreen &screen);

} // namespace pos
