#pragma once
// The application object: an exception thrown from an event handler never crosses the event loop;
// a refusal (or any other exception) is shown as an error, an abort is swallowed.
#include <QApplication>

namespace nvx {

class Application : public QApplication
{
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace nvx
