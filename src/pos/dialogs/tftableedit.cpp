/*
 * Lets a user who passed the system password browse and edit any table of the database in one
 * grid. The table name comes either from a combo box of all the database's tables or from a tab
 * bar of six fixed tables; both paths end in OpenTable, which reopens the single dataset t on that
 * table. The table list is read on the first show, from INFORMATION_SCHEMA on SQL Server and from
 * sqlite_master otherwise.
 */
#include "pos/dialogs/tftableedit.h"

#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/dialogs/passwordchecks.h"
#include "core/forms/formopen.h"
#include "core/fsdm/fsdm.h"
#include "platform/dialogs.h"
#include "platform/windowkeeper.h"
#include "pos/dialogs/columnrules.h"
#include "pos/dialogs/datagrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One or more letters, digits or underscores only: an empty name, or one with spaces, dots or
// brackets, is refused before it becomes t's table name.
bool isPlainIdentifier(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    return plain.match(name).hasMatch();
}

} // namespace

TFTableEdit::TFTableEdit(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FTableEdit"));
    setWindowTitle(QStringLiteral("Table Edit"));
    t = new TDDSet(this);
    t->setObjectName(QStringLiteral("t"));

    tableCB = new QComboBox(this);
    tableCB->setObjectName(QStringLiteral("tableCB"));
    tableCB->setMinimumWidth(200);
    tableTab = new QTabBar(this);
    tableTab->setObjectName(QStringLiteral("tableTab"));
    for (const char *name : {"MASALAR", "GARSON", "DEPART", "URUNGRUP", "URUN", "MUSTERI"})
        tableTab->addTab(QString::fromLatin1(name));
    DBGrid1 = new pos::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSet(t);

    // activated fires on every user choice, even of the item already shown, so choosing the same
    // table again reopens it.
    connect(tableCB, &QComboBox::activated, this, [this] { tableCBChoose(); });
    connect(tableTab, &QTabBar::currentChanged, this, &TFTableEdit::tableTabChange);

    auto *top = new QFormLayout;
    top->addRow(QStringLiteral("Tablo Adı"), tableCB);
    // Its design has no close command; a touch terminal without a window manager needs one.
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(nvx::closeButton(this));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tableTab);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(bottom);
    resize(800, 500);
}

void TFTableEdit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown)
        nvx::guarded([this] { FormShow(); });
}

QStringList TFTableEdit::DatabaseTables()
{
    TMoravinDB *db = FSDM->DB;
    const QString sql = db->isSqlServer()
        ? QStringLiteral("SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_TYPE='BASE TABLE' ORDER BY TABLE_NAME")
        : QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%' ORDER BY name");
    QStringList names;
    const core::ResultSet rs = db->OpenQuery(sql);
    // The first column of each row is the table name; no rows give an empty list.
    for (const auto &row : rs.rows)
        names << row.value(0).toString();
    return names;
}

void TFTableEdit::FormShow()
{
    m_shown = true;
    tableCB->clear();
    tableCB->addItems(DatabaseTables());
    // The combo starts blank, since the grid shows the table of the tab in front.
    tableCB->setCurrentIndex(-1);
    // The tab in front is the table shown: it cannot be chosen again to bring its rows.
    OpenTable(tableTab->tabText(tableTab->currentIndex()));
}

void TFTableEdit::OpenTable(const QString &tableName)
{
    // " URUN " is trimmed to "URUN" and opened; "dbo.URUN" is refused and t keeps the table it
    // had.
    const QString name = tableName.trimmed();
    if (!isPlainIdentifier(name))
        return;
    t->Close();
    // Cleared so t builds its query from eTableName alone; BeforePost is reset so a handler set
    // for the previous table is dropped before GuardMasterData applies to this one.
    t->CommandText.clear();
    t->eTableName = name;
    t->BeforePost = nullptr;
    // Waiter and user passwords typed here are saved as hashes; texts are cut to their width.
    pos::GuardMasterData(t, name);
    t->Open();
}

void TFTableEdit::tableCBChoose()
{
    // -1 when the combo has no choice, as after FormShow.
    if (tableCB->currentIndex() >= 0)
        nvx::guarded([this] { OpenTable(tableCB->currentText()); });
}

void TFTableEdit::tableTabChange(int index)
{
    // -1 when the bar has no current tab.
    if (index >= 0)
        nvx::guarded([this, index] { OpenTable(tableTab->tabText(index)); });
}

namespace pos {

bool OpenTableEdit()
{
    // A refused password returns before the editor is shown.
    if (!CheckSystemPassword())
        return false;
    ShowFormModal(QStringLiteral("TFTableEdit"));
    return true;
}

} // namespace pos
