// The kinds of scripted stations: mailbox, node, chat robot, digipeater.
#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "tncsim/Passwords.h"
#include "tncsim/Station.h"
#include "tncsim/Transfers.h"

namespace tncsim {

namespace {

// The cast to unsigned char matters for 8-bit characters, since toupper is undefined for negative
// values.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A personal board, not a topic: letters and digits, a prefix with a letter, a digit, and one to
// four letters behind it ("N0AAA", "2E0ABC"; not "7PLUS" or "ALL").
bool LooksLikeCall(const std::string& b) {
    std::string base = b.substr(0, b.find('-'));
    if (!ValidCall(base)) return false;
    // The last digit divides the call. In "2E0ABC" it is at index 2, with "2E" before it and three
    // letters behind; in "7PLUS" it is at index 0, which leaves no prefix.
    size_t d = base.find_last_of("0123456789");
    if (d == std::string::npos || d == 0 || base.size() - d - 1 < 1 || base.size() - d - 1 > 4)
        return false;
    bool letterBefore = std::any_of(base.begin(), base.begin() + static_cast<long>(d), ::isalpha);
    bool lettersAfter = std::all_of(base.begin() + static_cast<long>(d) + 1, base.end(), ::isalpha);
    return letterBefore && lettersAfter;
}

// Without an SSID, find returns npos and substr keeps the whole call.
std::string BaseCall(const std::string& call) {
    return call.substr(0, call.find('-'));
}

std::string Fmt(const char* f, ...) __attribute__((format(printf, 1, 2)));
// Output is cut at 511 characters, so texts of open length, such as mail bodies, are joined to the
// result as strings instead of being passed through here. The format attribute lets the compiler
// check the arguments.
std::string Fmt(const char* f, ...) {
    char b[512];
    va_list ap;
    va_start(ap, f);
    std::vsnprintf(b, sizeof b, f, ap);
    va_end(ap);
    return b;
}

// --- mailbox ---------------------------------------------------------------

class Mailbox final : public Station {
  public:
    // The base class is complete at this point, so Add can already build bulletin IDs from Call().
    Mailbox(EventQueue& ev, Air& air, const WallClock& clock, const std::string& call)
        : Station(ev, air, clock, call) {
        AddDefaults();
    }
    const char* Kind() const override { return "mailbox"; }

    // A secret is replaced only after its check has passed, so a refused value leaves the earlier
    // one in force. Keys that are not handled here go to the base class, which refuses them with a
    // reason.
    bool SetSecret(const std::string& key, const std::string& value, std::string& why) override {
        if (key == "password") {
            if (value.size() < 5) {
                why = "a position password needs at least 5 characters";
                return false;
            }
            positionPassword_ = value;
            return true;
        }
        if (key == "pwfile") {
            std::ifstream f(value, std::ios::binary);
            std::ostringstream all;
            all << f.rdbuf();
            // A file that could not be opened leaves the stream failed, and one that is too short
            // is caught by its size.
            if (!f || all.str().size() < 1700) {
                why = "cannot read a password file of at least 1700 bytes from " + value;
                return false;
            }
            dateFile_ = all.str();
            return true;
        }
        return Station::SetSecret(key, value, why);
    }

    // Lists each personal board once, in the order of the mails. The built-in mails give "Mails
    // for: N0AAA", as ALL and 7PLUS are topics.
    std::string Announcement() const override {
        std::vector<std::string> calls;
        for (const auto& m : mails_)
            if (LooksLikeCall(m.board) &&
                std::find(calls.begin(), calls.end(), m.board) == calls.end())
                calls.push_back(m.board);
        if (calls.empty()) return "";
        std::string s = "Mails for:";
        for (const auto& c : calls) s += " " + c;
        return s;
    }

    void Add(MailDef m) {
        // Number 0 asks for the next free number. nextNumber_ stays above the highest number ever
        // used: after a mail numbered 10 it is 11, and a later mail numbered 5 leaves it at 11.
        // Numbers of erased mails are therefore not handed out again.
        if (m.number == 0) m.number = nextNumber_;
        nextNumber_ = std::max(nextNumber_, m.number + 1);
        if (m.bid.empty()) m.bid = Fmt("%04d_%s", m.number, Call().c_str());
        // Select compares with an upper-cased argument, so a board kept in lower case would not be
        // found.
        m.board = Upper(m.board);
        mails_.push_back(std::move(m));
    }

  protected:
    void OnConnected(Session& s, bool incoming) override {
        // On a link the mailbox opened itself it sends no greeting and no prompt.
        if (!incoming) return;
        // The SSID is dropped because mails are counted by exact board name: a user linked as
        // N0AAA-3 gets the count for N0AAA.
        std::string peer = BaseCall(s.link->Peer());
        int mine = 0;
        for (const auto& m : mails_)
            if (m.board == peer) ++mine;
        // The moment is stored once and shown in the Login line. Priv computes its answers from
        // the same value, so the user's answer stays right while the clock runs on.
        s.loginSeconds = clock_.LocalSeconds();
        DateTime t = BreakDown(s.loginSeconds);
        Send(s, "[QVBBS-1.2-ABFHMRX$]\r");
        Send(s, Fmt("Hello %s, welcome to the %s mailbox.\r", peer.c_str(), Call().c_str()));
        Send(s, "Login: " + DateText(t) + " " + TimeText(t).substr(0, 5) + "\r");
        Send(s, Fmt("You have %d message(s). Commands: L, R, K, E, D, BIN, H, B\r", mine));
        Prompt(s);
    }

    void OnLine(Session& s, const std::string& raw) override {
        // The next line counts as the answer whatever it holds, even a command. There is one try
        // per challenge; after a wrong answer SYS must be given again.
        if (s.awaiting) {
            // The answer may hide among random characters.
            s.awaiting = false;
            Send(s, raw.find(s.expect) != std::string::npos ? "Sysop privileges granted.\r"
                                                            : "Wrong answer.\r");
            Prompt(s);
            return;
        }
        // The terminal's read commands may put several commands on a line, separated by ';'.
        std::string line = raw;
        // After this, getline can split at one character: "R 1;R 2;B" runs two reads and then
        // leaves.
        std::replace(line.begin(), line.end(), ';', '\r');
        std::istringstream parts(line);
        bool any = false;
        for (std::string part; std::getline(parts, part, '\r');) {
            auto w = Words(part);
            if (w.empty()) continue;
            any = true;
            if (!Command(s, w)) return;  // disconnecting, or a challenge waits
        }
        // One prompt follows the whole line, not each command. An empty line also gets one, but a
        // line of only blanks or semicolons gets none.
        if (any || raw.empty()) Prompt(s);
    }

  private:
    void Prompt(Session& s) { Send(s, Call() + ">\r"); }

    // False when the session ends.
    bool Command(Session& s, const std::vector<std::string>& w) {
        std::string cmd = Upper(w[0]);
        std::vector<std::string> args(w.begin() + 1, w.end());
        if (cmd == "B" || cmd == "BYE" || cmd == "Q" || cmd == "QUIT") {
            Send(s, "73 de " + Call() + ", bye.\r");
            s.link->Disconnect();
            return false;
        }
        // The result is passed on because a pending challenge also returns false: the rest of the
        // line is then dropped and no prompt follows, so that the next line is the answer.
        if (cmd == "SYS") return Challenge(s);
        if (cmd == "PRIV") {
            Priv(s, args);
            return true;
        }
        if (cmd == "L" || cmd == "LIST")
            List(s, args);
        else if (cmd == "R" || cmd == "READ")
            Read(s, args, true);
        else if (cmd == "K" || cmd == "KM")
            Read(s, args, false);
        else if (cmd == "E" || cmd == "ERASE")
            Erase(s, args);
        else if (cmd == "D" || cmd == "DIR")
            Boards(s);
        else if (cmd == "BIN") {
            std::string name = args.empty() ? "DEMO.BIN" : Upper(args[0]);
            // The file follows its header without waiting for "#OK#", so binPending stays empty
            // here.
            StartAutoBin(s, name, DemoBinary(name, 1000), false);
        } else if (cmd == "H" || cmd == "HELP" || cmd == "?") {
            Send(s,
                 "L [board]      list messages\rR [board] n[-m] read messages\r"
                 "K [board] n    headers only\rE n            erase a message\r"
                 "D              list boards\rBIN [name]     binary demo file (AutoBin)\r"
                 "B              bye\r");
        } else {
            Send(s, "Unknown command " + w[0] + ". Try H.\r");
        }
        return true;
    }

    // Position scheme: five positions of the password, then the answer on the next line.
    bool Challenge(Session& s) {
        if (positionPassword_.empty()) {
            Send(s, "No sysop login here.\r");
            return true;
        }
        // Positions count from 1 and are drawn independently, so one may occur twice; a draw of 3,
        // 1, 5, 5, 2 is sent as "3 1 5 5 2".
        std::uniform_int_distribution<int> pick(1, static_cast<int>(positionPassword_.size()));
        std::vector<int> pos;
        std::string text;
        for (int i = 0; i < 5; ++i) {
            pos.push_back(pick(rng_));
            text += (i ? " " : "") + std::to_string(pos.back());
        }
        // The answer is worked out now and kept in the session, so OnLine only has to search the
        // reply for it.
        s.expect = PositionAnswer(positionPassword_, pos);
        s.awaiting = true;
        Send(s, text);  // no line end: the challenge stands where the answer is typed
        return false;   // no prompt
    }

    // Date scheme: "PRIV <answer>" for the date and time of the Login line, either form.
    void Priv(Session& s, const std::vector<std::string>& args) {
        if (dateFile_.empty()) {
            Send(s, "No PRIV login here.\r");
            return;
        }
        DateTime t = BreakDown(s.loginSeconds);
        std::string given;
        // The words are joined without blanks, so an answer typed in groups still matches. Case is
        // kept, as only the command word is upper-cased.
        for (const auto& a : args) given += a;
        std::string fresh = DateAnswerNew(dateFile_, t), old = DateAnswerOld(dateFile_, t);
        // The empty checks are needed because find of an empty string succeeds at position 0, so
        // any input would match.
        bool ok = (!fresh.empty() && given.find(fresh) != std::string::npos) ||
                  (!old.empty() && given.find(old) != std::string::npos);
        Send(s, ok ? "Sysop privileges granted.\r" : "Wrong answer.\r");
    }

    // Collects the mails that fit the board and number arguments. The pointers lead into mails_
    // and are valid only until that vector changes. If several board names are given, the last one
    // counts.
    std::vector<const MailDef*> Select(const std::vector<std::string>& args, std::string& board,
                                       bool& numbered) {
        std::vector<std::pair<int, int>> ranges;
        board.clear();
        for (const auto& a : args) {
            int lo = 0, hi = 0;
            // "3-5" becomes the range 3 to 5, and "7" becomes 7 to 7. "3-" yields only one number
            // from sscanf and falls through to the digit case as 3 alone. A reversed range such as
            // "5-3" matches nothing.
            if (std::sscanf(a.c_str(), "%d-%d", &lo, &hi) == 2)
                ranges.push_back({lo, hi});
            else if (std::isdigit(static_cast<unsigned char>(a[0])))
                ranges.push_back({std::atoi(a.c_str()), std::atoi(a.c_str())});
            else
                board = Upper(a);
        }
        // Lets Read and Erase insist on a number, so "E ALL" does not erase the whole board.
        numbered = !ranges.empty();
        std::vector<const MailDef*> out;
        for (const auto& m : mails_) {
            if (!board.empty() && m.board != board) continue;
            // Without ranges every mail of the board passes, or every mail when no board was named
            // either; List relies on that.
            bool in = ranges.empty();
            for (auto [lo, hi] : ranges)
                if (m.number >= lo && m.number <= hi) in = true;
            if (in) out.push_back(&m);
        }
        return out;
    }

    // A non-empty 7PLUS part stands in for the body; Lines and Read choose in the same way, so the
    // figures agree with the text that is sent.
    static size_t Bytes(const MailDef& m) {
        return m.sevenPlus.empty() ? m.body.size() : m.sevenPlus.size();
    }
    static int Lines(const MailDef& m) {
        const std::string& b = m.sevenPlus.empty() ? m.body : m.sevenPlus;
        // Counts CRs, so text behind the last CR does not add a line: "a\rb" has one.
        return static_cast<int>(std::count(b.begin(), b.end(), '\r'));
    }

    void List(Session& s, const std::vector<std::string>& args) {
        std::string board;
        bool numbered = false;
        auto sel = Select(args, board, numbered);
        if (sel.empty()) {
            Send(s, "No messages.\r");
            return;
        }
        if (!board.empty()) Send(s, "Board: " + board + "\r");
        std::string out = "  Nr. To       From     Date     Time   Bytes Subject\r";
        for (const MailDef* m : sel)
            out += Fmt("%5d %-8s %-8s %s %02d:%02d %6zu %s\r", m->number, m->board.c_str(),
                       m->from.c_str(), DateText(m->date).c_str(), m->date.hour, m->date.minute,
                       Bytes(*m), m->subject.substr(0, 39).c_str());
        Send(s, out);
    }

    void Read(Session& s, const std::vector<std::string>& args, bool withBody) {
        std::string board;
        bool numbered = false;
        auto sel = Select(args, board, numbered);
        // A board name alone is not enough for reading; the numbers must be given and must match.
        if (!numbered || sel.empty()) {
            Send(s, "No such message.\r");
            return;
        }
        for (const MailDef* m : sel) {
            Send(s, Header(*m));
            if (withBody) Send(s, "\r" + (m->sevenPlus.empty() ? m->body : m->sevenPlus));
        }
    }

    std::string Header(const MailDef& m) const {
        const DateTime& d = m.date;
        if (m.form == 2) {
            // Column header: sender 0..16, "de:" 17..19, receiver from 20, date at 27, time at 36,
            // size in 46..51, "Bytes" from 53.
            std::string h(58, ' ');
            auto put = [&h](size_t col, const std::string& text) {
                h.replace(col, text.size(), text);
            };
            // The cut at 16 characters leaves column 16 blank in front of "de:".
            put(0, (m.from + " @ " + Call()).substr(0, 16));
            put(17, "de:");
            // Six characters fill columns 20 to 25, so a longer board name cannot run into the
            // date.
            put(20, m.board.substr(0, 6));
            // The built-in contest mail gives "11.03.97 09:30": the date takes 27 to 34, a blank
            // 35, and the time begins at 36.
            put(27,
                Fmt("%02d.%02d.%02d %02d:%02d", d.day, d.month, d.year % 100, d.hour, d.minute));
            put(46, Fmt("%6zu", Bytes(m)));
            put(53, "Bytes");
            return h + "\r" + m.subject.substr(0, 39) + "\r*** Bulletin-ID: " + m.bid + "\r";
        }
        // The built-in welcome mail, with its default date, starts "N0XYZ > N0AAA  4 lines" and
        // has "Sent: 970312/1455", the date being written as year, month, day.
        return Fmt("%s > %s  %d lines  %zu bytes\r", m.from.c_str(), m.board.c_str(), Lines(m),
                   Bytes(m)) +
               "From: " + m.from + " @ " + Call() + "\r" + "To: " + m.board + " @ " + Call() +
               "\r" +
               Fmt("Sent: %02d%02d%02d/%02d%02d\r", d.year % 100, d.month, d.day, d.hour,
                   d.minute) +
               "Subject: " + m.subject + "\r" + "Bid: " + m.bid + "\r";
    }

    void Erase(Session& s, const std::vector<std::string>& args) {
        std::string board;
        bool numbered = false;
        auto sel = Select(args, board, numbered);
        if (!numbered || sel.empty()) {
            Send(s, "No such message.\r");
            return;
        }
        // The numbers are copied first because removing elements moves the mails that the selected
        // pointers refer to.
        std::vector<int> gone;
        for (const MailDef* m : sel) gone.push_back(m->number);
        mails_.erase(std::remove_if(mails_.begin(), mails_.end(),
                                    [&](const MailDef& m) {
                                        return std::find(gone.begin(), gone.end(), m.number) !=
                                               gone.end();
                                    }),
                     mails_.end());
        for (int n : gone) Send(s, Fmt("Message %d erased.\r", n));
    }

    void Boards(Session& s) {
        // The map sorts the names and counts from the present mails, so a board vanishes from the
        // list with its last mail.
        std::map<std::string, int> count;
        for (const auto& m : mails_) ++count[m.board];
        std::string out = "Boards:\r";
        for (const auto& [b, n] : count) out += Fmt("  %-8s %3d\r", b.c_str(), n);
        Send(s, out);
    }

    // The order fixes the numbers: the welcome mail is 1, the contest 2, and the 7PLUS parts
    // follow from 3. Mails added later without a number continue after them.
    void AddDefaults() {
        MailDef a;
        a.board = "N0AAA";
        a.from = "N0XYZ";
        a.subject = "Welcome to the simulator";
        a.body =
            "Hello,\rthis mail waits for you in the simulated mailbox.\rRead it with R and a "
            "number.\r73 de N0XYZ\r";
        Add(a);
        MailDef b;
        b.board = "ALL";
        b.from = "N0CHT";
        b.subject = "Weekend contest";
        b.form = 2;
        b.date = DateTime{1997, 3, 11, 9, 30, 0};
        b.body = "The club contest runs on Saturday from 14 to 18 UTC.\rLog sheets to N0CHT.\r";
        Add(b);
        auto parts = SevenPlusParts("DEMO.ZIP", 1200, 2);
        for (size_t i = 0; i < parts.size(); ++i) {
            MailDef p;
            p.board = "7PLUS";
            p.from = "N0XYZ";
            p.subject = Fmt("DEMO.ZIP %zu/%zu", i + 1, parts.size());
            p.sevenPlus = parts[i];
            Add(p);
        }
    }

    std::vector<MailDef> mails_;
    int nextNumber_ = 1;
    std::string positionPassword_, dateFile_;
};

// --- node ------------------------------------------------------------------

class Node final : public Station {
  public:
    // A node repeats frames for others besides taking links of its own.
    Node(EventQueue& ev, Air& air, const WallClock& clock, const std::string& call)
        : Station(ev, air, clock, call) {
        SetDigipeater(true);
    }
    const char* Kind() const override { return "node"; }

    bool SetSecret(const std::string& key, const std::string& value, std::string& why) override {
        if (key != "password") return Station::SetSecret(key, value, why);
        int n = std::atoi(value.c_str());
        // Text that is no number gives 0 from atoi and is refused, which also keeps 0 free to mean
        // that no password is set. At most five characters are taken, so the conversion cannot
        // overflow.
        if (n < 1 || n > 99999 || value.size() > 5) {
            why = "a node password is a number 1..99999";
            return false;
        }
        numberPassword_ = n;
        return true;
    }

  protected:
    void OnConnected(Session& s, bool incoming) override {
        // The connect command sets user before it starts the onward link, which is how the two
        // sides of a pair are told apart here.
        if (s.user) {
            // The onward link is up: the user talks to that station from now on.
            Send(*s.user,
                 "*** connected to " + CallWithPath(s.link->Peer(), s.link->Path()) + "\r");
            return;
        }
        if (!incoming) return;
        Send(s, "Welcome to the node " + Call() + ". Commands: C call [via digi], I, H, Q\r");
        Prompt(s);
    }

    // Either side of a pair can end first. If the onward link goes, its user returns to the node
    // prompt with the reason; if the user goes, the onward link is taken down too. Each branch
    // unhooks both pointers, so neither session keeps pointing at a partner it has lost.
    void OnDisconnected(Session& s, LinkDown why) override {
        if (Session* u = s.user) {
            s.user = nullptr;
            u->onward = nullptr;
            // With the user's link gone as well, there is nobody left to tell.
            if (!u->link->Connected()) return;
            const std::string& peer = s.link->Peer();
            if (why == LinkDown::Failure)
                Send(*u, "*** failure with " + peer + "\r");
            else if (why == LinkDown::Busy)
                Send(*u, "*** busy from " + peer + "\r");
            else
                Send(*u, "*** reconnected to " + Call() + "\r");
            Prompt(*u);
            return;
        }
        if (Session* o = s.onward) {
            // Both pointers are cleared before Disconnect, so when the onward session reports its
            // own end it finds no user and no onward session, and nothing more happens.
            s.onward = nullptr;
            o->user = nullptr;
            o->link->Disconnect();
        }
    }

    void OnLine(Session& s, const std::string& line) override {
        auto w = Words(line);
        if (s.awaiting) {
            s.awaiting = false;
            // The first word must equal the answer exactly, unlike in the mailbox, which searches
            // the whole line. Since the texts are compared, "0123" does not pass for 123.
            Send(s, !w.empty() && w[0] == s.expect ? "Sysop privileges granted.\r"
                                                   : "Wrong answer.\r");
            return Prompt(s);
        }
        if (w.empty()) return Prompt(s);
        std::string cmd = Upper(w[0]);
        if (cmd == "SYS") {
            if (numberPassword_ == 0) {
                Send(s, "No sysop login here.\r");
                return Prompt(s);
            }
            int challenge = std::uniform_int_distribution<int>(1, 99999)(rng_);
            s.expect = std::to_string(NumberAnswer(challenge, numberPassword_));
            s.awaiting = true;
            // No line end and no prompt follow, so the answer is typed right behind the number.
            Send(s, Call() + "> " + std::to_string(challenge));
            return;
        }
        if (cmd == "C" || cmd == "CONNECT") {
            std::string target;
            std::vector<Via> vias;
            // A second connect would overwrite the pointer to the pending session, so it is
            // ignored without a word; the other commands still work meanwhile.
            if (s.onward) return;  // still connecting
            // The path is cut from the raw line behind the command word: "C N0BBB via N0DIG" hands
            // " N0BBB via N0DIG" to the parser.
            if (!ParseCallPath(line.substr(line.find(w[0]) + w[0].size()), target, vias)) {
                Send(s, "Usage: C call [via digi]\r");
                return Prompt(s);
            }
            Send(s, "Connecting to " + target + " ...\r");
            Session* o = NewSession();
            // The pair is hooked up before the link starts, because OnConnected and OnDisconnected
            // need user to report the result. No prompt is sent here; those two write the next
            // line to the user.
            o->user = &s;
            s.onward = o;
            o->link->Connect(Call(), target, vias);
            return;
        }
        if (cmd == "Q" || cmd == "QUIT" || cmd == "B" || cmd == "BYE") {
            Send(s, "73 de " + Call() + "\r");
            // If an onward link is still being set up, OnDisconnected takes it down once this link
            // has ended.
            s.link->Disconnect();
            return;
        }
        if (cmd == "I" || cmd == "INFO")
            Send(s, "Node " + Call() + ", simulated network node.\r");
        else if (cmd == "H" || cmd == "HELP" || cmd == "?")
            Send(s, "C call [via digi], I, H, Q\r");
        else
            Send(s, "Invalid command. C, I, H, Q\r");
        Prompt(s);
    }

  private:
    void Prompt(Session& s) { Send(s, Call() + ":" + Call() + "> \r"); }
    int numberPassword_ = 0;
};

// --- chat robot ------------------------------------------------------------

class Chat final : public Station {
  public:
    using Station::Station;
    const char* Kind() const override { return "chat"; }

  protected:
    // The robot speaks first in both directions, so a link it opened itself also begins with a
    // greeting.
    void OnConnected(Session& s, bool incoming) override {
        std::string peer = BaseCall(s.link->Peer());
        if (incoming)
            Send(s, "Hello " + peer + ", this is " + Call() + ". Nice to have you here!\r");
        else
            Send(s, "Hi " + peer + ", " + Call() + " here. Do you have a minute for a chat?\r");
    }

    void OnLine(Session& s, const std::string& line) override {
        // A file is not a conversation: its lines are taken without a word.
        if (line.find("go_7+.") != std::string::npos ||
            line.find("go_text.") != std::string::npos ||
            line.find("go_info.") != std::string::npos) {
            s.inTransfer = true;
            return;
        }
        // Everything up to a stop line is swallowed, and any of the three stop marks ends the
        // transfer, whichever mark began it.
        if (s.inTransfer) {
            if (line.find("stop_7+.") != std::string::npos ||
                line.find("stop_text.") != std::string::npos ||
                line.find("stop_info.") != std::string::npos) {
                s.inTransfer = false;
                Send(s, "Thanks, the file arrived.\r");
            }
            return;
        }
        // Transfer answers such as "#OK#" reach this point when no file is waiting for them;
        // without this check they would be echoed as talk.
        if (line.empty() || line[0] == '#' || line.rfind("//", 0) == 0) return;
        std::string u = Upper(line);
        struct Reply {
            const char* word;
            const char* text;
            bool bye;
        };
        // The order is the priority, as the first entry found in the line wins: "Hello, your
        // name?" gets the name, not the greeting. The farewells stand first, so a line containing
        // 73 ends the link whatever else it says.
        static const Reply kReplies[] = {
            {"73", "73 and thanks for the chat!", true},
            {"BYE", "Bye, 73!", true},
            {"NAME", "My name is Chatty, a robot.", false},
            {"WX", "The weather here is fine, 12 degrees.", false},
            {"HELLO", "Hello to you too!", false},
            {"HI", "Hi there!", false},
            {"RIG", "I run a TNC2 with TheFirmware, 1200 baud.", false},
        };
        // Whole words only, so that a word inside a longer one (or inside a file) says nothing.
        std::vector<std::string> words;
        std::string w;
        // The added blank closes the last word. "Hi, rig?" gives HI and RIG, while "this" stays
        // one word and does not match HI.
        for (char ch : u + " ") {
            if (std::isalnum(static_cast<unsigned char>(ch)))
                w += ch;
            else if (!w.empty())
                words.push_back(std::move(w)), w.clear();
        }
        for (const auto& r : kReplies)
            if (std::find(words.begin(), words.end(), r.word) != words.end()) {
                Send(s, std::string(r.text) + "\r");
                if (r.bye) s.link->Disconnect();
                return;
            }
        // Echoes the line as it was typed, not the upper-cased copy used for the search.
        Send(s, "You said: " + line + "\r");
    }
};

// Only repeats frames: with AcceptsConnect false, OnAir answers a connect request addressed to it
// with a refusal. Scripted actions can still open a link from it.
class Digi final : public Station {
  public:
    Digi(EventQueue& ev, Air& air, const WallClock& clock, const std::string& call)
        : Station(ev, air, clock, call) {
        SetDigipeater(true);
    }
    const char* Kind() const override { return "digi"; }

  protected:
    bool AcceptsConnect() const override { return false; }
};

}  // namespace

// Kind names are matched exactly, in lower case, and "user" is a second name for the plain
// station. An unknown kind gives a null pointer, which the caller must check before use.
std::unique_ptr<Station> MakeStation(const std::string& kind, EventQueue& ev, Air& air,
                                     const WallClock& clock, const std::string& call) {
    if (kind == "mailbox") return std::make_unique<Mailbox>(ev, air, clock, call);
    if (kind == "node") return std::make_unique<Node>(ev, air, clock, call);
    if (kind == "chat") return std::make_unique<Chat>(ev, air, clock, call);
    if (kind == "digi") return std::make_unique<Digi>(ev, air, clock, call);
    if (kind == "station" || kind == "user") return std::make_unique<Station>(ev, air, clock, call);
    return nullptr;
}

bool AddMail(Station& s, MailDef m) {
    // Mailbox is visible only inside this file, so callers hand in a Station and the cast finds
    // out whether it can hold mail; for other kinds the mail is dropped and false returned.
    auto* box = dynamic_cast<Mailbox*>(&s);
    if (!box) return false;
    box->Add(std::move(m));
    return true;
}

}  // namespace tncsim
