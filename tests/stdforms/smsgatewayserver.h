/*
 * The server runs on the Qt event loop. Each accepted socket's readyRead feeds read(), which adds
 * the bytes to that socket's buffer in m_buffers, takes out every complete request, appends it to
 * requests and passes it to respond() with the head of replies. Replies are therefore used in
 * arrival order across all connections, so a test queues them with answer(), drop() or silent()
 * before the client sends. The test then reads requests, bodies(), sends() or reports().
 */
#pragma once
// A local SMS gateway for the tests, on 127.0.0.1: it reads each HTTP request with its
// Content-Length body, records it, and answers with the next queued reply: a body (status 200
// unless another is given), a dropped connection, or nothing at all. An empty queue answers "OK".
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

namespace smstest {

class GatewayServer : public QObject
{
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QByteArray contentType;
        QString body;
    };
    struct Reply {
        enum Kind { Body, Drop, Silent } kind = Body;
        QByteArray body;
        int status = 200;
    };

    GatewayServer()
    {
        // No port is given, so the system picks a free one; address() reads it back from
        // serverPort().
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting sockets, so all of them are
            // taken.
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
                connect(s, &QTcpSocket::disconnected, this, [this, s] {
                    // The partial buffer goes with the socket; deleteLater is used because the
                    // socket is still inside its own signal.
                    m_buffers.remove(s);
                    s->deleteLater();
                });
            }
        });
    }

    ~GatewayServer() override
    {
        // The sockets go with the server; none of them may reach this half-destroyed object.
        for (QTcpSocket *s : m_server.findChildren<QTcpSocket *>())
            QObject::disconnect(s, nullptr, this, nullptr);
    }

    // "http://127.0.0.1:<port>": the setting "SMS Sunucu Adresi".
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    // Each queued reply is used by exactly one complete request, whichever connection it came on.
    void answer(const QByteArray &body, int status = 200) { replies.enqueue({Reply::Body, body, status}); }
    void drop() { replies.enqueue({Reply::Drop, {}, 0}); }
    void silent() { replies.enqueue({Reply::Silent, {}, 0}); }

    QList<Request> requests;
    QQueue<Reply> replies;

    QStringList bodies() const
    {
        QStringList out;
        for (const Request &r : requests)
            out << r.body;
        return out;
    }
    // The bodies that are send requests (not account reports).
    int sends() const
    {
        int n = 0;
        for (const Request &r : requests)
            n += r.body.startsWith(QStringLiteral("<MainmsgBody>")) ? 1 : 0;
        return n;
    }
    int reports() const
    {
        int n = 0;
        for (const Request &r : requests)
            n += r.body.startsWith(QStringLiteral("<MainReportRoot>")) ? 1 : 0;
        return n;
    }

private:
    void read(QTcpSocket *s)
    {
        QByteArray &buffer = m_buffers[s];
        buffer += s->readAll();
        for (;;) {
            // Until the blank line that ends the headers has arrived, the bytes stay buffered for
            // the next readyRead.
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> lines = buffer.left(end).split('\n');
            Request r;
            // The trimmed() calls drop the '\r' left by splitting on '\n'.
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            r.method = first.value(0);
            r.path = first.value(1);
            qsizetype length = 0;
            for (const QByteArray &line : lines.mid(1)) {
                const qsizetype colon = line.indexOf(':');
                const QByteArray name = line.left(colon).trimmed().toLower();
                const QByteArray value = line.mid(colon + 1).trimmed();
                // Header names are compared in lower case, so any spelling of Content-Length is
                // matched.
                if (name == "content-length")
                    length = value.toLongLong();
                else if (name == "content-type")
                    r.contentType = value;
            }
            // For example, with the headers ending at 100 and a length of 20, 124 bytes are
            // needed; with fewer, the headers are parsed again once more data arrives.
            if (buffer.size() < end + 4 + length)
                return;
            r.body = QString::fromUtf8(buffer.mid(end + 4, length));
            // Removing only this request leaves a pipelined next one for the following pass of the
            // loop.
            buffer.remove(0, end + 4 + length);
            requests << r;
            respond(s, replies.isEmpty() ? Reply{Reply::Body, QByteArrayLiteral("OK"), 200} : replies.dequeue());
        }
    }

    void respond(QTcpSocket *s, const Reply &reply)
    {
        // Nothing is written and the connection stays open, so the client waits until its own
        // timeout.
        if (reply.kind == Reply::Silent)
            return;
        if (reply.kind == Reply::Drop) {
            // abort() resets the connection without writing any response.
            s->abort();
            return;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\nContent-Type: text/plain; charset=utf-8\r\n"
                         "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body;
        s->write(out);
        // disconnectFromHost closes the connection only after the queued response has been
        // written.
        s->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

} // namespace smstest
