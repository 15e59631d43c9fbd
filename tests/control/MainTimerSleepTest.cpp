// The main timer that sleeps through quiet ticks against the one that ticks
// every 25 ms: the engine's real jobs, one simulated hour of random events
// (data, answers, heard frames, countdowns armed, queries asked for, command
// echoes, receptions), and every message, host command, ring read and link
// record change the two produce, by tick.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "app/Wiring.h"
#include "config/Settings.h"
#include "control/ControlMessages.h"
#include "control/EngineTimerJobs.h"
#include "control/MainTimer.h"
#include "control/PulsGraphs.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/MessageIds.h"
#include "core/RBuf.h"
#include "display/HeardList.h"
#include "display/SessionInput.h"
#include "link/FrameReceiver.h"
#include "link/LinkEvents.h"
#include "link/PollCycle.h"
#include "link/TxQueue.h"
#include "support/Fakes.h"
#include "tracking/SessionFields.h"

namespace qv {
namespace {

constexpr int kChannels = 10;
constexpr int kHourTicks = 3600 * 40;
constexpr int64_t kClockStart = 5000000;

enum class Ev {
    Data,
    Busy,
    Answer,
    Heard,
    AutoClose,
    FlyOver,
    QueryNow,
    HostmodeToggle,
    Echo,       // a command's echo in the ring, no frame behind it; value 1: a poll asked for
    Reception,  // a file reception starts (value 1) or ends (0)
};
struct Event {
    int tick;  // comes after this tick, before the next
    Ev kind;
    int channel;
    int value;
};

std::vector<Event> RandomEvents(unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> ch(1, kChannels), n(1, 400), roll(0, 9999);
    std::vector<Event> out;
    for (int t = 0; t < kHourTicks; ++t) {
        const int r = roll(rng);
        // A burst of traffic now and then, otherwise a quiet hour.
        if (r < 40)
            out.push_back({t, Ev::Data, r < 4 ? 0 : ch(rng), 0});
        else if (r < 44)
            out.push_back({t, Ev::Busy, ch(rng), 0});
        else if (r < 50)
            out.push_back({t, Ev::Answer, ch(rng), 0});
        else if (r < 60)
            out.push_back({t, Ev::Heard, ch(rng), 0});
        else if (r < 63)
            out.push_back({t, Ev::AutoClose, ch(rng), n(rng)});
        else if (r < 66)
            out.push_back({t, Ev::FlyOver, 0, n(rng) / 2});
        else if (r < 69)
            out.push_back({t, Ev::QueryNow, ch(rng), 0});
        else if (r < 70)
            out.push_back({t, Ev::HostmodeToggle, 0, 0});  // the TNC lost and found again
        else if (r < 74)
            out.push_back({t, Ev::Echo, r < 72 ? 0 : ch(rng), r % 2});
        else if (r < 75)
            out.push_back({t, Ev::Reception, 1 + r % 3, n(rng) % 2});
    }
    return out;
}

// The windows: what the timer posts or sends, by tick; a session window
// reads its ring on WM_READ_RBUF as the real one does.
class WindowsBus final : public IWindowBus {
  public:
    std::vector<std::string>* log = nullptr;
    const MainTimer* timer = nullptr;
    bool inTick = false;

    void Post(WindowId to, uint32_t msg, MParam mp1, MParam) override {
        if (msg == WM_QV_TIMER_WAKE) return;
        if (msg == kMsgRepaintHeard) Mheard().ClearChanged();  // the monitor paints the list
        Record("post", to, msg, mp1);
    }
    MParam Send(WindowId to, uint32_t msg, MParam mp1, MParam) override {
        if (msg == WM_READ_RBUF && CheckRBuf(to.channel) > 0) {
            ChannelSlot& s = Channels().slot[to.channel];
            s.standbyCountdown = Cfg().StandbyTime * 1000 / 25;
            int expected = kStandby;
            s.activity.compare_exchange_strong(expected, kAktiv);
            char text[kRBufSize];
            int len = 0;
            uint8_t colour = 0;
            while (CheckRBuf(to.channel) > 0) ReadRBuf(to.channel, text, len, colour);
        }
        Record("send", to, msg, mp1);
        return 0;
    }

    void Note(const char* what) {
        if (inTick) log->push_back(std::to_string(timer->Ticks()) + " " + what);
    }

  private:
    void Record(const char* how, WindowId to, uint32_t msg, MParam mp1) {
        if (!inTick) return;
        log->push_back(std::to_string(timer->Ticks()) + " " + how + " " +
                       std::to_string(static_cast<int>(to.role)) + "/" +
                       std::to_string(to.channel) + " " + std::to_string(msg) + " " +
                       std::to_string(mp1));
    }
};

enum class Traffic {
    None,      // a quiet hour
    NoFrames,  // echoes, receptions and countdowns; the general poll names no channel
    All,
};
struct Hour {
    bool extended;
    Traffic traffic;
};

std::vector<Event> EventsOf(const Hour& run) {
    if (run.traffic == Traffic::None) return {};
    std::vector<Event> all = RandomEvents(run.extended ? 22 : 44);
    if (run.traffic == Traffic::All) return all;
    std::vector<Event> out;
    for (const Event& e : all)
        if (e.kind == Ev::Echo || e.kind == Ev::Reception || e.kind == Ev::AutoClose ||
            e.kind == Ev::FlyOver)
            out.push_back(e);
    return out;
}

class MainTimerSleepTest : public ::testing::TestWithParam<Hour> {
  protected:
    test::FakeEnv env;
    WindowsBus windows;
    MainTimer timer;
    MainTimerConfig cfg;
    bool marks = true;  // the general poll now and then names a channel
    std::array<int, kChannels + 1> linkState_{};
    std::array<std::string, kChannels + 1> shownReply_{};

    void SetUp() override { TheEnv().bus = &windows; }
    void TearDown() override {
        ResetTimerHooks();
        ClearMheard();
        ResetTxQueue();
        ResetLinkEvents();
        ResetRBufs();
        ResetPollCycle();
    }

    void Fresh(bool extended) {
        ResetChannelTable(kChannels + 1);
        SetDefaults(1280, 1024);
        WireEngine();
        Cfg().MonPipeActive = 0;
        Cfg().MapPipeActive = 0;
        Cfg().TncRespTimeWanted = 1;
        ResetTxQueue();
        ResetLinkEvents();
        ResetRBufs();
        ResetPollCycle();
        ResetReceiver();
        ResetProgressTexts();
        ClearMheard();
        SetClock(0);
        linkState_ = {};
        for (int ch = 1; ch <= kChannels; ++ch)
            shownReply_[ch] = Channels().slot[ch].rawLinkReply.str();
        ThePulsGraphs() = PulsGraphs{};
        timer = MainTimer{};
        auto& f = Channels().flags;
        f.InHostmode = 1;
        f.HostmodeReady = 1;
        f.XHostActive = extended ? 1 : 0;
        Cfg().XHostMode = extended ? 1 : 0;
        cfg = TimerConfigFromSettings();
        for (int ch = 1; ch <= 5; ++ch) cfg.autoClose[ch] = true;
        windows.timer = &timer;
        // The control window's steps, in the log as well.
        TheTimerHooks().periodicRefresh = [this] { windows.Note("refresh"); };
        TheTimerHooks().restoreTitle = [this] { windows.Note("title"); };
    }

    // What V24Thread does with the queued frames: the TNC answers a general
    // poll with a channel now and then, a link query with a reply, which
    // now and then tells of a new link state.
    bool Drain(std::vector<std::string>& log, std::mt19937& tnc) {
        bool woke = false;
        TxEntry e;
        while (TakeTxEntry(e)) {
            const std::string body(reinterpret_cast<const char*>(e.payload),
                                   static_cast<size_t>(e.length));
            log.push_back(std::to_string(timer.Ticks()) + " tx " + std::to_string(e.channel) + " " +
                          body);
            if (e.channel == 255 && tnc() % 3 == 0 && marks) {
                ++Channels().slot[1 + tnc() % kChannels].generalPollMarks;
                woke = true;
            }
            if (body == "l") {
                const int state = tnc() % 40 == 0 ? static_cast<int>(tnc() % 3) : 0;
                linkState_[e.channel] = tnc() % 40 == 0 ? state : linkState_[e.channel];
                PostLinkEvent(LinkEventKind::LinkReply, e.channel,
                              "0 0 0 0 0 " + std::to_string(linkState_[e.channel]));
                woke = true;
            }
        }
        return woke;
    }

    // After a tick: the link records it changed, as the windows would show them.
    void LogLinkChanges(std::vector<std::string>& log) {
        for (int ch = 1; ch <= kChannels; ++ch) {
            const std::string reply = Channels().slot[ch].rawLinkReply.str();
            if (reply == shownReply_[ch]) continue;
            shownReply_[ch] = reply;
            log.push_back(std::to_string(timer.Ticks()) + " link " + std::to_string(ch) + " " +
                          reply);
        }
    }

    void Apply(const Event& e, MainTimer& timer) {
        ChannelSlot& s = Channels().slot[e.channel];
        switch (e.kind) {
            case Ev::Data:
            case Ev::Busy:
                WriteRBufText(e.channel, "some text of a frame\r", kColRx);
                s.activity = e.kind == Ev::Busy ? kBusy : kAktiv;
                s.backlogFrames.fetch_add(1);
                break;
            case Ev::Answer:
                PostLinkEvent(LinkEventKind::AnswerLog, e.channel, "CHANNEL NOT CONNECTED");
                break;
            case Ev::Heard:
                RecordHeard(("fm N0X" + std::to_string(e.channel) + " to CQ via DIGI" +
                             std::to_string(e.channel % 3) + "* ctl UI^")
                                .c_str());
                break;
            case Ev::AutoClose:
                timer.ArmAutoClose(e.channel, e.value);
                break;
            case Ev::FlyOver:
                timer.ArmFlyOver(e.value);
                break;
            case Ev::QueryNow:
                s.linkQueryCounter = kLinkQueryNow;
                break;
            case Ev::HostmodeToggle: {
                auto& ready = Channels().flags.HostmodeReady;
                ready = ready ? 0 : 1;
                break;
            }
            case Ev::Echo:
                WriteRBufText(e.channel, "* C N0XYZ\r", kColTx);
                if (e.value) s.pollCounter = 999;
                break;
            case Ev::Reception:
                s.autoBinActive = e.value;
                s.expectedSize = 5000;
                s.xferStart = static_cast<int32_t>(Clock().MonotonicMs() / 1000);
                break;
        }
    }

    // The clock the progress texts read: `ms` into the hour.
    void SetClock(int64_t ms) { env.clock.Advance(kClockStart + ms - Clock().MonotonicMs()); }

    std::vector<std::string> EveryTick(const std::vector<Event>& events) {
        std::vector<std::string> log;
        windows.log = &log;
        std::mt19937 tnc(7);
        size_t next = 0;
        for (int t = 0; t < kHourTicks; ++t) {
            for (; next < events.size() && events[next].tick == t; ++next)
                Apply(events[next], timer);
            SetClock(int64_t{t + 1} * kTickMs);
            windows.inTick = true;
            timer.Tick(EngineJobs(), cfg);
            windows.inTick = false;
            LogLinkChanges(log);
            Drain(log, tnc);
        }
        return log;
    }

    // Ticks when they fall due on a simulated clock; an event comes in the
    // middle of its tick's 25 ms and the main thread plans again after it.
    std::vector<std::string> Sleeping(const std::vector<Event>& events, int& wakeups) {
        std::vector<std::string> log;
        windows.log = &log;
        std::mt19937 tnc(7);
        MainTimerPacer pacer;
        pacer.Start(0);
        int64_t fireAt = pacer.Rearm(0, timer, EngineJobs(), cfg);
        size_t next = 0;
        wakeups = 0;
        const int64_t end = int64_t{kHourTicks} * kTickMs;
        while (fireAt <= end || next < events.size()) {
            const int64_t eventAt = next < events.size()
                                        ? int64_t{events[next].tick} * kTickMs + kTickMs / 2
                                        : INT64_MAX;
            int64_t now = 0;
            if (fireAt <= eventAt && fireAt <= end) {
                now = fireAt;
                ++wakeups;
                SetClock(now);
                windows.inTick = true;
                pacer.Fire(now, timer, EngineJobs(), cfg);
                windows.inTick = false;
                LogLinkChanges(log);
                Drain(log, tnc);
            } else if (next < events.size()) {
                now = eventAt;
                pacer.CatchUp(now, timer, EngineJobs(), cfg);
                SetClock(now);
                Apply(events[next++], timer);
            } else {
                break;
            }
            fireAt = now + pacer.Rearm(now, timer, EngineJobs(), cfg);
        }
        pacer.Rearm(end, timer, EngineJobs(), cfg);  // the quiet ticks at the end count too
        return log;
    }
};

TEST_P(MainTimerSleepTest, AnHourGivesTheSameJobsAtTheSameTicksAsTickingEvery25Ms) {
    const Hour run = GetParam();
    const std::vector<Event> events = EventsOf(run);
    marks = run.traffic == Traffic::All;
    Fresh(run.extended);
    const std::vector<std::string> every = EveryTick(events);
    Fresh(run.extended);
    int wakeups = 0;
    const std::vector<std::string> sleeping = Sleeping(events, wakeups);
    ASSERT_GT(every.size(), 1000u);
    size_t i = 0;
    while (i < every.size() && i < sleeping.size() && every[i] == sleeping[i]) ++i;
    EXPECT_EQ(i, every.size()) << "first difference: every tick \""
                               << (i < every.size() ? every[i] : "end") << "\", sleeping \""
                               << (i < sleeping.size() ? sleeping[i] : "end") << "\"";
    EXPECT_EQ(every.size(), sleeping.size());
    EXPECT_EQ(timer.Ticks(), static_cast<uint64_t>(kHourTicks));
    // Idle it sleeps through most ticks (the monitor's poll every 12 ticks and in
    // extended hostmode the general poll every 8 are the most frequent).
    if (run.traffic == Traffic::None) {
        EXPECT_LT(wakeups, run.extended ? kHourTicks / 3 : kHourTicks / 4) << wakeups;
    }
    std::printf("ticks that ran: %d of %d\n", wakeups, kHourTicks);
}

INSTANTIATE_TEST_SUITE_P(Hostmodes, MainTimerSleepTest,
                         ::testing::Values(Hour{false, Traffic::All}, Hour{true, Traffic::All},
                                           Hour{false, Traffic::None}, Hour{true, Traffic::None},
                                           Hour{false, Traffic::NoFrames},
                                           Hour{true, Traffic::NoFrames}));

}  // namespace
}  // namespace qv
