#pragma once
// The object inspector's property set, without widgets: the rows of the inspected components
// (with several, the rows they share, and a value only where they agree), the editor each row
// wants, the values a list offers, and the conversion of a typed text into a value. Properties
// are the stored forms' property table (name, caption, geometry, visibility, hint, tab order,
// enabled state, tag) and what the system's own classes declare, their parts walked into as paths
// ("DataBinding.DataField", "Properties.Items"); the events are those of the event table with the
// routines the form scripter binds to them.
#include "core/script/engine.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QWidget;

namespace formtools {

enum class InspectorKind {
    Text,
    Integer,
    Float,
    Check,       // "True" or "False"
    Enumeration, // one of choices
    Component,   // the name of a component of the form of refClass; "" for none
    Items,       // lines
    Event,       // the name of a routine of the form script; "" for none
};

enum class InspectorButton { None, List, Ellipsis };

struct InspectorRow {
    InspectorRow() = default;
    InspectorRow(const QString &path, InspectorKind kind) : path(path), kind(kind) {}

    QString path;
    InspectorKind kind = InspectorKind::Text;
    QString value;   // as shown; "" where the inspected components differ
    bool readOnly = false;
    QStringList choices;                    // Enumeration
    const QMetaObject *refClass = nullptr;  // Component
};

class InspectorModel
{
public:
    enum Mode { Properties = 0, Events = 1 };

    void setComponents(const QList<QObject *> &components);
    QList<QObject *> components() const;
    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode == Events ? Events : Properties; }
    // Where component names are looked up (values of component properties, names typed).
    void setForm(QWidget *form) { m_form = form; }
    QWidget *form() const { return m_form; }
    // The form scripter whose bindings the events show.
    void setScripter(script::Engine *scripter) { m_scripter = scripter; }
    script::Engine *scripter() const { return m_scripter; }

    // The rows of the mode, sorted by path.
    QList<InspectorRow> rows() const;
    std::optional<InspectorRow> row(const QString &path) const;

    // The editor a row gets unless the window says otherwise: a list for enumerations, component
    // references and events, a dialog for lines, a check box or a line for the rest.
    static InspectorButton defaultButton(const InspectorRow &row);
    // What a list offers unless the window says otherwise: the enumeration's names, the form's
    // components of the property's class; events offer the script's routines (the caller's).
    QStringList defaultValues(const InspectorRow &row) const;
    // The value of a typed text; refuses one that does not convert.
    QVariant convert(const InspectorRow &row, const QString &text) const;
    // Refuses a name that is no identifier or that another component of the form has.
    void checkName(const QObject *component, const QString &name) const;

private:
    QList<QPointer<QObject>> m_components;
    QPointer<QWidget> m_form;
    QPointer<script::Engine> m_scripter;
    int m_mode = Properties;
};

// The rows of one component, sorted by path.
QList<InspectorRow> PropertyRows(QObject *component);
QList<InspectorRow> EventRows(QObject *component, script::Engine *scripter);
// The rows every component has, of one kind, with the value where all agree.
QList<InspectorRow> CommonRows(const QList<QList<InspectorRow>> &perComponent);

} // namespace formtools
