/*
 * Carries out the checks shared by the engine's XML readers. openRoot consumes the root start tag
 * and validates its version. finish drains the stream after the root's children so late XML errors
 * surface. The attribute readers return a default when an attribute is absent but refuse a
 * malformed value. Every refusal goes through fail, which prefixes the location and the reader's
 * current line.
 */
#include "reports/engine/xmlfilereader.h"

#include "platform/dialogs.h"

#include <cmath>

namespace reports {

void XmlFileReader::openRoot(const QString &root, const QString &notRoot, int maxVersion)
{
    // No start element means either an XML error or an empty document, and each gets its own
    // reason.
    if (!r.readNextStartElement())
        fail(r.hasError() ? xmlError() : QStringLiteral("boş dosya"));
    if (r.name() != root)
        fail(QStringLiteral("%1 (<%2>)").arg(notRoot, r.name().toString()));
    const QString version = attr(QStringLiteral("version"));
    bool ok = false;
    const int v = version.toInt(&ok);
    // A missing or non-integer version is refused, and so is one below 1. A version of 2 with
    // maxVersion 1 is refused as too new.
    if (!ok || v < 1)
        fail(QStringLiteral("geçersiz rapor sürümü \"%1\"").arg(version));
    if (v > maxVersion)
        fail(QStringLiteral("rapor sürümü %1 desteklenmiyor (en çok %2)").arg(v).arg(maxVersion));
}

void XmlFileReader::finish()
{
    // The reader refuses a second root element itself; a file cut short shows here too.
    while (!r.hasError() && !r.atEnd())
        r.readNext();
    if (r.hasError())
        fail(xmlError());
}

void XmlFileReader::fail(const QString &reason) const
{
    nvx::refuse(m_where + QStringLiteral(" satır ") + QString::number(r.lineNumber()) + QStringLiteral(": ") + reason);
}

QString XmlFileReader::xmlError() const
{
    return QStringLiteral("XML hatası: ") + r.errorString();
}

void XmlFileReader::unknown() const
{
    fail(QStringLiteral("bilinmeyen öğe <%1>").arg(r.name().toString()));
}

double XmlFileReader::number(const QString &name, double def) const
{
    if (!has(name))
        return def;
    bool ok = false;
    const double v = attr(name).toDouble(&ok);
    // "nan" and "inf" read as doubles, but no place or size is one.
    if (!ok || !std::isfinite(v))
        fail(QStringLiteral("%1=\"%2\" bir sayı değil").arg(name, attr(name)));
    return v;
}

QColor XmlFileReader::colour(const QString &name, const QColor &def) const
{
    if (!has(name))
        return def;
    // QColor::fromString accepts named colours and hex forms such as #ff0000.
    const QColor c = QColor::fromString(attr(name));
    if (!c.isValid())
        fail(QStringLiteral("%1=\"%2\" bir renk değil").arg(name, attr(name)));
    return c;
}

QString XmlFileReader::elementText()
{
    // ErrorOnUnexpectedElement turns a child element into a stream error, which is then refused.
    const QString t = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (r.hasError())
        fail(xmlError());
    return t;
}

} // namespace reports
