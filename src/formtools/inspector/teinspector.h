#pragma once
// TEInspector: the object inspector of design mode. A grid of the rows of the components the
// designer has selected (with several, the rows they share; a value set goes to all), in two
// modes: 0 the properties, 1 the events. Each row gets its editor: a line for text and numbers,
// a check box, a list for enumerations, components and routines, a dialog for lines. The window
// that holds it may change the editor (OnGetButtonType), the list (OnGetValuesList) and the value
// set (OnSetValue), and hears of every change (OnUpdate).
//
// Properties of a designed control change through the designer's edit, so the tool window
// counts the control as changed. An event set to a routine of the form script binds it (the
// compiled handler first, then the routine); a new name is declared in the script window's memo
// first; an empty value unbinds. A value that does not convert, an unknown property, a name that
// is no identifier or is taken are refused with a message, and the old value stays.
#include "formtools/inspector/inspectormodel.h"

#include <QPointer>
#include <QTableWidget>

#include <functional>

class TEDesigner;
class TFDebugForm;

namespace script {
class Engine;
}

class TEInspector : public QTableWidget
{
    Q_OBJECT
    Q_PROPERTY(int Mode READ Mode WRITE setMode)

public:
    explicit TEInspector(QWidget *parent = nullptr);
    ~TEInspector() override;

    // --- wiring ---
    // The inspector follows the designer's selection; its edits change the form.
    void setDesigner(TEDesigner *designer);
    TEDesigner *Designer() const;
    void setScripter(script::Engine *scripter);
    script::Engine *Scripter() const;
    // The script window, whose memo holds the script routines are declared in.
    void setEditor(TFDebugForm *editor);
    TFDebugForm *Editor() const;
    void setRoot(QWidget *root);
    QWidget *Root() const;
    // Off: only the last selected component is inspected.
    bool MultiSelect = true;
    // The designed form: component names are looked up here.
    QWidget *form() const;

    // --- what is inspected ---
    void setComponents(const QList<QObject *> &components);
    QList<QObject *> components() const;
    int Mode() const;
    void setMode(int mode);
    // Changes in between rebuild the grid once, at the end.
    void beginUpdate();
    void endUpdate();

    // --- the rows, without the grid ---
    QList<formtools::InspectorRow> rows() const;
    formtools::InspectorButton getButtonType(const QString &path);
    QStringList getValuesList(const QString &path);
    // The text typed or chosen; false when it was refused (and said so).
    bool setValue(const QString &path, const QString &text);

    // --- the window's handlers ---
    std::function<void(TEInspector &, const QString &path, formtools::InspectorButton &type)> OnGetButtonType;
    std::function<void(TEInspector &, const QString &path, QStringList &values)> OnGetValuesList;
    // value may be changed; handled: the handler set the property itself (or left it alone).
    std::function<void(TEInspector &, const QString &path, QString &value, bool &handled)> OnSetValue;
    std::function<void(TEInspector &)> OnUpdate;

    // --- the grid ---
    // The grid row of a path; -1 when it shows none.
    int rowOf(const QString &path) const;
    // The grid built again from the components (done after every change, once the event ends).
    void refresh();
    // The lines dialog of an Items row; its text is set when it closes with "Tamam".
    void editItems(const QString &path);

private:
    void followSelection();
    void scheduleRefresh();
    formtools::InspectorButton buttonFor(const formtools::InspectorRow &row);
    QStringList valuesFor(const formtools::InspectorRow &row);
    void applyValue(const QString &path, const QString &text);
    void applyProperty(const formtools::InspectorRow &row, const QString &text);
    void applyEvent(const formtools::InspectorRow &row, const QString &routine);
    void write(QObject *component, const QString &path, const QVariant &value);
    QStringList scriptRoutines();
    void syncScript();
    void fillRow(int row, const formtools::InspectorRow &r);
    QWidget *listEditor(const formtools::InspectorRow &r);
    QWidget *itemsEditor(const formtools::InspectorRow &r);
    void itemEdited(QTableWidgetItem *item);

    formtools::InspectorModel m_model;
    QPointer<TEDesigner> m_designer;
    QPointer<TFDebugForm> m_editor;
    QPointer<QWidget> m_root;
    QList<QMetaObject::Connection> m_designerLinks;
    QList<formtools::InspectorRow> m_shown;
    int m_updating = 0;
    int m_applying = 0; // a value being set: the grid stays until it is done
    bool m_dirty = false;
    bool m_filling = false;
    bool m_pending = false;
};
