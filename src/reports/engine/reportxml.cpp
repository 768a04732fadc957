/*
 * Converts a Report to and from the XML file format. Writer walks the report, its pages, bands and
 * objects and writes one element for each; Reader walks the same tree back, building pages, bands
 * and objects through the model's add calls. The two sides share defaults: the writer leaves out
 * an attribute equal to its default (empty text, a flag's default, width 1, black), and the reader
 * supplies that same default when the attribute is missing. Each pair of defaults must therefore
 * be changed together. Reading fills a fresh Report that replaces the caller's only after the
 * whole file has parsed.
 */
#include "reports/engine/reportxml.h"

#include "reports/engine/export/exportfiles.h"
#include "reports/engine/xmlfilereader.h"

#include <QXmlStreamWriter>

namespace reports {

namespace {

// Root element name, both written by Writer and required by openRoot.
const QString kRoot = QStringLiteral("NuvrexReport");

QString num(double v)
{
    // Up to ten significant digits, in the shorter of fixed or exponent form: 12.5 stays 12.5, and
    // 0.1 + 0.2 is written as 0.3. A value read back can therefore differ past the tenth digit.
    return QString::number(v, 'g', 10);
}

// ---- writing ----

class Writer
{
public:
    explicit Writer(QByteArray *out) : w(out)
    {
        // A one-space indent puts each element on its own line.
        w.setAutoFormatting(true);
        w.setAutoFormattingIndent(1);
    }

    void report(const Report &r)
    {
        // Every attribute of an element must be written before its first child, so engine and
        // printer come before Variables and the pages.
        w.writeStartDocument();
        w.writeStartElement(kRoot);
        w.writeAttribute(QStringLiteral("version"), QString::number(kReportFileVersion));
        // Any kind other than FRF is written as FR3.
        w.writeAttribute(QStringLiteral("engine"), r.kind == ReportKind::FRF ? QStringLiteral("FRF") : QStringLiteral("FR3"));
        text(QStringLiteral("printer"), r.printerName);
        // The Variables element is left out when there are none, and the reader then leaves the
        // list empty.
        if (!r.variables.isEmpty()) {
            w.writeStartElement(QStringLiteral("Variables"));
            for (const auto &v : r.variables) {
                w.writeEmptyElement(QStringLiteral("Variable"));
                w.writeAttribute(QStringLiteral("name"), v.name);
                w.writeAttribute(QStringLiteral("value"), v.value);
            }
            w.writeEndElement();
        }
        if (r.dataPage) {
            w.writeEmptyElement(QStringLiteral("DataPage"));
            // Only the data page's name is stored.
            w.writeAttribute(QStringLiteral("name"), r.dataPage->name);
        }
        for (const auto &p : r.pages)
            page(*p);
        w.writeEndElement();
        w.writeEndDocument();
    }

private:
    void text(const QString &attr, const QString &value)
    {
        // Empty text is the reader's default, so it is left out.
        if (!value.isEmpty())
            w.writeAttribute(attr, value);
    }
    void flag(const QString &attr, bool on, bool def)
    {
        // The attribute is written as 1 or 0 only when it differs from def; the reader's flag()
        // must be given the same def.
        if (on != def)
            w.writeAttribute(attr, on ? QStringLiteral("1") : QStringLiteral("0"));
    }
    void number(const QString &attr, double v, double def)
    {
        // An exact comparison: a width of exactly 1.0 against a default of 1 is omitted.
        if (v != def)
            w.writeAttribute(attr, num(v));
    }
    void colour(const QString &attr, const QColor &c, const QColor &def = QColor())
    {
        // Invalid colours are never written. With def left invalid, every valid colour is written.
        if (c.isValid() && c != def)
            w.writeAttribute(attr, c.name());
    }

    void page(const ReportPage &p)
    {
        w.writeStartElement(QStringLiteral("Page"));
        // Page attributes are all written, even at their usual values, unlike those of bands and
        // objects.
        w.writeAttribute(QStringLiteral("name"), p.name);
        w.writeAttribute(QStringLiteral("paper"), p.paper);
        w.writeAttribute(QStringLiteral("width"), num(p.widthMm));
        w.writeAttribute(QStringLiteral("height"), num(p.heightMm));
        w.writeAttribute(QStringLiteral("orientation"), p.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
        w.writeAttribute(QStringLiteral("left"), num(p.marginsMm.left()));
        w.writeAttribute(QStringLiteral("top"), num(p.marginsMm.top()));
        w.writeAttribute(QStringLiteral("right"), num(p.marginsMm.right()));
        w.writeAttribute(QStringLiteral("bottom"), num(p.marginsMm.bottom()));
        for (const auto &b : p.bands)
            band(*b);
        w.writeEndElement();
    }

    void band(const Band &b)
    {
        w.writeStartElement(QStringLiteral("Band"));
        w.writeAttribute(QStringLiteral("name"), b.name);
        w.writeAttribute(QStringLiteral("kind"), bandKindName(b.kind));
        w.writeAttribute(QStringLiteral("height"), num(b.height));
        text(QStringLiteral("slot"), b.slot);
        text(QStringLiteral("condition"), b.condition);
        // Repeat defaults to on only for Header bands, and Reader::band uses the same rule.
        flag(QStringLiteral("repeat"), b.repeat, b.kind == BandKind::Header);
        for (const auto &o : b.objects)
            object(*o);
        w.writeEndElement();
    }

    void geometry(const ReportObject &o)
    {
        // Name and the four rectangle numbers are always written; only visible is left out at its
        // default.
        w.writeAttribute(QStringLiteral("name"), o.name);
        w.writeAttribute(QStringLiteral("left"), num(o.rect.left()));
        w.writeAttribute(QStringLiteral("top"), num(o.rect.top()));
        w.writeAttribute(QStringLiteral("width"), num(o.rect.width()));
        w.writeAttribute(QStringLiteral("height"), num(o.rect.height()));
        flag(QStringLiteral("visible"), o.visible, true);
    }

    void frame(const FrameStyle &f)
    {
        QStringList sides;
        if (f.left)
            sides << QStringLiteral("left");
        if (f.top)
            sides << QStringLiteral("top");
        if (f.right)
            sides << QStringLiteral("right");
        if (f.bottom)
            sides << QStringLiteral("bottom");
        // Sides are joined by commas, so left and bottom give frame="left,bottom". With no sides
        // the join is empty and the attribute is left out.
        text(QStringLiteral("frame"), sides.join(QLatin1Char(',')));
        number(QStringLiteral("frameWidth"), f.width, 1);
        colour(QStringLiteral("frameColor"), f.color, Qt::black);
    }

    void object(const ReportObject &o)
    {
        switch (o.type()) {
        case NodeType::Memo:
            memo(static_cast<const Memo &>(o));
            break;
        case NodeType::Picture: {
            const auto &p = static_cast<const Picture &>(o);
            // A picture is a start element because its image bytes go in as base64 character
            // content. Line, Shape and CheckBox carry only attributes and are written as empty
            // elements.
            w.writeStartElement(QStringLiteral("Picture"));
            geometry(p);
            flag(QStringLiteral("keepAspect"), p.keepAspect, true);
            frame(p.frame);
            if (!p.data.isEmpty())
                w.writeCharacters(QString::fromLatin1(p.data.toBase64()));
            w.writeEndElement();
            break;
        }
        case NodeType::Line: {
            const auto &l = static_cast<const LineObject &>(o);
            w.writeEmptyElement(QStringLiteral("Line"));
            geometry(l);
            number(QStringLiteral("lineWidth"), l.width, 1);
            colour(QStringLiteral("color"), l.color, Qt::black);
            break;
        }
        case NodeType::Shape: {
            const auto &s = static_cast<const Shape &>(o);
            w.writeEmptyElement(QStringLiteral("Shape"));
            geometry(s);
            // A rectangle writes no shape attribute, and the reader takes a missing or unknown one
            // as a rectangle.
            if (s.kind == ShapeKind::RoundRect)
                w.writeAttribute(QStringLiteral("shape"), QStringLiteral("roundrect"));
            else if (s.kind == ShapeKind::Ellipse)
                w.writeAttribute(QStringLiteral("shape"), QStringLiteral("ellipse"));
            number(QStringLiteral("lineWidth"), s.penWidth, 1);
            colour(QStringLiteral("color"), s.penColor, Qt::black);
            // Fill has no default, so any valid fill colour is written.
            colour(QStringLiteral("fill"), s.fill);
            break;
        }
        case NodeType::CheckBox: {
            const auto &c = static_cast<const CheckBox &>(o);
            w.writeEmptyElement(QStringLiteral("CheckBox"));
            geometry(c);
            text(QStringLiteral("expression"), c.expression);
            colour(QStringLiteral("color"), c.color, Qt::black);
            break;
        }
        default:
            break;
        }
    }

    void memo(const Memo &m)
    {
        w.writeStartElement(QStringLiteral("Memo"));
        geometry(m);
        // A default FontStyle gives the family and size that the reader also falls back to.
        const FontStyle def;
        if (m.font.family != def.family)
            w.writeAttribute(QStringLiteral("font"), m.font.family);
        number(QStringLiteral("size"), m.font.size, def.size);
        flag(QStringLiteral("bold"), m.font.bold, false);
        flag(QStringLiteral("italic"), m.font.italic, false);
        flag(QStringLiteral("underline"), m.font.underline, false);
        colour(QStringLiteral("color"), m.font.color, Qt::black);
        colour(QStringLiteral("fill"), m.fill);
        frame(m.frame);
        // Left and top alignment write no attribute; they are the reader's defaults.
        if (m.hAlign == HAlign::Center)
            w.writeAttribute(QStringLiteral("align"), QStringLiteral("center"));
        else if (m.hAlign == HAlign::Right)
            w.writeAttribute(QStringLiteral("align"), QStringLiteral("right"));
        if (m.vAlign == VAlign::Center)
            w.writeAttribute(QStringLiteral("valign"), QStringLiteral("center"));
        else if (m.vAlign == VAlign::Bottom)
            w.writeAttribute(QStringLiteral("valign"), QStringLiteral("bottom"));
        flag(QStringLiteral("wrap"), m.wordWrap, true);
        text(QStringLiteral("format"), m.displayFormat);
        flag(QStringLiteral("hideZeros"), m.hideZeros, false);
        text(QStringLiteral("highlight"), m.highlight);
        colour(QStringLiteral("highlightFill"), m.highlightFill);
        colour(QStringLiteral("highlightColor"), m.highlightColor);
        // writeCharacters escapes markup characters, so any memo text survives the round trip as
        // element content.
        if (!m.text.isEmpty())
            w.writeCharacters(m.text);
        w.writeEndElement();
    }

    QXmlStreamWriter w;
};

// ---- reading ----

class Reader : public XmlFileReader
{
public:
    Reader(const QByteArray &xml, const QString &where) : XmlFileReader(xml, where) {}

    void report(Report &out)
    {
        // Refuses anything whose root is not kRoot or whose version is not between 1 and
        // kReportFileVersion.
        openRoot(kRoot, QStringLiteral("rapor dosyası değil"), kReportFileVersion);
        const QString engine = attr(QStringLiteral("engine"));
        // A missing or unknown engine refuses the whole file.
        if (engine == QLatin1String("FRF"))
            out.kind = ReportKind::FRF;
        else if (engine == QLatin1String("FR3"))
            out.kind = ReportKind::FR3;
        else
            fail(QStringLiteral("bilinmeyen motor \"%1\"").arg(engine));
        out.printerName = attr(QStringLiteral("printer"));
        // readNextStartElement returns false at the root's end tag. Each branch must consume its
        // element through the end tag so the loop continues at the next sibling.
        while (r.readNextStartElement()) {
            const auto n = r.name();
            if (n == QLatin1String("Variables"))
                variables(out);
            else if (n == QLatin1String("DataPage")) {
                // A second DataPage element replaces the first.
                out.dataPage = std::make_unique<DataPage>();
                out.dataPage->name = attr(QStringLiteral("name"));
                r.skipCurrentElement();
            } else if (n == QLatin1String("Page"))
                page(*out.addPage(attr(QStringLiteral("name"))));
            else
                unknown();
        }
        // Checks that nothing malformed follows the root element.
        finish();
    }

private:
    bool flag(const QString &name, bool def) const
    {
        if (!has(name))
            return def;
        // A present attribute reads true for "1" or "true" in any case. Any other value, such as
        // "0" or "yes", reads false.
        return attr(name) == QLatin1String("1") || attr(name).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }

    void variables(Report &out)
    {
        while (r.readNextStartElement()) {
            // Only Variable children are accepted; any other element refuses the file.
            if (r.name() != QLatin1String("Variable"))
                unknown();
            if (!has(QStringLiteral("name")))
                fail(QStringLiteral("değişkenin adı yok"));
            // A missing value reads as an empty string.
            out.variables.append({attr(QStringLiteral("name")), attr(QStringLiteral("value"))});
            r.skipCurrentElement();
        }
    }

    void page(ReportPage &p)
    {
        // Without a paper attribute, the paper that addPage set is kept.
        if (has(QStringLiteral("paper")))
            p.paper = attr(QStringLiteral("paper"));
        // Missing width or height keeps the page's current value, so the check below also covers
        // whatever addPage gave it.
        p.widthMm = number(QStringLiteral("width"), p.widthMm);
        p.heightMm = number(QStringLiteral("height"), p.heightMm);
        if (p.widthMm <= 0 || p.heightMm <= 0)
            fail(QStringLiteral("kağıt boyutu geçersiz"));
        // Any value other than "landscape", including a missing one, reads as portrait.
        p.landscape = attr(QStringLiteral("orientation")) == QLatin1String("landscape");
        // Each margin that is missing defaults to 10 mm.
        p.marginsMm = QMarginsF(number(QStringLiteral("left"), 10), number(QStringLiteral("top"), 10),
                                number(QStringLiteral("right"), 10), number(QStringLiteral("bottom"), 10));
        while (r.readNextStartElement()) {
            if (r.name() != QLatin1String("Band"))
                unknown();
            band(p);
        }
    }

    void band(ReportPage &p)
    {
        BandKind kind;
        // The kind must be a known band name; a missing kind is refused the same way.
        if (!bandKindFromName(attr(QStringLiteral("kind")), &kind))
            fail(QStringLiteral("bilinmeyen bant türü \"%1\"").arg(attr(QStringLiteral("kind"))));
        // A missing height defaults to 20.
        Band *b = p.addBand(attr(QStringLiteral("name")), kind, number(QStringLiteral("height"), 20));
        b->slot = attr(QStringLiteral("slot"));
        b->condition = attr(QStringLiteral("condition"));
        b->repeat = flag(QStringLiteral("repeat"), kind == BandKind::Header);
        // object() consumes each child element through its end tag, so the loop moves on to the
        // next sibling.
        while (r.readNextStartElement())
            object(*b);
    }

    QRectF geometry() const
    {
        // Missing position or size attributes read as 0.
        return QRectF(number(QStringLiteral("left"), 0), number(QStringLiteral("top"), 0),
                      number(QStringLiteral("width"), 0), number(QStringLiteral("height"), 0));
    }
    template <typename T>
    T *start(Band &b)
    {
        // The object is added with its name and rectangle before the type-specific attributes are
        // read.
        T *o = b.add<T>(attr(QStringLiteral("name")), geometry());
        o->visible = flag(QStringLiteral("visible"), true);
        return o;
    }
    FrameStyle frame() const
    {
        FrameStyle f;
        // Empty parts are skipped and unknown names ignored, so "left,,top" sets left and top.
        const QStringList sides = attr(QStringLiteral("frame")).split(QLatin1Char(','), Qt::SkipEmptyParts);
        f.left = sides.contains(QLatin1String("left"));
        f.top = sides.contains(QLatin1String("top"));
        f.right = sides.contains(QLatin1String("right"));
        f.bottom = sides.contains(QLatin1String("bottom"));
        f.width = number(QStringLiteral("frameWidth"), 1);
        f.color = colour(QStringLiteral("frameColor"), Qt::black);
        return f;
    }

    void object(Band &b)
    {
        const auto n = r.name();
        if (n == QLatin1String("Memo"))
            memo(*start<Memo>(b));
        else if (n == QLatin1String("Picture")) {
            Picture *p = start<Picture>(b);
            p->keepAspect = flag(QStringLiteral("keepAspect"), true);
            p->frame = frame();
            // elementText reads through the end tag, so this branch needs no skipCurrentElement.
            // Whitespace from auto-formatting is trimmed before decoding.
            p->data = QByteArray::fromBase64(elementText().trimmed().toLatin1());
        } else if (n == QLatin1String("Line")) {
            LineObject *l = start<LineObject>(b);
            l->width = number(QStringLiteral("lineWidth"), 1);
            l->color = colour(QStringLiteral("color"), Qt::black);
            r.skipCurrentElement();
        } else if (n == QLatin1String("Shape")) {
            Shape *s = start<Shape>(b);
            const QString kind = attr(QStringLiteral("shape"));
            // Any value other than roundrect or ellipse, including a missing one, gives a
            // rectangle.
            s->kind = kind == QLatin1String("roundrect") ? ShapeKind::RoundRect
                : kind == QLatin1String("ellipse")       ? ShapeKind::Ellipse
                                                         : ShapeKind::Rectangle;
            s->penWidth = number(QStringLiteral("lineWidth"), 1);
            s->penColor = colour(QStringLiteral("color"), Qt::black);
            s->fill = colour(QStringLiteral("fill"));
            r.skipCurrentElement();
        } else if (n == QLatin1String("CheckBox")) {
            CheckBox *c = start<CheckBox>(b);
            c->expression = attr(QStringLiteral("expression"));
            c->color = colour(QStringLiteral("color"), Qt::black);
            r.skipCurrentElement();
        } else
            unknown();
    }

    void memo(Memo &m)
    {
        const FontStyle def;
        m.font.family = has(QStringLiteral("font")) ? attr(QStringLiteral("font")) : def.family;
        m.font.size = number(QStringLiteral("size"), def.size);
        m.font.bold = flag(QStringLiteral("bold"), false);
        m.font.italic = flag(QStringLiteral("italic"), false);
        m.font.underline = flag(QStringLiteral("underline"), false);
        m.font.color = colour(QStringLiteral("color"), Qt::black);
        m.fill = colour(QStringLiteral("fill"));
        m.frame = frame();
        const QString align = attr(QStringLiteral("align"));
        m.hAlign = align == QLatin1String("center") ? HAlign::Center
            : align == QLatin1String("right")       ? HAlign::Right
                                                    : HAlign::Left;
        const QString valign = attr(QStringLiteral("valign"));
        m.vAlign = valign == QLatin1String("center") ? VAlign::Center
            : valign == QLatin1String("bottom")      ? VAlign::Bottom
                                                     : VAlign::Top;
        m.wordWrap = flag(QStringLiteral("wrap"), true);
        m.displayFormat = attr(QStringLiteral("format"));
        m.hideZeros = flag(QStringLiteral("hideZeros"), false);
        m.highlight = attr(QStringLiteral("highlight"));
        m.highlightFill = colour(QStringLiteral("highlightFill"));
        m.highlightColor = colour(QStringLiteral("highlightColor"));
        // Reads the memo's text through its end tag; a child element inside a memo refuses the
        // file.
        m.text = elementText();
    }

};

} // namespace

QByteArray reportToXml(const Report &report)
{
    QByteArray out;
    // QXmlStreamWriter encodes the text as UTF-8 into out.
    Writer(&out).report(report);
    return out;
}

void reportFromXml(const QByteArray &xml, Report &report, const QString &where)
{
    // Parsing into a fresh Report means a refusal partway through leaves the caller's report
    // untouched.
    Report loaded;
    Reader(xml, where).report(loaded);
    report = std::move(loaded);
}

void loadReportFile(const QString &path, Report &report)
{
    reportFromXml(readFileWhole(path), report, path);
}

void saveReportFile(const Report &report, const QString &path)
{
    writeFileWhole(path, reportToXml(report));
}

} // namespace reports
