/*
 * A visual query builder. Double-clicking a table name adds a box with that table's checkable
 * fields, and joins are picked as "Table.field" pairs from two combo boxes. m_boxes and m_joins
 * hold the state: JoinList rows mirror m_joins in order, and both join combos are rebuilt from
 * every box when a table is added or removed. tables() and the joins give buildWizardSql its
 * input. addTable fails until setConnection has given a connection, since field names are read
 * through it.
 */
#include "reports/querydesign/sqlwizard.h"

#include "core/db/moravindb.h"
#include "core/script/eventtable.h"
#include "platform/named.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace reports::design {

using nvx::named;

namespace {

// Table names are compared case-insensitively throughout, so "cari" and "CARI" count as the same
// box.
bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Gives "A.id = B.aid"; this text also labels JoinList rows.
QString condition(const WizardJoin &j)
{
    return j.leftTable + QLatin1Char('.') + j.leftField + QStringLiteral(" = ") + j.rightTable + QLatin1Char('.')
        + j.rightField;
}

} // namespace

QString buildWizardSql(const QList<WizardTable> &tables, const QList<WizardJoin> &joins)
{
    if (tables.isEmpty())
        return QString();
    // With several tables each field is written as "Table.field"; with one table it is the bare
    // name. An empty tick list gives "*".
    const bool several = tables.size() > 1;
    QStringList fields;
    for (const WizardTable &t : tables)
        for (const QString &f : t.ticked)
            fields << (several ? t.name + QLatin1Char('.') + f : f);
    QString from = tables.first().name;
    QStringList placed{tables.first().name};
    QStringList loose;
    int joined = 0;
    for (int i = 1; i < tables.size(); ++i) {
        const QString &name = tables[i].name;
        QStringList on;
        for (const WizardJoin &j : joins) {
            // A join counts for a table whichever side it names it on, but only when the other
            // side is a table placed earlier. Table order therefore decides which joins are used.
            const bool leftHere = same(j.leftTable, name) && placed.contains(j.rightTable, Qt::CaseInsensitive);
            const bool rightHere = same(j.rightTable, name) && placed.contains(j.leftTable, Qt::CaseInsensitive);
            if (leftHere || rightHere)
                on << condition(j);
        }
        // A table with no join to earlier ones is listed after a comma at the end of FROM.
        if (on.isEmpty()) {
            loose << name;
            continue;
        }
        // The file dialect wants every join but the last in parentheses.
        from = (joined > 0 ? QLatin1Char('(') + from + QLatin1Char(')') : from) + QStringLiteral(" INNER JOIN ") + name
            + QStringLiteral(" ON ") + on.join(QStringLiteral(" AND "));
        placed << name;
        ++joined;
    }
    if (!loose.isEmpty())
        from += QStringLiteral(", ") + loose.join(QStringLiteral(", "));
    return QStringLiteral("SELECT ") + (fields.isEmpty() ? QStringLiteral("*") : fields.join(QStringLiteral(", ")))
        + QStringLiteral(" FROM ") + from;
}

QStringList userTableNames(TMoravinDB *db)
{
    if (!db)
        return {};
    // With no connection the result is empty. Otherwise SQL Server's INFORMATION_SCHEMA or
    // SQLite's sqlite_master is queried, listing tables and views by name.
    const QString sql = db->isSqlServer()
        ? QStringLiteral("SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_TYPE IN ('BASE TABLE','VIEW') "
                         "AND TABLE_NAME NOT IN ('dtproperties','sysdiagrams') ORDER BY TABLE_NAME")
        : QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name NOT LIKE 'sqlite%' "
                         "ORDER BY name");
    QStringList names;
    for (const core::Row &row : db->OpenQuery(sql).rows)
        names << row.value(0).toString();
    return names;
}

QStringList tableFieldNames(TMoravinDB *db, const QString &table)
{
    QStringList names;
    if (!db)
        return names;
    // "WHERE 1=0" returns no rows, only the column list, whose names are taken.
    for (const core::ColumnInfo &c : db->OpenQuery(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1=0")).columns)
        names << c.name;
    return names;
}

SqlWizard::SqlWizard(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SqlWizard"));
    TableList = named(new QListWidget(this), QStringLiteral("TableList"));
    TableList->setToolTip(QStringLiteral("Çift tıklanan tablo sorguya eklenir"));
    TableArea = named(new QWidget, QStringLiteral("TableArea"));
    m_areaLayout = new QHBoxLayout(TableArea);
    // The stretch stays the last item; addTable inserts each box before it so boxes pack to the
    // left.
    m_areaLayout->addStretch();
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(TableArea);

    JoinLeft = named(new QComboBox(this), QStringLiteral("JoinLeft"));
    JoinRight = named(new QComboBox(this), QStringLiteral("JoinRight"));
    BtnJoin = named(new QPushButton(QStringLiteral("Bağla"), this), QStringLiteral("BtnJoin"));
    JoinList = named(new QListWidget(this), QStringLiteral("JoinList"));
    JoinList->setToolTip(QStringLiteral("Çift tıklanan bağlantı kaldırılır"));
    JoinList->setMaximumHeight(70);
    SyntaxMemo = named(new QPlainTextEdit(this), QStringLiteral("SyntaxMemo"));
    Button1 = named(new QPushButton(QStringLiteral("Sql Hazırla"), this), QStringLiteral("Button1"));
    BtnTasGonder = named(new QPushButton(QStringLiteral("Tasarıma Gönder"), this), QStringLiteral("BtnTasGonder"));

    auto *joinRow = new QHBoxLayout;
    joinRow->addWidget(new QLabel(QStringLiteral("Bağlantı :"), this));
    joinRow->addWidget(JoinLeft, 1);
    joinRow->addWidget(new QLabel(QStringLiteral("="), this));
    joinRow->addWidget(JoinRight, 1);
    joinRow->addWidget(BtnJoin);
    auto *right = new QVBoxLayout;
    right->addWidget(scroll, 3);
    right->addLayout(joinRow);
    right->addWidget(JoinList);
    auto *top = new QHBoxLayout;
    TableList->setMaximumWidth(200);
    top->addWidget(TableList);
    top->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(BtnTasGonder);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    layout->addWidget(SyntaxMemo, 1);
    layout->addLayout(buttons);

    script::setEvent(TableList, QStringLiteral("OnDblClick"), [this] {
        if (QListWidgetItem *item = TableList->currentItem())
            addTable(item->text());
    });
    script::setEvent(BtnJoin, QStringLiteral("OnClick"), [this] { addJoin(); });
    // A double click takes a join back.
    script::setEvent(JoinList, QStringLiteral("OnDblClick"), [this] {
        const int row = JoinList->currentRow();
        // The row is a valid index into m_joins because showJoins rebuilds JoinList in m_joins
        // order.
        if (row >= 0 && row < m_joins.size()) {
            m_joins.removeAt(row);
            showJoins();
        }
    });
}

void SqlWizard::setConnection(TMoravinDB *db)
{
    m_db = db;
}

void SqlWizard::showTables(const QStringList &names)
{
    TableList->clear();
    TableList->addItems(names);
}

QListWidget *SqlWizard::fieldList(const QString &table) const
{
    // Returns the list of the first box whose title matches case-insensitively, or nullptr when
    // none does.
    for (QGroupBox *box : m_boxes)
        if (same(box->title(), table))
            return box->findChild<QListWidget *>();
    return nullptr;
}

bool SqlWizard::addTable(const QString &name)
{
    // An existing table returns true without adding a second box. An empty name returns false.
    if (name.isEmpty() || fieldList(name))
        return fieldList(name) != nullptr;
    const QStringList fields = tableFieldNames(m_db, name);
    // No connection or no columns means no box, and false is returned.
    if (fields.isEmpty())
        return false;
    auto *box = named(new QGroupBox(name, TableArea), QStringLiteral("Table_") + name);
    auto *list = named(new QListWidget(box), QStringLiteral("Fields_") + name);
    for (const QString &f : fields) {
        auto *item = new QListWidgetItem(f, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    auto *drop = named(new QToolButton(box), QStringLiteral("Drop_") + name);
    drop->setText(QStringLiteral("x"));
    drop->setToolTip(QStringLiteral("Tabloyu sorgudan çıkar"));
    // The name is captured by value so the button still knows its table after this call returns.
    script::setEvent(drop, QStringLiteral("OnClick"), [this, name] { removeTable(name); });
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(drop, 0, Qt::AlignRight);
    layout->addWidget(list);
    box->setMinimumWidth(150);
    // Inserting at count()-1 places the box just before the trailing stretch.
    m_areaLayout->insertWidget(m_areaLayout->count() - 1, box);
    m_boxes << box;
    refreshJoinChoices();
    return true;
}

void SqlWizard::removeTable(const QString &name)
{
    for (int i = 0; i < m_boxes.size(); ++i)
        if (same(m_boxes[i]->title(), name)) {
            // takeAt removes the box from m_boxes at once, so refreshJoinChoices below no longer
            // offers its fields. deleteLater destroys the widget afterwards.
            m_boxes.takeAt(i)->deleteLater();
            break;
        }
    // Every join naming the table on either side goes with it.
    m_joins.removeIf([&](const WizardJoin &j) { return same(j.leftTable, name) || same(j.rightTable, name); });
    refreshJoinChoices();
    showJoins();
}

void SqlWizard::setTicked(const QString &table, const QString &field, bool on)
{
    if (QListWidget *list = fieldList(table))
        for (QListWidgetItem *item : list->findItems(field, Qt::MatchFixedString))
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QList<WizardTable> SqlWizard::tables() const
{
    QList<WizardTable> out;
    // Boxes come out in the order they were added, so the first added table opens the FROM clause.
    for (QGroupBox *box : m_boxes) {
        WizardTable t;
        t.name = box->title();
        const QListWidget *list = box->findChild<QListWidget *>();
        for (int i = 0; list && i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                t.ticked << list->item(i)->text();
        out << t;
    }
    return out;
}

void SqlWizard::refreshJoinChoices()
{
    QStringList choices;
    for (QGroupBox *box : m_boxes) {
        const QListWidget *list = box->findChild<QListWidget *>();
        for (int i = 0; list && i < list->count(); ++i)
            choices << box->title() + QLatin1Char('.') + list->item(i)->text();
    }
    // Both combos are cleared and refilled with every "Table.field" pair, which resets their
    // selection to the first entry.
    for (QComboBox *c : {JoinLeft, JoinRight}) {
        c->clear();
        c->addItems(choices);
    }
}

void SqlWizard::addJoin()
{
    const QString left = JoinLeft->currentText();
    const QString right = JoinRight->currentText();
    const qsizetype l = left.indexOf(QLatin1Char('.'));
    const qsizetype r = right.indexOf(QLatin1Char('.'));
    // A text with no dot, or with the dot first, is ignored.
    if (l <= 0 || r <= 0)
        return;
    // The split is at the first dot: "Cari.Kod" gives table "Cari" and field "Kod".
    WizardJoin j{left.left(l), left.mid(l + 1), right.left(r), right.mid(r + 1)};
    if (same(j.leftTable, j.rightTable))
        return; // a table is not joined to itself here
    m_joins << j;
    showJoins();
}

void SqlWizard::showJoins()
{
    JoinList->clear();
    for (const WizardJoin &j : std::as_const(m_joins))
        JoinList->addItem(condition(j));
}

} // namespace reports::design
