/*
 * Builds the SMS gateway's XML requests and reads its replies without any network access. Both
 * requests share the same UserName element (user and company joined by "-") and the same PassWord
 * element, with every value passed through XmlEscaped. A reply is first checked against the
 * numbered message table by ReplyCodeMessage. Only when that gives nothing is it parsed as data by
 * ParseAccountReport. SmsLogName and GatewayAddress derive a log file name and the request
 * address.
 */
#include "stdforms/sms/smstexts.h"

#include <QUrl>

#include <array>

namespace stdforms::sms {

namespace {

QString userName(const QString &user, const QString &company)
{
    return QStringLiteral("<UserName>") + XmlEscaped(user) + QLatin1Char('-') + XmlEscaped(company)
        + QStringLiteral("</UserName>");
}

QString passWord(const QString &password)
{
    return QStringLiteral("<PassWord>") + XmlEscaped(password) + QStringLiteral("</PassWord>");
}

// The table's order matters: reply code n maps to entry n - 1, so "01" is the first entry and "16"
// the last.
const std::array<const char *, 16> kReplyMessages = {
    "Hatalı Kullanıcı Adı/Parola",
    "Yetersiz kredi",
    "Tanımsız Action değeri",
    "Gelen XML Yok",
    "XML Düğümü eksik ve ya hatalı",
    "Tanımsız Originator",
    "MsgId yok",
    "Verilen tarihlerde gönderilmiş rapor yok",
    "Tarih alanları boş hatalı",
    "SMS gönderilemedi",
    "Tanımlanamayan hata!!!",
    "Admin yetkisiyle ulaşılan bir alana Adminden başkası ulaşmaya çalıştı",
    "Rapor istenen User yok",
    "Eksik bilgi girişi.Yeni User oluşturulamadı",
    "Eklenmeye çalışılan User mevcut",
    "User başarıyla eklendi",
};

} // namespace

QString XmlEscaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Only these three characters are replaced; every other character, including quotes, is
        // copied unchanged.
        if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}

QString AccountReportRequest(const QString &user, const QString &company, const QString &password)
{
    return QStringLiteral("<MainReportRoot>") + userName(user, company) + passWord(password)
        + QStringLiteral("<Action>4</Action></MainReportRoot>");
}

QString SendMessageRequest(const QString &user, const QString &company, const QString &password,
                           const QString &text, const QString &number)
{
    return QStringLiteral("<MainmsgBody>") + userName(user, company) + passWord(password)
        + QStringLiteral("<Action>0</Action><Mesgbody>") + XmlEscaped(text) + QStringLiteral("</Mesgbody><Numbers>")
        + XmlEscaped(number) + QStringLiteral("</Numbers><Originator></Originator><SDate></SDate></MainmsgBody>");
}

std::optional<QString> ReplyCodeMessage(const QString &reply)
{
    QString code = reply;
    // Strips any mix of trailing CR and LF, so "05\r\n" is checked as "05".
    while (code.endsWith(QLatin1Char('\n')) || code.endsWith(QLatin1Char('\r')))
        code.chop(1);
    // Exactly two digits are required. For example, "5" or "005" counts as data, not as a code.
    if (code.size() != 2 || !code.at(0).isDigit() || !code.at(1).isDigit())
        return std::nullopt;
    const int n = code.toInt();
    // "00" and "17" to "99" pass the digit check but fall outside the table, so they also count as
    // data.
    if (n < 1 || n > int(kReplyMessages.size()))
        return std::nullopt;
    return QString::fromUtf8(kReplyMessages.at(size_t(n - 1)));
}

AccountReport ParseAccountReport(const QString &data)
{
    AccountReport report;
    const qsizetype first = data.indexOf(QLatin1Char('\n'));
    // With no line feed at all, the whole text is the credit. The search then starts at the end
    // and finds no senders.
    report.credit = first < 0 ? data : data.left(first);
    if (report.credit.endsWith(QLatin1Char('\r')))
        report.credit.chop(1);
    qsizetype from = first < 0 ? data.size() : first + 1;
    // Each line runs from the current position up to the next LF, minus any trailing CR. For
    // example, "100\r\nA\nB" yields credit "100" and senders ["A"].
    for (qsizetype lf = data.indexOf(QLatin1Char('\n'), from); lf >= 0; lf = data.indexOf(QLatin1Char('\n'), from)) {
        QString line = data.mid(from, lf - from);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        report.originators << line;
        from = lf + 1;
    }
    return report;
}

QString SmsLogName(const QDateTime &moment)
{
    // Whole days and the day's fraction in integers: the same truncation without rounding errors.
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    const QDateTime local(moment.date(), moment.time());
    const qint64 days = epoch.date().daysTo(local.date());
    // There are 86,400,000 ms in a day, so dividing by 86,400 gives thousandths of a day. For
    // example, noon (43,200,000 ms) gives 500, and 1900-01-01 at noon gives 2 * 1000 + 500, so
    // "SMS2500.Txt".
    const qint64 thousandths = qint64(local.time().msecsSinceStartOfDay()) / 86400;
    return QStringLiteral("SMS") + QString::number(days * 1000 + thousandths) + QStringLiteral(".Txt");
}

QString GatewayAddress(const QString &server)
{
    QString base = server.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (base.isEmpty())
        return QString();
    const QUrl url(base + QStringLiteral("/com.mobilus"), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // StrictMode rejects malformed text. A valid URL without a host, or with a scheme such as ftp,
    // also gives the empty result.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QString();
    return url.toString();
}

} // namespace stdforms::sms
