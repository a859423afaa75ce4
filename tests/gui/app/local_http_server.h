#pragma once
// A one-answer HTTP server on 127.0.0.1 for the version check tests: it records the request
// and sends a canned response (or nothing, to play a server that never answers).
#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace quillon::gui::test {

class LocalHttpServer {
  public:
    explicit LocalHttpServer(QByteArray response, bool answer = true)
        : m_response(std::move(response)), m_answer(answer) {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    m_request += s->readAll();
                    if (!m_request.contains("\r\n\r\n") || !m_answer)
                        return;
                    s->write(m_response);
                    s->disconnectFromHost();
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }

    // The address of the version service on this server.
    QUrl url() const {
        return QUrl(
            QStringLiteral("http://127.0.0.1:%1/home/download/GetversionSW.asp?nomesw=SW31413")
                .arg(m_server.serverPort()));
    }
    const QByteArray& request() const { return m_request; }

    static QByteArray ok(const QByteArray& body) {
        return "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }

  private:
    QTcpServer m_server;
    QByteArray m_response;
    bool m_answer;
    QByteArray m_request;
};

}  // namespace quillon::gui::test
