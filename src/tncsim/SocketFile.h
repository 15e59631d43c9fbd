// Making a Unix socket file to listen on: the directory is created with mode
// 0700, a socket left behind by a dead process is replaced, but a socket
// somebody still listens on, or any other file, is never touched.
#pragma once
#include <string>

namespace tncsim {

// Returns the listening descriptor, or -1 with the reason.
int ListenUnix(const std::string& path, std::string& error);

}  // namespace tncsim
