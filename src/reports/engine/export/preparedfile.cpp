/*
 * Saves a prepared report as XML and reads it back. Writer first emits each distinct picture once
 * under a numeric id, then each page with its items, writing only the attributes that differ from
 * what Reader assumes when they are absent. Reader keeps the pictures by id and a cache of the
 * styles it has built, so items that give the same style attributes share one DrawStyle and one
 * QImage. The pictures must come before any item that names them, because an item's picture is
 * looked up when the item is read.
 */
#include "reports/engine/export/preparedfile.h"

#include "reports/engine/export/exportfiles.h"
#include "reports/engine/export/exportimages.h"
#include "reports/engine/xmlfilereader.h"

#include <QHash>
#include <QLocale>
#include <QXmlStreamWriter>

namespace reports {

namespace {

const QString kRoot = QStringLiteral("NuvrexPrepared");

struct KindName {
    DrawItem::Kind kind;
    const char *name;
};

// Writer::item and Reader::item both use this one table, so the name given to a kind decides how
// files written with it are read.
constexpr KindName kKinds[] = {
    {DrawItem::Kind::Text, "text"},       {DrawItem::Kind::Fill, "fill"},        {DrawItem::Kind::Line, "line"},
    {DrawItem::Kind::Image, "image"},     {DrawItem::Kind::Ellipse, "ellipse"}, {DrawItem::Kind::RoundRect, "roundrect"},
    {DrawItem::Kind::Frame, "frame"},
};

// Shortest text that reads back as the same double.
QString num(double v)
{
    // For example, 0.1 is written as "0.1" and not with 17 digits.
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

QString rectText(const QRectF &r)
{
    return num(r.x()) + QLatin1Char(',') + num(r.y()) + QLatin1Char(',') + num(r.width()) + QLatin1Char(',') + num(r.height());
}

class Writer
{
public:
    explicit Writer(QByteArray *out) : w(out) { w.setAutoFormatting(true); w.setAutoFormattingIndent(1); }

    void report(const PreparedReport &r)
    {
        w.writeStartDocument();
        w.writeStartElement(kRoot);
        w.writeAttribute(QStringLiteral("version"), QString::number(kPreparedFileVersion));
        images(r);
        for (const PreparedPage &p : r.pages) {
            w.writeStartElement(QStringLiteral("Page"));
            w.writeAttribute(QStringLiteral("width"), num(p.size.width()));
            w.writeAttribute(QStringLiteral("height"), num(p.size.height()));
            if (p.landscape)
                w.writeAttribute(QStringLiteral("landscape"), QStringLiteral("1"));
            for (const DrawItem &it : p.items())
                item(p, it);
            w.writeEndElement();
        }
        w.writeEndDocument();
    }

private:
    void images(const PreparedReport &r)
    {
        for (const PreparedPage &p : r.pages)
            for (const DrawItem &it : p.items())
                if (it.image() && !m_ids.contains(it.image().get())) {
                    // Ids count from 1 in the order pictures are first met. m_ids is keyed by the
                    // QImage address, so items sharing one image get a single element, while two
                    // equal images held apart are written twice.
                    const int id = int(m_ids.size()) + 1;
                    m_ids.insert(it.image().get(), id);
                    w.writeStartElement(QStringLiteral("Image"));
                    w.writeAttribute(QStringLiteral("id"), QString::number(id));
                    w.writeCharacters(QString::fromLatin1(imageBytes(*it.image(), "PNG").toBase64()));
                    w.writeEndElement();
                }
    }

    void item(const PreparedPage &page, const DrawItem &it)
    {
        // Each attribute below is written only when it differs from the default Reader uses for a
        // missing one: flags 0, width 1, band -1, and no rect, line, clip, picture, object or
        // text.
        w.writeEmptyElement(QStringLiteral("Item"));
        for (const auto &k : kKinds)
            if (k.kind == it.kind)
                w.writeAttribute(QStringLiteral("kind"), QString::fromLatin1(k.name));
        if (!it.rect().isNull())
            w.writeAttribute(QStringLiteral("rect"), rectText(it.rect()));
        if (!it.line().isNull())
            w.writeAttribute(QStringLiteral("line"), num(it.line().x1()) + QLatin1Char(',') + num(it.line().y1()) + QLatin1Char(',')
                                                         + num(it.line().x2()) + QLatin1Char(',') + num(it.line().y2()));
        if (it.kind == DrawItem::Kind::Text)
            w.writeAttribute(QStringLiteral("font"), it.font().toString());
        if (it.color().isValid())
            w.writeAttribute(QStringLiteral("color"), it.color().name(QColor::HexArgb));
        if (it.fill().isValid())
            w.writeAttribute(QStringLiteral("fill"), it.fill().name(QColor::HexArgb));
        if (it.flags())
            w.writeAttribute(QStringLiteral("flags"), QString::number(it.flags()));
        if (it.width() != 1)
            w.writeAttribute(QStringLiteral("width"), num(it.width()));
        if (!it.clip().isNull())
            w.writeAttribute(QStringLiteral("clip"), rectText(it.clip()));
        // m_ids already holds every picture, because images() went over all pages before any item
        // was written.
        if (it.image())
            w.writeAttribute(QStringLiteral("image"), QString::number(m_ids.value(it.image().get())));
        if (!it.object().isEmpty())
            w.writeAttribute(QStringLiteral("object"), it.object());
        if (it.band >= 0)
            w.writeAttribute(QStringLiteral("band"), QString::number(it.band));
        // An attribute keeps line ends and tabs as they are (escaped); element text would lose "\r".
        if (!page.textView(it).isEmpty())
            w.writeAttribute(QStringLiteral("text"), page.text(it));
    }

    QXmlStreamWriter w;
    QHash<const QImage *, int> m_ids;
};

class Reader : public XmlFileReader
{
public:
    Reader(const QByteArray &xml, const QString &where) : XmlFileReader(xml, where) {}

    void report(PreparedReport &out)
    {
        openRoot(kRoot, QStringLiteral("hazır rapor dosyası değil"), kPreparedFileVersion);
        // Image and Page elements are read in file order, so an item naming a picture is refused
        // unless that picture's element came earlier.
        while (r.readNextStartElement()) {
            if (r.name() == QLatin1String("Image"))
                image();
            else if (r.name() == QLatin1String("Page"))
                page(out);
            else
                unknown();
        }
        finish();
    }

private:
    QList<double> numbers(const QString &name, int count) const
    {
        const QStringList parts = attr(name).split(QLatin1Char(','));
        QList<double> out;
        // Both the count and every part must hold: "1,2,3" where four numbers are wanted, or
        // "1,x,3,4", is refused with the attribute's name and text.
        bool ok = parts.size() == count;
        for (const QString &p : parts) {
            bool one = false;
            out << p.toDouble(&one);
            ok = ok && one;
        }
        if (!ok)
            fail(QStringLiteral("%1=\"%2\" geçersiz").arg(name, attr(name)));
        return out;
    }
    QRectF rect(const QString &name) const
    {
        if (!has(name))
            return QRectF();
        const QList<double> v = numbers(name, 4);
        return QRectF(v[0], v[1], v[2], v[3]);
    }

    void image()
    {
        const QString id = attr(QStringLiteral("id"));
        auto img = std::make_shared<QImage>();
        // Whitespace around the base64 is trimmed before decoding; a picture that does not load as
        // PNG is refused with its id.
        if (!img->loadFromData(QByteArray::fromBase64(elementText().trimmed().toLatin1()), "PNG"))
            fail(QStringLiteral("resim %1 okunamadı").arg(id));
        m_images.insert(id, img);
    }

    void page(PreparedReport &out)
    {
        PreparedPage p;
        p.size = QSizeF(number(QStringLiteral("width"), 0), number(QStringLiteral("height"), 0));
        // A page of zero or negative width or height, including one missing either attribute (read
        // as 0), is refused.
        if (p.size.width() <= 0 || p.size.height() <= 0)
            fail(QStringLiteral("sayfa boyutu geçersiz"));
        p.landscape = attr(QStringLiteral("landscape")) == QLatin1String("1");
        while (r.readNextStartElement()) {
            if (r.name() != QLatin1String("Item"))
                unknown();
            QString text;
            const DrawItem it = item(&text);
            p.append(it, text);
        }
        // Gives back the capacity the appends took beyond what the page holds.
        p.squeeze();
        out.pages.append(p);
    }

    // Items with the same font, colours, flags, width, clip, image and object share one style.
    DrawItem styled()
    {
        static const QString names[] = {QStringLiteral("font"),  QStringLiteral("color"), QStringLiteral("fill"),
                                        QStringLiteral("flags"), QStringLiteral("width"), QStringLiteral("clip"),
                                        QStringLiteral("image"), QStringLiteral("object")};
        // The key has one slot per attribute name, in the order of names. A slot holds "+value"
        // when the attribute is present and nothing when it is absent, and each slot ends with a
        // NUL character. An absent attribute and an empty one ("+") therefore give different keys,
        // and a value cannot run into the next slot.
        QString key;
        for (const QString &name : names) {
            if (has(name))
                key += QLatin1Char('+') + attr(name);
            key += QChar(0);
        }
        // A cached item is returned as a copy, so the new item shares its style pointer; kind,
        // place and band are set afterwards and are not part of the style.
        const auto found = m_styles.constFind(key);
        if (found != m_styles.cend())
            return *found;
        DrawItem it;
        // editStyle detaches the fresh item from the plain shared style, so filling it in leaves
        // that style untouched for other items.
        DrawStyle &s = it.editStyle();
        if (has(QStringLiteral("font")) && !s.font.fromString(attr(QStringLiteral("font"))))
            fail(QStringLiteral("font=\"%1\" geçersiz").arg(attr(QStringLiteral("font"))));
        s.color = colour(QStringLiteral("color"));
        s.fill = colour(QStringLiteral("fill"));
        s.flags = int(number(QStringLiteral("flags"), 0));
        s.width = number(QStringLiteral("width"), 1);
        s.clip = rect(QStringLiteral("clip"));
        if (has(QStringLiteral("image"))) {
            // Pictures are found by the id text as written: image="3" finds the Image element that
            // had id="3".
            s.image = m_images.value(attr(QStringLiteral("image")));
            if (!s.image)
                fail(QStringLiteral("resim %1 yok").arg(attr(QStringLiteral("image"))));
        }
        s.object = attr(QStringLiteral("object"));
        m_styles.insert(key, it);
        return it;
    }

    DrawItem item(QString *text)
    {
        DrawItem it = styled();
        const QString kind = attr(QStringLiteral("kind"));
        bool known = false;
        for (const auto &k : kKinds)
            if (kind == QLatin1String(k.name)) {
                it.kind = k.kind;
                known = true;
            }
        if (!known)
            fail(QStringLiteral("bilinmeyen çizim türü \"%1\"").arg(kind));
        // A line's place is its two ends, any other item's its rectangle.
        const QRectF box = rect(QStringLiteral("rect"));
        QLineF line;
        if (has(QStringLiteral("line"))) {
            const QList<double> v = numbers(QStringLiteral("line"), 4);
            line = QLineF(v[0], v[1], v[2], v[3]);
        }
        if (it.kind == DrawItem::Kind::Line)
            it.setLine(line);
        else
            it.setRect(box);
        it.band = int(number(QStringLiteral("band"), -1));
        *text = attr(QStringLiteral("text"));
        // Item is an empty element; moving past its end lets the next readNextStartElement reach
        // the following item.
        r.skipCurrentElement();
        return it;
    }

    QHash<QString, std::shared_ptr<const QImage>> m_images;
    QHash<QString, DrawItem> m_styles;
};

} // namespace

QByteArray preparedToXml(const PreparedReport &report)
{
    QByteArray out;
    Writer(&out).report(report);
    return out;
}

void preparedFromXml(const QByteArray &xml, PreparedReport &report, const QString &where)
{
    // The file is read into a fresh report that is moved in only after the whole file has been
    // read, so a refusal part way leaves the caller's report as it was.
    PreparedReport loaded;
    Reader(xml, where).report(loaded);
    report = std::move(loaded);
}

void savePreparedFile(const PreparedReport &report, const QString &path)
{
    writeFileWhole(path, preparedToXml(report));
}

void loadPreparedFile(const QString &path, PreparedReport &report)
{
    preparedFromXml(readFileWhole(path), report, path);
}

} // namespace reports
