// File and directory helpers of the whole program.
#pragma once
#include <string>

namespace qv {

// The current directory with a trailing "/"; "./" when it cannot be queried.
std::string CurrentDir();

}  // namespace qv
