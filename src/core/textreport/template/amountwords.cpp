/*
 * Writes amounts in Turkish words with no blanks between the words. HundredsInWords turns one
 * three-digit group into words. AmountInWords pads the rounded whole part to fifteen digits and
 * prepends each higher group's words with its scale word. AmountInWordsLine rounds to cents,
 * splits lira and kuruş, and joins both into the printed line.
 */
#include "core/textreport/template/amountwords.h"

#include "core/textreport/template/templatecontext.h"
#include "platform/text/formats.h"

#include <cmath>

namespace core {

namespace {

const char16_t *const kOnes[] = {u"", u"Bir", u"İki", u"Üç", u"Dört", u"Beş", u"Altı", u"Yedi", u"Sekiz", u"Dokuz"};
const char16_t *const kTens[] = {u"", u"On", u"Yirmi", u"Otuz", u"Kırk", u"Elli", u"Altmış", u"Yetmiş", u"Seksen", u"Doksan"};

int digitAt(const QString &s, int i)
{
    if (i < 0 || i >= s.size())
        return 0;
    const QChar c = s.at(i);
    return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
}

} // namespace

QString HundredsInWords(const QString &digits)
{
    // Only the last three characters count, padded on the left with zeros: "5" becomes "005" and
    // gives "Beş".
    const QString d = digits.right(3).rightJustified(3, u'0');
    const int h = digitAt(d, 0), t = digitAt(d, 1), u = digitAt(d, 2);
    QString result;
    // One hundred is written "Yüz" alone, without "Bir" in front.
    if (h >= 2)
        result = QString::fromUtf16(kOnes[h]) + QStringLiteral("Yüz");
    else if (h == 1)
        result = QStringLiteral("Yüz");
    return result + QString::fromUtf16(kTens[t]) + QString::fromUtf16(kOnes[u]);
}

QString AmountInWords(double amount)
{
    if (!(amount > 0))
        return QString();
    // When the whole part has more than fifteen digits, only the last fifteen are kept.
    const QString whole = QString::number(nvx::roundHalfAway(amount, 0), 'f', 0);
    // For example, 1234567 becomes "000000001234567", with groups "567" at 12, "234" at 9 and
    // "001" at 6, which gives "BirMilyonİkiYüzOtuzDörtBinBeşYüzAltmışYedi".
    const QString d = (QString(15, u'0') + whole).right(15);
    QString result = HundredsInWords(d.mid(12, 3));
    const QString thousands = HundredsInWords(d.mid(9, 3));
    if (!thousands.isEmpty())
        result.prepend(d.mid(9, 3).toInt() == 1 ? QStringLiteral("Bin") : thousands + QStringLiteral("Bin"));
    const struct {
        int at;
        const char16_t *word;
    } groups[] = {{6, u"Milyon"}, {3, u"Milyar"}, {0, u"Trilyon"}};
    for (const auto &g : groups) {
        const QString w = HundredsInWords(d.mid(g.at, 3));
        if (!w.isEmpty())
            result.prepend(w + QString::fromUtf16(g.word));
    }
    return result;
}

QString AmountInWordsLine(double amount)
{
    // The words say the cents the amount prints with: 20.025 is 20,03, not 20 lira 2 kuruş.
    amount = double(nvx::toCents(amount)) / 100.0;
    double lira = std::trunc(amount);
    double kurus = nvx::roundHalfAway((amount - lira) * 100.0, 0);
    // Rounding the cents can reach 100, which carries one lira.
    if (kurus == 100) {
        lira += 1;
        kurus = 0;
    }
    const TemplateContext &ctx = templateContext();
    // A zero part gives no words, so 5.00 prints, before translation, as "YALNIZ:BeşTL-KR tur. ".
    return ctx.tr(QStringLiteral("YALNIZ:")) + AmountInWords(lira) + QStringLiteral("TL") + QStringLiteral("-")
        + AmountInWords(kurus) + QStringLiteral("KR") + ctx.tr(QStringLiteral(" tur. "));
}

} // namespace core
