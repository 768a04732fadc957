/*
 * Keeps the last status text of each panel in a function-static hash. A panel that was never set
 * reads back empty, and ShowStatus only records the text and swallows any exception.
 */
#include "core/fsdm/quietstatus.h"

#include <QHash>

namespace {

QHash<int, QString> &panels()
{
    static QHash<int, QString> texts;
    return texts;
}

} // namespace

void RecordStatus(int panel, const QString &text)
{
    panels().insert(panel, text);
}

QString LastStatus(int panel)
{
    return panels().value(panel);
}

void ClearStatus()
{
    panels().clear();
}

void ShowStatus(const QString &text, int index)
{
    try {
        RecordStatus(index, text);
    } catch (...) {
    }
}
