/*
 * Thin wrappers over the desktop launcher, a chunked file copy, and a property lookup. The lookup
 * walks the Qt meta-object of a component by name.
 */
#include "core/dialogs/utilities.h"

#include "core/fsdm/messages.h"
#include "platform/dialogs.h"
#include "platform/launcher.h"
#include "platform/paths.h"

#include <QFile>
#include <QMetaProperty>
#include <QObject>

void OpenInNotepad(const QString &fileName)
{
    nvx::launcher().editText(fileName);
}

void RunCalculator()
{
    nvx::launcher().calculator();
}

void CopyFileStream(const QString &source, const QString &destination)
{
    // Both paths go through nvx::resolvePath before opening, so the names are not taken as they
    // stand.
    QFile in(nvx::resolvePath(source));
    if (!in.open(QIODevice::ReadOnly))
        nvx::refuse(source + QStringLiteral(": ") + in.errorString());
    QFile out(nvx::resolvePath(destination));
    // Truncate makes a longer existing destination lose its old tail.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        nvx::refuse(destination + QStringLiteral(": ") + out.errorString());
    while (!in.atEnd()) {
        // Reading in 64 KiB chunks keeps memory use fixed whatever the file size.
        const QByteArray chunk = in.read(64 * 1024);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            ShowInfo(in.errorString());
            return;
        }
        // A short write stops the copy and leaves a partial destination file behind.
        if (out.write(chunk) != chunk.size()) {
            ShowInfo(out.errorString());
            return;
        }
    }
    if (!out.flush())
        ShowInfo(out.errorString());
}

bool HasPublishedProp(const QObject *component, const QString &name)
{
    if (!component)
        return false;
    const QMetaObject *meta = component->metaObject();
    // Indexing from 0 includes inherited properties, so names such as objectName also match.
    for (int i = 0; i < meta->propertyCount(); ++i)
        if (QString::fromLatin1(meta->property(i).name()).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
