#pragma once
// Events of forms, controls and datasets go through a table per object: event name -> handler.
// The source (a signal, an event filter or a dataset's Event member) is wired once and calls the
// table, so a handler the form installed can later be replaced or wrapped by a script routine
// (the event broker of the script engine). Forms install their handlers with setEvent, never
// with a bare connect.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace script {

// What an event hands to its handler.
struct EventCall {
    QObject *sender = nullptr;
    QString event;          // as the table spells it ("OnClick")
    QVariantList args;      // the signal's arguments, where it has any
    // Key events: the key (OnKeyDown, OnKeyUp: Qt::Key; OnKeyPress: the character's code).
    // A handler that sets it to 0 swallows the key.
    int *key = nullptr;
    Qt::KeyboardModifiers modifiers;
    // OnCloseQuery: a handler that sets it to false keeps the form open.
    bool *canClose = nullptr;
};

using Handler = std::function<void(EventCall &)>;

// The handlers of one object. Event names are matched without regard to case.
class EventTable
{
public:
    // The object's table; null when it has none and create is false.
    static EventTable *of(QObject *object, bool create = true);

    Handler handler(const QString &event) const;
    bool hasHandler(const QString &event) const;
    // Replaces the handler without wiring the source (the broker wraps what is there).
    void setHandler(const QString &event, Handler h);
    // Runs the handler (a copy, so it may replace itself); false when there is none.
    bool fire(const QString &event, EventCall &call) const;

private:
    struct Entry {
        QString key; // the event's name as events are matched
        Handler handler;
    };
    QList<Entry> m_entries;
};

// Installs fn as the object's handler of the event and wires the event's source on first use.
// Refuses (nvx::Refusal) an event the object cannot raise.
void setEvent(QObject *object, const QString &event, Handler fn);
void setEvent(QObject *object, const QString &event, std::function<void()> fn);
// Wires the source of the event once; false when the object cannot raise it.
bool wireEvent(QObject *object, const QString &event);
// Runs the object's handler of the event as its source would; false when it has none.
bool fireEvent(QObject *object, const QString &event, EventCall &call);
bool fireEvent(QObject *object, const QString &event);

// The object's own and its children's handlers no longer run. The table does this by itself for
// an object whose destructor has run (its class fell back to a base) or that announced its
// destruction, so the hide, deactivate, focus and dataset-close events of the teardown never
// reach a half-destroyed form; a form whose own destructor still does work calls it first.
void silenceEvents(QObject *object);

// The event names this object can raise (the inspector's Events tab lists them).
QStringList eventNames(QObject *object);

// Other rooms teach the table the events of their classes (a grid's focused-record change, a
// data source's state change). wire connects the source so that it calls dispatch; it answers
// false for objects it does not know.
using Dispatch = std::function<void(EventCall &)>;
using EventWiring = std::function<bool(QObject *object, const Dispatch &dispatch)>;
void registerEventSource(const QString &event, EventWiring wire, std::function<bool(QObject *)> applies);

} // namespace script
