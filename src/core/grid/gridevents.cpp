/*
 * Registers the grid views' signals as named script events. Each registration pairs an event name
 * with a wiring that connects one view signal to the script dispatch, and a test that accepts only
 * grid views.
 */
#include "core/grid/gridevents.h"

#include "core/grid/gridview.h"
#include "core/script/eventtable.h"

namespace core::grid {

namespace {

template <typename... Args>
script::EventWiring viewSignal(void (GridView::*signal)(Args...))
{
    // Gives false for objects that are not grid views. Otherwise each emission becomes an
    // EventCall with the view as sender and the signal's arguments, in order, as QVariants.
    return [signal](QObject *object, const script::Dispatch &dispatch) {
        auto *view = qobject_cast<GridView *>(object);
        if (!view)
            return false;
        QObject::connect(view, signal, view, [view, dispatch](Args... values) {
            script::EventCall call;
            call.sender = view;
            if constexpr (sizeof...(Args) > 0)
                (call.args << ... << QVariant::fromValue(values));
            dispatch(call);
        });
        return true;
    };
}

bool isView(QObject *object)
{
    return qobject_cast<GridView *>(object) != nullptr;
}

} // namespace

void registerGridEvents()
{
    // A static flag makes every later call return at once, so no event source is registered twice.
    static bool done = false;
    if (done)
        return;
    done = true;
    script::registerEventSource(QStringLiteral("OnFilterBeforeChange"), viewSignal(&GridView::filterBeforeChange), isView);
    script::registerEventSource(QStringLiteral("OnFilterChanged"), viewSignal(&GridView::filterChanged), isView);
    script::registerEventSource(QStringLiteral("OnSortingChanged"), viewSignal(&GridView::sortingChanged), isView);
    script::registerEventSource(QStringLiteral("OnFocusedRecordChanged"), viewSignal(&GridView::focusedRecordChanged),
                                isView);
    script::registerEventSource(QStringLiteral("OnFocusedItemChanged"), viewSignal(&GridView::focusedItemChanged), isView);
    script::registerEventSource(QStringLiteral("OnCellDblClick"), viewSignal(&GridView::cellDblClicked), isView);
}

} // namespace core::grid
