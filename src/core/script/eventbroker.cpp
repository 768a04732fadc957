/*
 * Replaces the event-table handler for an object and event with a closure. The closure runs a
 * script routine before, after, or instead of the handler that was there before. Each entry
 * records that earlier handler, so unbind can restore it. Entries are kept in binding order and
 * found by a linear search on object and case-insensitive event name. The closure holds the engine
 * through a QPointer, so once the engine is gone only the earlier handler can still run.
 */
#include "core/script/eventbroker.h"

#include "core/script/engine.h"

namespace script {

namespace {

bool isKeyPress(const QString &event)
{
    return event.compare(QLatin1String("OnKeyPress"), Qt::CaseInsensitive) == 0;
}

// Sender first, then the key (a character for OnKeyPress, a key code otherwise); a var Key
// parameter changes the key the control gets.
void runRoutine(Engine &engine, const QString &routine, EventCall &call)
{
    // A count of -1 means the script has no such routine. Example: with 3 parameters, OnKeyPress
    // and key 65, the args are [sender, "A", empty]. The third parameter is padded with an empty
    // Value.
    const int count = engine.routineParamCount(routine);
    if (count < 0)
        missingRoutine(routine);
    Args args;
    if (count >= 1)
        args.push_back(Value::object(call.sender));
    const bool keyPress = isKeyPress(call.event);
    if (count >= 2)
        args.push_back(!call.key ? Value() : keyPress ? Value(QString(QChar(char16_t(*call.key)))) : Value(qint64(*call.key)));
    while (int(args.size()) < count)
        args.push_back(Value());
    engine.callRoutineInOut(routine, args);
    // Writes the key back from the var parameter. For OnKeyPress an empty string becomes 0,
    // otherwise the first character's code is used.
    if (count >= 2 && call.key) {
        if (keyPress) {
            const QString key = args[1].toString();
            *call.key = key.isEmpty() ? 0 : key.at(0).unicode();
        } else {
            *call.key = int(args[1].toInteger());
        }
    }
}

} // namespace

EventBroker::~EventBroker()
{
    unbindAll();
}

int EventBroker::find(const QObject *instance, const QString &event) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].object == instance && m_entries[i].binding.event.compare(event, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void EventBroker::bind(QObject *instance, const QString &event, const QString &routine, Engine *engine, BindMode mode)
{
    // A null object or engine is silently ignored.
    if (!instance || !engine)
        return;
    // The event is checked before anything changes, so an unknown event leaves any existing
    // binding in place.
    if (!wireEvent(instance, event))
        throw ScriptError(QStringLiteral("Unknown event '%1' of class %2")
                              .arg(event, QString::fromLatin1(instance->metaObject()->className())));
    // Unbinding first restores the program's handler, so previous never wraps an older script
    // closure.
    unbind(instance, event);
    EventTable *table = EventTable::of(instance);
    Entry entry{Binding{instance, event.trimmed(), routine, engine, mode}, instance, table->handler(event), {}};
    table->setHandler(event, [previous = entry.previous, engine = QPointer<Engine>(engine), routine, mode](EventCall &call) {
        if (mode == BindMode::AddOnBottom && previous)
            previous(call);
        if (engine)
            runRoutine(*engine, routine, call);
        if (mode == BindMode::AddOnTop && previous)
            previous(call);
    });
    // By the time destroyed fires, the QPointer is already null, so entries are matched by their
    // raw pointer. The loop runs backwards so that removals do not skip entries.
    entry.watch = connect(instance, &QObject::destroyed, this, [this, instance] {
        for (int i = int(m_entries.size()) - 1; i >= 0; --i)
            if (m_entries[i].object == instance)
                m_entries.removeAt(i);
    });
    m_entries.append(std::move(entry));
}

void EventBroker::unbind(QObject *instance, const QString &event)
{
    const int i = find(instance, event);
    if (i < 0)
        return;
    Entry entry = m_entries.takeAt(i);
    disconnect(entry.watch);
    // The handler is put back only while the object still exists.
    if (entry.binding.instance)
        EventTable::of(instance)->setHandler(event, entry.previous);
}

void EventBroker::unbindAll()
{
    // Each unbind removes the last entry, so the loop ends. Handlers are restored in the reverse
    // order of binding.
    while (!m_entries.isEmpty()) {
        const Entry &last = m_entries.last();
        unbind(last.object, last.binding.event);
    }
}

QList<EventBroker::Binding> EventBroker::bindings() const
{
    QList<Binding> out;
    for (const Entry &e : m_entries)
        if (e.binding.instance)
            out << e.binding;
    return out;
}

BindMode EventBroker::modeFor(Engine &engine, const QString &routine)
{
    // firstAndLastCall compiles the script and raises for a missing routine. When "inherited" is
    // both the first and the last statement, the first one decides the mode.
    const FirstAndLast calls = engine.firstAndLastCall(routine);
    if (calls.first.compare(QLatin1String("inherited"), Qt::CaseInsensitive) == 0)
        return BindMode::AddOnBottom;
    if (calls.last.compare(QLatin1String("inherited"), Qt::CaseInsensitive) == 0)
        return BindMode::AddOnTop;
    return BindMode::Replace;
}

} // namespace script
