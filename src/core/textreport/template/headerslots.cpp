/*
 * Fills the slots of lines other than the detail line. Each slot is parsed into a HeaderSlot
 * holding alignment, decimals, words and scale. It is resolved to text from a fixed keyword, the
 * template context or a field of the header record, then placed back into the slot's width with
 * its alignment. An unreadable index or day count stops the printout through nvx::refuse.
 */
#include "core/textreport/template/headerslots.h"

#include "core/textreport/template/amountwords.h"
#include "core/textreport/template/recordsource.h"
#include "core/textreport/template/slotscan.h"
#include "core/textreport/template/slottext.h"
#include "core/textreport/template/templatecontext.h"
#include "platform/dialogs.h"
#include "platform/text/formats.h"

#include <QDateTime>

namespace core {

namespace {

struct HeaderSlot {
    QString name;
    Align align = Align::Left;
    int decimals = 0;
    bool decimalsAsked = false;
    bool words = false;
    bool mul = false;
    bool div = false;
};

// "$" and "€" fix 2 decimals; "~" also defaults to 2, but an ASCII digit after it overrides that,
// so "[~0Tutar]" gives 0. decimalsAsked keeps fieldValue from raising an explicit 0 to 2 for a
// currency field.
HeaderSlot parseSlot(QString s)
{
    HeaderSlot h;
    s[0] = u' ';
    s[s.size() - 1] = u' ';
    takeScaleMarkers(s, &h.mul, &h.div);
    const QChar first = s.size() > 2 ? s.at(1) : QChar();
    if (first == u'%') {
        h.words = true;
        s[1] = u' ';
    } else if (first == u'$' || first == kEuroChar) {
        h.align = Align::Right;
        h.decimals = 2;
        h.decimalsAsked = true;
        s[1] = u' ';
    } else if (first == u'~') {
        h.align = Align::Right;
        h.decimals = 2;
        h.decimalsAsked = true;
        s[1] = u' ';
        if (s.size() > 3 && s.at(2).isDigit() && s.at(2).unicode() < 0x80) {
            h.decimals = s.at(2).digitValue();
            s[2] = u' ';
        }
    } else if (first == u'>') {
        h.align = Align::Right;
        s[1] = u' ';
    } else if (first == u':') {
        h.align = Align::Centre;
        s[1] = u' ';
    }
    h.name = slotName(s);
    return h;
}

[[noreturn]] void notAnInteger(const QString &text)
{
    nvx::refuse(QStringLiteral("'%1' geçerli bir tamsayı değil").arg(text));
}

QString timeText(const RecordSource &src, int i)
{
    const QVariant v = src.value(i);
    QString t;
    if (src.fieldKind(i) == ValueKind::DateTime && v.isValid() && !v.isNull()) {
        const QTime tm = v.typeId() == QMetaType::QTime ? v.toTime() : v.toDateTime().time();
        t = tm.toString(QStringLiteral("HH:mm"));
    } else {
        t = src.text(i);
    }
    // Takes five characters starting two before the first colon, so "08:15:00" gives "08:15";
    // without a colon it takes the first five characters.
    const qsizetype colon = t.indexOf(u':');
    return t.mid(qMax<qsizetype>(0, colon - 2), 5);
}

QString fieldValue(const RecordSource &src, int i, const HeaderSlot &h)
{
    const ValueKind kind = src.fieldKind(i);
    const bool numeric = kind == ValueKind::Float || kind == ValueKind::Currency;
    const QString upperName = h.name.toUpper();
    // Non-numeric fields whose name holds SAAT or TIME print only their time; this check comes
    // before the words and number cases.
    if (!numeric && (upperName.contains(QLatin1String("SAAT")) || upperName.contains(QLatin1String("TIME"))))
        return timeText(src, i);
    if (h.words)
        return AmountInWordsLine(src.value(i).toDouble());
    // Null numeric values go through src.text, the same way non-numeric ones do.
    if (!numeric || src.isNull(i))
        return src.text(i);
    bool ok = false;
    double v = src.value(i).toDouble(&ok);
    // A value that does not convert to a double prints as 0.
    if (!ok)
        v = 0;
    int decimals = h.decimals;
    // Only a slot that asked for no decimals and has none lets a currency-showing field raise the
    // count to 2.
    if (!h.decimalsAsked && decimals == 0 && src.showsCurrency(i))
        decimals = 2;
    return formatSlotNumber(scaled(v, h.mul, h.div), decimals);
}

QString resolve(const HeaderSlot &h, const RecordSource *header, const TemplateContext &ctx)
{
    const QString &n = h.name;
    // Keywords are checked before any field name, so a header field with one of these names is
    // never read. They match exactly and case-sensitively, except UNVAN1 and MORAVIN, which are
    // compared after nvx::asciiUpper.
    if (n == u"PYETKILI")
        return ctx.user();
    if (n == u"GTARIH")
        return nvx::formatDate(QDate::currentDate());
    if (n == u"BUGUN")
        return nvx::formatDate(ctx.businessDate());
    // "BUGUN+7" gives the business date plus seven days. The text after "+" must parse as a whole
    // number, or the printout stops.
    if (n.startsWith(QLatin1String("BUGUN+"))) {
        bool ok = false;
        const int days = n.mid(6).toInt(&ok);
        if (!ok)
            notAnInteger(n.mid(6));
        return nvx::formatDate(ctx.businessDate().addDays(days));
    }
    if (n == u"FILITRE")
        return QString();
    const QString upper = nvx::asciiUpper(n);
    if (upper == u"UNVAN1")
        return ctx.company();
    if (n == u"UNVAN2")
        return ctx.subtitle();
    if (n == u"BUSAAT")
        return nvx::formatTime(QTime::currentTime());
    if (upper == u"MORAVIN")
        return ctx.param(QStringLiteral("Rapor Baslik"), ctx.dbName(), ctx.dbName());
    // Names with a dot are indices: the first dot is removed and the rest read as a number, so
    // ".3" reads field 3 and "1.2" reads field 12. A missing header, or an index outside 0 to
    // fieldCount()-1, stops the printout.
    if (n.contains(u'.')) {
        QString index = n;
        index.remove(index.indexOf(u'.'), 1);
        bool ok = false;
        const int i = index.toInt(&ok);
        if (!ok)
            notAnInteger(index);
        if (!header || i < 0 || i >= header->fieldCount())
            nvx::refuse(QStringLiteral("Alan sırası geçersiz: %1").arg(i));
        return fieldValue(*header, i, h);
    }
    // Without a header dataset every named field gives "UNDEFINED".
    const int i = header ? header->indexOf(n) : -1;
    if (i < 0)
        return QStringLiteral("UNDEFINED");
    return fieldValue(*header, i, h);
}

} // namespace

QString fillHeaderSlots(const QString &line, const RecordSource *header, const TemplateContext &ctx)
{
    QString out = line;
    // The next search starts s.width characters past the slot's start in the already filled line.
    for (SlotSpan s = findSlot(out, 0); s.valid(); s = findSlot(out, s.start + s.width)) {
        const HeaderSlot h = parseSlot(out.mid(s.start, s.width));
        out.replace(s.start, s.width, placeInSlot(resolve(h, header, ctx), int(s.width), h.align));
    }
    return out;
}

} // namespace core
