// The single-instance socket on POSIX systems: a socket file in a folder only
// this user can enter, and the peer's credentials from the kernel.

#include "single_instance_platform.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#if defined(__FreeBSD__) || defined(__APPLE__) || defined(__OpenBSD__) || defined(__NetBSD__)
#include <sys/ucred.h>
#endif

namespace dotscope::ui::instance {
namespace {

// A folder this user owns and nobody else may enter or write: no socket in it
// can be another user's, nor its name bound by one first.
bool isPrivateFolder(const struct stat& st) {
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

QString describe(const QString& folder, const struct stat& st) {
    if (!S_ISDIR(st.st_mode)) return QStringLiteral("%1 is not a folder").arg(folder);
    if (st.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to another user (uid %2)").arg(folder).arg(st.st_uid);
    return QStringLiteral("%1 is open to other users (mode %2)")
        .arg(folder)
        .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
}

}  // namespace

SocketFolder socketFolder() {
    // The desktop session's folder for this user (0700 by its rules); one that
    // breaks them is passed over, as if there were none.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat st {};
    if (!runtime.isEmpty() && runtime.startsWith('/') && ::stat(runtime.constData(), &st) == 0 && isPrivateFolder(st))
        return {QFile::decodeName(runtime), {}};

    // A name anyone can compute, so anyone may have made it first: it is used
    // only when it is ours alone, never followed through a link.
    const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("dotscope-%1").arg(::geteuid()));
    const QByteArray encoded = QFile::encodeName(folder);
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
        return {{}, QStringLiteral("%1 cannot be made: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)))};
    if (::lstat(encoded.constData(), &st) != 0)
        return {{},
                QStringLiteral("%1 cannot be looked at: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)))};
    if (isPrivateFolder(st)) return {folder, {}};
    return {{}, describe(folder, st)};
}

bool peerIsThisUser(qintptr socketDescriptor) {
    const int fd = static_cast<int>(socketDescriptor);
    if (fd < 0) return false;
#if defined(SO_PEERCRED) && defined(__linux__)
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials) return false;
    return credentials.uid == ::geteuid();
#else
    uid_t uid = 0;
    gid_t gid = 0;
    if (::getpeereid(fd, &uid, &gid) != 0) return false;
    return uid == ::geteuid();
#endif
}

}  // namespace dotscope::ui::instance
