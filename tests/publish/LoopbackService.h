#pragma once
// A photo-hosting service of the test's own on 127.0.0.1 (or another loopback
// address): it keeps every byte it receives, counts connections, and answers each
// complete request with what `answer` returns (nothing: it stays silent). An
// answer may be followed by `floodBytes` more body bytes, sent as fast as the
// client takes them, to see when the client gives up.
#include <QHash>
#include <QHostAddress>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

class LoopbackService {
public:
    struct Request {
        QByteArray head; // request line and headers
        QByteArray body;
        bool isLogin() const { return head.startsWith("GET ") && head.contains("/api/login.php"); }
    };
    using Answer = std::function<QByteArray(const Request &)>;

    explicit LoopbackService(Answer answer, const QHostAddress &host = QHostAddress::LocalHost)
        : m_answer(std::move(answer))
    {
        m_server.listen(host, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            QTcpSocket *s = m_server.nextPendingConnection();
            ++connections;
            QObject::connect(s, &QIODevice::readyRead, s, [this, s] { answerWhenComplete(s); });
            QObject::connect(s, &QIODevice::bytesWritten, s, [this, s] { keepFlooding(s); });
        });
    }
    QString address(const QString &path = {}) const
    {
        return QStringLiteral("http://%1:%2%3").arg(m_server.serverAddress().toString()).arg(port()).arg(path);
    }
    int port() const { return m_server.serverPort(); }

    static QByteArray reply(const QByteArray &status, const QByteArray &body, const QByteArray &headers = {})
    {
        return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\n" + headers
               + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }

    int connections = 0;
    QByteArray received; // every byte from every connection
    QList<Request> requests;
    qint64 floodBytes = 0;
    qint64 flooded = 0;

private:
    void answerWhenComplete(QTcpSocket *s)
    {
        const QByteArray chunk = s->readAll();
        received += chunk;
        QByteArray &got = m_pending[s];
        got += chunk;
        const qsizetype end = got.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        qint64 length = 0;
        for (const QByteArray &line : got.left(end).split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        if (got.size() < end + 4 + length)
            return;
        const Request r{got.left(end), got.mid(end + 4, length)};
        got.clear();
        requests << r;
        const QByteArray out = m_answer(r);
        if (!out.isEmpty())
            s->write(out);
        if (!r.isLogin() && floodBytes > 0)
            m_flooding.insert(s);
    }
    void keepFlooding(QTcpSocket *s)
    {
        if (!m_flooding.contains(s) || flooded >= floodBytes || s->bytesToWrite() > (1 << 20))
            return;
        const QByteArray chunk(64 * 1024, 'x');
        flooded += s->write(chunk);
    }

    Answer m_answer;
    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QSet<QTcpSocket *> m_flooding;
};
