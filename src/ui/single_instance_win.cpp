// The single-instance socket on Windows: a named pipe in the system's own
// namespace, whose access list (QLocalServer::UserAccessOption) admits this
// user alone; the pipe's client is not asked who it is.

#include "single_instance_platform.h"

namespace dotscope::ui::instance {

SocketFolder socketFolder() { return {}; }

bool peerIsThisUser(qintptr) { return true; }

}  // namespace dotscope::ui::instance
