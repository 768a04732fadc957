/*
 * Builds the filter and sort order of the menu page's product dataset and reopens it. OpenProducts
 * closes tMenu and sets its table to URUN. It takes the order from ProductOrder and the filter
 * from ProductFilter, using the group list's current row and the department-only setting, then
 * opens the dataset.
 */
#include "pos/orderentry/productlist.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/params.h"
#include "core/fsdm/sqlroutines.h"
#include "pos/orderentry/orderentrykeys.h"

namespace pos {

QString ProductFilter(const QString &groupName, const QString &groupCode, bool departmentOnly,
                      const QString &departmentCode)
{
    QString filter;
    // The quick list row filters on HLISTE=1 and the all-products row adds no group condition. Any
    // other name filters on GRUP, including the empty name OpenProducts passes when there is no
    // group row.
    if (groupName == QuickListGroup)
        filter = QStringLiteral(" HLISTE=1 ");
    else if (groupName != AllProductsGroup)
        filter = QStringLiteral("GRUP= ") + SqlQuote(groupCode);
    if (departmentOnly) {
        const QString priced = QStringLiteral("KODU  IN (SELECT URUN FROM UFIYAT WHERE DEPART=")
            + SqlQuote(departmentCode) + QStringLiteral(")");
        // Without a group condition the department condition stands alone; otherwise it is joined
        // with AND, as in GRUP= quoted code AND KODU IN (...).
        filter = filter.isEmpty() ? priced : filter + QStringLiteral(" AND ") + priced;
    }
    return filter;
}

QString ProductOrder()
{
    // Any value other than "1" sorts by product code.
    const bool byName = GetParam(orderkeys::SecAdisyon, orderkeys::KeyProductsByName, orderkeys::DefProductsByName)
        == QStringLiteral("1");
    return byName ? QStringLiteral("ADI") : QStringLiteral("KODU");
}

void OpenProducts(TDDSet *tMenu, TDDSet *tUGrup, const QString &departmentCode)
{
    tMenu->Close();
    tMenu->CommandText.clear();
    tMenu->eTableName = QStringLiteral("URUN");
    tMenu->eOrder = ProductOrder();

    QString name;
    QString code;
    // A null, closed or empty group list leaves name and code empty.
    if (tUGrup && tUGrup->Active() && !tUGrup->IsEmpty()) {
        name = tUGrup->FieldByName(QStringLiteral("ADI"))->AsString();
        code = tUGrup->FieldByName(QStringLiteral("KODU"))->AsString();
    }
    const bool departmentOnly = GetParam(orderkeys::SecAdisyon, orderkeys::KeyDepartmentProductsOnly,
                                         orderkeys::DefDepartmentProductsOnly)
        == QStringLiteral("1");
    tMenu->eFilter = ProductFilter(name, code, departmentOnly, departmentCode);
    tMenu->Open();
}

} // namespace pos
