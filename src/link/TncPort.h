// The TNC connection as the hostmode code uses it: open and reopen by the
// settings, byte writes with one retry per byte, reads that follow the
// transport's rules, flushing.
//
// Which transport: SerPortNr 0 reaches the TNC through the socket named by
// TncPipeName; 1..9 opens SerDevName when set, else /dev/ttyS<n-1>. Retry
// count, retry delay (ms) and read time-out (hundredths) are copied at every
// open from SerMaxRetry/SerRetrDelay/SerReadTOut or PipeMaxRetry/
// PipeRetrDelay/PipeReadTOut.
//
// Threads: the connection is used by one thread at a time - the main thread
// until V24Thread runs, then V24Thread alone. A ReopenTnc asked for on any
// other thread while V24Thread runs is handed to V24Thread, which carries it
// out between two exchanges (or inside a procedure's wait, or while an answer
// is awaited and nothing arrives - that answer is then given up without a
// loss of sync) and reports the result back; the caller waits at most
// 5000 ms for it. So the handle is never closed under a read or write in
// progress.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/transport/Transport.h"

namespace qv {

// Opens the connection by the settings; false when it failed (an error box
// on the main thread, a status message on V24Thread).
bool OpenTnc();
// Closes, opens again, and resumes V24Thread when it is not running yet.
bool ReopenTnc();
// Closes the connection (program end). Not while V24Thread still runs on
// another thread: then the connection is left to the end of the process.
void CloseTnc();
// Reopens the serial port, and a socket whose other end has gone (a
// restarted driver or network serial server); a live socket stays as it is.
void ReopenSerialOnly();
// The socket's other end has closed the connection.
bool TncPeerGone();

// Writes every byte; a byte that fails is written once more after 20 ms
// (not when the socket's other end has gone: nobody would read it).
// Returns len in every case.
int V24Write(const uint8_t* data, int len);
int V24WriteChar(uint8_t c);
int V24WriteString(const char* text);
// Count stored: 0 when nothing arrived or the read failed.
int V24Read1(uint8_t& out);
int V24Read_N(uint8_t* buf, int wanted);
// Inside a frame: like V24Read_N, but on the socket it also waits up to the
// read time-out (at least 5 ms) after each byte for bytes still on their way,
// so that a frame split over several socket reads is not cut.
int V24ReadFrameBytes(uint8_t* buf, int wanted);
// Reads and drops bytes until nothing arrives or SyncAbort is set.
void FlushTnc();
// Serial: write and read time-out in hundredths of a second; socket: no effect.
void SetTimeouts(int writeCs, int readCs);
// Back to the normal read time-out of the transport.
void RestoreTimeouts();
// Waits until the TNC has sent something or ms passed.
bool TncWaitReadable(int ms);
// Ready-made serial configuration from the settings (SetPortParams).
void SetPortParams();

bool TncIsOpen();
bool TncIsPipe();
int TncRetryCount();
int TncRetryDelayMs();
int TncReadTimeoutCs();
const std::string& TncDeviceName();
// A TNC behind a network serial server (a "tcp:" name): its answers take the
// network's round trip, which the probes measure at the first valid answer of
// the connection (-1 before, and on every other kind of connection).
bool TncIsRemote();
int TncRoundTripMs();
void NoteTncRoundTrip(int ms);

// V24Thread side of the reopen hand-off: carries out a pending request;
// true when it did.
bool ServiceReopenRequest();

// Tests: how a transport is made (pipe: the socket kind; name: device or
// pipe name). Empty restores the real transports.
using TransportFactory =
    std::function<std::unique_ptr<ITransport>(bool pipe, const std::string& name)>;
void SetTransportFactory(TransportFactory factory);

}  // namespace qv
