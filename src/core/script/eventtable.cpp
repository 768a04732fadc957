/*
 * Keeps one EventTable per QObject in a process-wide map and connects each event's source once, so
 * that the source always calls fireEvent and the handler behind it can be swapped later. wireEvent
 * normalises the name and then tries the sources in order: registered sources, a DataSet's Event
 * members, a DataSource's state change, widget signals, and finally FilterHub. FilterHub is a
 * single application-wide event filter that turns key, mouse, show, close and focus events into
 * named events. fireEvent finds the object's state, refuses objects that are silenced or that
 * comingApart finds in teardown, fills in sender and event, and runs the table's handler. Both the
 * state map and the lineage map drop an object when it emits destroyed.
 */
#include "core/script/eventtable.h"

#include "core/dataset/dataset.h"
#include "core/dataset/ddsetmodel.h"
#include "platform/dialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>

namespace script {

namespace {

// Table keys and wired-set keys both use this form, so " onclick" and "OnClick" both become
// "ONCLICK". wireSource's upper-case literal comparisons rely on it.
QString norm(const QString &event)
{
    return event.trimmed().toUpper();
}

// Per-object bookkeeping. It holds the handler table and the normalised names whose source is
// already connected, which is how wireEvent connects each source only once. It also holds the
// silenced flag set by silenceEvents; once the flag is set, fireEvent runs nothing for the object.
struct ObjectState {
    EventTable table;
    QSet<QString> wired; // normalised names
    bool silenced = false;
};

// Kept for the life of the process: objects destroyed at exit, after static data, still ask it.
QHash<QObject *, ObjectState *> &states()
{
    static auto *s = new QHash<QObject *, ObjectState *>;
    return *s;
}

// Returns the existing state, or, with create, a new one that is deleted when the object emits
// destroyed. A null object always gives null. The lambda uses the captured pointer only as a hash
// key and never dereferences it.
ObjectState *stateOf(QObject *object, bool create)
{
    if (!object)
        return nullptr;
    auto &all = states();
    auto it = all.find(object);
    if (it != all.end())
        return *it;
    if (!create)
        return nullptr;
    auto *st = new ObjectState;
    all.insert(object, st);
    QObject::connect(object, &QObject::destroyed, [object] { delete states().take(object); });
    return st;
}

// --- objects coming apart ---
// Qt's own destructors hide a form, take the focus from its editor, close its datasets and delete
// its children, and each of these raises events whose handlers reach a form already half gone. So
// the class of every object with handlers and of all its ancestors is kept: an object whose class
// has fallen back to a base (its own destructor has run) or that announced its destruction
// silences itself and everything below it.
QHash<QObject *, const QMetaObject *> &lineage()
{
    static auto *l = new QHash<QObject *, const QMetaObject *>;
    return *l;
}

// Records the object and its ancestors; true when one of them is being destroyed.
bool comingApart(QObject *object)
{
    auto &known = lineage();
    // Walks from the object up through every parent. On first sight it records the current
    // metaObject and hooks destroyed, which drops the entry and silences the object and its
    // children. On a later visit, a different class that still inherits the recorded one means
    // construction went further, so the record grows. A class that does not inherit it means a
    // destructor has run: a form recorded under its own subclass that now reports plain QWidget is
    // coming apart.
    for (QObject *o = object; o; o = o->parent()) {
        const QMetaObject *now = o->metaObject();
        auto it = known.find(o);
        if (it == known.end()) {
            known.insert(o, now);
            QObject::connect(o, &QObject::destroyed, [o] {
                lineage().remove(o);
                silenceEvents(o);
            });
        } else if (now != *it) {
            // Only a destructor makes the class smaller; a base's constructor leaves it growing.
            if (!now->inherits(*it)) {
                silenceEvents(o);
                // Returns at the first ancestor found coming apart. Ancestors above it are not
                // recorded or updated on this pass.
                return true;
            }
            *it = now;
        }
    }
    return false;
}

// Runs a handler from a Qt signal or event: nothing may cross the event loop. The call's sender
// and event are filled in by fireEvent.
void dispatchGuarded(QObject *object, const QString &event, EventCall &call)
{
    nvx::guarded([&] { fireEvent(object, event, call); });
}

// The QPointer lets the returned dispatch outlive the object. Once the object is destroyed the
// guard reads null and the call is dropped instead of reaching freed memory. Signal and filter
// sources use this path, while dataset members call fireEvent directly.
Dispatch guardedDispatch(QObject *object, const QString &event)
{
    QPointer<QObject> guard(object);
    return [guard, event](EventCall &call) {
        if (guard)
            dispatchGuarded(guard, event, call);
    };
}

// One registerEventSource entry: the name as registered (which eventNames lists), its normalised
// key, the wiring, and the predicate that says which objects it serves.
struct RegisteredSource {
    QString event;
    QString key; // the event normalised, as wiring compares it for every object
    EventWiring wire;
    std::function<bool(QObject *)> applies;
};

QList<RegisteredSource> &registered()
{
    static auto *r = new QList<RegisteredSource>;
    return *r;
}

// --- datasets: their Event members ---

using DataSetEvent = core::DataSet::Event core::DataSet::*;

// Pairs each dataset event name with a pointer to its Event member. wireDataSet matches names
// against this list without regard to case, and eventNames lists the names as spelled here.
const QList<QPair<const char *, DataSetEvent>> &dataSetEvents()
{
    static const QList<QPair<const char *, DataSetEvent>> list = {
        {"BeforeOpen", &core::DataSet::BeforeOpen},     {"AfterOpen", &core::DataSet::AfterOpen},
        {"BeforeClose", &core::DataSet::BeforeClose},   {"AfterClose", &core::DataSet::AfterClose},
        {"BeforeInsert", &core::DataSet::BeforeInsert}, {"AfterInsert", &core::DataSet::AfterInsert},
        {"BeforeEdit", &core::DataSet::BeforeEdit},     {"AfterEdit", &core::DataSet::AfterEdit},
        {"BeforePost", &core::DataSet::BeforePost},     {"AfterPost", &core::DataSet::AfterPost},
        {"BeforeCancel", &core::DataSet::BeforeCancel}, {"AfterCancel", &core::DataSet::AfterCancel},
        {"BeforeDelete", &core::DataSet::BeforeDelete}, {"AfterDelete", &core::DataSet::AfterDelete},
        {"BeforeScroll", &core::DataSet::BeforeScroll}, {"AfterScroll", &core::DataSet::AfterScroll},
        {"OnNewRecord", &core::DataSet::OnNewRecord},   {"OnCalcFields", &core::DataSet::OnCalcFields},
    };
    return list;
}

bool wireDataSet(core::DataSet *ds, const QString &key, const QString &event)
{
    for (const auto &e : dataSetEvents()) {
        if (key.compare(QLatin1String(e.first), Qt::CaseInsensitive) != 0)
            continue;
        // A reference to the member itself, so the assignment below replaces the dataset's own
        // handler in place.
        core::DataSet::Event &member = ds->*(e.second);
        // A handler set directly on the member becomes the table's first handler, so a script
        // bound later runs before or after it instead of losing it.
        if (member) {
            core::DataSet::Event old = member;
            // The old handler is captured by value and called with the sender cast back to a
            // DataSet. A sender of any other type skips it.
            EventTable::of(ds)->setHandler(event, [old](EventCall &call) {
                if (auto *d = qobject_cast<core::DataSet *>(call.sender))
                    old(*d);
            });
        }
        // Dataset events are not guarded: a refusal in BeforePost must stop the post.
        member = [event](core::DataSet &d) { fireEvent(&d, event); };
        return true;
    }
    // No dataset event has this name, so the object cannot raise it.
    return false;
}

// --- data sources: the state of the dataset they name ---

bool wireDataSource(core::DataSource *source, const QString &key, const QString &event)
{
    // ONSTATECHANGE is the only event a data source raises here. The stateChanged connection
    // passes no arguments into the call.
    if (key != QStringLiteral("ONSTATECHANGE"))
        return false;
    const Dispatch d = guardedDispatch(source, event);
    QObject::connect(source, &core::DataSource::stateChanged, source, [d] {
        EventCall call;
        d(call);
    });
    return true;
}

// --- widgets: signals ---

template <typename Sender, typename Signal>
bool connectArgs(QObject *object, Signal signal, const QString &event)
{
    // The wrong type returns false without connecting, which lets the caller try the next
    // candidate type.
    auto *s = qobject_cast<Sender *>(object);
    if (!s)
        return false;
    const Dispatch d = guardedDispatch(object, event);
    // The fold expression wraps each signal argument in a QVariant and appends it to call.args in
    // order: valueChanged(5) gives args {5}, and a signal without arguments leaves args empty. The
    // object is the connection's context, so the connection goes away with it.
    QObject::connect(s, signal, object, [d](auto... values) {
        EventCall call;
        (call.args.append(QVariant::fromValue(values)), ...);
        d(call);
    });
    return true;
}

template <typename Sender, typename Signal>
bool changeSignal(QObject *object, Signal signal, const QString *event)
{
    // With a null event it only tests the type, which is how eventNames asks whether OnChange
    // applies; with an event it also connects. The type is tested first, so a non-matching type
    // never connects.
    return qobject_cast<Sender *>(object) && (!event || connectArgs<Sender>(object, signal, *event));
}

// The controls that raise OnChange and the signal that does it: wired to the event when one is
// given, else only recognised (the names an object can raise).
bool changeSource(QObject *o, const QString *ev)
{
    // The first type the object casts to is the one wired, so OnChange connects at most one signal
    // per object.
    return changeSignal<QLineEdit>(o, &QLineEdit::textChanged, ev)
           || changeSignal<QPlainTextEdit>(o, &QPlainTextEdit::textChanged, ev)
           || changeSignal<QTextEdit>(o, &QTextEdit::textChanged, ev)
           || changeSignal<QComboBox>(o, &QComboBox::currentTextChanged, ev)
           || changeSignal<QDateTimeEdit>(o, &QDateTimeEdit::dateTimeChanged, ev)
           || changeSignal<QDoubleSpinBox>(o, qOverload<double>(&QDoubleSpinBox::valueChanged), ev)
           || changeSignal<QSpinBox>(o, qOverload<int>(&QSpinBox::valueChanged), ev)
           || changeSignal<QAbstractButton>(o, &QAbstractButton::toggled, ev)
           || changeSignal<QTabWidget>(o, &QTabWidget::currentChanged, ev)
           || changeSignal<QTabBar>(o, &QTabBar::currentChanged, ev)
           || changeSignal<QStackedWidget>(o, &QStackedWidget::currentChanged, ev)
           || changeSignal<QAbstractSlider>(o, &QAbstractSlider::valueChanged, ev);
}

// --- widgets: events seen by a filter ---

enum class Filtered { None, Click, DblClick, KeyDown, KeyPress, KeyUp, Resize, Show, Hide, Close, CloseQuery,
                      Activate, Deactivate, MouseDown, MouseUp };

// Maps a normalised name to the kind FilterHub watches. Any other name yields None, which
// wireWidgetEvent treats as an event the widget cannot raise.
Filtered filteredKind(const QString &key)
{
    static const QHash<QString, Filtered> kinds = {
        {QStringLiteral("ONCLICK"), Filtered::Click},         {QStringLiteral("ONDBLCLICK"), Filtered::DblClick},
        {QStringLiteral("ONKEYDOWN"), Filtered::KeyDown},     {QStringLiteral("ONKEYPRESS"), Filtered::KeyPress},
        {QStringLiteral("ONKEYUP"), Filtered::KeyUp},         {QStringLiteral("ONRESIZE"), Filtered::Resize},
        {QStringLiteral("ONSHOW"), Filtered::Show},           {QStringLiteral("ONHIDE"), Filtered::Hide},
        {QStringLiteral("ONCLOSE"), Filtered::Close},         {QStringLiteral("ONCLOSEQUERY"), Filtered::CloseQuery},
        {QStringLiteral("ONACTIVATE"), Filtered::Activate},   {QStringLiteral("ONDEACTIVATE"), Filtered::Deactivate},
        {QStringLiteral("ONMOUSEDOWN"), Filtered::MouseDown}, {QStringLiteral("ONMOUSEUP"), Filtered::MouseUp},
    };
    return kinds.value(key, Filtered::None);
}

// Keys reach a window (or a widget whose KeyPreview property is on) before its focused child.
bool previewsKeys(QObject *o)
{
    // KeyPreview is read as a dynamic property at each key event, so any widget can opt in or out
    // by setting it.
    auto *w = qobject_cast<QWidget *>(o);
    return w && (w->isWindow() || o->property("KeyPreview").toBool());
}

// One object filters every event in the application. For each watched object it keeps the event
// name of each Filtered kind, with separate enter and exit maps for focus. Entries are removed
// when the object emits destroyed, so a stale pointer finds nothing.
class FilterHub : public QObject
{
public:
    static FilterHub *instance()
    {
        // Created once, on first use: installed as an event filter on qApp and connected to
        // focusChanged. It is never deleted.
        static FilterHub *hub = [] {
            auto *h = new FilterHub;
            qApp->installEventFilter(h);
            QObject::connect(qApp, &QApplication::focusChanged, h,
                             [h](QWidget *old, QWidget *now) { h->focusChanged(old, now); });
            return h;
        }();
        return hub;
    }

    void watch(QObject *o, const QString &event, Filtered kind)
    {
        // Watching the same kind again replaces its event name. destroyed is connected only on the
        // first watch of the object.
        m_events[o].insert(kind, event);
        if (!m_watched.contains(o)) {
            m_watched.insert(o);
            connect(o, &QObject::destroyed, this, [this, o] {
                m_watched.remove(o);
                m_events.remove(o);
            });
        }
    }

    // Qt refuses a unique connection to a lambda, so the set says whether the object is watched.
    void watchFocus(QObject *o, const QString &event, bool enter)
    {
        (enter ? m_enter : m_exit)[o] = event;
        if (m_focusWatched.contains(o))
            return;
        m_focusWatched.insert(o);
        connect(o, &QObject::destroyed, this, [this, o] {
            m_focusWatched.remove(o);
            m_enter.remove(o);
            m_exit.remove(o);
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // Only these event types are examined; every other type passes through untouched.
        // Returning true stops the event before it reaches its receiver.
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return keyEvent(watched, static_cast<QKeyEvent *>(e));
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Close:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            if (m_watched.contains(watched))
                return otherEvent(watched, e);
            // A grid or list takes its clicks on its viewport: they are the view's own.
            if (QObject *area = scrollAreaOf(watched); area && m_watched.contains(area)
                && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease
                    || e->type() == QEvent::MouseButtonDblClick))
                return otherEvent(area, e);
            return false;
        default:
            return false;
        }
    }

private:
    static QObject *scrollAreaOf(QObject *watched)
    {
        // A viewport's parent is its scroll area. Any other child of a scroll area gives null.
        auto *area = qobject_cast<QAbstractScrollArea *>(watched ? watched->parent() : nullptr);
        return area && area->viewport() == watched ? area : nullptr;
    }

    QString eventOf(QObject *o, Filtered kind) const
    {
        // An unwatched object or kind gives an empty string, which every caller reads as no
        // handler.
        return m_events.value(o).value(kind);
    }

    // Sets sender and event first, and fireEvent keeps them because they are no longer empty. It
    // always returns true, whatever the handler did.
    bool fire(QObject *o, const QString &event, EventCall &call)
    {
        call.sender = o;
        call.event = event;
        dispatchGuarded(o, event, call);
        return true;
    }

    // Keys go to the focused widget's own handlers and to every previewing ancestor, the
    // outermost first, as a form with KeyPreview sees them before its controls.
    bool keyEvent(QObject *receiver, QKeyEvent *e)
    {
        // The resent replacement character in keyTo passes through this filter too. This flag lets
        // it go straight to the focused widget without firing the handlers a second time.
        if (m_replaying)
            return false;
        QWidget *focus = QApplication::focusWidget();
        auto *rw = qobject_cast<QWidget *>(receiver);
        // Each key is handled once: only when it reaches the focus widget or, with no focus, the
        // window itself. Copies propagating through the parents are ignored.
        if (!rw || (focus ? rw != focus : !rw->isWindow()))
            return false;
        // Only up to the receiver's own window: a dialog's keys are not its owner form's.
        QList<QObject *> chain;
        // Climbs the parents up to and including the receiver's window. prepend puts the outermost
        // first, so for a KeyPreview form holding a plain panel holding a watched edit, the chain
        // is form, then edit.
        for (QWidget *w = rw->isWindow() ? nullptr : rw->parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
            if (m_watched.contains(w) && previewsKeys(w))
                chain.prepend(w);
        if (m_watched.contains(rw))
            chain.append(rw);
        // The first entry that swallows the key stops both the chain and the event.
        for (QObject *o : chain)
            if (keyTo(o, e))
                return true;
        return false;
    }

    bool keyTo(QObject *o, QKeyEvent *e)
    {
        const bool press = e->type() == QEvent::KeyPress;
        const QString down = eventOf(o, press ? Filtered::KeyDown : Filtered::KeyUp);
        if (!down.isEmpty()) {
            int key = e->key();
            EventCall call;
            call.key = &key;
            call.modifiers = e->modifiers();
            fire(o, down, call);
            // A handler that set the key to 0 swallows it: this object's OnKeyPress and all later
            // chain entries are skipped.
            if (key == 0)
                return true;
        }
        const QString pressEv = press ? eventOf(o, Filtered::KeyPress) : QString();
        if (pressEv.isEmpty() || e->text().isEmpty())
            return false;
        // OnKeyPress sees the UTF-16 code of the first character of the event's text, and only on
        // presses that produce text.
        const int original = e->text().at(0).unicode();
        int key = original;
        EventCall call;
        call.key = &key;
        call.modifiers = e->modifiers();
        fire(o, pressEv, call);
        // Character unchanged: the original event goes on to the next chain entry and then to its
        // receiver.
        if (key == original)
            return false;
        if (key != 0) {
            // The handler changed the character: the receiver gets the new one instead.
            QKeyEvent replaced(QEvent::KeyPress, 0, e->modifiers(), QString(QChar(key)));
            if (QWidget *focus = QApplication::focusWidget()) {
                m_replaying = true;
                QApplication::sendEvent(focus, &replaced);
                m_replaying = false;
            }
        }
        // The original event is dropped whether the character was replaced or zeroed.
        return true;
    }

    bool otherEvent(QObject *o, QEvent *e)
    {
        EventCall call;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            auto *me = static_cast<QMouseEvent *>(e);
            const bool press = e->type() == QEvent::MouseButtonPress;
            const QString ev = eventOf(o, press ? Filtered::MouseDown : Filtered::MouseUp);
            if (!ev.isEmpty()) {
                EventCall c;
                // MouseDown and MouseUp get the button, x and y as args, in the coordinates of the
                // widget that received the event (the viewport, for a forwarded view click).
                c.args = {int(me->button()), me->position().toPoint().x(), me->position().toPoint().y()};
                c.modifiers = me->modifiers();
                fire(o, ev, c);
            }
            const QString click = eventOf(o, Filtered::Click);
            auto *w = qobject_cast<QWidget *>(o);
            // OnClick fires only when the left button is released inside the widget's rect, so
            // dragging out before releasing cancels it. Mouse events are never eaten.
            if (!press && !click.isEmpty() && me->button() == Qt::LeftButton && w
                && w->rect().contains(me->position().toPoint()))
                fire(o, click, call);
            return false;
        }
        case QEvent::MouseButtonDblClick: {
            const QString ev = eventOf(o, Filtered::DblClick);
            if (!ev.isEmpty())
                fire(o, ev, call);
            return false;
        }
        case QEvent::Close: {
            const QString query = eventOf(o, Filtered::CloseQuery);
            if (!query.isEmpty()) {
                bool canClose = true;
                call.canClose = &canClose;
                fire(o, query, call);
                // A CloseQuery handler that cleared canClose ignores the close and eats it, so
                // OnClose does not run.
                if (!canClose) {
                    e->ignore();
                    return true;
                }
            }
            const QString close = eventOf(o, Filtered::Close);
            if (!close.isEmpty()) {
                // A fresh call, so OnClose does not see the query's canClose pointer.
                EventCall c;
                fire(o, close, c);
            }
            return false;
        }
        default:
            break;
        }
        // A form shows when the program shows it; the window system's show and hide of a minimised
        // window coming back are spontaneous and must not run FormShow again.
        if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && e->spontaneous())
            return false;
        // Maps the remaining types. Anything else stays None, and since no entry is ever watched
        // under None, eventOf finds nothing for it.
        Filtered kind = Filtered::None;
        switch (e->type()) {
        case QEvent::Resize: kind = Filtered::Resize; break;
        case QEvent::Show: kind = Filtered::Show; break;
        case QEvent::Hide: kind = Filtered::Hide; break;
        case QEvent::WindowActivate: kind = Filtered::Activate; break;
        case QEvent::WindowDeactivate: kind = Filtered::Deactivate; break;
        default: break;
        }
        const QString ev = eventOf(o, kind);
        if (!ev.isEmpty())
            fire(o, ev, call);
        return false;
    }

    // OnEnter and OnExit follow the focus into and out of a widget and its children.
    void focusChanged(QWidget *oldFocus, QWidget *newFocus)
    {
        // A handler may free other widgets: each is looked up again before it is touched.
        const QPointer<QWidget> old(oldFocus), now(newFocus);
        // True when w is the widget o or one of its descendants. A null or freed widget is never
        // inside.
        auto inside = [](QObject *o, QWidget *w) {
            auto *ow = qobject_cast<QWidget *>(o);
            return w && ow && (ow == w || ow->isAncestorOf(w));
        };
        // The keys are copied because a handler may add or remove entries; each key is checked
        // again with contains before firing. Exits fire before enters, so moving between two
        // watched controls runs the old control's OnExit first. A container holding both the old
        // and the new focus sees neither event.
        const QList<QObject *> exits = m_exit.keys();
        for (QObject *o : exits)
            if (m_exit.contains(o) && inside(o, old) && !inside(o, now)) {
                EventCall call;
                fire(o, m_exit.value(o), call);
            }
        const QList<QObject *> enters = m_enter.keys();
        for (QObject *o : enters)
            if (m_enter.contains(o) && inside(o, now) && !inside(o, old)) {
                EventCall call;
                fire(o, m_enter.value(o), call);
            }
    }

    bool m_replaying = false;
    QSet<QObject *> m_watched;
    // The event name of each kind, per watched object. m_watched mirrors its keys and records
    // whether destroyed is already connected.
    QHash<QObject *, QHash<Filtered, QString>> m_events;
    QHash<QObject *, QString> m_enter, m_exit;
    QSet<QObject *> m_focusWatched;
};

// Signal sources are tried before the filter. OnClick on an action or button uses its signal, so
// FilterHub never handles those clicks; an action's triggered serves both OnClick and OnExecute.
bool wireWidgetEvent(QObject *object, const QString &key, const QString &event)
{
    if (key == QStringLiteral("ONCLICK") || key == QStringLiteral("ONEXECUTE")) {
        if (connectArgs<QAction>(object, &QAction::triggered, event))
            return true;
        if (key == QStringLiteral("ONCLICK") && connectArgs<QAbstractButton>(object, &QAbstractButton::clicked, event))
            return true;
    }
    // An item view's double click passes the row and column as args and comes from the view's
    // signal, not the filter.
    if (key == QStringLiteral("ONDBLCLICK")) {
        auto *view = qobject_cast<QAbstractItemView *>(object);
        if (view) {
            const Dispatch d = guardedDispatch(object, event);
            QObject::connect(view, &QAbstractItemView::doubleClicked, view, [d](const QModelIndex &i) {
                EventCall call;
                call.args = {i.row(), i.column()};
                d(call);
            });
            return true;
        }
    }
    // OnChange ends here either way: a control outside changeSource's list cannot raise it.
    if (key == QStringLiteral("ONCHANGE"))
        return changeSource(object, &event);
    if (!object->isWidgetType())
        return false;
    // Enter and exit come from focusChanged rather than the filter, and are accepted for any
    // widget.
    if (key == QStringLiteral("ONENTER") || key == QStringLiteral("ONEXIT")) {
        FilterHub::instance()->watchFocus(object, event, key == QStringLiteral("ONENTER"));
        return true;
    }
    const Filtered kind = filteredKind(key);
    if (kind == Filtered::None)
        return false;
    FilterHub::instance()->watch(object, event, kind);
    return true;
}

// Registered sources come first, so another module can take a name over for the classes it claims.
// The first whose key and predicate match decides, and its answer stands even when it is false. A
// dataset or data source never falls back to widget events.
bool wireSource(QObject *object, const QString &key, const QString &event)
{
    for (const RegisteredSource &s : registered())
        if (s.key == key && s.applies && s.applies(object))
            return s.wire(object, guardedDispatch(object, event));
    if (auto *ds = qobject_cast<core::DataSet *>(object))
        return wireDataSet(ds, key, event);
    if (auto *source = qobject_cast<core::DataSource *>(object))
        return wireDataSource(source, key, event);
    return wireWidgetEvent(object, key, event);
}

} // namespace

// --- EventTable ---

EventTable *EventTable::of(QObject *object, bool create)
{
    ObjectState *st = stateOf(object, create);
    return st ? &st->table : nullptr;
}

// Returns an empty Handler when the name is absent. The table is a list, so lookup is linear in
// the number of entries.
Handler EventTable::handler(const QString &event) const
{
    const QString key = norm(event);
    for (const Entry &e : m_entries)
        if (e.key == key)
            return e.handler;
    return {};
}

bool EventTable::hasHandler(const QString &event) const
{
    return bool(handler(event));
}

// An existing name keeps its place and gets the new handler; a new name is appended. Storing an
// empty Handler keeps the entry, and hasHandler then answers false.
void EventTable::setHandler(const QString &event, Handler h)
{
    const QString key = norm(event);
    for (Entry &e : m_entries)
        if (e.key == key) {
            e.handler = std::move(h);
            return;
        }
    m_entries.append(Entry{key, std::move(h)});
}

bool EventTable::fire(const QString &event, EventCall &call) const
{
    const Handler h = handler(event);
    if (!h)
        return false;
    h(call);
    return true;
}

// --- free functions ---

bool wireEvent(QObject *object, const QString &event)
{
    if (!object)
        return false;
    const QString key = norm(event);
    // The state is created even when wiring then fails, so a refused name still leaves an empty
    // table behind.
    ObjectState *st = stateOf(object, true);
    // A name already wired returns true at once, so each source is connected only once however
    // often setEvent is called.
    if (st->wired.contains(key))
        return true;
    // The source gets the trimmed but not upper-cased name, so dispatches and dataset members fire
    // under the caller's spelling.
    if (!wireSource(object, key, event.trimmed()))
        return false;
    st->wired.insert(key);
    // Records the lineage now, while the classes are complete, so that later fireEvent calls can
    // tell when a destructor has run.
    comingApart(object);
    return true;
}

void setEvent(QObject *object, const QString &event, Handler fn)
{
    if (!wireEvent(object, event))
        nvx::refuse(QStringLiteral("Olay bağlanamadı: ") + (object ? object->objectName() : QString()) + QLatin1Char('.')
                    + event);
    EventTable::of(object)->setHandler(event, std::move(fn));
}

void setEvent(QObject *object, const QString &event, std::function<void()> fn)
{
    // Adapts a function that takes no arguments. The EventCall is ignored, so such a handler can
    // neither swallow keys nor stop a close.
    setEvent(object, event, Handler([fn = std::move(fn)](EventCall &) { fn(); }));
}

bool fireEvent(QObject *object, const QString &event, EventCall &call)
{
    // An object with a state has not announced its destruction yet, so its parents are whole.
    ObjectState *st = stateOf(object, false);
    // No state means nothing was ever wired or set for the object. comingApart also records the
    // lineage of objects that are reached only through fireEvent.
    if (!st || st->silenced || comingApart(object))
        return false;
    EventTable *table = &st->table;
    // Sender and event are filled in only when empty, so the values FilterHub's fire set are kept.
    if (!call.sender)
        call.sender = object;
    if (call.event.isEmpty())
        call.event = event;
    return table->fire(event, call);
}

bool fireEvent(QObject *object, const QString &event)
{
    EventCall call;
    return fireEvent(object, event, call);
}

void silenceEvents(QObject *object)
{
    if (!object)
        return;
    // Every descendant is marked, not only direct children; objects without a state are skipped.
    // Nothing here clears the flag.
    QList<QObject *> all = object->findChildren<QObject *>();
    all.prepend(object);
    for (QObject *o : std::as_const(all))
        if (ObjectState *st = stateOf(o, false))
            st->silenced = true;
}

QStringList eventNames(QObject *object)
{
    QStringList names;
    if (!object)
        return names;
    // Registered names come first, each once regardless of case. A dataset then adds all its
    // member events, a data source and an action add one name each, and any other non-widget adds
    // nothing more.
    for (const RegisteredSource &s : registered())
        if (s.applies && s.applies(object) && !names.contains(s.event, Qt::CaseInsensitive))
            names << s.event;
    if (qobject_cast<core::DataSet *>(object)) {
        for (const auto &e : dataSetEvents())
            names << QString::fromLatin1(e.first);
        return names;
    }
    if (qobject_cast<core::DataSource *>(object))
        return names << QStringLiteral("OnStateChange");
    if (qobject_cast<QAction *>(object))
        return names << QStringLiteral("OnExecute");
    if (!object->isWidgetType())
        return names;
    // Every widget lists OnClick and OnDblClick, while the window-only names appear only for
    // top-level windows. removeDuplicates drops only exact repeats, so a registered name that
    // differs in case from a built-in one stays.
    names << QStringLiteral("OnClick") << QStringLiteral("OnDblClick");
    // A button that cannot be checked never toggles.
    auto *button = qobject_cast<QAbstractButton *>(object);
    // A checkable button lists OnChange. For any other widget, changeSource with a null event only
    // tests the type.
    if (button ? button->isCheckable() : changeSource(object, nullptr))
        names << QStringLiteral("OnChange");
    names << QStringLiteral("OnEnter") << QStringLiteral("OnExit") << QStringLiteral("OnKeyDown")
          << QStringLiteral("OnKeyPress") << QStringLiteral("OnKeyUp") << QStringLiteral("OnMouseDown")
          << QStringLiteral("OnMouseUp") << QStringLiteral("OnResize");
    if (static_cast<QWidget *>(object)->isWindow())
        names << QStringLiteral("OnShow") << QStringLiteral("OnHide") << QStringLiteral("OnClose")
              << QStringLiteral("OnCloseQuery") << QStringLiteral("OnActivate") << QStringLiteral("OnDeactivate");
    names.removeDuplicates();
    return names;
}

void registerEventSource(const QString &event, EventWiring wire, std::function<bool(QObject *)> applies)
{
    // Appended to the end, so when two sources claim the same name and object, the one registered
    // earlier wins in wireSource.
    registered().append(RegisteredSource{event, norm(event), std::move(wire), std::move(applies)});
}

} // namespace script
