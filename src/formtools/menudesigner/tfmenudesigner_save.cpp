// TFMenuDesigner: closing, the save of the tree into TDMENU, and ShowMenuDesigner.
#include "formtools/menudesigner/tfmenudesigner.h"

#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/dialogs/passwordchecks.h"
#include "core/forms/formhooks.h"
#include "core/forms/formopen.h"
#include "core/fsdm/messages.h"
#include "formtools/menudesigner/menutree.h"
#include "platform/dialogs.h"

#include <QHash>
#include <QTreeWidgetItemIterator>

#include <memory>

namespace {

const QString kSaveQuestion = QStringLiteral("Yaptığınız Değişiklikler Kaydedilecek ; Emin misiniz ?");
const QString kRemoveQuestion = QStringLiteral("Kaldırılan menüler kalıcı olarak silinecektir. Devam edilsin mi ?");
const QString kMenuId = QStringLiteral("MENUID");

} // namespace

void TFMenuDesigner::reject()
{
    done(ResultCancel);
}

void TFMenuDesigner::done(int result)
{
    if (result == ResultOk && !FormCloseQuery())
        return;
    QDialog::done(result);
}

bool TFMenuDesigner::FormCloseQuery()
{
    if (!AskYesNo(kSaveQuestion))
        return true;
    if (!RemovedIds.isEmpty() && !AskYesNo(kRemoveQuestion))
        return false;
    return saveMenus();
}

bool TFMenuDesigner::saveMenus()
{
    // Column 2 of every node, to be put back when the save is rolled back.
    QHash<QTreeWidgetItem *, QString> before;
    for (QTreeWidgetItemIterator it(Tree); *it; ++it)
        before.insert(*it, (*it)->text(ColMenuId));
    const bool saved = nvx::guarded([&] {
        if (!QMenu->Connection())
            QMenu->Open(); // says why it has none
        QMenu->Connection()->inTransaction([&] {
            // Read again: the searches see the rows as they are now, not as the window found them.
            if (QMenu->Active())
                QMenu->Refresh();
            else
                QMenu->Open();
            deleteRemovedRows();
            for (int i = 0; i < Tree->topLevelItemCount(); ++i)
                SaveMenuNode(Tree->topLevelItem(i));
        });
    });
    if (saved)
        return true;
    // Nothing was stored: the ids handed out by the rolled-back inserts never reach the tree,
    // and the rows are read again as they are.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        it.key()->setText(ColMenuId, it.value());
    nvx::guarded([this] {
        if (QMenu->State() == core::DataSetState::Edit || QMenu->State() == core::DataSetState::Insert)
            QMenu->Cancel();
        QMenu->Close();
        QMenu->Open();
    });
    return false;
}

// A removed row that is no longer there is skipped.
void TFMenuDesigner::deleteRemovedRows()
{
    for (const QString &id : std::as_const(RemovedIds))
        if (QMenu->Locate(kMenuId, id.toLongLong()))
            QMenu->Delete();
}

// A node whose row was removed meanwhile (at another station) is stored as a new row; a failed
// search never edits whatever row is current.
void TFMenuDesigner::SaveMenuNode(QTreeWidgetItem *node)
{
    const QString id = node->text(ColMenuId);
    if (!id.isEmpty() && QMenu->Locate(kMenuId, id.toLongLong()))
        QMenu->Edit();
    else
        QMenu->Append();
    QTreeWidgetItem *parent = node->parent();
    QMenu->FieldByName(QStringLiteral("FORMADI"))->setAsString(m_form ? m_form->objectName() : QString());
    QMenu->FieldByName(QStringLiteral("CAPTION"))->setAsString(node->text(ColCaption));
    // Empty for a top-level node: NULL.
    QMenu->FieldByName(QStringLiteral("USTMENU"))->setAsString(parent ? parent->text(ColMenuId) : QString());
    core::Field *kind = QMenu->FieldByName(QStringLiteral("TUR"));
    if (!parent)
        kind->setAsString(QStringLiteral("1"));
    if (kind->AsString().isEmpty())
        kind->setAsString(QStringLiteral("0"));
    QMenu->FieldByName(QStringLiteral("KOMUT"))->setAsString(node->text(ColCommand));
    QMenu->Post();
    node->setText(ColMenuId, QMenu->FieldByName(kMenuId)->AsString());
    for (int i = 0; i < node->childCount(); ++i)
        SaveMenuNode(node->child(i));
}

bool ShowMenuDesigner(QWidget *form, QMenuBar *menu, bool passwordAsked)
{
    if (!form)
        return false;
    if (!passwordAsked && !CheckSystemPassword())
        return false;
    // Owned by the application, freed once closed.
    auto designer = std::make_unique<TFMenuDesigner>();
    designer->SetUp(form, menu);
    return core::RunModal(designer.get()) == TFMenuDesigner::ResultOk;
}

namespace formtools {

void InstallMenuDesigner()
{
    // The list forms' menu command asks the system password itself, just before.
    core::formhooks::setShowMenuDesigner(
        [](QWidget *form, QMenuBar *menu) { return ShowMenuDesigner(form, menu, true); });
}

} // namespace formtools
