// TFMenuDesigner: its components, the opening and the nodes made from the menu's items.
#include "formtools/menudesigner/tfmenudesigner.h"

#include "core/dataset/ddset.h"
#include "core/formdesign/moravindesigner.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/sqlroutines.h"
#include "formtools/menudesigner/menutree.h"
#include "platform/dialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Menü Tasarım");

// The name of the item's component: its own, or that of the submenu it stands for.
QString componentName(const QAction *item)
{
    if (!item->objectName().isEmpty())
        return item->objectName();
    const ::QMenu *menu = item->menu();
    return menu && menu->menuAction() == item ? menu->objectName() : QString();
}

QList<QAction *> subItems(const QAction *item)
{
    return item->menu() ? item->menu()->actions() : QList<QAction *>();
}

} // namespace

TFMenuDesigner::TFMenuDesigner(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FMenuDesigner"));
    setWindowTitle(kCaption);
    resize(420, 520);
    buildComponents();
    buildPopup();
}

TFMenuDesigner::~TFMenuDesigner()
{
    // Design mode never outlives the window it was started on.
    if (VemkoDesigner)
        VemkoDesigner->CloseDesigner();
}

void TFMenuDesigner::buildComponents()
{
    Tree = new formtools::MenuTree(this);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setColumnCount(4);
    // Only the captions are for the user; the other columns carry what the save needs.
    for (int c : {ColName, ColMenuId, ColCommand})
        Tree->hideColumn(c);
    Tree->header()->hide();
    Tree->OnEditing = [this](QTreeWidgetItem *node, int column) { return TreeEditing(node, column); };
    Tree->OnDragOver = [this](QTreeWidgetItem *over) { return TreeDragOver(over); };

    QMenu = new TDDSet(this);
    QMenu->setObjectName(QStringLiteral("QMenu"));
    if (FSDM)
        QMenu->setConnection(FSDM->DB);
    QMenu->eTableName = QStringLiteral("TDMENU");
    QMenu->eOrder = QStringLiteral("FORMADI");
    // A top-level item's parent is stored as NULL, not turned into 0.
    QMenu->eNotSetNumFZero = true;
    QMenu->AddField(QStringLiteral("MENUID"), core::FieldKind::AutoInc);
    QMenu->AddField(QStringLiteral("FORMADI"), core::FieldKind::WideString, 50);
    QMenu->AddField(QStringLiteral("CAPTION"), core::FieldKind::WideString, 200);
    QMenu->AddField(QStringLiteral("USTMENU"), core::FieldKind::Integer);
    QMenu->AddField(QStringLiteral("TUR"), core::FieldKind::WideString, 15);
    QMenu->AddField(QStringLiteral("KOMUT"), core::FieldKind::WideString, 200);
    QMenu->BeforeOpen = [this](core::DataSet &) { QMenuBeforeOpen(); };

    VemkoDesigner = new TMoravinDesigner(this);
    VemkoDesigner->setObjectName(QStringLiteral("VemkoDesigner"));

    BtnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    BtnTamam->setObjectName(QStringLiteral("BtnTamam"));
    BtnIptal = new QPushButton(QStringLiteral("İptal"), this);
    BtnIptal->setObjectName(QStringLiteral("BtnIptal"));
    // Enter in the tree finishes an edit; it never closes the window with its questions.
    for (QPushButton *b : {BtnTamam, BtnIptal})
        b->setAutoDefault(false);
    connect(BtnTamam, &QPushButton::clicked, this, [this] { done(ResultOk); });
    connect(BtnIptal, &QPushButton::clicked, this, [this] { done(ResultCancel); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnTamam);
    buttons->addWidget(BtnIptal);
    auto *main = new QVBoxLayout(this);
    main->addWidget(Tree);
    main->addLayout(buttons);
}

void TFMenuDesigner::SetUp(QWidget *form, QMenuBar *menu)
{
    m_form = form;
    m_menu = menu;
}

void TFMenuDesigner::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        nvx::guarded([this] { FormShow(); });
}

void TFMenuDesigner::QMenuBeforeOpen()
{
    QMenu->eFilter = QStringLiteral("FORMADI = ") + SqlQuote(m_form ? m_form->objectName() : QString());
}

void TFMenuDesigner::FormShow()
{
    Tree->clear();
    // Without the rows no item is shown: a save would lose the commands it could not read.
    QMenu->Close();
    QMenu->Open();
    if (!m_form)
        return;
    QMenuBar *menu = m_menu;
    if (!menu) {
        const QString name = m_form->inherits("TFStdDev") ? QStringLiteral("StdMenu") : QStringLiteral("MM");
        menu = m_form->findChild<QMenuBar *>(name);
    }
    if (!menu)
        return;
    for (QAction *item : menu->actions())
        if (item->isVisible())
            AddMenuItemNode(item, nullptr);
    Tree->expandAll();
}

QTreeWidgetItem *TFMenuDesigner::AddMenuItemNode(QAction *item, QTreeWidgetItem *parent)
{
    const QString name = componentName(item);
    const QList<QAction *> children = subItems(item);
    // Designed commands are not the user's to change; separators are no items.
    if (item->isSeparator() || (!name.isEmpty() && children.isEmpty()))
        return nullptr;
    QTreeWidgetItem *node = newNode(parent);
    const qint64 tag = item->data().toLongLong();
    node->setText(ColCaption, item->text());
    node->setText(ColName, name);
    node->setText(ColMenuId, QString::number(tag));
    if (tag != 0 && QMenu->Locate(QStringLiteral("MENUID"), tag))
        node->setText(ColCommand, QMenu->FieldByName(QStringLiteral("KOMUT"))->AsString());
    for (QAction *child : children)
        AddMenuItemNode(child, node);
    return node;
}

QTreeWidgetItem *TFMenuDesigner::newNode(QTreeWidgetItem *parent)
{
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Tree);
    node->setFlags(node->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    return node;
}

bool TFMenuDesigner::TreeEditing(QTreeWidgetItem *node, int column) const
{
    return node && column == ColCaption && node->text(ColName).isEmpty();
}

bool TFMenuDesigner::TreeDragOver(QTreeWidgetItem *over) const
{
    return over && over->text(ColMenuId) != QLatin1String("0");
}
