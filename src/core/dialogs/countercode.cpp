/*
 * The lock's sum comes from a setting with a fallback, and AskCounterCode shows a random challenge
 * below that sum and checks the typed answer against it.
 */
#include "core/dialogs/countercode.h"

#include "core/fsdm/params.h"
#include "core/fsdm/settingkeys.h"
#include "platform/dialogs.h"

#include <QRandomGenerator>

int CounterCodeSum()
{
    bool ok = false;
    const int sum = GetParam(core::keys::SecSistem, core::keys::KeyCounterCodeSum, core::keys::DefCounterCodeSum)
                        .trimmed()
                        .toInt(&ok);
    return ok && sum > 0 ? sum : core::keys::DefCounterCodeSum.toInt();
}

bool AskCounterCode()
{
    const int sum = CounterCodeSum();
    // The challenge lies in 0..sum-1; with a sum of 1000 and a challenge of 237, the answer 763
    // passes.
    const int challenge = int(QRandomGenerator::global()->bounded(quint32(sum)));
    QString answer;
    if (!nvx::dialogs().inputText(QStringLiteral("Guvenlik Kodu:") + QString::number(challenge),
                                  QStringLiteral("Lütfen Karşı Kodu Giriniz"), answer))
        return false;
    if (answer.isEmpty())
        return false;
    bool ok = false;
    const qint64 value = answer.trimmed().toLongLong(&ok);
    return ok && value + challenge == sum;
}
