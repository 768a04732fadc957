/*
 * Expands a detail caption by scanning left to right for colons. Text between placeholders is
 * copied as it is, and each colon-word is swapped for whatever value the callback returns for that
 * name.
 */
#include "stdforms/common/detailcaption.h"

namespace stdforms {

QString ExpandDetailCaption(const QString &caption, const FieldText &fieldText)
{
    QString out;
    qsizetype at = 0;
    while (at < caption.size()) {
        const qsizetype colon = caption.indexOf(QLatin1Char(':'), at);
        if (colon < 0) {
            out += caption.mid(at);
            break;
        }
        out += caption.mid(at, colon - at);
        // The name ends at the next blank, which stays in the output. E.g. "Hesap :KODU adı" with
        // KODU = 120 gives "Hesap 120 adı".
        qsizetype end = caption.indexOf(QLatin1Char(' '), colon);
        if (end < 0)
            end = caption.size();
        const QString name = caption.mid(colon + 1, end - colon - 1);
        if (name.isEmpty()) {
            out += QLatin1Char(':'); // "Hesap : :KODU": the first colon is text
        } else if (fieldText) {
            if (const std::optional<QString> value = fieldText(name))
                out += *value;
        }
        at = end;
    }
    return out;
}

} // namespace stdforms
