#pragma once
// Answers the next text viewer a test opens: records what it shows, then closes it.
#include "core/textreport/viewer/tfcikti.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>

namespace coretest {

struct ViewerWatch {
    ViewerWatch() { QTimer::singleShot(0, &context, [this] { look(); }); }
    void look()
    {
        auto *w = qobject_cast<core::TFCikti *>(QApplication::activeModalWidget());
        if (!w) {
            if (++tries < 100)
                QTimer::singleShot(20, &context, [this] { look(); });
            return;
        }
        shown = true;
        name = w->objectName();
        caption = w->windowTitle();
        readOnly = w->M->isReadOnly();
        lines = w->lines();
        w->reject();
    }
    QObject context; // pending looks end with the watch
    bool shown = false;
    bool readOnly = false;
    int tries = 0;
    QString name, caption;
    QStringList lines;
};

} // namespace coretest
