// Departments and tables of the touch main form: the department set-up after a login or a tab
// change, the department tabs, the table list and its colours, and touching a table.
#include "pos/mainform/tfmain.h"
#include "pos/mainform/settingvalues.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/params.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"
#include "pos/fdm.h"
#include "pos/mainform/fieldcolumnsmodel.h"
#include "pos/mainform/mainformkeys.h"
#include "pos/orderentry/orderlines.h"
#include "pos/touchsettings.h"
#include "pos/widgets/pagebar.h"
#include "pos/widgets/touchgrid.h"

#include <QPushButton>
#include <QScopeGuard>

using namespace pos::mainkeys;
using pos::switchOn;

namespace {

// Opens a dataset whose text the settings or the form built; an error is shown and leaves it closed.
bool openReported(TDDSet *ds)
{
    // loadDepartmentTabs uses the result to skip reading a dataset that did not open.
    return nvx::guarded([ds] { ds->Open(); });
}

} // namespace

// The standard rates are stored per department: each key is the department code followed by a
// suffix, and each defaults to "0".
void TFMain::readStandardRates()
{
    FDM->StdDiscountRate = GetParam(SecRates, FDM->DepartmentCode + KeyStdDiscountSuffix, QStringLiteral("0"));
    FDM->StdServiceRate = GetParam(SecRates, FDM->DepartmentCode + KeyStdServiceSuffix, QStringLiteral("0"));
}

void TFMain::ApplyDepartment()
{
    // The rates are read before the code is stripped of spaces and again after, since stripping
    // changes the key, and the login asked for on an empty code may set a new code.
    readStandardRates();
    FDM->DepartmentCode.remove(QLatin1Char(' '));
    // An empty code asks for a new login; when that login ends the program, nothing further is set
    // up.
    if (FDM->DepartmentCode.isEmpty() && !RunLogin())
        return;
    readStandardRates();

    loadProductGroups();

    const QString buttons = FDM->DepartmentCode + SecDepartButtonsSuffix;
    // Each bill button is switched by the department's own button section and is shown by default.
    BtnSiparis->setVisible(switchOn(buttons, KeyBtnSiparis, QStringLiteral("1")));
    BtnAdisyon->setVisible(switchOn(buttons, KeyBtnAdisyon, QStringLiteral("1")));
    BtnOdemeAl->setVisible(switchOn(buttons, KeyBtnOdemeAl, QStringLiteral("1")));

    loadDepartmentTabs();
    pos::ReadTouchSettings(*FDM);
}

// Builds the group list as one UNION ALL statement. Optional pseudo-groups come first: "-99" with
// the quick list name and "-98" with the all-products name. Each takes TOP 1 from URUNGRUP, so it
// yields one row as long as that table has any row. The real groups follow, either all of them or
// only those with a product priced in the current department. The ORDER BY at the end sorts the
// whole union, by name by default or else by code.
void TFMain::loadProductGroups()
{
    tUGrup->Close();
    tUGrup->CommandText.clear();
    QString sql;
    if (switchOn(SecAdisyon, KeyQuickList, QStringLiteral("0")))
        sql += QStringLiteral("SELECT TOP 1 ") + SqlQuote(QStringLiteral("-99")) + QStringLiteral(" AS KODU, ")
            + SqlQuote(QuickListName) + QStringLiteral(" AS ADI FROM URUNGRUP  UNION ALL ");
    if (switchOn(SecAdisyon, KeyAllProducts, QStringLiteral("0")))
        sql += QStringLiteral("SELECT TOP 1 ") + SqlQuote(QStringLiteral("-98")) + QStringLiteral(" AS KODU, ")
            + SqlQuote(AllProductsName) + QStringLiteral(" AS ADI FROM URUNGRUP  UNION ALL ");
    if (switchOn(SecAdisyon, KeyDepartmentProductsOnly, QStringLiteral("0")))
        sql += QStringLiteral("SELECT URUNGRUP.KODU as KODU,URUNGRUP.ADI AS ADI FROM URUNGRUP,URUN  WHERE URUNGRUP.KODU=URUN.GRUP AND ")
            + QStringLiteral("URUN.KODU IN (SELECT URUN FROM UFIYAT WHERE DEPART=") + SqlQuote(FDM->DepartmentCode)
            + QStringLiteral(") GROUP BY URUNGRUP.KODU,URUNGRUP.ADI");
    else
        sql += QStringLiteral("SELECT KODU,ADI FROM URUNGRUP");
    sql += switchOn(SecAdisyon, KeyGroupsByName, QStringLiteral("1")) ? QStringLiteral("  ORDER BY ADI")
                                                                      : QStringLiteral("  ORDER BY KODU");
    tUGrup->CommandText = sql;
    openReported(tUGrup);
}

void TFMain::loadDepartmentTabs()
{
    // While set, DepartTabChange ignores the tab changes caused by clearing and refilling the bar,
    // instead of switching department.
    m_loadingTabs = true;
    DepartTab->clear();
    tDept->Close();
    tDept->eTableName.clear();
    tDept->eFilter.clear();
    tDept->CommandText = GetStationParam(SecLogin, KeyShownDepartments, DefTabDepartments);
    int selected = -1;
    if (openReported(tDept)) {
        // Each row becomes a tab captioned "KODU:ADI". The tab of the current department code is
        // remembered and selected after the loop; with no match the bar keeps the index it has.
        for (tDept->First(); !tDept->Eof(); tDept->Next()) {
            const QString code = tDept->FieldByName(QStringLiteral("KODU"))->AsString();
            const int index = DepartTab->addPage(code + QLatin1Char(':') + tDept->FieldByName(QStringLiteral("ADI"))->AsString());
            if (code == FDM->DepartmentCode)
                selected = index;
        }
    }
    tDept->Close();
    if (selected >= 0)
        DepartTab->setCurrentIndex(selected);
    // The bar is hidden when no department was loaded, which includes a query that failed to open.
    DepartTab->setVisible(DepartTab->count() > 0);
    CompactButtons(DepartTab);
    m_loadingTabs = false;
}

// Splits the current tab's caption at the first colon: "02:Bahçe" gives code "02" and name
// "Bahçe". A caption without a colon gives an empty code, and since mid(0) is the whole text, the
// name is the full caption. An empty code, with or without a colon, falls back to "01".
void TFMain::ParseDepartTab()
{
    const QString text = DepartTab->pageCaption(DepartTab->currentIndex());
    const int colon = text.indexOf(QLatin1Char(':'));
    const QString code = colon < 0 ? QString() : text.left(colon);
    FDM->DepartmentName = text.mid(colon + 1);
    FDM->DepartmentCode = code.isEmpty() ? QStringLiteral("01") : code;
}

void TFMain::DepartTabChange()
{
    if (m_loadingTabs)
        return;
    // The order matters: the code comes from the tab first, the set-up then reads its settings by
    // that code, and the table list is built for it last.
    ParseDepartTab();
    ApplyDepartment();
    RefreshTables();
}

void TFMain::RefreshTables()
{
    m_refreshing = true;
    // The guard clears m_refreshing on every exit, including a thrown error. While it is set, the
    // page switch at the end does not reload the list through MRChange.
    const auto done = qScopeGuard([this] { m_refreshing = false; });
    tMasa->Close();
    FDM->RefreshTableStates();
    // With the setting on, ANO shows the bill number and the waiter code joined by a space;
    // otherwise it shows the waiter code alone.
    const QString column = switchOn(SecGorunum, KeyBillNoOnTable, QStringLiteral("0"))
        ? QStringLiteral("ADISYONNO+") + QStringLiteral("' '") + QStringLiteral("+GARSONKODU")
        : QStringLiteral("GARSONKODU");
    const QString code = SqlQuote(FDM->DepartmentCode);
    // For each table of the department: its number, position, persons and state. From one ADISYON
    // row of that table and department it adds the persons as ADISYONKISI and the ANO text. A
    // table without such a row gets nulls in both.
    tMasa->CommandText =
        QStringLiteral("SELECT MASALAR.MASANO,MASALAR.XPOS,MASALAR.YPOS,KISIS AS KISIS,STATU,  (SELECT TOP 1 KISI FROM ADISYON "
                       "WHERE (MASALAR.MASANO=ADISYON.MASANO)  AND DEPKODU =")
        + code + QStringLiteral(") AS ADISYONKISI, ") + QStringLiteral(" (SELECT TOP 1 ") + column
        + QStringLiteral(" FROM ADISYON WHERE MASALAR.MASANO=ADISYON.MASANO  AND DEPKODU =") + code
        + QStringLiteral(") AS ANO ") + QStringLiteral(" FROM MASALAR WHERE MASALAR.DEPART=") + code
        + QStringLiteral("  ORDER BY MASALAR.MASANO");
    openReported(tMasa);
    MR->setCurrentIndex(PageMasa);
}

void TFMain::SelectTablesPage()
{
    m_refreshing = true;
    const auto done = qScopeGuard([this] { m_refreshing = false; });
    MR->setCurrentIndex(PageMasa);
}

// Returns an invalid QColor when the list is closed or lacks the ADISYONKISI or STATU column. The
// persons value is passed as it is, so the null of a table without a bill reaches TableColour
// unchanged.
QColor TFMain::TablePanelColour(int row) const
{
    if (!tMasa->Active())
        return QColor();
    const core::Field *persons = tMasa->FindField(QStringLiteral("ADISYONKISI"));
    const core::Field *state = tMasa->FindField(QStringLiteral("STATU"));
    if (!persons || !state)
        return QColor();
    const QVariant p = tMasa->valueAt(row, persons->Index());
    return TFDM::TableColour(p, tMasa->valueAt(row, state->Index()).toInt());
}

void TFMain::DBCMasaClick(int row)
{
    if (!tMasa->Active() || row < 0 || row >= tMasa->RecordCount())
        return;
    // The grid row is zero-based and RecNo is one-based, so row 0 is record 1.
    tMasa->setRecNo(row + 1);
    FDM->CurrentTable = tMasa->FieldByName(QStringLiteral("MASANO"))->AsString();
    // A table whose bills ReopenBillsOn finds goes straight to the products, positioned on its
    // last line; any other table shows the table actions.
    if (FDM->ReopenBillsOn(FDM->CurrentTable)) {
        pos::GoToLastLine();
        ShowProducts();
    } else {
        ShowTableActions();
    }
}
