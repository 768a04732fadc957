/*
 * Maps the selected object or band to a flat list of keyed, captioned properties for a property
 * editor, and writes an edited value back. Reading builds the list per node type from the model's
 * fields; writing parses the value (numbers with comma or point, colours by name, choices by
 * caption) and sends bad input to nvx::refuse. Names, band heights and object geometry go through
 * their own document edits, while every other key is set inside one change edit. The target is the
 * single selected object, or the selected band when no object is selected, and none for a multiple
 * selection.
 */
#include "reports/banddesigner/propertyset.h"

#include "platform/dialogs.h"

#include <QFile>
#include <QImage>

namespace reports::design {

namespace {

// A choice's position in its list is the stored value: kHAligns, kVAligns and kShapes convert to
// their enums by index and kFormatKinds matches formatKind's 0, 1 and 2, so reordering a list
// changes what is stored.
const QStringList kHAligns{QStringLiteral("Sol"), QStringLiteral("Orta"), QStringLiteral("Sağ")};
const QStringList kVAligns{QStringLiteral("Üst"), QStringLiteral("Orta"), QStringLiteral("Alt")};
const QStringList kFormatKinds{QStringLiteral("Yok"), QStringLiteral("Sayısal"), QStringLiteral("Tarih-Saat")};
// Suggestions for the Format field only: it is an editable choice and takes any text.
const QStringList kNumberFormats{QStringLiteral("%2.0f"), QStringLiteral("%2.2f")};
const QStringList kDateFormats{QStringLiteral("dd.mm.yyyy"), QStringLiteral("HH:MM")};
const QStringList kShapes{QStringLiteral("Dikdörtgen"), QStringLiteral("Yuvarlak Köşeli"), QStringLiteral("Elips")};
const QStringList kFonts{QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Tahoma"),
                         QStringLiteral("Times New Roman"), QStringLiteral("Verdana")};
// The empty first entry is the no-colour choice, matching what colourText gives for an invalid
// colour.
const QStringList kColours{QString(),          QStringLiteral("#000000"), QStringLiteral("#ffffff"), QStringLiteral("#ff0000"),
                           QStringLiteral("#008000"), QStringLiteral("#0000ff"), QStringLiteral("#000080"),
                           QStringLiteral("#808080"), QStringLiteral("#d3d3d3"), QStringLiteral("#f0f0f0"),
                           QStringLiteral("#ffff00")};

Property prop(const char *key, const QString &caption, PropKind kind, const QVariant &value, const QStringList &choices = {})
{
    return {QString::fromLatin1(key), caption, kind, value, choices};
}

QString colourText(const QColor &c)
{
    return c.isValid() ? c.name() : QString();
}

// "%..." and "#,##0.00"-style patterns are numeric; anything else given is a date or time.
int formatKind(const QString &format)
{
    // Returns 0 for no format, 1 for numeric and 2 for date or time, the index into kFormatKinds;
    // "dd.mm.yyyy" has no %, # or 0 and gives 2.
    if (format.isEmpty())
        return 0;
    return (format.startsWith(QLatin1Char('%')) || format.contains(QLatin1Char('#')) || format.contains(QLatin1Char('0'))) ? 1 : 2;
}

double number(const QVariant &v, double minimum = -1e9)
{
    const QString text = v.toString().trimmed();
    bool ok = false;
    // A comma is accepted as the decimal point, so "12,5" reads as 12.5; text that does not parse
    // or lies below minimum goes to nvx::refuse.
    const double d = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || d < minimum)
        nvx::refuse(QStringLiteral("Geçersiz sayı: ") + text);
    return d;
}

QColor colour(const QVariant &v)
{
    const QString text = v.toString().trimmed();
    // Blank text means no colour, an invalid QColor; any other text must be a name
    // QColor::fromString accepts, such as "#ff0000".
    if (text.isEmpty())
        return QColor();
    const QColor c = QColor::fromString(text);
    if (!c.isValid())
        nvx::refuse(QStringLiteral("Geçersiz renk: ") + text);
    return c;
}

int choice(const QVariant &v, const QStringList &choices)
{
    // The value must match a caption exactly, case included, and its index is what gets stored.
    const int i = choices.indexOf(v.toString());
    if (i < 0)
        nvx::refuse(QStringLiteral("Geçersiz seçim: ") + v.toString());
    return i;
}

QList<Property> geometry(const ReportObject &o)
{
    // Name, position, size and visibility come first for every kind of object; setValue handles
    // these keys before the type-specific setters.
    return {prop("Name", QStringLiteral("Ad"), PropKind::Text, o.name),
            prop("Left", QStringLiteral("Sol"), PropKind::Number, o.rect.left()),
            prop("Top", QStringLiteral("Üst"), PropKind::Number, o.rect.top()),
            prop("Width", QStringLiteral("Genişlik"), PropKind::Number, o.rect.width()),
            prop("Height", QStringLiteral("Yükseklik"), PropKind::Number, o.rect.height()),
            prop("Visible", QStringLiteral("Görünür"), PropKind::Bool, o.visible)};
}

QList<Property> frame(const FrameStyle &f)
{
    return {prop("FrameLeft", QStringLiteral("Çerçeve Sol"), PropKind::Bool, f.left),
            prop("FrameTop", QStringLiteral("Çerçeve Üst"), PropKind::Bool, f.top),
            prop("FrameRight", QStringLiteral("Çerçeve Sağ"), PropKind::Bool, f.right),
            prop("FrameBottom", QStringLiteral("Çerçeve Alt"), PropKind::Bool, f.bottom),
            prop("FrameWidth", QStringLiteral("Çerçeve Kalınlığı"), PropKind::Number, f.width),
            prop("FrameColor", QStringLiteral("Çerçeve Rengi"), PropKind::Colour, colourText(f.color), kColours)};
}

QList<Property> memoProps(const Memo &m)
{
    QList<Property> out{prop("Text", QStringLiteral("Metin"), PropKind::MultiLine, m.text),
                        prop("FontName", QStringLiteral("Yazı Tipi"), PropKind::EditableChoice, m.font.family, kFonts),
                        prop("FontSize", QStringLiteral("Yazı Boyu"), PropKind::Number, m.font.size),
                        prop("Bold", QStringLiteral("Kalın"), PropKind::Bool, m.font.bold),
                        prop("Italic", QStringLiteral("İtalik"), PropKind::Bool, m.font.italic),
                        prop("Underline", QStringLiteral("Altı Çizili"), PropKind::Bool, m.font.underline),
                        prop("FontColor", QStringLiteral("Yazı Rengi"), PropKind::Colour, colourText(m.font.color), kColours),
                        prop("Fill", QStringLiteral("Zemin Rengi"), PropKind::Colour, colourText(m.fill), kColours)};
    out += frame(m.frame);
    // The enum values of hAlign and vAlign are used directly as indexes into the caption lists.
    out << prop("HAlign", QStringLiteral("Yatay Hizalama"), PropKind::Choice, kHAligns.at(int(m.hAlign)), kHAligns)
        << prop("VAlign", QStringLiteral("Dikey Hizalama"), PropKind::Choice, kVAligns.at(int(m.vAlign)), kVAligns)
        << prop("WordWrap", QStringLiteral("Sözcük Kaydır"), PropKind::Bool, m.wordWrap);
    // The Format row appears only when a kind is set, with suggestions that fit that kind.
    const int kind = formatKind(m.displayFormat);
    out << prop("FormatKind", QStringLiteral("Biçim Türü"), PropKind::Choice, kFormatKinds.at(kind), kFormatKinds);
    if (kind != 0)
        out << prop("Format", QStringLiteral("Biçim"), PropKind::EditableChoice, m.displayFormat,
                    kind == 1 ? kNumberFormats : kDateFormats);
    out << prop("HideZeros", QStringLiteral("Sıfırları Gizle"), PropKind::Bool, m.hideZeros)
        << prop("Highlight", QStringLiteral("Vurgu Koşulu"), PropKind::Text, m.highlight)
        << prop("HighlightFill", QStringLiteral("Vurgu Zemin Rengi"), PropKind::Colour, colourText(m.highlightFill), kColours)
        << prop("HighlightColor", QStringLiteral("Vurgu Yazı Rengi"), PropKind::Colour, colourText(m.highlightColor), kColours);
    return out;
}

QList<Property> objectProps(const ReportObject &o)
{
    QList<Property> out = geometry(o);
    switch (o.type()) {
    case NodeType::Memo:
        out += memoProps(static_cast<const Memo &>(o));
        break;
    case NodeType::Picture: {
        const auto &p = static_cast<const Picture &>(o);
        // The picture's bytes are not shown; the value only tells whether there is a picture.
        out << prop("Picture", QStringLiteral("Resim"), PropKind::Picture, p.data.isEmpty() ? QString() : QStringLiteral("(Resim)"))
            << prop("KeepAspect", QStringLiteral("Oranı Koru"), PropKind::Bool, p.keepAspect);
        out += frame(p.frame);
        break;
    }
    case NodeType::Line: {
        const auto &l = static_cast<const LineObject &>(o);
        out << prop("LineWidth", QStringLiteral("Kalınlık"), PropKind::Number, l.width)
            << prop("Color", QStringLiteral("Renk"), PropKind::Colour, colourText(l.color), kColours);
        break;
    }
    case NodeType::Shape: {
        const auto &s = static_cast<const Shape &>(o);
        // Lines and shapes share the "LineWidth" and "Color" keys, which setObject maps to each
        // type's own fields.
        out << prop("ShapeKind", QStringLiteral("Şekil"), PropKind::Choice, kShapes.at(int(s.kind)), kShapes)
            << prop("LineWidth", QStringLiteral("Kalınlık"), PropKind::Number, s.penWidth)
            << prop("Color", QStringLiteral("Renk"), PropKind::Colour, colourText(s.penColor), kColours)
            << prop("Fill", QStringLiteral("Zemin Rengi"), PropKind::Colour, colourText(s.fill), kColours);
        break;
    }
    case NodeType::CheckBox: {
        const auto &c = static_cast<const CheckBox &>(o);
        out << prop("Expression", QStringLiteral("Koşul"), PropKind::Text, c.expression)
            << prop("Color", QStringLiteral("Renk"), PropKind::Colour, colourText(c.color), kColours);
        break;
    }
    default:
        break;
    }
    return out;
}

QList<Property> bandProps(const Band &b, const QStringList &slotNames)
{
    QList<Property> out{prop("Name", QStringLiteral("Ad"), PropKind::Text, b.name),
                        prop("Height", QStringLiteral("Yükseklik"), PropKind::Number, b.height)};
    // Data bands get a slot choice whose empty first entry means no slot; the names are fetched
    // from the callback on each call.
    if (b.isData())
        out << prop("Slot", QStringLiteral("Veri Kaynağı"), PropKind::Choice, b.slot, QStringList{QString()} + slotNames);
    if (b.kind == BandKind::GroupHeader)
        out << prop("Condition", QStringLiteral("Koşul"), PropKind::Text, b.condition);
    // Only headers and group headers offer repeating on every page.
    if (b.kind == BandKind::Header || b.kind == BandKind::GroupHeader)
        out << prop("Repeat", QStringLiteral("Her Sayfada Tekrarla"), PropKind::Bool, b.repeat);
    return out;
}

bool setFrame(FrameStyle &f, const QString &key, const QVariant &v)
{
    // Returns whether key is a frame key so callers can fall through to their own keys; the frame
    // width may be zero but not negative, and a blank frame colour becomes black rather than none.
    if (key == u"FrameLeft")
        f.left = v.toBool();
    else if (key == u"FrameTop")
        f.top = v.toBool();
    else if (key == u"FrameRight")
        f.right = v.toBool();
    else if (key == u"FrameBottom")
        f.bottom = v.toBool();
    else if (key == u"FrameWidth")
        f.width = number(v, 0);
    else if (key == u"FrameColor")
        f.color = colour(v).isValid() ? colour(v) : QColor(Qt::black);
    else
        return false;
    return true;
}

void setMemo(Memo &m, const QString &key, const QVariant &v)
{
    // Frame keys are tried first, before the memo's own keys.
    if (setFrame(m.frame, key, v))
        return;
    // A blank font family falls back to FontStyle's default, the font size must be at least 1, and
    // a blank text colour becomes black while fill and highlight colours may be none; the
    // highlight is stored trimmed without being parsed here.
    if (key == u"Text")
        m.text = v.toString();
    else if (key == u"FontName")
        m.font.family = v.toString().trimmed().isEmpty() ? FontStyle().family : v.toString().trimmed();
    else if (key == u"FontSize")
        m.font.size = number(v, 1);
    else if (key == u"Bold")
        m.font.bold = v.toBool();
    else if (key == u"Italic")
        m.font.italic = v.toBool();
    else if (key == u"Underline")
        m.font.underline = v.toBool();
    else if (key == u"FontColor")
        m.font.color = colour(v).isValid() ? colour(v) : QColor(Qt::black);
    else if (key == u"Fill")
        m.fill = colour(v);
    else if (key == u"HAlign")
        m.hAlign = HAlign(choice(v, kHAligns));
    else if (key == u"VAlign")
        m.vAlign = VAlign(choice(v, kVAligns));
    else if (key == u"WordWrap")
        m.wordWrap = v.toBool();
    else if (key == u"FormatKind") {
        // None clears the format; a different kind puts in that kind's default pattern, while
        // choosing the current kind again keeps the pattern already typed, so "#,##0.00" survives
        // a second "Sayısal". A typed Format is stored trimmed as is, and the kind is derived from
        // it on the next read.
        const int kind = choice(v, kFormatKinds);
        if (kind == 0)
            m.displayFormat.clear();
        else if (kind != formatKind(m.displayFormat))
            m.displayFormat = kind == 1 ? QStringLiteral("%2.2f") : QStringLiteral("dd.mm.yyyy");
    } else if (key == u"Format")
        m.displayFormat = v.toString().trimmed();
    else if (key == u"HideZeros")
        m.hideZeros = v.toBool();
    else if (key == u"Highlight")
        m.highlight = v.toString().trimmed();
    else if (key == u"HighlightFill")
        m.highlightFill = colour(v);
    else if (key == u"HighlightColor")
        m.highlightColor = colour(v);
}

// Reads the whole file and keeps it only if QImage can decode it; the raw bytes are stored, not a
// converted image.
QByteArray pictureFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        nvx::refuse(path + QStringLiteral(" okunamadı: ") + f.errorString());
    const QByteArray data = f.readAll();
    if (QImage::fromData(data).isNull())
        nvx::refuse(path + QStringLiteral(" bir resim dosyası değil."));
    return data;
}

void setObject(ReportObject &o, const QString &key, const QVariant &v)
{
    // Visibility is common to every kind, so it is set before the type switch.
    if (key == u"Visible") {
        o.visible = v.toBool();
        return;
    }
    switch (o.type()) {
    case NodeType::Memo:
        setMemo(static_cast<Memo &>(o), key, v);
        break;
    case NodeType::Picture: {
        auto &p = static_cast<Picture &>(o);
        // An empty value removes the picture; any other value is a file path to load. Keys other
        // than these two go to setFrame and are otherwise ignored.
        if (key == u"Picture")
            p.data = v.toString().isEmpty() ? QByteArray() : pictureFile(v.toString());
        else if (key == u"KeepAspect")
            p.keepAspect = v.toBool();
        else
            setFrame(p.frame, key, v);
        break;
    }
    case NodeType::Line: {
        auto &l = static_cast<LineObject &>(o);
        // Line width may be zero but not negative, and a blank colour becomes black.
        if (key == u"LineWidth")
            l.width = number(v, 0);
        else if (key == u"Color")
            l.color = colour(v).isValid() ? colour(v) : QColor(Qt::black);
        break;
    }
    case NodeType::Shape: {
        auto &s = static_cast<Shape &>(o);
        // Pen width and colour follow the same rules as a line's; only the fill may be left
        // without a colour.
        if (key == u"ShapeKind")
            s.kind = ShapeKind(choice(v, kShapes));
        else if (key == u"LineWidth")
            s.penWidth = number(v, 0);
        else if (key == u"Color")
            s.penColor = colour(v).isValid() ? colour(v) : QColor(Qt::black);
        else if (key == u"Fill")
            s.fill = colour(v);
        break;
    }
    case NodeType::CheckBox: {
        auto &c = static_cast<CheckBox &>(o);
        // The expression is stored trimmed; designError is where it gets parsed.
        if (key == u"Expression")
            c.expression = v.toString().trimmed();
        else if (key == u"Color")
            c.color = colour(v).isValid() ? colour(v) : QColor(Qt::black);
        break;
    }
    default:
        break;
    }
}

void setBand(Band &b, const QString &key, const QVariant &v, const QStringList &slotNames)
{
    if (key == u"Slot") {
        const QString slot = v.toString();
        // An empty slot is allowed and leaves the band unbound; any other slot must be among
        // slotNames, compared without case, and is stored as given.
        if (!slot.isEmpty() && !slotNames.contains(slot, Qt::CaseInsensitive))
            nvx::refuse(QStringLiteral("Geçersiz seçim: ") + slot);
        b.slot = slot;
    } else if (key == u"Condition") {
        b.condition = v.toString().trimmed();
    } else if (key == u"Repeat") {
        b.repeat = v.toBool();
    }
}

} // namespace

// slotNames may be empty, and then data bands offer only the empty slot.
PropertySet::PropertySet(DesignDocument &document, std::function<QStringList()> slotNames)
    : m_doc(document), m_slotNames(std::move(slotNames))
{
}

QString PropertySet::target() const
{
    // A single selected object wins; with no objects selected the selected band is the target, and
    // a multiple selection has none, so properties() is empty and setValue does nothing.
    if (m_doc.selection().size() == 1)
        return m_doc.selection().first();
    if (m_doc.selection().isEmpty())
        return m_doc.selectedBand();
    return QString();
}

QList<Property> PropertySet::properties() const
{
    const QString name = target();
    // An object is looked up before a band, the same order setValue uses.
    if (const ReportObject *o = m_doc.object(name))
        return objectProps(*o);
    if (const Band *b = m_doc.band(name))
        return bandProps(*b, m_slotNames ? m_slotNames() : QStringList());
    return {};
}

void PropertySet::setValue(const QString &key, const QVariant &value)
{
    const QString name = target();
    ReportObject *o = m_doc.object(name);
    Band *b = o ? nullptr : m_doc.band(name);
    if (!o && !b)
        return;
    if (key == u"Name") {
        // Renaming goes through the document's own edit with the trimmed name, for objects and
        // bands alike.
        m_doc.rename(name, value.toString().trimmed());
        return;
    }
    if (b && key == u"Height") {
        // A band's height may be zero but not negative and goes through the same edit as dragging
        // its lower edge.
        m_doc.setBandHeight(name, number(value, 0));
        return;
    }
    if (o && (key == u"Left" || key == u"Top" || key == u"Width" || key == u"Height")) {
        QRectF r = o->rect;
        // Width and height may not go below zero, while Left and Top may be negative down to -1e9.
        const double v = number(value, key == u"Width" || key == u"Height" ? 0 : -1e9);
        if (key == u"Left")
            r.moveLeft(v);
        else if (key == u"Top")
            r.moveTop(v);
        else if (key == u"Width")
            r.setWidth(v);
        else
            r.setHeight(v);
        // Geometry goes through place with the object's current band, the same edit a drag or a
        // nudge makes.
        m_doc.place({{o->name, m_doc.bandOf(name)->name, r}});
        return;
    }
    // Slot names are fetched once, before the change runs.
    const QStringList slotNames = m_slotNames ? m_slotNames() : QStringList();
    // Every other key becomes one change edit; keys the node's setter does not know leave the node
    // as it was.
    m_doc.change([&](Report &) {
        // Looked up again: the snapshot taken before the change does not replace the report.
        if (ReportObject *obj = m_doc.object(name))
            setObject(*obj, key, value);
        else if (Band *band = m_doc.band(name))
            setBand(*band, key, value, slotNames);
    });
}

} // namespace reports::design
