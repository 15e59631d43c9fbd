// The program's two pipe servers (internal to the pipes).
#pragma once
#include "link/pipes/PipeServer.h"

namespace qv {

PipeServer& MonServer();
PipeServer& MapServer();

}  // namespace qv
