#pragma once
// Applying one FORMDETAY row at a time to the owner form (the dataset's current record).
#include <QList>
#include <QPointer>
#include <QString>

class QObject;
class QWidget;
class TMoravinDesigner;

namespace core {

class DataSet;
class DataSource;

class StoredFormLoader
{
public:
    StoredFormLoader(TMoravinDesigner &designer, QWidget *form, DataSet &rows);

    // Pass 1: the row's component, found or created, with its binding and geometry.
    void createStoredComponent();
    // Pass 2: the row's control goes onto the panel the row names, or onto the form.
    void setStoredParent();
    // The tab orders the rows asked for, among the controls' final siblings.
    void applyTabOrders();

private:
    QString text(const char *column) const;
    int number(const char *column) const;
    bool flag(const char *column) const;
    QObject *component(const QString &name) const;

    void applyDataBinding(QObject *component);
    void bindData(QObject *component, QObject *binding);
    void createStoredField(DataSet *ds);
    void applyLookup(QObject *component);
    DataSource *makeListSource(const QString &sql);
    void applyGeometry(QWidget *control);

    struct TabTarget {
        QPointer<QWidget> control;
        int order;
    };

    TMoravinDesigner &m_designer;
    QWidget *m_form;
    DataSet &m_rows;
    QList<TabTarget> m_tabTargets;
};

} // namespace core
