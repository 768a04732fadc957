/*
 * Tests build an AdoStation and either register TFAdoKart so the opener can create it by class
 * name, or create it directly with activeForm in a chosen open mode. They then drive it with
 * press, type and click, and check the result with page and codes. The card's edits follow the
 * list dataset's current row through dsDBG, while its detail grid shows HAREKET through dsHareket.
 */
#pragma once
// Fixtures of record editing on the older list form base: the account card with data-aware edits
// of KODU and ADI on its record page and the account movements (table HAREKET: debit, credit) on
// its detail page, opened modally through the opener; keys sent to the focused control.
#include "stdformtest.h"

#include "core/dbcontrols/textedits.h"
#include "core/grid/dbgrid.h"
#include "stdforms/stdado/tfstdado.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

namespace stdadoedit {

inline void createMovements(stdformtest::FileStation &fx)
{
    // AUTOINCREMENT IDs give the detail grid, ordered by ID, the order in which rows were
    // inserted.
    fx.exec("CREATE TABLE HAREKET (ID INTEGER PRIMARY KEY AUTOINCREMENT, KODU TEXT, BORC REAL, ALACAK REAL)");
}

// The station with the accounts and their (empty) movements.
struct AdoStation : stdformtest::FileStation {
    AdoStation() { createMovements(*this); }
};

class TFAdoKart : public TFStdAdo
{
    Q_OBJECT
public:
    explicit TFAdoKart(QWidget *parent = nullptr)
        : TFStdAdo(parent)
    {
        setObjectName(QStringLiteral("FAdoKart"));
        setWindowTitle(QStringLiteral("Cari Kart"));
        tDBG->eTableName = QStringLiteral("CARI");
        tDBG->eOrder = QStringLiteral("KODU");
        // Both edits are bound to dsDBG, so they show and write the list's current CARI row.
        EKODU = edit("EKODU", "KODU", 10);
        EADI = edit("EADI", "ADI", 40);
        tHareket = new TDDSet(this);
        tHareket->setObjectName(QStringLiteral("tHareket"));
        tHareket->eTableName = QStringLiteral("HAREKET");
        tHareket->eOrder = QStringLiteral("ID");
        dsHareket = new core::DataSource(this, tHareket);
        DBD->setDataSource(dsHareket);
    }
    // Printing a record only counts the calls in printed.
    void PrintRecClick() override { ++printed; }

    using TFStdAdo::AutoOpenColumn;
    using TFStdAdo::DetailCaption;
    using TFStdAdo::MandatoryFields;
    using TFStdAdo::OpenMode;
    using TFStdAdo::RecordGridWasOpen;

    TDBEdit *EKODU;
    TDBEdit *EADI;
    TDDSet *tHareket;
    core::DataSource *dsHareket;
    int printed = 0;

private:
    // The edits are placed on Panel3, the record page.
    TDBEdit *edit(const char *name, const char *field, int top)
    {
        auto *e = new TDBEdit(Panel3);
        e->setObjectName(QString::fromLatin1(name));
        e->setDataSource(dsDBG);
        e->setDataField(QString::fromLatin1(field));
        e->setGeometry(10, top, 150, 24);
        return e;
    }
};

inline void registerForms()
{
    core::RegisterFormClass<TFAdoKart>(QStringLiteral("TFAdoKart"));
}

template <typename F = TFAdoKart>
std::unique_ptr<F> activeForm(int mode = 0)
{
    auto f = std::make_unique<F>();
    f->setOpenMode(mode);
    f->show();
    // Made the active window so that keys reach the focused control as they would for a user.
    QApplication::setActiveWindow(f.get());
    return f;
}

inline void press(QWidget *w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The key goes to the widget given, after it takes the focus.
    w->setFocus();
    QTest::keyClick(w, Qt::Key(key), modifiers);
}

inline void type(QWidget *w, const QString &text)
{
    w->setFocus();
    QTest::keyClicks(w, text);
}

inline void click(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

inline QString page(const TFStdAdo *f)
{
    // An empty string when the page control has no current page.
    return f->PC->currentWidget() ? f->PC->currentWidget()->objectName() : QString();
}

inline QStringList codes(stdformtest::FileStation &fx, const QString &table = QStringLiteral("CARI"))
{
    QStringList out;
    // The table name goes into the statement as given, and the codes come back ordered by KODU.
    for (const core::Row &r : fx.module->DB->OpenQuery("SELECT KODU FROM " + table + " ORDER BY KODU").rows)
        out << r.value(0).toString();
    return out;
}

} // namespace stdadoedit
