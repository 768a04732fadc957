#pragma once
// The waiter's touches on the real main form, shared by the end-to-end tests: a table of the hall,
// a product of a group with a quantity key, the keys of a dialog's keypad, amounts typed over, a
// row chosen in a list.
#include "core/dataset/ddset.h"
#include "pos/fdm.h"
#include "pos/mainform/tfmain.h"
#include "pos/widgets/keypadbutton.h"
#include "pos/widgets/pagebar.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace touchroad {

inline int rowOf(TDDSet *ds, const QString &field, const QString &value)
{
    for (int r = 0; r < ds->RecordCount(); ++r)
        if (ds->valueAt(r, ds->FieldByName(field)->Index()).toString() == value)
            return r;
    return -1;
}

// The keypad key of the form with the caption.
inline void touchKey(QWidget *form, const QString &caption)
{
    for (auto *k : form->findChildren<pos::KeypadButton *>())
        if (k->text() == caption) {
            k->click();
            return;
        }
    qFatal("no key %s", qPrintable(caption));
}

// Types over the amount shown in the edit.
inline void typeAmount(QLineEdit *edit, const QString &amount)
{
    edit->selectAll();
    QTest::keyClicks(edit, amount);
    emit edit->editingFinished();
}

inline void chooseItem(QListWidget *list, const QString &key)
{
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->data(Qt::UserRole).toString() == key) {
            list->setCurrentRow(r);
            return;
        }
    qFatal("no item %s", qPrintable(key));
}

inline void touchTable(const QString &table)
{
    const int row = rowOf(FMain->tMasa, QStringLiteral("MASANO"), table);
    QVERIFY(row >= 0);
    FMain->DBCMasaClick(row);
}

// On the menu page: the product's group, the quantity key, then the product.
inline void enterProduct(const QString &group, const QString &code, const QString &quantityKey = QString())
{
    QCOMPARE(FMain->MR->currentIndex(), int(TFMain::PageMenu));
    const int groupRow = rowOf(FMain->tUGrup, QStringLiteral("KODU"), group);
    QVERIFY(groupRow >= 0);
    FMain->DBCUGrupClick(groupRow);
    if (!quantityKey.isEmpty())
        FMain->TabAdetChange(int(TFMain::TabAdetCaptions().indexOf(quantityKey)));
    const int productRow = rowOf(FDM->tMenu, QStringLiteral("KODU"), code);
    QVERIFY(productRow >= 0);
    FMain->DBCUrunClick(productRow);
}

} // namespace touchroad
