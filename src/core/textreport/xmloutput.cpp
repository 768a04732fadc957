/*
 * Writes a record source as an XML rowset: a schema gives each field its 1-based number and a type
 * from its kind, then one empty row element per record holds the non-null values as attributes in
 * locale-neutral form. Field names pass through xmlName in both places, so schema and rows agree.
 * SaveRecordsAsXml writes these bytes to xmlOutputPath() and reports a failure.
 */
#include "core/textreport/xmloutput.h"

#include "core/textreport/template/recordsource.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QDateTime>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace core {

namespace {

// The four namespaces are bound on the root to the prefixes s, dt, rs and z.
const QString kSchemaNs = QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882");
const QString kTypeNs = QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882");
const QString kRowsetNs = QStringLiteral("urn:schemas-microsoft-com:rowset");
const QString kRowNs = QStringLiteral("#RowsetSchema");

QString typeName(ValueKind k)
{
    switch (k) {
    case ValueKind::Integer:
        return QStringLiteral("int");
    case ValueKind::Float:
        return QStringLiteral("float");
    case ValueKind::Currency:
        return QStringLiteral("number");
    case ValueKind::DateTime:
        return QStringLiteral("dateTime");
    case ValueKind::Boolean:
        return QStringLiteral("boolean");
    case ValueKind::Text:
        break;
    }
    return QStringLiteral("string");
}

// Values in the neutral forms of XML: ISO dates, decimal points.
QString xmlValue(const QVariant &v, ValueKind k)
{
    switch (k) {
    case ValueKind::Integer:
        return QString::number(v.toLongLong());
    case ValueKind::Float:
    case ValueKind::Currency:
        // Gives 15 significant digits with no locale: 1234.5 gives "1234.5", never a comma.
        return QString::number(v.toDouble(), 'g', 15);
    case ValueKind::DateTime:
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(Qt::ISODate);
        if (v.typeId() == QMetaType::QTime)
            return v.toTime().toString(Qt::ISODate);
        // Date-times drop milliseconds and time zone.
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case ValueKind::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ValueKind::Text:
        break;
    }
    return v.toString();
}

// A field name as an XML name: characters a name cannot hold become _xHHHH_.
QString xmlName(const QString &field)
{
    QString out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        // Letters and '_' may start a name; digits, '-' and '.' may only follow. "2 Adet" becomes
        // "_x0032__x0020_Adet".
        const bool ok = c.isLetter() || c == u'_' || (i > 0 && (c.isDigit() || c == u'-' || c == u'.'));
        if (ok)
            out += c;
        else
            out += QStringLiteral("_x") + QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper() + u'_';
    }
    // An empty field name still yields a valid name.
    return out.isEmpty() ? QStringLiteral("_") : out;
}

void writeSchema(QXmlStreamWriter &w, const RecordSource &s)
{
    w.writeStartElement(kSchemaNs, QStringLiteral("Schema"));
    w.writeAttribute(QStringLiteral("id"), QStringLiteral("RowsetSchema"));
    w.writeStartElement(kSchemaNs, QStringLiteral("ElementType"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("row"));
    w.writeAttribute(QStringLiteral("content"), QStringLiteral("eltOnly"));
    for (int i = 0; i < s.fieldCount(); ++i) {
        w.writeStartElement(kSchemaNs, QStringLiteral("AttributeType"));
        w.writeAttribute(QStringLiteral("name"), xmlName(s.fieldName(i)));
        w.writeAttribute(kRowsetNs, QStringLiteral("number"), QString::number(i + 1));
        // writeEmptyElement leaves the datatype element open for attributes, so dt:type lands on
        // it.
        w.writeEmptyElement(kSchemaNs, QStringLiteral("datatype"));
        w.writeAttribute(kTypeNs, QStringLiteral("type"), typeName(s.fieldKind(i)));
        w.writeEndElement();
    }
    w.writeEmptyElement(kSchemaNs, QStringLiteral("extends"));
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("rs:rowbase"));
    // Closes ElementType and Schema.
    w.writeEndElement();
    w.writeEndElement();
}

} // namespace

QString xmlOutputPath()
{
    return nvx::programPath(QStringLiteral("XMLDosya.XML"));
}

QByteArray recordsToXml(RecordSource &s)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    // Declaring the namespaces before the root puts them all on it.
    w.writeNamespace(kSchemaNs, QStringLiteral("s"));
    w.writeNamespace(kTypeNs, QStringLiteral("dt"));
    w.writeNamespace(kRowsetNs, QStringLiteral("rs"));
    w.writeNamespace(kRowNs, QStringLiteral("z"));
    w.writeStartElement(QStringLiteral("xml"));
    writeSchema(w, s);
    w.writeStartElement(kRowsetNs, QStringLiteral("data"));
    // The walk moves the cursor, so controls tied to the source are held off until it is back on
    // its first record.
    s.disableControls();
    for (s.first(); !s.eof(); s.next()) {
        // Each record is one empty element; the writeAttribute calls right after it fill it.
        w.writeEmptyElement(kRowNs, QStringLiteral("row"));
        for (int i = 0; i < s.fieldCount(); ++i)
            if (!s.isNull(i)) // a null value has no attribute
                w.writeAttribute(xmlName(s.fieldName(i)), xmlValue(s.value(i), s.fieldKind(i)));
    }
    s.first();
    s.enableControls();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

bool SaveRecordsAsXml(RecordSource *source)
{
    // A null source fails without a message.
    if (!source)
        return false;
    const QString path = xmlOutputPath();
    QSaveFile f(path);
    // QSaveFile writes a temporary file and replaces the target only on commit, which fails after
    // a write error, so the old file survives a failed save.
    if (f.open(QIODevice::WriteOnly)) {
        f.write(recordsToXml(*source));
        if (f.commit())
            return true;
    }
    nvx::dialogs().message(nvx::MsgKind::Error, path + QStringLiteral(" yazılamadı"));
    return false;
}

} // namespace core
