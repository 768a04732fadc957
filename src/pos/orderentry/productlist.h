#pragma once
// The product list of the menu page (FDM->tMenu): the products of the current product group, the
// quick list or all products, limited to the department's priced products when the setting asks.
#include <QString>

class TDDSet;

namespace pos {

// Names of the two extra rows of the group list (leading blank included).
inline const QString QuickListGroup = QStringLiteral(" HIZLI LISTE");
inline const QString AllProductsGroup = QStringLiteral(" HEPSI");

// The filter of the products of a group row (its ADI and KODU); departmentOnly adds the condition
// of the products with a price row for the department.
QString ProductFilter(const QString &groupName, const QString &groupCode, bool departmentOnly,
                      const QString &departmentCode);
// "ADI" or "KODU" by "Adisyon"/"Urunleri Ada Gore Sirala".
QString ProductOrder();

// Rebuilds and opens the product list for the current row of the group list (null or without a
// row: no group).
void OpenProducts(TDDSet *tMenu, TDDSet *tUGrup, const QString &departmentCode);

} // namespace pos
