// A listening tcp socket on 127.0.0.1 at a port the kernel picks, for the
// relays and cables the tests put between a TNC and its peer.
#pragma once

namespace qv::test {

// The listening socket (close-on-exec), or -1; port gets its number.
int ListenOnLoopback(int backlog, int& port);

}  // namespace qv::test
