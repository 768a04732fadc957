#include "platform/windowkeeper.h"

#include "platform/screen.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

namespace nvx {

namespace {

// Menus, tool tips and the like place themselves; only windows people work in are kept.
bool isKept(const QWidget *w)
{
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

// The top-level widget whose native window is this one.
QWidget *widgetOf(const QWindow *window)
{
    if (window)
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowHandle() == window)
                return w;
    return nullptr;
}

class WindowKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::Show:
            if (w->isWindow() && isKept(w)) {
                fitOnScreen(w);
                if (w->windowType() != Qt::Tool && !w->testAttribute(Qt::WA_ShowWithoutActivating))
                    w->activateWindow();
            }
            break;
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::WindowStateChange:
            if (w->isWindow() && w->isVisible() && isKept(w))
                fitLater(w);
            break;
        case QEvent::Hide:
            // A window with the keyboard is no longer the active one by the time it hides.
            if (w->isWindow() && isKept(w) && (!QApplication::activeWindow() || w == QApplication::activeWindow()))
                passKeyboardOn(w);
            break;
        case QEvent::MouseButtonPress:
            if (QWidget *window = w->window(); isKept(window) && window != QApplication::activeWindow())
                window->activateWindow();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The active window went: once nothing has the keyboard, the modal window that is left takes
    // it, else the window the gone one belonged to.
    void passKeyboardOn(QWidget *gone)
    {
        QPointer<QWidget> owner = gone->parentWidget() ? gone->parentWidget()->window() : nullptr;
        if (!owner && gone->windowHandle())
            owner = widgetOf(gone->windowHandle()->transientParent());
        QTimer::singleShot(0, this, [owner] {
            if (QWidget *active = QApplication::activeWindow(); active && active->isVisible())
                return;
            QWidget *next = QApplication::activeModalWidget();
            if (!next || !next->isVisible())
                next = owner;
            if (next && next->isVisible())
                next->activateWindow();
        });
    }

    // After the event in hand: a layout still answering a resize must not see another one.
    void fitLater(QWidget *w)
    {
        if (m_pending.contains(w))
            return;
        m_pending.append(w);
        QTimer::singleShot(0, this, [this, guard = QPointer<QWidget>(w)] {
            m_pending.removeAll(guard);
            m_pending.removeAll(nullptr);
            if (guard && guard->isVisible())
                fitOnScreen(guard);
        });
    }

    QList<QPointer<QWidget>> m_pending;
};

class EscapeCloser : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != parent() || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return false;
        static_cast<QWidget *>(parent())->close();
        return true;
    }
};

} // namespace

void keepWindowsManaged()
{
    static QPointer<WindowKeeper> keeper;
    if (keeper || !qApp)
        return;
    keeper = new WindowKeeper(qApp);
    qApp->installEventFilter(keeper);
}

void belongTo(QWidget *window, QWidget *owner)
{
    QWidget *top = owner ? owner->window() : nullptr;
    if (!window || !window->isWindow() || !top || top == window)
        return;
    // Both need their native windows; a top-level has one anyway once shown.
    window->winId();
    top->winId();
    window->windowHandle()->setTransientParent(top->windowHandle());
}

void closeOnEscape(QWidget *window)
{
    if (window)
        window->installEventFilter(new EscapeCloser(window));
}

QToolButton *closeButton(QWidget *window)
{
    auto *button = new QToolButton(window);
    button->setObjectName(QStringLiteral("BtnPencereKapat"));
    button->setText(QStringLiteral("Kapat"));
    button->setToolTip(QStringLiteral("Kapat"));
    button->setIcon(window->style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, window));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QToolButton::clicked, window, [window] { window->close(); });
    return button;
}

} // namespace nvx
