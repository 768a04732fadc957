#pragma once
// The grid with its navigator that the point-of-sale dialogs show over a dataset: a table view
// over core::DDSetModel whose password columns show only whether a password is set and take a
// typed one, and a row of navigator buttons.
#include "core/dataset/ddsetmodel.h"

#include <QHash>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QWidget>

class QPushButton;
class QTableView;

namespace pos {

// The item model: password columns display "******" when set and edit as an empty text.
class DataGridModel : public core::DDSetModel
{
    Q_OBJECT
public:
    using core::DDSetModel::DDSetModel;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool isPasswordColumn(int column) const;
    // Column titles by field name (the field name when none is given).
    void setTitle(const QString &fieldName, const QString &title) { m_titles.insert(fieldName.toUpper(), title); }

private:
    QHash<QString, QString> m_titles;
};

// Password cells are edited in a masked line edit that starts empty; leaving it untouched keeps
// the stored value.
class PasswordDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

// The navigator: first, prior, next, last and, unless read-only, insert, delete, edit, post,
// cancel and refresh. Each acts on the dataset; a refusal is shown.
class DataNavigator : public QWidget
{
    Q_OBJECT
public:
    enum Button { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh, nbCount };

    explicit DataNavigator(QWidget *parent = nullptr, bool readOnly = false);
    void setDataSet(core::DataSet *ds) { m_ds = ds; }
    core::DataSet *dataSet() const { return m_ds; }
    QPushButton *button(Button b) const { return m_buttons[b]; }
    // Runs the button's action as a touch does.
    void act(Button b);

private:
    core::DataSet *m_ds = nullptr;
    QPushButton *m_buttons[nbCount] = {};
};

// A table view with its navigator over one dataset; the view's current row and the dataset's
// current record follow each other.
class DataGrid : public QWidget
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr, bool readOnly = false);

    void setDataSet(core::DataSet *ds);
    core::DataSet *dataSet() const { return m_model->dataSet(); }
    QTableView *view() const { return m_view; }
    DataGridModel *model() const { return m_model; }
    DataNavigator *navigator() const { return m_navigator; }
    // Header title of a field's column.
    void setTitle(const QString &fieldName, const QString &title) { m_model->setTitle(fieldName, title); }
    // The fields shown, in this order; all fields when empty.
    void setColumns(const QStringList &fieldNames);
    // The model column of a field; -1 when it has none.
    int columnOf(const QString &fieldName) const;

private:
    void followDataSet(int row);
    void applyColumns();

    QTableView *m_view;
    DataGridModel *m_model;
    DataNavigator *m_navigator;
    QStringList m_columns;
};

} // namespace pos
