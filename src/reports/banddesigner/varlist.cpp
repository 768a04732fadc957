/*
 * Shows the document's report variables as a two-column name and value table, and writes edits,
 * additions and removals back through the DesignDocument. A change signal from the document only
 * schedules a rebuild, so several changes in one event-loop turn rebuild the table once. m_names
 * keeps the name each row stood for when it was built, because when itemChanged arrives the cell
 * already holds the new text. m_filling stops the rebuild's own setItem calls from being taken as
 * user edits.
 */
#include "reports/banddesigner/varlist.h"

#include "platform/dialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace reports::design {

VarList::VarList(DesignDocument &document, QWidget *parent) : QWidget(parent), m_doc(document)
{
    setObjectName(QStringLiteral("VarList"));
    VarTable = new QTableWidget(this);
    VarTable->setObjectName(QStringLiteral("VarTable"));
    VarTable->setColumnCount(2);
    VarTable->setHorizontalHeaderLabels({QStringLiteral("Ad"), QStringLiteral("Değer")});
    VarTable->horizontalHeader()->setStretchLastSection(true);
    VarTable->verticalHeader()->hide();
    VarTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    VarTable->setSelectionMode(QAbstractItemView::SingleSelection);
    BtnDegiskenEkle = new QPushButton(QStringLiteral("Ekle"), this);
    BtnDegiskenEkle->setObjectName(QStringLiteral("BtnDegiskenEkle"));
    BtnDegiskenSil = new QPushButton(QStringLiteral("Sil"), this);
    BtnDegiskenSil->setObjectName(QStringLiteral("BtnDegiskenSil"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnDegiskenEkle);
    buttons->addWidget(BtnDegiskenSil);
    buttons->addStretch();
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(VarTable, 1);
    main->addLayout(buttons);
    connect(VarTable, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) { itemEdited(item); });
    connect(BtnDegiskenEkle, &QPushButton::clicked, this, [this] { nvx::guarded([this] { BtnDegiskenEkleClick(); }); });
    connect(BtnDegiskenSil, &QPushButton::clicked, this, [this] { nvx::guarded([this] { BtnDegiskenSilClick(); }); });
    connect(&m_doc, &DesignDocument::changed, this, &VarList::scheduleRefresh);
    refresh();
}

void VarList::scheduleRefresh()
{
    // A rebuild already queued covers this change too.
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] { refresh(); });
}

void VarList::refresh()
{
    // Clearing m_pending first lets a change that arrives after this rebuild queue another one.
    m_pending = false;
    m_filling = true;
    const QList<ReportVariable> &vars = m_doc.report().variables;
    m_names.clear();
    VarTable->setRowCount(int(vars.size()));
    for (int row = 0; row < vars.size(); ++row) {
        m_names << vars.at(row).name;
        VarTable->setItem(row, 0, new QTableWidgetItem(vars.at(row).name));
        VarTable->setItem(row, 1, new QTableWidgetItem(vars.at(row).value));
    }
    m_filling = false;
}

void VarList::itemEdited(QTableWidgetItem *item)
{
    if (m_filling || item->row() < 0 || item->row() >= m_names.size())
        return;
    const int row = item->row();
    const QString name = m_names.at(row);
    nvx::guarded([&] {
        if (item->column() == 0) {
            m_doc.renameVariable(name, item->text().trimmed());
            // The row stands for the new name until the rows are rebuilt.
            m_names[row] = item->text().trimmed();
        } else {
            m_doc.setVariable(name, item->text());
        }
    });
    // The rows are rebuilt later rather than here, so the item whose signal is being handled is
    // not replaced while it is handled; the table then shows what the document kept.
    scheduleRefresh();
}

void VarList::BtnDegiskenEkleClick()
{
    QString name;
    // Takes the first free DegiskenN counting from 1: with Degisken1 and Degisken2 taken, the new
    // one is Degisken3.
    for (int n = 1;; ++n) {
        name = QStringLiteral("Degisken") + QString::number(n);
        if (!m_doc.report().hasVariable(name))
            break;
    }
    m_doc.setVariable(name, QString());
    // Refreshing at once, rather than on the timer, makes m_names current before the last row is
    // selected.
    refresh();
    VarTable->setCurrentCell(int(m_names.size()) - 1, 0);
}

void VarList::BtnDegiskenSilClick()
{
    const int row = VarTable->currentRow();
    // With no current row, currentRow is -1 and nothing is removed.
    if (row < 0 || row >= m_names.size())
        return;
    m_doc.removeVariable(m_names.at(row));
    refresh();
}

} // namespace reports::design
