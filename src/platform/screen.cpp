/*
 * Places windows in the available area of their screen. fitSpan solves one axis, and fittedFrame
 * applies it to x and y separately. fitOnScreen works out the decoration margins between frame and
 * client geometry, fits the frame, then resizes by client size and moves by frame position.
 * centreOnFirstShow relies on a flag held by the caller.
 */
#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace nvx {

namespace {

struct Span {
    int start;
    int length;
};

Span fitSpan(Span window, Span area, int minimum)
{
    // The window's length capped at the area's, but never below the minimum.
    const int length = std::max(std::min(window.length, area.length), minimum);
    if (length > area.length)
        return {area.start, length};
    if (length < window.length)
        return {area.start + (area.length - length) / 2, length};
    // Moved in only as far as needed, e.g. window {750,200} in area {0,800} is clamped to start
    // 600.
    return {std::clamp(window.start, area.start, area.start + area.length - length), length};
}

} // namespace

QRect availableArea(const QWidget *window)
{
    // Falls back to the primary screen for a null window or one without a screen. With no screen
    // at all the result is an empty rect, and the callers then do nothing.
    const QScreen *screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void centreOnScreen(QWidget *window)
{
    const QRect area = availableArea(window);
    if (area.isEmpty())
        return;
    QRect r = window->frameGeometry();
    r.moveCenter(area.center());
    window->move(r.topLeft());
}

void centreOnFirstShow(QWidget *window, bool &centred)
{
    // Maximised or full-screen shows leave the flag false, so centring happens on a later normal
    // show. The flag is set before centring, so later shows skip it.
    if (centred || !window->isWindow() || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    centred = true;
    centreOnScreen(window);
}

QRect fittedFrame(const QRect &frame, const QRect &area, const QSize &minimum)
{
    // A negative minimum counts as 0.
    const Span x = fitSpan({frame.x(), frame.width()}, {area.x(), area.width()}, std::max(minimum.width(), 0));
    const Span y = fitSpan({frame.y(), frame.height()}, {area.y(), area.height()}, std::max(minimum.height(), 0));
    return QRect(x.start, y.start, x.length, y.length);
}

void fitOnScreen(QWidget *window)
{
    if (!window || !window->isWindow() || (window->windowState() & Qt::WindowFullScreen))
        return;
    const QRect area = availableArea(window);
    if (area.isEmpty())
        return;
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    // The decoration thickness on each side, taken from the difference between frame and client
    // rectangles.
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    // Minimum size expressed in frame terms, to match the frame being fitted.
    const QSize minimum = window->minimumSize().grownBy(margins);
    const bool maximised = window->windowState() & Qt::WindowMaximized;
    // A maximised window is fitted from the area itself, so it ends up covering all of it.
    const QRect target = fittedFrame(maximised ? area : frame, area, minimum);
    // An already fitting window is neither resized nor moved.
    if (target == frame)
        return;
    // Back to client size for resize(), while move() takes the frame's top-left.
    const QSize size = target.marginsRemoved(margins).size();
    if (size != client.size())
        window->resize(size);
    window->move(target.topLeft());
}

} // namespace nvx
