/*
 * Builds the database-list window: its own master connection ADOdb, a dataset qSec on it and a
 * read-only, one-row-at-a-time grid over a DDSetModel. Choosing a grid row moves the dataset's
 * current record, and the save button takes that record's first field as ChosenName. The
 * destructor frees the dataset itself so that it goes before the connection.
 */
#include "core/dbchoice/tfdbsec.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/dataset/field.h"
#include "core/db/moravindb.h"
#include "core/dbchoice/masterconnection.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFDBSec::TFDBSec(QWidget *parent)
    : TFSimple(parent)
{
    setObjectName(QStringLiteral("FDBSec"));
    setWindowTitle(QStringLiteral("Database Listesi"));
    Panel2Caption->setText(QStringLiteral("Database Seç"));
    BtnPost->setText(QStringLiteral("&Seç"));

    ADOdb = new TMoravinDB(this);
    ADOdb->setObjectName(QStringLiteral("ADOdb"));
    // 45-second connection time-out, no login prompt, then the shared master-connection hook.
    core::PrepareMasterConnection(*ADOdb, 45);
    qSec = new TDDSet(this);
    qSec->setObjectName(QStringLiteral("qSec"));
    qSec->setConnection(ADOdb);
    qSec->ParamCheck = false;

    DBG = new QTableView(Panel3);
    DBG->setObjectName(QStringLiteral("DBG"));
    DBG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG->setSelectionMode(QAbstractItemView::SingleSelection);
    m_model = new core::DDSetModel(qSec, DBG);
    DBG->setModel(m_model);
    connect(DBG->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // RecNo counts from 1 and model rows from 0: grid row 0 is record 1.
                if (current.isValid() && qSec->Active())
                    qSec->setRecNo(current.row() + 1);
            });
    auto *layout = new QVBoxLayout(Panel3);
    layout->addWidget(DBG);
}

TFDBSec::~TFDBSec()
{
    // The dataset goes before its connection.
    delete qSec;
    qSec = nullptr;
}

void TFDBSec::BtnPostClick()
{
    // A closed or empty dataset, or one with no fields, leaves ChosenName as it was, but the
    // window still closes with OK.
    if (qSec->Active() && !qSec->IsEmpty() && qSec->FieldCount() > 0)
        ChosenName = qSec->Fields(0)->AsString();
    TFSimple::BtnPostClick();
}
