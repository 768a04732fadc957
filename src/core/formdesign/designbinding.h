#pragma once
// What stored rows read and write of a data-aware editor: its binding (the DataBinding object of a
// designed editor, or the editor itself for the class library's, which carry DataSource and
// DataField) and its Properties (combo items, lookup list).
#include <QString>
#include <QStringList>

class QObject;

namespace core {

class DataSource;
class Field;

// Null for a component that is not data-aware.
QObject *dataBindingOf(QObject *component);
DataSource *bindingSource(const QObject *binding);
void setBindingSource(QObject *binding, DataSource *source);
QString bindingField(const QObject *binding);
void setBindingField(QObject *binding, const QString &field);
// The field of the bound dataset named by the binding; null without one.
Field *boundField(const QObject *binding);

bool isComboBox(const QObject *component);
bool isLookupComboBox(const QObject *component);

// A text of lines as the class library keeps a list (CR LF after every line), and back.
QString linesText(const QStringList &lines);
QStringList textLines(const QString &text);

} // namespace core
