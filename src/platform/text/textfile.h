#pragma once
// Text files: read as UTF-8 when valid, else as CP1254; written back in the encoding they were read in.
#include <QString>
#include <QStringList>

namespace nvx {

enum class TextEncoding { Utf8, Cp1254 };

struct TextFile {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
    bool ok = false;
};

TextFile readTextFile(const QString &path);
QStringList readTextLines(const QString &path); // accepts CRLF and LF
QString decodeText(const QByteArray &bytes, TextEncoding *encoding = nullptr);
QByteArray encodeText(const QString &text, TextEncoding encoding);
bool writeTextFile(const QString &path, const QString &text, TextEncoding encoding = TextEncoding::Utf8);

} // namespace nvx
