/*
 * Builds the INSERT of a form's default FORMLAR row and turns stored FORMLAR values into what a
 * form uses: a row limit, a window size, a window rectangle, label captions and required fields.
 * WholeNumber is the shared reader. The record count texts and the size check all pass their
 * values through it, so integer types, doubles without a fraction and digit strings are treated
 * alike.
 */
#include "stdforms/stddev/formrow.h"

#include "core/fsdm/sqlroutines.h"

#include <QRegularExpression>

#include <cmath>

namespace stdforms {

QString DefaultRowInsert(const DefaultFormRow &r)
{
    // The values follow the column order of the INSERT below. The caption fills CAPTION, LBASLIK,
    // KBASLIK and DBASLIK, and filter, columns and order are cut to 150, 100 and 15 characters
    // before quoting.
    const QStringList values = {
        SqlQuote(r.name),
        SqlQuote(r.caption),
        r.maximised ? QStringLiteral("2") : QStringLiteral("0"),
        ListRecordCountText(r.listRecordCount),
        SqlQuote(r.caption),
        SqlQuote(r.caption),
        SqlQuote(r.caption),
        r.listEditable ? QStringLiteral("1") : QStringLiteral("0"),
        r.detailEditable ? QStringLiteral("1") : QStringLiteral("0"),
        SqlQuote(r.tableName),
        SqlQuote(r.filter.left(150)),
        SqlQuote(r.columns.left(100)),
        SqlQuote(r.order.left(15)),
        QString::number(r.width),
        QString::number(r.height),
        SqlQuote(r.dateCaption),
    };
    return QStringLiteral("INSERT INTO FORMLAR (FORMADI, CAPTION, WSTATE, MAXKAYIT, LBASLIK, KBASLIK, DBASLIK, LGIRIS, "
                          "DGIRIS, ETABLENAME, EFILTER, ECOLUMNS, EORDER,WIDTH,HEIGHT,TARIHALANI )VALUES (")
        + values.join(QLatin1Char(',')) + QLatin1Char(')');
}

std::optional<qint64> WholeNumber(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Only finite doubles with no fraction and a size below 9e15 convert, a range a double
        // holds exactly: 12.0 gives 12, while 12.5, infinity or NaN give no value.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15)
            return qint64(d);
        return std::nullopt;
    }
    case QMetaType::QString: {
        // Up to 15 digits with an optional minus and surrounding blanks, which always fits in
        // qint64: " 42 " gives 42, while "4.0" or "1e3" gives none.
        static const QRegularExpression digits(QStringLiteral("^\\s*-?\\d{1,15}\\s*$"));
        const QString t = value.toString();
        if (digits.match(t).hasMatch())
            return t.trimmed().toLongLong();
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

QString ListRecordCountText(const QString &listRecordCount)
{
    const auto n = WholeNumber(listRecordCount);
    // Negative counts fall back too: "-5" gives "1000".
    return n && *n >= 0 ? QString::number(*n) : QStringLiteral("1000");
}

QString MaxRecordsText(const QVariant &maxKayit, const QString &listRecordCount)
{
    if (maxKayit.isNull() || !maxKayit.isValid())
        return QString();
    const auto n = WholeNumber(maxKayit);
    // A MAXKAYIT that is present but unusable, such as -3 or the text "abc", gives the list record
    // count text instead of an empty limit.
    return n && *n >= 0 ? QString::number(*n) : ListRecordCountText(listRecordCount);
}

int AppliedSize(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return 0; // a text in a number column is not a size
    const auto n = WholeNumber(value);
    // Only sizes from 101 to 99999 apply: 100 gives 0, and 800 gives 800.
    return n && *n > 100 && *n < 100000 ? int(*n) : 0;
}

QRect FormRectOverMainImage(const QRect &image, const std::optional<QRect> &statusLine)
{
    // For a picture at (10,20) of 800x600 the form is (10,65,800,600); with a status line whose
    // top is 500 it becomes (10,525,800,690).
    QRect r(image.left(), image.top() + 45, image.width(), image.height());
    if (statusLine)
        r = QRect(r.left(), statusLine->top() + 25, r.width(), r.height() + 90);
    return r;
}

QList<LabelCaption> ParseLabelCaptions(const QString &etiketler)
{
    QList<LabelCaption> out;
    QString rest = etiketler;
    // Each pass cuts the string after the next semicolon, so text after the last one never forms a
    // piece: "A=x;B" gives only A.
    for (qsizetype end = rest.indexOf(QLatin1Char(';')); end >= 0; end = rest.indexOf(QLatin1Char(';'))) {
        const QString piece = rest.left(end); // without its ";"
        rest = rest.mid(end + 1);
        const qsizetype eq = piece.indexOf(QLatin1Char('='));
        // An eq of 0 means the piece starts with "=" and has no name, and -1 means it has no "="
        // at all. The name is trimmed below, but the caption keeps its spaces.
        if (eq <= 0)
            continue;
        const QString name = piece.left(eq).trimmed();
        if (!name.isEmpty())
            out << LabelCaption{name, piece.mid(eq + 1)};
    }
    return out;
}

bool IsRequiredField(const QString &requiredFields, const QString &fieldName)
{
    // Without this, an empty name could match an empty piece between two commas.
    if (fieldName.isEmpty())
        return false;
    const QStringList names = requiredFields.split(QLatin1Char(','));
    // The last piece has no comma after it: the stored form ends every name with one.
    for (qsizetype i = 0; i + 1 < names.size(); ++i)
        if (names.at(i).trimmed() == fieldName)
            return true;
    return false;
}

} // namespace stdforms
