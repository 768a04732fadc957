/*
 * Reads, once per department, every setting the touches use, inside a TouchWrites scope that is
 * committed at the end. It first reads the printer of each preparation place and the bill printer
 * for the department, using "01" when no department is set. Then it reads a table of switches, the
 * payment mode, the happy hour of the department, and the raw-print and ticket output settings of
 * the template context.
 */
#include "pos/touchsettings.h"

#include "core/fsdm/globals.h"
#include "core/fsdm/params.h"
#include "core/textreport/outputkind.h"
#include "core/textreport/print/rawprint.h"
#include "core/textreport/template/templatecontext.h"
#include "pos/billing/printersettings.h"
#include "pos/billing/touchwrites.h"
#include "pos/fdm.h"
#include "pos/mainform/mainformkeys.h"
#include "pos/orderentry/orderentrykeys.h"
#include "pos/payment/payment.h"
#include "pos/settingkeys.h"

namespace pos {

namespace {

// One switch to read: section and key refer to the namespace-level constants, which outlive the
// table; def is the default given to GetParam.
struct Setting {
    const QString &section;
    const QString &key;
    QString def; // as the reader of the setting gives it
};

} // namespace

void ReadTouchSettings(TFDM &fdm)
{
    TouchWrites writes;
    const QString department = fdm.DepartmentCode.isEmpty() ? QStringLiteral("01") : fdm.DepartmentCode;
    for (int place = kFirstPrepPlace; place <= kLastPrepPlace; ++place)
        GroupPrinter(department, place);
    BillPrinter(department);
    const QString zero = QStringLiteral("0");
    const QString one = QStringLiteral("1");
    const Setting switches[] = {
        {keys::SecPrinters, keys::KeyWarnNoOrderPrinter, zero},
        {keys::SecSiparis, keys::KeyOrderTickets, zero},
        {keys::SecSiparisTr, keys::KeyTellWaiter, one},
        {keys::SecAdisyon, keys::KeyMergeSameLines, one},
        {keys::SecOtel, keys::KeyBillAfterOrder, zero},
        {keys::SecOtel, keys::KeyPaymentAfterOrder, zero},
        {keys::SecSBR, keys::KeyCloseAfterOrder, zero},
        {keys::SecHesap, keys::KeyCashFolio, zero},
        {orderkeys::SecSiparis, orderkeys::KeyAskOptions, orderkeys::DefAskOptions},
        {orderkeys::SecAdisyon, orderkeys::KeyProductsByName, orderkeys::DefProductsByName},
        {mainkeys::SecSiparis, mainkeys::KeyAutoSendOnPageChange, zero},
    };
    // The values are thrown away; only the reading matters here.
    for (const Setting &s : switches)
        GetParam(s.section, s.key, s.def);
    PaymentModeValue();
    // With no department name, no happy hour is applied.
    if (!fdm.DepartmentName.isEmpty())
        fdm.ApplyHappyHour(0, fdm.DepartmentName, QString());
    // The raw printing of tickets and bills.
    const core::TemplateContext &ctx = core::templateContext();
    core::RawPrintSettings::fromContext(ctx);
    core::templateOutputKind(keys::TicketTemplate, ::ListOutputKind, ctx);
    // Committed last, after every read above has been made.
    writes.commit();
}

} // namespace pos
