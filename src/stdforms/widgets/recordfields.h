#pragma once
// What the forms built on the list form base share when they declare their table: the persistent
// fields with their display labels and sizes, and the record page's rows of a caption beside the
// data-aware editor of one field.
#include "core/dataset/dataset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/grid/gridcolumn.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

#include <initializer_list>

namespace stdforms {

struct FieldSpec {
    FieldSpec(const char *name, core::FieldKind kind, int size = 0, const QString &label = QString(),
              bool visible = true)
        : name(name)
        , kind(kind)
        , size(size)
        , label(label)
        , visible(visible)
    {
    }
    const char *name;
    core::FieldKind kind;
    int size;
    QString label; // empty: the field's name
    bool visible;  // false: kept out of the grids and the list
};

// Declares the fields while the dataset is closed: the dataset then shows only them. The grids
// choose their columns by name (the others stay in the grid, hidden).
inline void DeclareFields(core::DataSet *ds, std::initializer_list<FieldSpec> fields)
{
    for (const FieldSpec &spec : fields) {
        core::Field *f = ds->AddField(QString::fromLatin1(spec.name), spec.kind, spec.size);
        f->DisplayLabel = spec.label;
        f->Visible = spec.visible;
    }
}

// The columns a grid shows, in this order, with their fields' captions.
inline QList<core::grid::GridColumn> ColumnsNamed(std::initializer_list<const char *> names)
{
    QList<core::grid::GridColumn> columns;
    for (const char *name : names) {
        core::grid::GridColumn c;
        c.FieldName = QString::fromLatin1(name);
        columns << c;
    }
    return columns;
}

// A designed editor (TcxDB...) named and bound to the field, with its caption in the cell before
// it; the caption's Name is "L" + the editor's, so a renamed caption is kept in the settings row.
template <typename Editor>
Editor *AddFieldEditor(QGridLayout *grid, int row, int column, const QString &caption, const QString &name,
                       core::DataSource *source, const QString &field)
{
    QWidget *parent = grid->parentWidget();
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QStringLiteral("L") + name);
    auto *editor = new Editor(parent);
    editor->setObjectName(name);
    editor->DataBinding()->setDataSource(source);
    editor->DataBinding()->setDataField(field);
    label->setBuddy(editor);
    grid->addWidget(label, row, column);
    grid->addWidget(editor, row, column + 1);
    return editor;
}

// Puts the form's own record controls at the top of the record panel, over the record grid.
inline void PlaceOnRecordPanel(QWidget *panel, QWidget *content)
{
    auto *box = qobject_cast<QBoxLayout *>(panel->layout());
    if (!box)
        return;
    if (box->count() > 0 && box->itemAt(0)->spacerItem())
        delete box->takeAt(0);
    box->insertWidget(0, content, 1);
}

} // namespace stdforms
