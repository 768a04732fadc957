#pragma once
// The SMS gateway's texts that need no connection: the two requests, the reply codes, the account
// report read into credit and sender names, and the name of an SMS log.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace stdforms::sms {

// Element content for the requests: "&", "<" and ">" escaped, so no value adds elements.
QString XmlEscaped(const QString &text);

// The account report: the credit and the sender names.
QString AccountReportRequest(const QString &user, const QString &company, const QString &password);
// One message to one number; sender and date go empty.
QString SendMessageRequest(const QString &user, const QString &company, const QString &password,
                           const QString &text, const QString &number);

// The message of a reply code ("01" to "16", trailing line ends aside); none for any other reply,
// which is the request's data.
std::optional<QString> ReplyCodeMessage(const QString &reply);

// The account report's data: the credit before the first line feed, then every following line
// that ends with a line feed (a last sender without one is left out).
struct AccountReport {
    QString credit;
    QStringList originators;
};
AccountReport ParseAccountReport(const QString &data);

// "SMS" + the moment as a day serial times 1000, truncated, + ".Txt".
QString SmsLogName(const QDateTime &moment);

// The gateway's address: the server setting (scheme, host, port) + "/com.mobilus"; empty when
// the setting is empty or no http(s) address.
QString GatewayAddress(const QString &server);

} // namespace stdforms::sms
