#pragma once
// TFObjectInspector ("Object Inspector"): the stay-on-top window of design mode that holds the
// object inspector under the tabs "Propertys" and "Events". Its handlers add what binding
// editors to data needs: drop-down lists of the form's data sources and of their fields, and two
// entries that create: "<Yeni Veri Kaynağı>" (a data source from a typed statement) and
// "<Yeni Alan>" (a field added to the bound dataset and to its table, after the system password).
// Made by StartDesign with the designer's connection; closing frees it.
#include "core/db/moravindb.h"
#include "formtools/inspector/inspectormodel.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QTabBar;
class TEInspector;
class TMoravinDesigner;

namespace core {
class DataSource;
}

class TFObjectInspector : public QWidget
{
    Q_OBJECT
public:
    // Owned by the application.
    explicit TFObjectInspector(QWidget *parent = nullptr);
    ~TFObjectInspector() override;

    // --- components ---
    QWidget *tbc1 = nullptr;      // the tab control, client-aligned: its tabs and the inspector
    QTabBar *tbc1Tabs = nullptr;  // "Propertys", "Events"
    TEInspector *Inspector = nullptr;
    QPointer<TMoravinDB> Connection;

    // Puts the inspector client-aligned into tbc1.
    void setInspector(TEInspector *inspector);
    // The form the inspector works on; null without one.
    QWidget *designedForm() const;

    // --- handlers ---
    void InspectorUpdate(TEInspector &inspector);
    void InspectorGetButtonType(TEInspector &inspector, const QString &path, formtools::InspectorButton &type);
    void InspectorGetValuesList(TEInspector &inspector, const QString &path, QStringList &values);
    void InspectorSetValue(TEInspector &inspector, const QString &path, QString &value, bool &handled);
    void tbc1Change();
    void FormClose();

    // The two entries of the lists.
    static const QString NewDataSource; // "<Yeni Veri Kaynağı>"
    static const QString NewField;      // "<Yeni Alan>"

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void wireInspector();
    // The data source a path's list is drawn from ("Properties.ListSource" for the list fields,
    // the DataSource beside a DataField) of the first inspected component.
    core::DataSource *sourceFor(TEInspector &inspector, const QString &path) const;
    // "<Yeni Veri Kaynağı>": the new data source's name; empty when cancelled or refused.
    QString createDataSource();
    // "<Yeni Alan>": the new field's name, "" when the dialog was cancelled; nullopt when nothing
    // may change (no dataset, password or values refused).
    std::optional<QString> createField(core::DataSource *source);
};

// Makes the inspector window with its TEInspector when the component has none, and wires the
// inspector to the designer, the form scripter, the script window and Root. Shown when show.
void OpenObjectInspector(TMoravinDesigner &designer, bool show);

// The open inspector window; null while none is.
extern QPointer<TFObjectInspector> FObjectInspector;
