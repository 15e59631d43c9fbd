/*
 * Runs a simulated radio network from text commands, each answered with a success flag and a text.
 * Execute takes single lines and LoadScenario whole scripts; both split a line into words and hand
 * it to Define, which picks a member function by the first word or treats that word as a station's
 * call. Script lines with a time go through Schedule into the event queue, and when due their
 * command returns through Execute. TNCs and stations share one queue, air and clock, and a command
 * finds them by name at the moment it runs.
 */
#include "tncsim/Sim.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tncsim/KissPort.h"
#include "tncsim/Words.h"

namespace tncsim {

namespace {

Reply Fail(const std::string& why) {
    return Reply{false, why};
}

// The whole text must be the number: strtol stops at the first other character, so 12x leaves end
// on the x and fails. Empty text is refused first, since strtol would read it as 0. A value too
// large is clamped to the limit of long and then fails on hi, unless hi is that limit.
bool ParseNumber(const std::string& s, long lo, long hi, long& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    v = std::strtol(s.c_str(), &end, 10);
    return *end == '\0' && v >= lo && v <= hi;
}

bool ParseOnOff(const std::string& s, bool& v) {
    if (s == "on" || s == "1" || s == "yes")
        v = true;
    else if (s == "off" || s == "0" || s == "no")
        v = false;
    else
        return false;
    return true;
}

std::string Join(const std::vector<std::string>& w, size_t from) {
    std::string s;
    for (size_t i = from; i < w.size(); ++i) s += (i > from ? " " : "") + w[i];
    return s;
}

// Text sent by "send": a line end is added unless the text brings its own.
std::string AsLine(const std::string& text) {
    if (!text.empty() && (text.back() == '\r' || text.back() == '\n')) return text;
    return text + "\r";
}

}  // namespace

Sim::Sim() : clock_(ev_), air_(ev_) {}
Sim::~Sim() = default;

Tnc* Sim::FindTnc(const std::string& name) {
    std::string n = NormCall(name);
    for (auto& t : tncs_)
        if (t->Name() == n) return t.get();
    return nullptr;
}

Station* Sim::FindStation(const std::string& call) {
    std::string n = NormCall(call);
    for (auto& s : stations_)
        if (s->Call() == n) return s.get();
    return nullptr;
}

// An expectation whose time has not come counts as not passed; with an empty list the result is
// true.
bool Sim::AllExpectationsPassed() const {
    return std::all_of(expectations_.begin(), expectations_.end(),
                       [](const Expectation& e) { return e.checked && e.passed; });
}

Reply Sim::Execute(const std::string& line) {
    std::vector<std::string> w;
    std::string err;
    if (!SplitWords(line, w, err)) return Fail(err);
    if (w.empty() || w[0][0] == '#') return {};
    return Define(w);
}

Reply Sim::Define(const std::vector<std::string>& w) {
    struct Verb {
        const char* name;
        Reply (Sim::*fn)(const std::vector<std::string>&);
    };
    // The verbs are compared before the stations are searched, so a verb wins over a station of
    // the same name. The words at, every, expect and end are not in the table because LoadScenario
    // handles them, so Execute does not know them.
    static const Verb kVerbs[] = {
        {"air", &Sim::ConfigureAir},      {"clock", &Sim::SetClock},
        {"tnc", &Sim::TncCommand},        {"station", &Sim::DefineStation},
        {"mail", &Sim::DefineMail},       {"ui", &Sim::Ui},
        {"status", &Sim::Status},         {"time", &Sim::Time},
        {"transcript", &Sim::Transcript}, {"expectations", &Sim::ListExpectations},
        {"received", &Sim::ReceivedText},
    };
    for (const auto& v : kVerbs)
        if (w[0] == v.name) return (this->*v.fn)(w);
    if (Station* s = FindStation(w[0])) return StationAction(*s, w);
    return Fail("unknown command or station: " + w[0]);
}

Reply Sim::SetClock(const std::vector<std::string>& w) {
    if (w.size() < 3 || !clock_.Set(w[1] + " " + w[2]))
        return Fail("clock wants YYYY-MM-DD HH:MM:SS");
    return {};
}

Reply Sim::TncCommand(const std::vector<std::string>& w) {
    // Three words and a known TNC mean an action; everything else is taken as a definition. An
    // action on an unknown TNC is therefore answered by DefineTnc.
    if (w.size() >= 3)
        if (Tnc* t = FindTnc(w[1])) return TncAction(*t, w);
    return DefineTnc(w);
}

Reply Sim::Time(const std::vector<std::string>&) {
    return Reply{true, std::to_string(ev_.Now()) + "\n"};
}

Reply Sim::ListExpectations(const std::vector<std::string>&) {
    std::string out;
    for (const auto& e : expectations_)
        out += std::to_string(e.at) + " " +
               (e.checked ? (e.passed ? "passed " : "FAILED ") : "pending ") + e.what + "\n";
    return Reply{true, out};
}

Reply Sim::ReceivedText(const std::vector<std::string>& w) {
    if (w.size() < 2) return Fail("received CALL");
    Station* s = FindStation(w[1]);
    if (!s) return Fail("no station " + w[1]);
    return Reply{true, Quote(s->Received()) + "\n"};
}

Reply Sim::ConfigureAir(const std::vector<std::string>& w) {
    Options o = SplitOptions(w, 1);
    if (!o.plain.empty())
        return Fail("air takes key=value options: bitrate txdelay loss seed kiss duplex baud");
    AirConfig& cfg = air_.Config();
    // Options take effect one by one through the reference, so those before a rejected one stay
    // set.
    for (const auto& [k, v] : o.kv) {
        long n = 0;
        // The word fast is kept as 0; the lower bound of 1 keeps a typed 0 from meaning the same.
        if (k == "bitrate") {
            if (v == "fast")
                cfg.bitRate = 0;
            else if (ParseNumber(v, 1, 10000000, n))
                cfg.bitRate = static_cast<int>(n);
            else
                return Fail("bitrate wants a number or fast");
        } else if (k == "txdelay") {
            if (!ParseNumber(v, 0, 10000, n)) return Fail("txdelay wants milliseconds");
            cfg.txDelayMs = static_cast<int>(n);
        } else if (k == "loss") {
            char* end = nullptr;
            double p = std::strtod(v.c_str(), &end);
            if (*end || p < 0 || p > 1) return Fail("loss wants 0..1");
            cfg.loss = p;
        } else if (k == "kiss") {
            // The KISS settings are only stored here; this command opens no port.
            kiss_ = v;
        } else if (k == "baud") {
            if (!ParseNumber(v, 0, 115200, n) || !KissPort::ValidBaud(static_cast<int>(n)))
                return Fail("baud wants 1200 2400 4800 9600 19200 38400 57600 or 115200");
            kissBaud_ = static_cast<int>(n);
        } else if (k == "duplex") {
            if (v != "full" && v != "half") return Fail("duplex wants full or half");
            kissFullDuplex_ = v == "full";
        } else if (k == "seed") {
            if (!ParseNumber(v, 0, 0x7FFFFFFF, n)) return Fail("seed wants a number");
            air_.Reseed(static_cast<uint32_t>(n));
        } else {
            return Fail("unknown air option " + k);
        }
    }
    return {};
}

Reply Sim::DefineTnc(const std::vector<std::string>& w) {
    if (w.size() < 2 || !ValidCall(NormCall(w[1]))) return Fail("tnc CALL [options]");
    if (FindTnc(w[1])) return Fail("tnc " + w[1] + " exists");
    Options o = SplitOptions(w, 2);
    TncConfig cfg;
    cfg.call = w[1];
    TncTransport tr;
    for (const auto& p : o.plain) {
        if (p == "pty")
            tr.pty = true;
        else
            return Fail("unknown tnc word " + p);
    }
    for (const auto& [k, v] : o.kv) {
        long n = 0;
        bool b = false;
        // Each branch tests key and value together, so a known key with a bad value falls through
        // to the error at the end, as an unknown key does. For termecho=real the byte time comes
        // from a fresh TncConfig, so the default is written in one place.
        if (k == "channels" && ParseNumber(v, 1, 99, n))
            cfg.channels = static_cast<int>(n);
        else if (k == "port" && ParseNumber(v, 0, 9, n))
            cfg.port = static_cast<int>(n);
        else if (k == "xhost" && ParseOnOff(v, b))
            cfg.extendedPoll = b;
        else if (k == "notconnected" && ParseNumber(v, 1, 2, n))
            cfg.notConnectedCode = static_cast<int>(n);
        else if (k == "buffers" && ParseNumber(v, 1, 65535, n))
            cfg.buffers = static_cast<int>(n);
        else if (k == "termecho" && (v == "real" || v == "fast"))
            cfg.termByteMs = v == "real" ? TncConfig{}.termByteMs : 0;
        else if (k == "socket")
            tr.socket = v;
        else
            return Fail("bad tnc option " + k + "=" + v);
    }
    // Added only after all words and options have passed, so a rejected line creates no TNC. Both
    // lists grow together, which keeps a TNC and its transport at the same index.
    tncs_.push_back(std::make_unique<Tnc>(ev_, air_, clock_, cfg));
    transports_.push_back(tr);
    return {};
}

Reply Sim::DefineStation(const std::vector<std::string>& w) {
    if (w.size() < 3) return Fail("station CALL KIND [options]");
    if (!ValidCall(NormCall(w[1]))) return Fail("invalid call " + w[1]);
    if (FindStation(w[1])) return Fail("station " + w[1] + " exists");
    auto s = MakeStation(w[2], ev_, air_, clock_, w[1]);
    if (!s) return Fail("unknown station kind " + w[2] + " (station, mailbox, node, chat, digi)");
    Options o = SplitOptions(w, 3);
    for (const auto& [k, v] : o.kv) {
        long n = 0;
        bool b = false;
        if (k == "digi" && ParseOnOff(v, b))
            s->SetDigipeater(b);
        else if (k == "frack" && ParseNumber(v, 100, 600000, n))
            s->Params().frackMs = static_cast<int>(n);
        else if (k == "maxframe" && ParseNumber(v, 1, 7, n))
            s->Params().maxFrame = static_cast<int>(n);
        else if (k == "paclen" && ParseNumber(v, 1, 256, n))
            s->Params().pacLen = static_cast<int>(n);
        else if (k == "tries" && ParseNumber(v, 1, 100, n))
            s->Params().maxTries = static_cast<int>(n);
        else if (k == "announce") {
            int64_t period = 0;
            if (!ParseTime(v, period) || period < 1000)
                return Fail("announce wants a period of a second or more");
            Station* st = s.get();
            Every(ev_.Now() + period, period, kNever, [st] {
                std::string text = st->Announcement();
                if (!text.empty()) st->SendUi("MAILS", text + "\r");
            });
        } else if (k == "password" || k == "pwfile") {
            std::string why;
            if (!s->SetSecret(k, v, why)) return Fail(why);
        } else if (k == "answer") {
            // The action is given the object directly, because the station is not in stations_ yet
            // and FindStation would not find it. The word list copies the form of a typed line:
            // call, action, argument.
            Reply r = StationAction(*s, {w[1], "answer", v});
            if (!r.ok) return r;
        } else
            return Fail("bad station option " + k + "=" + v);
    }
    stations_.push_back(std::move(s));
    return {};
}

Reply Sim::DefineMail(const std::vector<std::string>& w) {
    if (w.size() < 2)
        return Fail("mail BOX to=BOARD from=CALL subject=TEXT [text=TEXT] [form=1|2]");
    Station* s = FindStation(w[1]);
    if (!s) return Fail("no station " + w[1]);
    Options o = SplitOptions(w, 2);
    MailDef m;
    m.board = o.Get("to", "ALL");
    m.from = NormCall(o.Get("from", "N0XYZ"));
    m.subject = o.Get("subject", "(no subject)");
    m.body = o.Get("text", "");
    // A bar stands for a line end, so a body of several lines fits in one word. The body also gets
    // a closing return if it lacks one: a|b becomes a and b, each followed by a return. An empty
    // body stays empty.
    std::replace(m.body.begin(), m.body.end(), '|', '\r');
    if (!m.body.empty() && m.body.back() != '\r') m.body += '\r';
    m.bid = o.Get("bid", "");
    long n = 0;
    if (o.Has("form")) {
        if (!ParseNumber(o.Get("form"), 1, 2, n)) return Fail("form wants 1 or 2");
        m.form = static_cast<int>(n);
    }
    if (o.Has("number")) {
        if (!ParseNumber(o.Get("number"), 1, 99999, n)) return Fail("number wants 1..99999");
        m.number = static_cast<int>(n);
    }
    if (o.Has("date")) {
        DateTime d{};
        int got = std::sscanf(o.Get("date").c_str(), "%d-%d-%d %d:%d", &d.year, &d.month, &d.day,
                              &d.hour, &d.minute);
        if (got != 5 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour > 23 ||
            d.minute > 59)
            return Fail("date wants \"YYYY-MM-DD HH:MM\"");
        m.date = d;
    }
    if (!AddMail(*s, m)) return Fail(w[1] + " is no mailbox");
    return {};
}

Reply Sim::Ui(const std::vector<std::string>& w) {
    // ui SRC DEST "text" [via D1 D2]: a frame on the air from any call.
    if (w.size() < 4) return Fail("ui SRC DEST TEXT [via DIGI...]");
    std::string src = NormCall(w[1]), dst = NormCall(w[2]);
    if (!ValidCall(src)) return Fail("invalid call " + w[1]);
    std::vector<Via> vias;
    std::string dummy;
    // ParseCallPath expects a target call in front of the digipeaters, so dst is put before the
    // remaining words. The target it returns is dropped, as dst is already known.
    if (w.size() > 4 && !ParseCallPath(dst + " " + Join(w, 4), dummy, vias))
        return Fail("bad via path");
    Station* s = FindStation(src);
    if (s) {
        s->SendUi(dst, w[3], vias);
        return {};
    }
    // No station of that call: a phantom transmitter that only speaks.
    AirFrame f;
    f.src = src;
    f.dst = dst;
    f.vias = vias;
    f.kind = FrameKind::UI;
    f.info = w[3];
    air_.Transmit(nullptr, std::move(f));
    return {};
}

Reply Sim::TncAction(Tnc& t, const std::vector<std::string>& w) {
    const std::string& a = w[2];
    if (a == "mute") {
        bool on = true;
        if (w.size() > 3 && !ParseOnOff(w[3], on)) return Fail("mute on|off");
        t.SetMute(on);
        return {};
    }
    if (a == "garble") {
        static const std::pair<const char*, Garble> kModes[] = {{"truncate", Garble::Truncate},
                                                                {"code", Garble::Code},
                                                                {"channel", Garble::Channel},
                                                                {"drop", Garble::Drop},
                                                                {"endless", Garble::Endless}};
        std::string mode = w.size() > 3 ? w[3] : "truncate";
        for (const auto& [name, g] : kModes)
            if (mode == name) {
                t.GarbleNext(g);
                return {};
            }
        return Fail("garble truncate|code|channel|drop|endless");
    }
    if (a == "reset") {
        t.PowerCycle();
        return {};
    }
    if (a == "inject") {
        long code = 0;
        if (w.size() < 5 || !ParseNumber(w[3], 3, 6, code)) return Fail("inject CODE(3..6) TEXT");
        t.InjectMonitor(static_cast<uint8_t>(code), w[4]);
        return {};
    }
    if (a == "status") return Reply{true, t.StatusText()};
    if (a == "transcript") return Transcript({"transcript", w[1]});
    return Fail("unknown tnc action " + a + " (mute, garble, reset, inject, status, transcript)");
}

// Finds the action named in w[1] and runs it on s; w[0] is the call and arguments start at w[2].
// minWords counts those first two words as well, so an entry's function may read up to w[minWords
// - 1] without checking. The functions are plain pointers, so they capture nothing and get the
// simulator and the station as arguments.
Reply Sim::StationAction(Station& s, const std::vector<std::string>& w) {
    using Words = std::vector<std::string>;
    // Each action: its name, the words it needs at least, its usage, and what it does.
    struct Action {
        const char* name;
        size_t minWords;
        const char* usage;
        Reply (*run)(Sim& sim, Station& s, const Words& w);
    };
    // The parameter why must be a reference: the call that fills it is another argument of the
    // same Done call, and C++ does not fix which argument is evaluated first. A copy could be
    // taken while it is still empty. Being static, Done can be used by the table's functions
    // without a capture.
    static const auto Done = [](bool ok, const std::string& why) {
        return ok ? Reply{} : Fail(why);
    };
    static const Action kActions[] = {
        {"connect", 3, "connect CALL [via DIGI...]",
         [](Sim&, Station& s, const Words& w) {
             std::string call, why;
             std::vector<Via> vias;
             if (!ParseCallPath(Join(w, 2), call, vias)) return Fail("connect CALL [via DIGI...]");
             return Done(s.Connect(call, vias, why), why);
         }},
        {"send", 3, "send TEXT",
         [](Sim&, Station& s, const Words& w) {
             std::string why;
             return Done(s.SendText(AsLine(w[2]), why), why);
         }},
        {"sendraw", 3, "sendraw TEXT",
         [](Sim&, Station& s, const Words& w) {
             std::string why;
             return Done(s.SendText(w[2], why), why);
         }},
        {"disconnect", 2, "disconnect",
         [](Sim&, Station& s, const Words&) {
             std::string why;
             return Done(s.Disconnect(why), why);
         }},
        {"reset", 2, "reset",
         [](Sim&, Station& s, const Words&) {
             std::string why;
             return Done(s.ResetLink(why), why);
         }},
        {"sendfile", 4, "sendfile autobin|7plus|gotext NAME [size=N] [parts=N]",
         [](Sim&, Station& s, const Words& w) {
             // Options start after the kind and the name; without them the file has a size of 1000
             // and one part.
             Options o = SplitOptions(w, 4);
             long size = 1000, parts = 1;
             if (o.Has("size") && !ParseNumber(o.Get("size"), 1, 10000000, size))
                 return Fail("size wants 1..10000000");
             if (o.Has("parts") && !ParseNumber(o.Get("parts"), 1, 255, parts))
                 return Fail("parts wants 1..255");
             std::string why;
             return Done(
                 s.SendFile(w[2], w[3], static_cast<size_t>(size), static_cast<int>(parts), why),
                 why);
         }},
        {"ui", 4, "ui DEST TEXT [via DIGI...]",
         [](Sim& sim, Station& s, const Words& w) {
             // Rebuilds the top-level form with this station as the source: X ui ALL hello becomes
             // ui X ALL hello. Ui then finds the station by its call and sends through it.
             Words u = {"ui", s.Call()};
             u.insert(u.end(), w.begin() + 2, w.end());
             return sim.Ui(u);
         }},
        {"answer", 3, "answer ok|no|abort",
         [](Sim&, Station& s, const Words& w) {
             static const std::pair<const char*, BinAnswer> kAnswers[] = {
                 {"ok", BinAnswer::Ok}, {"no", BinAnswer::No}, {"abort", BinAnswer::Abort}};
             for (const auto& [name, a] : kAnswers)
                 if (w[2] == name) {
                     s.SetBinAnswer(a);
                     return Reply{};
                 }
             return Fail("answer ok|no|abort");
         }},
        {"status", 2, "status",
         [](Sim&, Station& s, const Words&) {
             return Reply{true, s.StatusText() + "\n"};
         }},
    };
    if (w.size() < 2) return Fail("what should " + s.Call() + " do?");
    for (const auto& a : kActions)
        if (w[1] == a.name) return w.size() < a.minWords ? Fail(a.usage) : a.run(*this, s, w);
    return Fail("unknown station action " + w[1]);
}

Reply Sim::Status(const std::vector<std::string>&) {
    std::string out = "time " + std::to_string(ev_.Now()) + "\n";
    for (auto& t : tncs_) {
        out += "tnc " + t->Name() + (t->InHostmode() ? " hostmode\n" : " terminal\n");
        // The status text can have several lines; splitting it gives each one the two-space
        // indent.
        std::istringstream in(t->StatusText());
        for (std::string l; std::getline(in, l);) out += "  " + l + "\n";
    }
    for (auto& s : stations_) out += "station " + s->StatusText() + "\n";
    if (portStatus) out += portStatus() + "\n";
    return Reply{true, out};
}

void Sim::MonitorNote(const std::string& text) {
    for (auto& t : tncs_) t->MonitorNote(text);
}

Reply Sim::Transcript(const std::vector<std::string>& w) {
    if (w.size() < 2) return Fail("transcript TNC [since=MS]");
    Tnc* t = FindTnc(w[1]);
    if (!t) return Fail("no tnc " + w[1]);
    Options o = SplitOptions(w, 2);
    long since = 0;
    if (o.Has("since") && !ParseNumber(o.Get("since"), 0, LONG_MAX, since))
        return Fail("since wants milliseconds");
    std::string out;
    for (const auto& e : t->Transcript()) {
        if (e.ms < since) continue;
        // A line reads like 1200 H 1 C and the quoted body: milliseconds, H for hostmode or T for
        // terminal, the channel, C for command or D for data.
        out += std::to_string(e.ms) + (e.hostmode ? " H " : " T ") + std::to_string(e.channel) +
               (e.command ? " C " : " D ") + Quote(e.body) + "\n";
    }
    return Reply{true, out};
}

// Runs from the event queue at the expectation's time and judges what has been gathered up to
// then. For sent, the pattern must lie within a single transcript entry; for received, the
// station's text is searched as a whole. An unknown TNC or station leaves passed false, so a
// mistyped name counts as a failure.
void Sim::Check(Expectation& e, const std::vector<std::string>& w) {
    // w: kind, who, pattern
    e.checked = true;
    e.passed = false;
    if (w[0] == "sent") {
        if (Tnc* t = FindTnc(w[1]))
            for (const auto& tr : t->Transcript())
                if (tr.body.find(w[2]) != std::string::npos) e.passed = true;
    } else if (w[0] == "received") {
        if (Station* s = FindStation(w[1]))
            e.passed = s->Received().find(w[2]) != std::string::npos;
    }
    if (!e.passed && log) log("expectation failed at " + std::to_string(e.at) + " ms: " + e.what);
}

// Takes a line whose first word is at, every, expect or end, as LoadScenario checked. end_ grows
// to the latest at or expect line, while every leaves it alone, since a repetition may have no
// end. An end line sets it outright, and a later at or expect line can push it out again.
bool Sim::Schedule(const std::vector<std::string>& w, std::string& error) {
    int64_t t = 0;
    if (w[0] == "end") {
        if (w.size() != 2 || !ParseTime(w[1], t)) {
            error = "end TIME";
            return false;
        }
        end_ = t;
        return true;
    }
    if (w.size() < 3 || !ParseTime(w[1], t)) {
        error = w[0] + " wants a time and a command";
        return false;
    }
    if (w[0] == "expect") {
        if (w.size() != 5 || (w[2] != "sent" && w[2] != "received")) {
            error = "expect TIME sent TNC TEXT | expect TIME received CALL TEXT";
            return false;
        }
        expectations_.push_back({t, w[2] + " " + w[3] + " " + Quote(w[4])});
        // The event captures the index rather than a reference, because a growing list may move
        // its elements before the event runs.
        size_t idx = expectations_.size() - 1;
        std::vector<std::string> args(w.begin() + 2, w.end());
        ev_.At(t, [this, idx, args] { Check(expectations_[idx], args); });
        end_ = std::max(end_, t);
        return true;
    }
    std::vector<std::string> cmd;
    int64_t period = 0, until = kNever;
    if (w[0] == "every") {
        // For every, the time word is the period. t is then reused for the first run, which is at
        // 0 unless from= is given.
        period = t;
        if (period <= 0) {
            error = "every wants a period above 0";
            return false;
        }
        size_t i = 2;
        t = 0;
        // The options from= and until= are taken in either order, up to the first other word; from
        // there on the words belong to the command, even those with an equals sign. The first
        // letter is enough to tell the two apart below.
        while (i < w.size() && w[i].find('=') != std::string::npos &&
               (w[i].rfind("from=", 0) == 0 || w[i].rfind("until=", 0) == 0)) {
            int64_t v = 0;
            if (!ParseTime(w[i].substr(w[i].find('=') + 1), v)) {
                error = "bad time in " + w[i];
                return false;
            }
            if (w[i][0] == 'f')
                t = v;
            else
                until = v;
            ++i;
        }
        cmd.assign(w.begin() + static_cast<long>(i), w.end());
    } else {
        cmd.assign(w.begin() + 2, w.end());
    }
    if (cmd.empty()) {
        error = "no command";
        return false;
    }
    // The words are quoted again so that Execute splits them as before, and a text with blanks
    // stays one word. Names are looked up when the command runs, so it may use a station defined
    // further down in the script. A failure at that time goes to the log and the run goes on.
    std::string line;
    for (const auto& c : cmd) line += Quote(c) + " ";
    Every(t, period, period > 0 ? until : t, [this, line] {
        Reply r = Execute(line);
        if (!r.ok && log) log("at " + std::to_string(ev_.Now()) + " ms: " + line + ": " + r.text);
    });
    if (period == 0) end_ = std::max(end_, t);
    return true;
}

// Runs fn and queues the next run as long as its time is not past until: start 0, period 1000,
// until 2500 gives runs at 0, 1000 and 2000. The first run is not tested against until. Each next
// time is counted from the planned one, and one event is queued at a time, so an endless
// repetition does not fill the queue.
void Sim::Every(int64_t at, int64_t period, int64_t until, std::function<void()> fn) {
    ev_.At(at, [this, at, period, until, fn] {
        fn();
        if (period > 0 && at + period <= until) Every(at + period, period, until, fn);
    });
}

// Reads the script from top to bottom and stops at the first bad line; what the lines above it
// defined or queued stays in place. Line numbers start at 1 and include blank and comment lines,
// so they match an editor's.
bool Sim::LoadScenario(const std::string& text, std::string& error) {
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
        std::vector<std::string> w;
        std::string err;
        if (!SplitWords(line, w, err)) {
            error = "line " + std::to_string(n) + ": " + err;
            return false;
        }
        if (w.empty() || w[0][0] == '#') continue;
        if (w[0] == "at" || w[0] == "every" || w[0] == "expect" || w[0] == "end") {
            if (!Schedule(w, err)) {
                error = "line " + std::to_string(n) + ": " + err;
                return false;
            }
            continue;
        }
        // Runs at once, while loading, so a line without a time needs the TNC or station it names
        // to be defined above it. The text of a successful reply is dropped.
        Reply r = Define(w);
        if (!r.ok) {
            error = "line " + std::to_string(n) + ": " + r.text;
            return false;
        }
    }
    return true;
}

}  // namespace tncsim
