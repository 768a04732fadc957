#pragma once
// DataTree: the host's bound dataset slots and their fields. A field dragged onto a band becomes
// a memo showing it ([frDB."KODU"]), as wide as the field.
#include <QTreeWidget>

namespace core {
class ReportHost;
class DataSet;
class Field;
} // namespace core

namespace reports::design {

// Characters a field shows: its display width, else what its kind and size need.
int fieldCharacters(const core::Field &field);

class DataTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit DataTree(QWidget *parent = nullptr);

    // The slots with a dataset, each with its fields. A query that is not open yet is opened to
    // learn its fields; when it cannot be, the slot says why.
    void fill(core::ReportHost &host);
    // The slot and field names listed ("frDB.KODU").
    QStringList fieldPaths() const;

protected:
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
    QStringList mimeTypes() const override;
};

} // namespace reports::design
