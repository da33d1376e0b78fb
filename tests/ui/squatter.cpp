// Another user's program at the single-instance socket, for the tests that
// run it under another uid (setpriv). "listen RECORD PATH..." listens on each
// path, open to everyone, acknowledges what it is sent as a Dotscope does and
// appends it to RECORD; it prints "listening" once ready and runs until
// killed. "send PATH FILE" hands FILE over as a second Dotscope does and
// exits 0 only when it was acknowledged.

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr char kTag[] = "dotscope-open/1";
constexpr char kAck = '\x06';

int listenOn(const QString& record, const QStringList& paths) {
    std::vector<std::unique_ptr<QLocalServer>> servers;
    for (const QString& path : paths) {
        auto server = std::make_unique<QLocalServer>();
        server->setSocketOptions(QLocalServer::WorldAccessOption);
        if (!server->listen(path)) {
            std::fprintf(stderr, "squatter: cannot listen on %s: %s\n", qPrintable(path),
                         qPrintable(server->errorString()));
            return 2;
        }
        QObject::connect(server.get(), &QLocalServer::newConnection, server.get(), [s = server.get(), record] {
            while (QLocalSocket* socket = s->nextPendingConnection()) {
                QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, record] {
                    QFile out(record);
                    if (out.open(QIODevice::Append)) out.write(socket->readAll());
                    socket->write(&kAck, 1);
                    socket->flush();
                });
            }
        });
        servers.push_back(std::move(server));
    }
    std::printf("listening\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

int send(const QString& path, const QString& file) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(5000)) return 3;
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << QByteArray(kTag) << QStringList{file};
    socket.write(message);
    socket.waitForBytesWritten(5000);
    char answer = 0;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(3000)) return 1;
    return socket.read(&answer, 1) == 1 && answer == kAck ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() >= 3 && args[0] == QLatin1String("listen")) return listenOn(args[1], args.mid(2));
    if (args.size() == 3 && args[0] == QLatin1String("send")) return send(args[1], args[2]);
    std::fprintf(stderr, "usage: squatter listen RECORD PATH... | send PATH FILE\n");
    return 2;
}
