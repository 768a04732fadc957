// TFStdAdo: the layout commands of the popup menu: open the layout file, save the grids'
// columns into it, and choose the list's columns in the column chooser.
#include "stdforms/stdado/tfstdado.h"

#include "core/dataset/ddset.h"
#include "core/dialogs/passwordchecks.h"
#include "core/dialogs/utilities.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/params.h"
#include "core/grid/dbgrid.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text/ini.h"
#include "stdforms/stdado/layoutfile.h"
#include "stdforms/stdformkeys.h"

#include <QAbstractButton>
#include <QDialog>
#include <QListWidget>
#include <QTabWidget>

#include <memory>

namespace tnm = stdforms::keys::tnm;
using core::grid::DBGridColumn;

namespace {

// The section rewritten from the grid's columns wider than minWidth.
void saveColumns(const QString &path, const QString &section, const QList<DBGridColumn> &columns, int minWidth,
                 const std::function<QString(const DBGridColumn &)> &captionOf)
{
    // Carries out the layout commands of the popup menu: opening the layout file in a text editor,
    // writing the current page's grid columns back into its section, and choosing the list's
    // columns in the TFKolonD chooser. Opening and choosing always ask for the system password;
    // saving asks only when the lock parameter is On. saveColumns and the chooser both write
    // through an IniUpdate and stop with nvx::refuse when the commit fails. After a save or a
    // choice, AlanlariOku rebuilds the grids from the file and the form is repainted.
    nvx::IniFile ini(path);
    nvx::IniUpdate update(path);
    // The section is erased first, so columns that were removed or are too narrow disappear from
    // it. With a minWidth of 10, a column of width 10 is dropped and one of width 11 is kept.
    ini.eraseSection(section);
    for (const DBGridColumn &c : columns)
        if (c.Width > minWidth)
            ini.writeString(section, c.FieldName, stdforms::stdado::ColumnValueText(captionOf(c), c.Width));
    if (!update.commit())
        nvx::refuse(path + QStringLiteral(" yazılamadı"));
}

} // namespace

void TFStdAdo::ListeAlanlar1Click()
{
    if (!CheckSystemPassword())
        return;
    // The file name is built from the object name and RightsCaption, placed in the program's Tnm
    // folder with the .Tnm extension.
    const QString base = stdforms::stdado::LayoutFileBase(objectName(), RightsCaption());
    OpenInNotepad(nvx::programPath(QStringLiteral("Tnm\\") + base + QStringLiteral(".Tnm")));
}

void TFStdAdo::ListeAlanlarnKaydet1Click()
{
    // Saving is password-guarded only when the lock parameter reads On.
    if (GetParam(tnm::SecGenel, stdforms::keys::KeyLayoutSaveLocked, stdforms::keys::DefLayoutSaveLocked)
            == tnm::On
        && !CheckSystemPassword())
        return;
    const QString path = layoutFilePath();
    QWidget *page = PC->currentWidget();
    // Only the grid of the current page is saved. The list keeps columns wider than 10; the detail
    // and record grids keep columns wider than 20.
    if (page == TSG) {
        const TDDSet *list = listDataSet();
        // List captions are stored as field display labels, not as the grid's titles.
        saveColumns(path, tnm::SecAlanlar, DBG->currentColumns(), 10, [list](const DBGridColumn &c) {
            const core::Field *f = list->FindField(c.FieldName);
            return f ? f->DisplayName() : c.FieldName;
        });
    } else if (page && page == TSD.data() && DBD) {
        // Detail captions are stored as bare field names.
        saveColumns(path, tnm::SecDetayAlanlar, DBD->currentColumns(), 20,
                    [](const DBGridColumn &c) { return c.FieldName; });
    } else if (page && page == TSR.data() && RDBD && recordGridDataSet()) {
        const TDDSet *rds = recordGridDataSet();
        // Record-grid captions prefer the column's own title, then the field's display label.
        saveColumns(path, tnm::SecRecordAlanlar, RDBD->currentColumns(), 20, [rds](const DBGridColumn &c) {
            if (!c.TitleCaption.isEmpty())
                return c.TitleCaption;
            const core::Field *f = rds->FindField(c.FieldName);
            return f ? f->DisplayName() : c.FieldName;
        });
    }
    AlanlariOku();
    repaint();
}

void TFStdAdo::AlanlarListedenSe1Click()
{
    if (!CheckSystemPassword())
        return;
    // The chooser is created by class name and owned here. Without both of its lists, the command
    // stops.
    std::unique_ptr<QWidget> chooser(core::CreateFormByClass(QStringLiteral("TFKolonD"), this));
    auto *source = chooser ? chooser->findChild<QListWidget *>(QStringLiteral("SrcList")) : nullptr;
    auto *chosen = chooser ? chooser->findChild<QListWidget *>(QStringLiteral("DstList")) : nullptr;
    if (!source || !chosen)
        nvx::refuse(QStringLiteral("Kolon Dizayn formu bulunamadı (TFKolonD)."));
    const QString path = layoutFilePath();
    nvx::IniFile ini(path);
    const QStringList keys = ini.keys(tnm::SecAlanlar);
    const TDDSet *list = listDataSet();
    // The source list offers only the list's fields not already in the section, compared ignoring
    // case.
    for (const QString &name : list->FieldNames())
        if (!keys.contains(name, Qt::CaseInsensitive))
            source->addItem(name);
    // The chosen list starts with the section's keys in file order.
    chosen->addItems(keys);
    // The exclude buttons are enabled only when something is already chosen.
    for (const char *name : {"ExcludeBtn", "ExAllBtn"})
        if (auto *b = chooser->findChild<QAbstractButton *>(QString::fromLatin1(name)))
            b->setEnabled(!keys.isEmpty());
    if (core::RunModal(chooser.get()) != QDialog::Accepted)
        return;

    QStringList picked;
    for (int i = 0; i < chosen->count(); ++i)
        picked << chosen->item(i)->text();
    // One width is computed for each picked name, from the grid's width and the number picked.
    const QList<int> widths = stdforms::stdado::ChooserWidths(DBG->width(), int(picked.size()));
    nvx::IniUpdate update(path);
    // Keys stay where they stand in the file (with any comments); new ones are appended.
    for (const QString &key : keys)
        if (!picked.contains(key, Qt::CaseInsensitive))
            ini.deleteKey(tnm::SecAlanlar, key);
    for (qsizetype i = 0; i < picked.size(); ++i) {
        const QString &name = picked.at(i);
        // A caption already stored is kept. A new name, or an empty caption, takes the field's
        // display label, or the name itself when no such field exists.
        QString caption = ini.valueExists(tnm::SecAlanlar, name)
                              ? stdforms::stdado::ParseColumnValue(ini.readString(tnm::SecAlanlar, name)).caption
                              : QString();
        if (caption.isEmpty()) {
            const core::Field *f = list->FindField(name);
            caption = f ? f->DisplayName() : name;
        }
        ini.writeString(tnm::SecAlanlar, name, stdforms::stdado::ColumnValueText(caption, widths.at(i)));
    }
    if (!update.commit())
        nvx::refuse(path + QStringLiteral(" yazılamadı"));
    // The chooser is destroyed before AlanlariOku rebuilds the grids.
    chooser.reset();
    AlanlariOku();
    repaint();
}
