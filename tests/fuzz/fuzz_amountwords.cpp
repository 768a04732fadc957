// Amounts in words as bills print them: the input read as a typed number, an amount at the
// edges of a double, and as the digits of one group.
#include "fuzzdriver.h"

#include "core/textreport/template/amountwords.h"
#include "platform/text/formats.h"

#include <cstring>
#include <limits>

fuzz::Driver fuzz::driver()
{
    return {"amountwords",
            [](const QByteArray &input) {
                const QString text = fuzz::text(input);
                bool ok = false;
                const double typed = nvx::parseNumber(text, &ok);
                double raw = 0;
                std::memcpy(&raw, input.leftJustified(sizeof raw, '\0').constData(), sizeof raw);
                const QString words = core::AmountInWords(typed);
                for (const double amount : {typed, raw, -typed, typed * 1e12, std::numeric_limits<double>::max(),
                                            std::numeric_limits<double>::denorm_min()}) {
                    core::AmountInWords(amount);
                    core::AmountInWordsLine(amount);
                }
                core::HundredsInWords(text);
                return QStringLiteral("%1 %2").arg(ok).arg(words.size() > 40 ? 40 : words.size());
            },
            {"0", "1", "9", ".", ",", "-", "+", "000", "999", "1.000", "e", " "}};
}
