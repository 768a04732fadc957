#pragma once
// The SMS gateway's HTTP client: one GET carrying the request text as its UTF-8 XML body, awaited
// in a local event loop. A failure raises nvx::Refusal with the text of the step that failed; the
// request text (it holds the password) never reaches an error.
#include <QString>

#include <memory>

class QNetworkAccessManager;

namespace stdforms::sms {

inline const QString ErrRequestObject = QStringLiteral("İstek nesnesi oluşturulamadı. (281)");
inline const QString ErrOpen = QStringLiteral("HTTP isteği yapılamadı. (283)");
inline const QString ErrSend = QStringLiteral("Sorgu bilgisi gönderilemedi. (285)");
inline const QString ErrReply = QStringLiteral("Dönüş bilgisi alınamadı. (287)");

class GatewayClient
{
public:
    GatewayClient();
    ~GatewayClient();

    // How long a reply is awaited.
    int timeoutMs = 30000;

    // The reply body for the request sent to the address (GatewayAddress). An empty or invalid
    // address fails to open (283); a request that never reached the server (refused, unknown host,
    // TLS) fails to send (285); no reply in time, a dropped connection or a status outside 2xx
    // fails to read the reply (287).
    QString request(const QString &address, const QString &body);

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

} // namespace stdforms::sms
