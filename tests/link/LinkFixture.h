// Common set-up of the link tests: fakes installed, settings at their
// defaults, channel table, queue, rings, receiver and hooks empty, and the
// TNC connection over an in-memory pair whose peer end the test drives.
#pragma once
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/RBuf.h"
#include "core/StatusMsg.h"
#include "link/FrameReceiver.h"
#include "link/LinkHooks.h"
#include "link/LinkReset.h"
#include "link/PollCycle.h"
#include "link/TncPort.h"
#include "link/TxQueue.h"
#include "platform/transport/MemoryTransport.h"
#include "sound/SoundEvents.h"
#include "support/Fakes.h"
#include "support/MainLoop.h"

namespace qv::test {

// Count and LastCode take the mutex themselves. Code that touches lines directly must hold it, as
// the fixture's observer does.
struct StatusLog {
    std::mutex m;
    std::vector<std::pair<std::string, int>> lines;
    int Count(const std::string& text) {
        std::lock_guard<std::mutex> g(m);
        int n = 0;
        for (auto& l : lines) n += l.first == text;
        return n;
    }
    // The search runs to the end, so the latest match wins: codes 1 and then 2 for the same text
    // give 2. The value -999 means the text never came.
    int LastCode(const std::string& text) {
        std::lock_guard<std::mutex> g(m);
        int code = -999;
        for (auto& l : lines)
            if (l.first == text) code = l.second;
        return code;
    }
};

class LinkTest : public ::testing::Test {
  protected:
    // The order matters: the engine is reset first, then hooks, observer and transport factory are
    // put in, and OpenTnc comes last because it needs the factory.
    void SetUp() override {
        ResetLinkEngine();
        Cfg().SerPortNr = 0;  // the socket kind: reads never wait
        // The sound events, as the composition root wires them.
        LinkHooks& h = TheLinkHooks();
        h.playNewMailSound = [] { PlayNewMailSound(); };
        h.playHostmodeSound = [] { PlayHostmodeSound(); };
        h.beepQrvAlarm = [] { BeepQrvAlarm(); };
        h.beepTncNoSync = [] { BeepTncNoSync(); };
        SetStatusMsgObserver([this](std::string_view t, int c) {
            std::lock_guard<std::mutex> g(status.m);
            status.lines.emplace_back(std::string(t), c);
        });
        MemoryPair pair = MakeMemoryPair();
        peer = std::move(pair.peer);
        // Shared, because the factory can be called again on a reopen and each Forward it makes
        // needs the same end. The factory's own copy keeps that end alive between two connections.
        auto link = std::shared_ptr<MemoryEnd>(std::move(pair.link));
        linkEnd = link.get();
        SetTransportFactory(
            [link, this](bool pipe, const std::string& name) -> std::unique_ptr<ITransport> {
                openedPipe = pipe;
                openedName = name;
                ++opens;
                return std::make_unique<Forward>(link, &transportReads);
            });
        loop.Reset();
        ASSERT_TRUE(OpenTnc());
    }
    // The connection is closed first. The factory and the observer capture this fixture, so both
    // are taken out before it is destroyed.
    void TearDown() override {
        CloseTnc();
        SetTransportFactory({});
        SetStatusMsgObserver({});
        ResetLinkHooks();
    }
    // Everything waiting in a ring as (colour, text) runs.
    static std::vector<std::pair<int, std::string>> Drain(int channel) {
        std::vector<std::pair<int, std::string>> runs;
        char text[kRBufSize];
        int len = 0;
        uint8_t colour = 0;
        bool more = true;
        // Stops when the ring reports nothing waiting or ReadRBuf returns false. The run from that
        // last read is still kept, as it is stored before the condition is looked at again.
        while (more && CheckRBuf(channel) > 0) {
            more = ReadRBuf(channel, text, len, colour);
            runs.emplace_back(colour, std::string(text, static_cast<size_t>(len)));
        }
        return runs;
    }
    // Joins the runs and drops their colours. The ring is emptied, so a second call returns only
    // what came in since.
    static std::string DrainText(int channel) {
        std::string all;
        for (auto& r : Drain(channel)) all += r.second;
        return all;
    }
    // Takes the entries out for good, in queue order; a test that needs them twice must keep the
    // result.
    static std::vector<TxEntry> TakeQueue() {
        std::vector<TxEntry> out;
        TxEntry e;
        while (TakeTxEntry(e)) out.push_back(e);
        return out;
    }
    // Built from the length, so a zero byte in the payload does not cut it short.
    static std::string Payload(const TxEntry& e) {
        return std::string(reinterpret_cast<const char*>(e.payload), e.length);
    }
    void Feed(const std::vector<uint8_t>& bytes) { peer->Put(bytes); }
    static std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

    // A transport that shares the test's link end, so reopening keeps it.
    struct Forward final : ITransport {
        // The counter belongs to the fixture, so it goes on counting over a reopen and must
        // outlive each Forward.
        Forward(std::shared_ptr<MemoryEnd> e, int* r) : end(std::move(e)), reads(r) {}
        // Fixed to true, whichever kind was asked for; the requested kind is kept in openedPipe.
        bool IsPipe() const override { return true; }
        int Write(const uint8_t* d, size_t n) override { return end->Write(d, n); }
        int Read(uint8_t* b, size_t n) override {
            // Counted before the read, so calls that find no bytes are included.
            ++*reads;
            return end->Read(b, n);
        }
        bool WaitReadable(int ms) override { return end->WaitReadable(ms); }
        void SetTimeouts(int, int) override {}
        std::shared_ptr<MemoryEnd> end;
        int* reads;
    };

    FakeEnv env;
    MainLoop loop{env.bus};
    StatusLog status;
    std::unique_ptr<MemoryEnd> peer;
    // Not owning: valid while the factory or a Forward still holds the shared end, so not to be
    // used after TearDown.
    MemoryEnd* linkEnd = nullptr;
    bool openedPipe = false;
    std::string openedName;
    int opens = 0;
    int transportReads = 0;  // Read calls on the connection
};

}  // namespace qv::test
