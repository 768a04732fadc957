/*
 * Sends one request to the SMS gateway and waits for its reply. A lazily made
 * QNetworkAccessManager issues a GET whose body is the request text, read through OnceBody, a
 * read-once device. A local event loop runs until the reply finishes or a single-shot timer fires.
 * The result is then sorted into failures: not sent (ErrSend), no usable reply (ErrReply) or a bad
 * address (ErrOpen). Each failure leaves by nvx::refuse.
 */
#include "stdforms/sms/smsgateway.h"

#include "platform/dialogs.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace stdforms::sms {

namespace {

// Errors by which the request never reached the server.
bool notDelivered(QNetworkReply::NetworkError error)
{
    // Each of these codes means the connection was never established. Any other code, such as a
    // dropped connection or an HTTP error, means the request may have arrived and is reported as a
    // reply failure instead.
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return true;
    default:
        // Proxy errors: the request never left for the server either.
        return error >= QNetworkReply::ProxyConnectionRefusedError && error <= QNetworkReply::UnknownProxyError;
    }
}

// The body read once, front to back: it cannot be rewound, so the network layer cannot send the
// request again by itself when the connection drops (a message must not go out twice).
class OnceBody : public QIODevice
{
public:
    // The device opens itself read-only at construction, so it can be handed to the network layer
    // directly.
    explicit OnceBody(const QByteArray &data)
        : m_data(data)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool seek(qint64) override { return false; }
    // Adds the base class's buffered bytes to the unread tail of m_data, so the count stays right
    // after the base has read ahead.
    qint64 bytesAvailable() const override { return m_data.size() - m_at + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        // Copies at most the unread tail. Once m_at reaches the end it returns 0, which ends the
        // upload.
        const qint64 n = qMin(max, m_data.size() - m_at);
        memcpy(out, m_data.constData() + m_at, size_t(n));
        m_at += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_at = 0;
};

} // namespace

GatewayClient::GatewayClient() = default;
GatewayClient::~GatewayClient() = default;

QString GatewayClient::request(const QString &address, const QString &body)
{
    const QUrl url(address, QUrl::StrictMode);
    // An empty address, which GatewayAddress returns for a bad setting, fails here before any
    // network object is made.
    if (address.isEmpty() || !url.isValid() || url.host().isEmpty())
        nvx::refuse(ErrOpen);
    // The manager is made on the first request and reused for later requests of the same client.
    if (!m_manager)
        m_manager = std::make_unique<QNetworkAccessManager>();
    const QByteArray data = body.toUtf8();
    QNetworkRequest req(url);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/xml"));
    req.setHeader(QNetworkRequest::ContentLengthHeader, data.size());
    // With buffering off, the body is streamed from OnceBody and cannot be replayed. The matching
    // Content-Length tells the server where the body ends.
    req.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    OnceBody upload(data);
    QNetworkReply *raw = m_manager->sendCustomRequest(req, QByteArrayLiteral("GET"), &upload);
    if (!raw)
        nvx::refuse(ErrRequestObject);
    // From here on, the reply is deleted on every exit, including each nvx::refuse.
    const std::unique_ptr<QNetworkReply> reply(raw);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QObject::connect(raw, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // A reply that has already finished will not emit finished again, so waiting on it would last
    // until the time-out.
    if (!raw->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (timedOut) {
        // Cuts the loop off before the abort, so the finished signal that the abort may emit
        // reaches nothing.
        QObject::disconnect(raw, nullptr, &loop, nullptr);
        raw->abort();
        nvx::refuse(ErrReply);
    }
    const QNetworkReply::NetworkError error = raw->error();
    if (notDelivered(error))
        nvx::refuse(ErrSend);
    const int status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A status of 0 (no HTTP status) falls below 200 and is refused like any status outside 2xx.
    if (error != QNetworkReply::NoError || status < 200 || status > 299)
        nvx::refuse(ErrReply);
    return QString::fromUtf8(raw->readAll());
}

} // namespace stdforms::sms
