/*
 * Builds and positions the filter strip's widgets: one line edit per grid column, named after its
 * field, and an optional date picker named "dtp" plus the field, laid exactly over its edit.
 * Widgets are found again only by name through StripChild, so each maker first deletes any child
 * that already has the name. LayoutFilterStrip walks the grid header in visual order and moves
 * every edit, and any picker, under its column. FollowGridColumns reruns that layout on resize,
 * move and scroll, and registerDatePickerEvents ties the picker's OnCloseUp script event to its
 * calendar popup hiding.
 */
#include "stdforms/stdado/filterstrip.h"

#include "core/grid/dbgrid.h"
#include "core/script/eventtable.h"
#include "platform/text/formats.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>

namespace stdforms::stdado {

namespace {

// Dynamic property set on the edits of failed columns; LayoutFilterStrip reads it to place them
// differently from working edits.
const char *const kFailedMark = "FailedFilterEdit";
const QString kPickerPrefix = QStringLiteral("dtp");

// Keeps the colour in the "Color" property as well as in the palette, so MakeDatePicker can copy
// an edit's colour onto the picker laid over it.
void setColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
    w->setProperty("Color", colour);
}

QLineEdit *newEdit(QWidget *strip, const QString &name)
{
    // Deleting the old child of that name keeps one widget per name, since StripChild returns only
    // the first match.
    delete StripChild(strip, name);
    auto *e = new QLineEdit(strip);
    e->setObjectName(name);
    e->setFrame(false);
    return e;
}

// Raises OnCloseUp whenever the picker's calendar popup hides.
class CloseUpWatch : public QObject
{
public:
    // Parented to the picker, so the watcher is freed together with it.
    CloseUpWatch(QDateEdit *picker, script::Dispatch dispatch)
        : QObject(picker)
        , m_picker(picker)
        , m_dispatch(std::move(dispatch))
    {
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Hide) {
            script::EventCall call;
            call.sender = m_picker;
            m_dispatch(call);
        }
        // Never consumes the event, so the popup still hides; every hide raises the event, whether
        // or not a date was picked.
        return false;
    }

private:
    QDateEdit *m_picker;
    script::Dispatch m_dispatch;
};

} // namespace

QWidget *StripChild(const QWidget *strip, const QString &name)
{
    // Only direct children are searched, and with several matches the first in child order wins.
    for (QWidget *w : strip->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

QLineEdit *MakeFilterEdit(QWidget *strip, const QString &name, int left, int width, bool enabled)
{
    QLineEdit *e = newEdit(strip, name);
    e->setGeometry(left, kFilterTop, width, kFilterHeight);
    e->setEnabled(enabled);
    setColour(e, enabled ? kFilterColor : strip->palette().color(QPalette::Button));
    if (enabled)
        e->setToolTip(kFilterHint + name);
    e->show();
    return e;
}

QLineEdit *MakeFailedFilterEdit(QWidget *strip, const QString &name, int left, int width)
{
    QLineEdit *e = newEdit(strip, name);
    // Top 1 instead of kFilterTop; together with left + 1 in the layout, this gives the failed
    // edit its own offset.
    e->setGeometry(left, 1, width, kFilterHeight);
    e->setEnabled(false);
    setColour(e, kFailedFilterColor);
    e->setProperty(kFailedMark, true);
    e->show();
    return e;
}

QDateEdit *MakeDatePicker(QWidget *strip, QLineEdit *over, const QString &name)
{
    delete StripChild(strip, kPickerPrefix + name);
    auto *d = new QDateEdit(QDate::currentDate(), strip);
    d->setObjectName(kPickerPrefix + name);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    // Geometry, enabled state and colour are copied from the edit only here; later moves come from
    // LayoutFilterStrip.
    d->setGeometry(over->geometry());
    d->setEnabled(over->isEnabled());
    setColour(d, over->property("Color").value<QColor>());
    d->show();
    // Raised so the picker covers the edit it was placed over.
    d->raise();
    return d;
}

void LayoutFilterStrip(QWidget *strip, const core::grid::DBGrid *grid)
{
    const QHeaderView *header = grid->horizontalHeader();
    // Scrolling shifts every edit left by the scroll value: with the scroll bar at 40, the first
    // edit starts at 13 - 40 = -27.
    int left = kFirstFilterLeft - grid->horizontalScrollBar()->value();
    // Walks visual positions so the edits follow columns the user moved; hidden sections are
    // skipped and take no space.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        const int width = header->sectionSize(logical);
        const QString field = grid->fieldAt(logical);
        if (auto *e = qobject_cast<QLineEdit *>(StripChild(strip, field))) {
            // Failed edits sit one pixel right at the column's width, and working ones sit at its
            // left, one pixel wider. For a first column 100 wide with no scroll, a working edit
            // gets left 13 and width 101, and the next column starts at 114.
            if (e->property(kFailedMark).toBool())
                e->setGeometry(left + 1, e->y(), width, e->height());
            else
                e->setGeometry(left, e->y(), width + 1, e->height());
            if (QWidget *picker = StripChild(strip, kPickerPrefix + field))
                picker->setGeometry(e->geometry());
        }
        left += width + 1;
    }
}

void FollowGridColumns(QWidget *strip, core::grid::DBGrid *grid)
{
    const auto relayout = [strip, grid] { LayoutFilterStrip(strip, grid); };
    QHeaderView *header = grid->horizontalHeader();
    // The strip is the connection context, so these relayouts stop once the strip is destroyed.
    QObject::connect(header, &QHeaderView::sectionResized, strip, relayout);
    QObject::connect(header, &QHeaderView::sectionMoved, strip, relayout);
    QObject::connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, strip, relayout);
}

void registerDatePickerEvents()
{
    // Registration happens once per process, however many forms are built.
    static bool done = false;
    if (done)
        return;
    done = true;
    script::registerEventSource(
        QStringLiteral("OnCloseUp"),
        [](QObject *o, const script::Dispatch &dispatch) {
            auto *picker = qobject_cast<QDateEdit *>(o);
            // A picker without a calendar popup has no popup window to watch, so the source
            // declines it.
            if (!picker || !picker->calendarPopup())
                return false;
            // The calendar sits in a popup window of its own.
            picker->calendarWidget()->window()->installEventFilter(new CloseUpWatch(picker, dispatch));
            return true;
        },
        [](QObject *o) { return qobject_cast<QDateEdit *>(o) != nullptr; });
}

} // namespace stdforms::stdado
