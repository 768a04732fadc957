/*
 * Decodes file bytes as UTF-8 when they are valid and as CP1254 otherwise, recording which one was
 * used so that writeTextFile can encode the text back the same way; readTextLines splits what
 * readTextFile returns. Writes go through QSaveFile, so the file is replaced only when commit()
 * succeeds.
 */
#include "platform/text/textfile.h"

#include "platform/text/codepage.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace nvx {

QString decodeText(const QByteArray &bytes, TextEncoding *encoding)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // One invalid sequence anywhere sends the whole text to CP1254.
    if (!utf8.hasError()) {
        if (encoding)
            *encoding = TextEncoding::Utf8;
        return text;
    }
    if (encoding)
        *encoding = TextEncoding::Cp1254;
    return fromCp1254(bytes);
}

QByteArray encodeText(const QString &text, TextEncoding encoding)
{
    return encoding == TextEncoding::Cp1254 ? toCp1254(text) : text.toUtf8();
}

TextFile readTextFile(const QString &path)
{
    TextFile r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    r.text = decodeText(f.readAll(), &r.encoding);
    r.ok = true;
    return r;
}

QStringList readTextLines(const QString &path)
{
    const TextFile f = readTextFile(path);
    if (!f.ok || f.text.isEmpty())
        return {};
    QStringList lines = f.text.split(QLatin1Char('\n'));
    // The empty piece after a final newline is dropped: "a\nb\n" gives two lines.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString &l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return lines;
}

bool writeTextFile(const QString &path, const QString &text, TextEncoding encoding)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(encodeText(text, encoding));
    return f.commit();
}

} // namespace nvx
