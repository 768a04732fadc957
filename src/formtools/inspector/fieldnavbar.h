#pragma once
// NBar: the field list's navigation bar, a group per data source and an item per field. A field
// item is dragged with the data source and field names under MimeType; the bar tells the
// modifiers of every press, which decide what a drop makes.
#include <QTreeWidget>

class QMimeData;

namespace formtools {

class FieldNavBar : public QTreeWidget
{
    Q_OBJECT
public:
    static const QString MimeType;

    explicit FieldNavBar(QWidget *parent = nullptr);

    void clearGroups();
    QTreeWidgetItem *addGroup(const QString &caption);
    QTreeWidgetItem *addItem(QTreeWidgetItem *group, const QString &caption);
    QList<QTreeWidgetItem *> groups() const;
    // The field items of every group, in order.
    QList<QTreeWidgetItem *> fieldItems() const;

    static QMimeData *dragData(const QString &group, const QString &item);
    // The group and item a drag carries; false for anything that is not a field of this bar.
    static bool dragged(const QMimeData *data, QString &group, QString &item);

signals:
    void mouseDown(Qt::KeyboardModifiers modifiers);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
};

} // namespace formtools
