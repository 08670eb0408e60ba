#pragma once
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

namespace cx::gui::test {

// A tiny HTTP server on 127.0.0.1 for the version check. It records each request head and either
// answers with a fixed status and body and closes, or (silent) accepts and never answers.
class LoopbackHttpServer {
public:
    LoopbackHttpServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(&server_);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
            }
        });
    }

    void answer(int status, const QByteArray& body) {
        silent_ = false;
        status_ = status;
        body_ = body;
    }
    void silent() { silent_ = true; }

    bool listening() const { return server_.isListening(); }
    QString site() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }

    // The head of every request received (request line and header lines).
    QList<QByteArray> requests;

private:
    void read(QTcpSocket* socket) {
        QByteArray& pending = pending_[socket];
        pending += socket->readAll();
        const qsizetype end = pending.indexOf("\r\n\r\n");
        if (end < 0) return;
        requests << pending.left(end);
        pending_.remove(socket);
        if (silent_) return;
        QByteArray reply = "HTTP/1.0 " + QByteArray::number(status_) + " Status\r\n";
        if (status_ >= 300 && status_ < 400) reply += "Location: http://127.0.0.1:1/elsewhere\r\n";
        reply += "Content-Type: text/html\r\nContent-Length: " + QByteArray::number(body_.size()) +
                 "\r\nConnection: close\r\n\r\n" + body_;
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> pending_;
    bool silent_ = false;
    int status_ = 200;
    QByteArray body_;
};

}  // namespace cx::gui::test
