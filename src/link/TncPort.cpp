#include "link/TncPort.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "link/TxQueue.h"
#include "link/V24Thread.h"
#include "platform/transport/SerialPort.h"
#include "platform/transport/SocketTransport.h"

namespace qv {

namespace {

struct Connection {
    std::unique_ptr<ITransport> transport;
    std::string deviceName;
    bool pipe = false;
    int retryCount = 4;
    int retryDelayMs = 8;
    int readTimeoutCs = 200;
    std::atomic<bool> remote{false};  // read by the main thread's poll cycle
    int roundTripMs = -1;
    SerialLine line;  // keeps parts the stored identifiers do not name
    // Socket kinds: what one read brought and the frame receiver has not
    // taken yet. A frame that arrived whole costs one read.
    uint8_t rx[4096] = {};
    int rxHead = 0;
    int rxTail = 0;
};

Connection gConn;
TransportFactory gFactory;
// Mirrors gConn.transport for other threads (menus ask while V24Thread may
// be reopening).
std::atomic<bool> gOpen{false};

// Reopen hand-off to V24Thread.
std::mutex gReopenMutex;
std::condition_variable gReopenCv;
bool gReopenPending = false;
bool gReopenDone = false;
bool gReopenResult = false;

std::string SerialDevice() {
    const Settings& c = Cfg();
    if (!c.SerDevName.empty()) return c.SerDevName.str();
    return "/dev/ttyS" + std::to_string(c.SerPortNr - 1);
}

std::unique_ptr<ITransport> MakeTransport(bool pipe, const std::string& name) {
    if (gFactory) return gFactory(pipe, name);
    if (pipe) return SocketTransport::Connect(name);
    return SerialPort::Open(name);
}

std::string OpenFailureText() {
    return std::string(ResString(kResPortOpenText1)) + ResString(kResPortOpenText2) +
           ResString(kResPortOpenText3);
}

void ShowOpenBox() {
    Ui().ErrorBox(std::string(ResString(kResPortOpenCaption)) + gConn.deviceName,
                  OpenFailureText());
}

void ShowOpenFailure() {
    if (OnV24Thread()) {
        // V24Thread has no window; the user sees the status instead.
        StatusMsg("OpenTnc failed", 0);
        return;
    }
    ShowOpenBox();
}

// The main thread reads the name (error texts) while V24Thread may reopen;
// it is written only when the settings changed it, and that reopen is one the
// main thread waits for.
void SetDeviceName(const std::string& name) {
    if (gConn.deviceName != name) gConn.deviceName = name;
}

// Bytes of an old connection never belong to the new one.
void DropBuffered() {
    gConn.rxHead = gConn.rxTail = 0;
}

int Buffered() {
    return gConn.rxTail - gConn.rxHead;
}

int TakeBuffered(uint8_t* buf, int wanted) {
    int n = std::min(wanted, Buffered());
    std::memcpy(buf, gConn.rx + gConn.rxHead, static_cast<size_t>(n));
    gConn.rxHead += n;
    return n;
}

// Socket kinds: from the buffer, refilled by one read when it is empty.
int PipeRead(uint8_t* buf, int wanted) {
    if (Buffered() == 0) {
        DropBuffered();
        int n = gConn.transport->Read(gConn.rx, sizeof gConn.rx);
        if (n <= 0) return n;
        gConn.rxTail = n;
    }
    return TakeBuffered(buf, wanted);
}

bool OpenDirect() {
    DropBuffered();
    const Settings& c = Cfg();
    ChannelTable& t = Channels();
    gConn.pipe = c.SerPortNr == 0;
    t.flags.PipeTransport = gConn.pipe;
    if (gConn.pipe) {
        SetDeviceName(c.TncPipeName.str());
        gConn.retryCount = c.PipeMaxRetry;
        gConn.retryDelayMs = c.PipeRetrDelay;
        gConn.readTimeoutCs = c.PipeReadTOut;
    } else {
        SetDeviceName(SerialDevice());
        gConn.retryCount = c.SerMaxRetry;
        gConn.retryDelayMs = c.SerRetrDelay;
        gConn.readTimeoutCs = c.SerReadTOut;
    }
    gConn.remote = gConn.pipe && gConn.deviceName.rfind("tcp:", 0) == 0;
    gConn.roundTripMs = -1;
    if (gConn.retryCount < 1) gConn.retryCount = 1;
    if (gConn.retryDelayMs < 0) gConn.retryDelayMs = 0;
    gConn.transport = MakeTransport(gConn.pipe, gConn.deviceName);
    gOpen = gConn.transport != nullptr;
    if (!gConn.transport) {
        t.flags.ConnectionOpen = 0;
        ShowOpenFailure();
        return false;
    }
    t.flags.ConnectionOpen = 1;
    SetPortParams();
    gConn.transport->SetTimeouts(100, gConn.readTimeoutCs);
    return true;
}

bool ReopenDirect() {
    gOpen = false;
    gConn.transport.reset();
    Channels().flags.ConnectionOpen = 0;
    return OpenDirect();
}

int ReadWithPipeRule(uint8_t* buf, int wanted, const char* errorText) {
    if (!gConn.transport || wanted <= 0) return 0;
    if (gConn.pipe) {
        int n = PipeRead(buf, wanted);
        if (n >= 0) return n;
        StatusMsg(errorText, -1);
        n = gConn.transport ? PipeRead(buf, wanted) : -1;
        return n > 0 ? n : 0;
    }
    int n = gConn.transport->Read(buf, static_cast<size_t>(wanted));
    return n > 0 ? n : 0;
}

}  // namespace

void SetTransportFactory(TransportFactory factory) {
    gFactory = std::move(factory);
}

bool OpenTnc() {
    return OpenDirect();
}

bool ReopenTnc() {
    if (OnV24Thread() || !V24ThreadRunning()) {
        bool ok = ReopenDirect();
        if (ok && !V24ThreadRunning()) ResumeV24Thread();
        return ok;
    }
    std::unique_lock<std::mutex> g(gReopenMutex);
    gReopenPending = true;
    gReopenDone = false;
    WakeV24Thread();
    bool answered = gReopenCv.wait_for(g, std::chrono::milliseconds(kLockTimeoutMs),
                                       [] { return gReopenDone; });
    if (!answered) {
        gReopenPending = false;
        StatusMsg("ReopenTnc: V24Thread busy", 0);
        return false;
    }
    if (!gReopenResult) {
        g.unlock();
        ShowOpenBox();
    }
    return gReopenResult;
}

bool ServiceReopenRequest() {
    {
        std::lock_guard<std::mutex> g(gReopenMutex);
        if (!gReopenPending) return false;
        gReopenPending = false;
    }
    // On this thread a failure is only a status message; the waiting caller
    // shows the box.
    bool ok = ReopenDirect();
    std::lock_guard<std::mutex> g(gReopenMutex);
    gReopenResult = ok;
    gReopenDone = true;
    gReopenCv.notify_all();
    return true;
}

void CloseTnc() {
    // A V24Thread that did not end in time keeps its connection until the
    // process ends; closing it here would pull it from under a read or write.
    if (V24ThreadRunning() && !OnV24Thread()) {
        StatusMsg("CloseTnc: V24Thread active", 0);
        return;
    }
    gOpen = false;
    gConn.transport.reset();
    DropBuffered();
    Channels().flags.ConnectionOpen = 0;
}

void ReopenSerialOnly() {
    // A socket that could not be connected again is tried at the next call.
    if (!gConn.pipe || !gConn.transport || TncPeerGone()) ReopenDirect();
}

bool TncPeerGone() {
    return gConn.transport && gConn.transport->PeerGone();
}

void SetPortParams() {
    const Settings& c = Cfg();
    if (gConn.pipe || !c.SerInitPort || !gConn.transport) return;
    auto* port = dynamic_cast<SerialPort*>(gConn.transport.get());
    if (!port) return;
    MapSerialIds(gConn.line, c.SerBaud, c.SerDataBits, c.SerParity, c.SerStopBits);
    if (c.SerHandshake == 760) {
        gConn.line.flag1 = static_cast<uint8_t>(c.SerDCBFlag1);
        gConn.line.flag2 = static_cast<uint8_t>(c.SerDCBFlag2);
        gConn.line.flag3 = static_cast<uint8_t>(c.SerDCBFlag3);
    } else {
        gConn.line.flag1 = 0;
        gConn.line.flag2 = 3;
        gConn.line.flag3 = 2;
    }
    // Errors of the port configuration are ignored, as with the original driver.
    port->Configure(gConn.line);
}

void SetTimeouts(int writeCs, int readCs) {
    if (gConn.pipe || !Cfg().SerInitPort || !gConn.transport) return;
    gConn.transport->SetTimeouts(writeCs, readCs);
}

void RestoreTimeouts() {
    SetTimeouts(100, gConn.readTimeoutCs);
}

int V24Write(const uint8_t* data, int len) {
    if (!gConn.transport || len <= 0) return len;
    int done = 0;
    while (done < len) {
        int n = gConn.transport->Write(data + done, static_cast<size_t>(len - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (gConn.transport->PeerGone()) return len;
        // This byte failed: once more after 20 ms, then it counts as written.
        Clock().SleepMs(20);
        gConn.transport->Write(data + done, 1);
        ++done;
    }
    return len;
}

int V24WriteChar(uint8_t c) {
    return V24Write(&c, 1);
}

int V24WriteString(const char* text) {
    return V24Write(reinterpret_cast<const uint8_t*>(text), static_cast<int>(std::strlen(text)));
}

int V24Read1(uint8_t& out) {
    return ReadWithPipeRule(&out, 1, "NMPIPE: V24Read1 error");
}

int V24Read_N(uint8_t* buf, int wanted) {
    if (!gConn.transport || wanted <= 0) return 0;
    if (gConn.pipe) return ReadWithPipeRule(buf, wanted, "NMPIPE: V24Read_N error");
    int n = gConn.transport->Read(buf, static_cast<size_t>(wanted));
    if (n < 0) n = gConn.transport->Read(buf, static_cast<size_t>(wanted));
    return n > 0 ? n : 0;
}

int V24ReadFrameBytes(uint8_t* buf, int wanted) {
    if (!gConn.pipe) return V24Read_N(buf, wanted);
    if (Buffered() >= wanted) return TakeBuffered(buf, wanted);
    int waitMs = gConn.readTimeoutCs * 10;
    if (waitMs < 5) waitMs = 5;
    int got = 0;
    bool wasReadable = false;
    // The time-out holds between two bytes, not for the whole frame: behind a
    // network serial server a long frame arrives at line speed.
    int64_t deadline = Clock().MonotonicMs() + waitMs;
    while (got < wanted && gConn.transport) {
        int n = V24Read_N(buf + got, wanted - got);
        got += n;
        if (got >= wanted || (n == 0 && wasReadable)) break;
        if (n > 0) deadline = Clock().MonotonicMs() + waitMs;
        int64_t left = deadline - Clock().MonotonicMs();
        if (left <= 0) break;
        wasReadable = TncWaitReadable(static_cast<int>(left));
        if (!wasReadable) break;
    }
    return got;
}

void FlushTnc() {
    SetTimeouts(100, 50);
    if (gConn.pipe) {
        DropBuffered();
        uint8_t scratch[sizeof gConn.rx];
        while (!Channels().flags.SyncAbort && gConn.transport) {
            if (gConn.transport->Read(scratch, sizeof scratch) <= 0) break;
        }
    } else {
        uint8_t b;
        while (!Channels().flags.SyncAbort && gConn.transport) {
            int n = gConn.transport->Read(&b, 1);
            if (n <= 0) break;
        }
    }
    RestoreTimeouts();
}

bool TncWaitReadable(int ms) {
    if (gConn.pipe && Buffered() > 0) return true;
    if (!gConn.transport) {
        Clock().SleepMs(ms);
        return false;
    }
    return gConn.transport->WaitReadable(ms);
}

bool TncIsOpen() {
    return gOpen;
}
bool TncIsPipe() {
    return gConn.pipe;
}
int TncRetryCount() {
    return gConn.retryCount;
}
int TncRetryDelayMs() {
    return gConn.retryDelayMs;
}
int TncReadTimeoutCs() {
    return gConn.readTimeoutCs;
}
const std::string& TncDeviceName() {
    return gConn.deviceName;
}
bool TncIsRemote() {
    return gConn.remote;
}
int TncRoundTripMs() {
    return gConn.roundTripMs;
}
void NoteTncRoundTrip(int ms) {
    if (gConn.remote) gConn.roundTripMs = std::max(gConn.roundTripMs, std::max(ms, 0));
}

}  // namespace qv
