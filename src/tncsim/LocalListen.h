// The virtual TNC's local sockets (host port and control) listen through the
// platform's socket file, with the simulator's own error texts.
#pragma once
#include <string>

#include "platform/SocketFile.h"

namespace tncsim {

// A non-blocking stream listener at path; false with the reason.
bool ListenLocal(const std::string& path, qv::SocketFile& out, std::string& error);

}  // namespace tncsim
