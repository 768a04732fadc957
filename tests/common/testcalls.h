#pragma once
// Calls a test makes and reads back: what a call refused, or the dialog it ran.
#include "platform/dialogs.h"

#include <QDialog>
#include <QTest>
#include <QTimer>

#include <exception>
#include <functional>

namespace testsupport {

// The message of the refusal the call raised; empty when it raised none.
inline QString refusalOf(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const nvx::Refusal &e) {
        return e.message();
    }
    return QString();
}

// The message of any error the call raised (a refusal's own text); empty when none.
inline QString errorOf(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const std::exception &e) {
        const auto *r = dynamic_cast<const nvx::Refusal *>(&e);
        return r ? r->message() : QString::fromUtf8(e.what());
    }
    return QString();
}

// Shows the dialog through exec() and ends it with the given step once it is up.
inline int execWith(QDialog &d, const std::function<void()> &step)
{
    QTimer::singleShot(0, &d, [&] {
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        step();
    });
    return d.exec();
}

} // namespace testsupport
