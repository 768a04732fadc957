#pragma once
// What the readers of the engine's XML files (designs and prepared reports) share: the root and
// version check, attribute readers that refuse with the file's name and line, and the check of
// what follows the root element.
#include <QByteArray>
#include <QColor>
#include <QString>
#include <QXmlStreamReader>

namespace reports {

class XmlFileReader
{
protected:
    XmlFileReader(const QByteArray &xml, const QString &where) : r(xml), m_where(where) {}

    // Reads the root element: it must be <root> (else notRoot + " (<name>)") with a version from
    // 1 to maxVersion.
    void openRoot(const QString &root, const QString &notRoot, int maxVersion);
    // After the root's last child: the rest must be well-formed.
    void finish();

    // Refuses with where + " satır " + line + ": " + reason.
    [[noreturn]] void fail(const QString &reason) const;
    QString xmlError() const;
    [[noreturn]] void unknown() const;

    QString attr(const QString &name) const { return r.attributes().value(name).toString(); }
    bool has(const QString &name) const { return r.attributes().hasAttribute(name); }
    double number(const QString &name, double def) const;
    QColor colour(const QString &name, const QColor &def = QColor()) const;
    QString elementText();

    QXmlStreamReader r;

private:
    QString m_where;
};

} // namespace reports
