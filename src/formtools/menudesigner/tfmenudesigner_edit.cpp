// TFMenuDesigner: the popup of the tree and its commands (new item, new sub-item, removal, the
// item's command in the script window).
#include "formtools/menudesigner/tfmenudesigner.h"

#include "core/formdesign/moravindesigner.h"
#include "core/forms/formopen.h"
#include "core/fsdm/fsdm.h"
#include "formtools/menudesigner/menutree.h"
#include "formtools/scriptwindow/tfdebugform.h"

#include <QMenu>

namespace {

// The node's MENUID and those of its sub-nodes, stored ones only.
void collectIds(const QTreeWidgetItem *node, QStringList &ids)
{
    // An empty ColMenuId marks a node that has no stored row, so nothing is added for it; its
    // children are still walked whether or not this node has an id.
    const QString id = node->text(TFMenuDesigner::ColMenuId);
    if (!id.isEmpty())
        ids << id;
    for (int i = 0; i < node->childCount(); ++i)
        collectIds(node->child(i), ids);
}

} // namespace

void TFMenuDesigner::buildPopup()
{
    PopupMenu1 = new ::QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Adds the captioned action to the menu, gives it an object name, and calls the member handler
    // through nvx::guarded when it is triggered; the calls below set the order of the menu
    // entries.
    const auto item = [this](const char *name, const QString &caption, void (TFMenuDesigner::*handler)()) {
        QAction *a = PopupMenu1->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, handler] { nvx::guarded([&] { (this->*handler)(); }); });
        return a;
    };
    YeniMenEkle1 = item("YeniMenEkle1", QStringLiteral("Yeni Menü Ekle"), &TFMenuDesigner::YeniMenEkle1Click);
    YeniAltMenEkle1 = item("YeniAltMenEkle1", QStringLiteral("Yeni Alt Menü Ekle"), &TFMenuDesigner::YeniAltMenEkle1Click);
    PopupMenu1->addSeparator();
    Sil1 = item("Sil1", QStringLiteral("Sil"), &TFMenuDesigner::Sil1Click);
    PopupMenu1->addSeparator();
    KaynakKodunuOlutur1 = item("KaynakKodunuOlutur1", QStringLiteral("Kaynak Kodunu Oluştur/Göster"),
                               &TFMenuDesigner::KaynakKodunuOlutur1Click);
    // Enabling is worked out each time just before the menu shows, so it follows the item that is
    // current at that moment.
    connect(PopupMenu1, &::QMenu::aboutToShow, this, &TFMenuDesigner::PopupMenu1Popup);
    Tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request position is in viewport coordinates, so it is mapped through the viewport and
    // not the tree widget itself.
    connect(Tree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(Tree->viewport()->mapToGlobal(at)); });
}

void TFMenuDesigner::PopupMenu1Popup()
{
    QTreeWidgetItem *focused = Tree->currentItem();
    // Removal and the command editor need a current item whose ColName text is empty; a new
    // sub-item only needs some current item.
    const bool userNode = focused && focused->text(ColName).isEmpty();
    YeniAltMenEkle1->setEnabled(focused);
    Sil1->setEnabled(userNode);
    KaynakKodunuOlutur1->setEnabled(userNode);
}

void TFMenuDesigner::YeniMenEkle1Click()
{
    QTreeWidgetItem *focused = Tree->currentItem();
    // The new node is a sibling of the current one: it gets the same parent, or goes to the top
    // level when nothing is current or the current item is top-level.
    QTreeWidgetItem *node = newNode(focused ? focused->parent() : nullptr);
    Tree->setCurrentItem(node);
}

void TFMenuDesigner::YeniAltMenEkle1Click()
{
    QTreeWidgetItem *focused = Tree->currentItem();
    if (!focused)
        return;
    QTreeWidgetItem *node = newNode(focused);
    // The parent is expanded so the new child is visible before it becomes current.
    focused->setExpanded(true);
    Tree->setCurrentItem(node);
}

// The rows of the sub-items go too: no menu could reach them any more.
void TFMenuDesigner::Sil1Click()
{
    QTreeWidgetItem *focused = Tree->currentItem();
    // Repeats the condition PopupMenu1Popup uses to enable Sil1.
    if (!focused || !focused->text(ColName).isEmpty())
        return;
    // Ids are gathered before the delete, which frees the item along with its children; RemovedIds
    // is only appended to, so removals build up.
    collectIds(focused, RemovedIds);
    delete focused;
}

void TFMenuDesigner::KaynakKodunuOlutur1Click()
{
    QTreeWidgetItem *node = Tree->currentItem();
    if (!node || !node->text(ColName).isEmpty())
        return;
    // Design mode ends whatever happens meanwhile.
    struct EndDesign {
        TMoravinDesigner *designer;
        // The destructor calls CloseDesigner on every way out below, including the early return
        // and exceptions.
        ~EndDesign() { designer->CloseDesigner(); }
    } end{VemkoDesigner};
    VemkoDesigner->InitScripter();
    // The password was asked when the window opened.
    VemkoDesigner->StartDesign(true, true);
    // QPointer lets a form freed during the modal run show up as null afterwards, and the node's
    // command then stays as it was.
    QPointer<TFDebugForm> script = qobject_cast<TFDebugForm *>(VemkoDesigner->ScriptForm());
    if (!script)
        return;
    // The editor starts with the node's current command; edited text is written back only after
    // the modal run returns.
    script->setMemoText(node->text(ColCommand));
    if (FSDM && VemkoDesigner->Scripter())
        FSDM->RegisterScriptBindings(*VemkoDesigner->Scripter());
    core::RunModal(script);
    if (script)
        node->setText(ColCommand, script->memoText());
}
