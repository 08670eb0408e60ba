#pragma once
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace cx::gui::test {

// A tiny HTTP server on 127.0.0.1 for the version check. It records each request head and either
// answers with a fixed status and body and closes (at once, a set time later, or when released),
// or (silent) accepts and never answers.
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

    // delay_ms < 0: the answers wait for release().
    void answer(int status, const QByteArray& body, int delay_ms = 0) {
        silent_ = false;
        status_ = status;
        body_ = body;
        delay_ms_ = delay_ms;
    }
    // Sends the answers held back so far, and answers at once from now on.
    void release() {
        delay_ms_ = 0;
        for (const auto& [socket, reply] : held_) send(socket, reply);
        held_.clear();
    }
    void silent() { silent_ = true; }

    bool listening() const { return server_.isListening(); }
    QString site() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }

    // The head of every request received (request line and header lines).
    QList<QByteArray> requests;
    // How many answers have been sent.
    int answered = 0;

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
        if (delay_ms_ == 0) {
            send(socket, reply);
        } else if (delay_ms_ < 0) {
            held_.append({socket, reply});
        } else {
            QTimer::singleShot(delay_ms_, socket, [this, socket, reply] { send(socket, reply); });
        }
    }

    void send(QTcpSocket* socket, const QByteArray& reply) {
        ++answered;
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> pending_;
    QList<QPair<QTcpSocket*, QByteArray>> held_;
    bool silent_ = false;
    int delay_ms_ = 0;
    int status_ = 200;
    QByteArray body_;
};

}  // namespace cx::gui::test
