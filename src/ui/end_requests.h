#pragma once
// Requests from outside that the program end: on POSIX systems the signals a
// closed terminal (SIGHUP), a logout or a kill (SIGTERM) and Ctrl+C (SIGINT)
// send. By default each ends the process on the spot, with its settings
// unwritten and its lock left behind; here each becomes a call in the event
// loop instead, so that the window can write its settings first.
// SIGPIPE, which a write to a socket or pipe whose reader has gone would
// raise, is ignored: such a write fails and says so instead.

#include <functional>

namespace dotscope::ui {

// Installs the handlers; onRequest runs in the main thread's event loop at
// each request (the number of the signal is passed). Call once, after the
// application object exists.
void routeEndRequests(std::function<void(int)> onRequest);

}  // namespace dotscope::ui
