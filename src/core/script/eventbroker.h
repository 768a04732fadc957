#pragma once
// Binds script routines to the events of objects, on top of the handlers the program installed
// through the event table: the routine runs after the handler, before it, or in its place.
// Unbinding puts the handler back; a freed object drops its bindings.
#include "core/script/eventtable.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace script {

class Engine;

enum class BindMode {
    AddOnBottom, // the handler, then the routine
    AddOnTop,    // the routine, then the handler
    Replace,     // the routine alone
};

class EventBroker : public QObject
{
    Q_OBJECT

public:
    struct Binding {
        QPointer<QObject> instance;
        QString event;
        QString routine;
        QPointer<Engine> engine;
        BindMode mode;
    };

    EventBroker() = default;
    ~EventBroker() override;

    // Binding an event again replaces the earlier binding. Raises ScriptError for an event the
    // object cannot raise. The routine gets Sender and Key as far as it declares them.
    void bind(QObject *instance, const QString &event, const QString &routine, Engine *engine, BindMode mode);
    void unbind(QObject *instance, const QString &event);
    void unbindAll();
    // In the order they were bound.
    QList<Binding> bindings() const;

    // The mode a routine asks for: "inherited" as its first statement runs the handler first,
    // as its last statement the routine first; without it the routine replaces the handler.
    static BindMode modeFor(Engine &engine, const QString &routine);

private:
    struct Entry {
        Binding binding;
        QObject *object; // to recognise it in its destroyed signal
        Handler previous;
        QMetaObject::Connection watch;
    };
    int find(const QObject *instance, const QString &event) const;

    QList<Entry> m_entries;
};

} // namespace script
