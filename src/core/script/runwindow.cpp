#include "core/script/runwindow.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace script {

namespace {

constexpr qint64 kShowAfter = 1000; // ms of a busy run before the window shows

struct Watch {
    QElapsedTimer clock;
    qint64 busySince = 0;
    bool stop = false;
    QPointer<RunWindow> window;
    QPointer<QAbstractEventDispatcher> dispatcher; // whose waits tell that the user had control
};

thread_local Watch t_watch;

} // namespace

RunWindow::RunWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ScriptRunning"));
    setWindowTitle(QStringLiteral("Betik"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    LblRunning = new QLabel(QStringLiteral("Betik çalışıyor..."), this);
    LblRunning->setObjectName(QStringLiteral("LblRunning"));
    BtnStop = new QPushButton(QStringLiteral("Durdur"), this);
    BtnStop->setObjectName(QStringLiteral("BtnStop"));
    layout->addWidget(LblRunning);
    layout->addWidget(BtnStop);
    connect(BtnStop, &QPushButton::clicked, this, &QDialog::reject);
    // Escape and the close button stop the script as the button does.
    connect(this, &QDialog::rejected, this, [] { t_watch.stop = true; });
}

namespace runwatch {

void begin()
{
    Watch &w = t_watch;
    w.clock.start();
    w.busySince = 0;
    w.stop = false;
    QAbstractEventDispatcher *d = QAbstractEventDispatcher::instance(QThread::currentThread());
    if (d && w.dispatcher != d) {
        w.dispatcher = d;
        // A dialog of the script waits for the user: the run has not kept the thread busy meanwhile.
        QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, [] {
            if (t_watch.clock.isValid())
                t_watch.busySince = t_watch.clock.elapsed();
        });
    }
}

void end()
{
    Watch &w = t_watch;
    delete w.window.data();
    w.clock.invalidate();
    w.stop = false;
}

bool showWhenLong(bool allowed)
{
    Watch &w = t_watch;
    if (w.window)
        return w.window->isVisible();
    if (!allowed || w.stop || !w.clock.isValid() || w.clock.elapsed() - w.busySince < kShowAfter
        || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    w.window = new RunWindow(QApplication::activeWindow());
    w.window->setAttribute(Qt::WA_DeleteOnClose, false);
    w.window->show();
    w.window->raise();
    return true;
}

bool stopAsked()
{
    return t_watch.stop;
}

} // namespace runwatch

} // namespace script
