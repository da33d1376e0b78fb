/*
 * Turns SIGHUP, SIGTERM and SIGINT into calls of onRequest, by way of a pipe watched by a
 * QSocketNotifier. The notifier belongs to the application object, which must therefore exist
 * first. Without a pipe the three signals keep their present action.
 */
#include "end_requests.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace dotscope::ui {
namespace {

// A signal handler may do almost nothing: it writes the signal's number into
// a pipe, and the event loop reads it from the other end.
int requestPipe[2] = {-1, -1};

extern "C" void onEndSignal(int signal) {
    // The signal may land between a failed call and its look at errno.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(requestPipe[1], &number, 1);
    errno = saved;
}

}  // namespace

void routeEndRequests(std::function<void(int)> onRequest) {
    std::signal(SIGPIPE, SIG_IGN);
    if (::pipe(requestPipe) != 0) {
        std::perror("dotscope: no pipe for the end signals; they end the program at once");
        return;
    }
    // Non-blocking, so that the read loop below ends once the pipe is drained and a full pipe
    // cannot stall the handler.
    for (const int end : requestPipe) {
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
        ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    auto* notifier = new QSocketNotifier(requestPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [onRequest = std::move(onRequest)] {
        unsigned char number = 0;
        while (::read(requestPipe[0], &number, 1) == 1) onRequest(number);
    });
    // Installed last: the handler needs the pipe open.
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGHUP, SIGTERM, SIGINT}) ::sigaction(signal, &action, nullptr);
}

}  // namespace dotscope::ui
