#include "single_instance.h"

#include "single_instance_platform.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace dotscope::ui {
namespace {

// What a later process sends: this tag, then its file names. The running one
// answers with kAck once it has taken them.
constexpr char kTag[] = "dotscope-open/1";
constexpr char kAck = '\x06';

// A running program answers at once when its event loop runs; one that is
// still loading a large text, or starting under a debugger, takes its time.
constexpr int kAnswerMs = 30'000;
// Between taking the lock and listening, the first program is briefly deaf.
constexpr int kConnectMs = 10'000;

// The same file, however the path to it was written.
QString canonical(const QString& settingsFile) {
    const QFileInfo file(settingsFile);
    const QString dir = QFileInfo(file.absolutePath()).canonicalFilePath();
    QString path = QDir(dir.isEmpty() ? file.absolutePath() : dir).filePath(file.fileName());
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    // File names that differ in letter case name the same file there.
    path = path.toCaseFolded();
#endif
    return path;
}

}  // namespace

SingleInstance::SingleInstance(const QString& settingsFile, QObject* parent)
    : QObject(parent), settingsFile_(settingsFile), lock_(lockFileFor(settingsFile)) {
    // Only the process named in the lock decides whether it is stale: a
    // program that runs for days keeps its lock, one that crashed loses it.
    lock_.setStaleLockTime(0);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::takeConnection);
}

SingleInstance::~SingleInstance() {
    server_.close();
    lock_.unlock();
}

QString SingleInstance::lockFileFor(const QString& settingsFile) {
    const QFileInfo file(settingsFile);
    return QDir(file.absolutePath()).filePath(file.fileName() + QStringLiteral(".lock"));
}

QString SingleInstance::serverNameFor(const QString& settingsFile) {
    const QByteArray hash = QCryptographicHash::hash(canonical(settingsFile).toUtf8(), QCryptographicHash::Sha256);
    QString name = QStringLiteral("dotscope-") + QString::fromLatin1(hash.toHex().left(32));
#ifdef Q_OS_WIN
    // Named pipes are one namespace for the whole machine: a copy beside its
    // settings that two users run, each in a session of their own, is two
    // programs. The pipe admits only its user (UserAccessOption).
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    name += QStringLiteral("-%1").arg(session);
#endif
    return name;
}

QString SingleInstance::serverPathFor(const QString& settingsFile, QString* problem) {
    const instance::SocketFolder folder = instance::socketFolder();
    if (problem) *problem = folder.problem;
    if (!folder.problem.isEmpty()) return {};
    if (folder.path.isEmpty()) return serverNameFor(settingsFile);
    return QDir(folder.path).filePath(serverNameFor(settingsFile));
}

SingleInstance::Claim SingleInstance::claim(const QStringList& arguments) {
    QStringList files;
    for (const QString& argument : arguments) files << QFileInfo(argument).absoluteFilePath();

    // A first run in the configuration folder: the folder comes before its lock.
    QDir().mkpath(QFileInfo(settingsFile_).absolutePath());
    if (lock_.tryLock(0)) {
        listen();
        return Claim::first;
    }
    if (lock_.error() != QLockFile::LockFailedError) {
        // No lock can be made there; a program that could make one may still
        // be listening, and it would be so now, not in a while.
        return handOver(files, false) ? Claim::handedOver : Claim::alone;
    }
    if (handOver(files, true)) return Claim::handedOver;
    // The holder may have ended between the two steps.
    if (lock_.tryLock(0)) {
        listen();
        return Claim::first;
    }
    qint64 pid = 0;
    QString host;
    QString program;
    lock_.getLockInfo(&pid, &host, &program);
    if (!refusal_.isEmpty()) return Claim::refused;  // handOver said why
    refusal_ = QStringLiteral("another Dotscope (process %1 on %2) holds %3 and does not answer")
                   .arg(pid)
                   .arg(host, QDir::toNativeSeparators(lockFileFor(settingsFile_)));
    return Claim::refused;
}

void SingleInstance::listen() {
    QString problem;
    const QString name = serverPathFor(settingsFile_, &problem);
    if (name.isEmpty()) {
        listenProblem_ = problem;
        return;
    }
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (server_.listen(name)) return;
    // A socket left behind by a program that crashed: ours now, since we hold
    // the lock and nobody else can make one in our folder.
    QLocalServer::removeServer(name);
    if (!server_.listen(name)) listenProblem_ = QStringLiteral("%1: %2").arg(name, server_.errorString());
}

void SingleInstance::takeConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Another user's program (through a link to the socket, or as root
        // let in) is not heard: it would open files in this user's window.
        if (!instance::peerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            continue;
        }
        // A sender that never finishes its message is dropped, not waited for.
        QTimer::singleShot(kAnswerMs, socket, &QLocalSocket::abort);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QDataStream in(socket);
            in.startTransaction();
            QByteArray tag;
            QStringList files;
            in >> tag >> files;
            if (!in.commitTransaction()) return;  // the rest is still on its way
            if (tag != kTag) {
                socket->abort();
                return;
            }
            // Answered before the files are opened: opening one may ask the
            // user first (a text over an edited one), and the sender is not
            // to take that wait for a program that does not answer.
            socket->write(&kAck, 1);
            socket->flush();
            socket->disconnectFromServer();
            Q_EMIT argumentsReceived(files);
        });
    }
}

bool SingleInstance::handOver(const QStringList& files, bool patient) {
    QString problem;
    const QString name = serverPathFor(settingsFile_, &problem);
    if (name.isEmpty()) {
        // Whatever answers there is not ours: the file names are not told to it.
        refusal_ = QStringLiteral("the socket of the Dotscope holding %1 cannot be reached safely: %2")
                       .arg(QDir::toNativeSeparators(lockFileFor(settingsFile_)), problem);
        return false;
    }
    QLocalSocket socket;
    const QDeadlineTimer connecting(patient ? kConnectMs : 0);
    for (;;) {
        socket.connectToServer(name);
        if (socket.waitForConnected(500)) break;
        if (connecting.hasExpired()) return false;
        QThread::msleep(100);
    }
    if (!instance::peerIsThisUser(socket.socketDescriptor())) {
        socket.abort();
        refusal_ = QStringLiteral("%1 is answered by a program of another user; nothing was sent to it").arg(name);
        return false;
    }
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << QByteArray(kTag) << files;
    socket.write(message);
    if (!socket.waitForBytesWritten(kAnswerMs)) return false;
    const QDeadlineTimer answering(kAnswerMs);
    while (socket.bytesAvailable() < 1) {
        if (answering.hasExpired()) return false;
        // The answer and the end of the connection may come together.
        if (!socket.waitForReadyRead(static_cast<int>(answering.remainingTime())) && socket.bytesAvailable() < 1)
            return false;
    }
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == kAck;
}

}  // namespace dotscope::ui
