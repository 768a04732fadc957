/*
 * part() streams one XML member of the archive out of unzip, and read() builds a Sheet from four
 * of them. Shared strings and styles are parsed first into lists addressed by index, the sheet
 * name comes from workbook.xml, and sheet1.xml then fills the maps keyed by cell reference such as
 * "A1". String and style indices in the cell XML are looked up in those lists with value(). As a
 * result, a missing part or an index out of range gives an empty text or a default Style rather
 * than an error.
 */
#pragma once
// Reads back a one-sheet .xlsx for the export tests: cell texts, styles, merges and columns,
// taken from the zip's XML parts through unzip.
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>

namespace xlsxread {

inline QByteArray part(const QString &file, const QString &name)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, name});
    // The wait is capped at 30 s. If unzip cannot start or the member is absent, standard output
    // is empty and the parsers simply read nothing.
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

struct Style {
    QString numFormat = QStringLiteral("General");
    bool bold = false;
    double size = 11;
    QString colour; // "FF000080"; empty: automatic
    QString fill;   // empty: none
    QString align;  // empty: general
};

struct Column {
    double width = 0;
    bool hidden = false;
};

struct Sheet {
    QString name;
    QMap<QString, QString> values; // "A1" -> text, number as written or "1"/"0"
    QMap<QString, QString> types;  // "s" shared string, "n" number, "b" Boolean
    QMap<QString, Style> styles;
    QStringList merges;
    QMap<int, Column> columns; // 1-based

    QString text(const QString &ref) const { return values.value(ref); }
    double number(const QString &ref) const { return values.value(ref).toDouble(); }
    Style style(const QString &ref) const { return styles.value(ref); }
    bool hidden(int col) const { return columns.value(col).hidden; }
};

inline QString attr(const QXmlStreamReader &x, const char *name)
{
    return x.attributes().value(QLatin1String(name)).toString();
}

// All <t> texts inside one <si> are joined, so rich-text runs come back as one string. The list
// position matches the shared-string index that cells store.
inline QStringList sharedStrings(const QByteArray &xml)
{
    QStringList out;
    QXmlStreamReader x(xml);
    QString current;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"si")
            current.clear();
        else if (x.isStartElement() && x.name() == u"t")
            current += x.readElementText();
        else if (x.isEndElement() && x.name() == u"si")
            out << current;
    }
    return out;
}

inline QList<Style> cellStyles(const QByteArray &xml)
{
    // Built-in ids 0 to 4 are preset, and each numFmt element adds or overrides an id. Any other
    // id not declared in the file looks up to an empty string, not to General.
    QMap<int, QString> formats{{0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}};
    QList<Style> fonts, fills, xfs;
    QXmlStreamReader x(xml);
    QString section;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const auto n = x.name();
        // section remembers the latest container seen. font, fill and xf are therefore counted
        // only inside their own list, and xf elements under cellStyleXfs are not taken as cell
        // formats.
        if (n == u"fonts" || n == u"fills" || n == u"cellXfs" || n == u"cellStyleXfs" || n == u"borders")
            section = n.toString();
        else if (n == u"numFmt")
            formats[attr(x, "numFmtId").toInt()] = attr(x, "formatCode");
        else if (section == u"fonts" && n == u"font")
            fonts << Style();
        else if (section == u"fonts" && n == u"b")
            fonts.last().bold = true;
        else if (section == u"fonts" && n == u"sz")
            fonts.last().size = attr(x, "val").toDouble();
        else if (section == u"fonts" && n == u"color")
            fonts.last().colour = attr(x, "rgb");
        else if (section == u"fills" && n == u"fill")
            fills << Style();
        else if (section == u"fills" && n == u"fgColor")
            fills.last().fill = attr(x, "rgb");
        else if (section == u"cellXfs" && n == u"xf") {
            // fontId picks bold, size and colour from the font list, fillId supplies the fill, and
            // numFmtId supplies the format text. Every xf pushes one entry, so the list index
            // equals the s attribute of cells.
            Style s = fonts.value(attr(x, "fontId").toInt());
            s.fill = fills.value(attr(x, "fillId").toInt()).fill;
            s.numFormat = formats.value(attr(x, "numFmtId").toInt());
            xfs << s;
        } else if (section == u"cellXfs" && n == u"alignment")
            xfs.last().align = attr(x, "horizontal");
    }
    return xfs;
}

inline Sheet read(const QString &file)
{
    Sheet sheet;
    const QStringList strings = sharedStrings(part(file, QStringLiteral("xl/sharedStrings.xml")));
    const QList<Style> styles = cellStyles(part(file, QStringLiteral("xl/styles.xml")));
    QXmlStreamReader book(part(file, QStringLiteral("xl/workbook.xml")));
    while (!book.atEnd())
        if (book.readNext() == QXmlStreamReader::StartElement && book.name() == u"sheet")
            sheet.name = attr(book, "name");
    QXmlStreamReader x(part(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == u"c") {
            ref = attr(x, "r");
            // A cell without a t attribute is a number.
            sheet.types[ref] = attr(x, "t").isEmpty() ? QStringLiteral("n") : attr(x, "t");
            sheet.styles[ref] = styles.value(attr(x, "s").toInt());
        } else if (x.name() == u"v") {
            const QString v = x.readElementText();
            // ref still holds the last <c> seen, so each <v> is credited to its enclosing cell.
            // For type s the text is an index into the shared strings and is replaced by the
            // string itself.
            sheet.values[ref] = sheet.types[ref] == u"s" ? strings.value(v.toInt()) : v;
        } else if (x.name() == u"mergeCell") {
            sheet.merges << attr(x, "ref");
        } else if (x.name() == u"col") {
            // A col element covers the range min..max and is expanded into one entry per column
            // number.
            for (int c = attr(x, "min").toInt(); c <= attr(x, "max").toInt(); ++c)
                sheet.columns[c] = {attr(x, "width").toDouble(), attr(x, "hidden") == u"1"};
        }
    }
    return sheet;
}

} // namespace xlsxread
