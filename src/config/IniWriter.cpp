// WriteIni, the backup and the file name.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "config/IniFile.h"
#include "config/SettingsTable.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"

namespace qv {
namespace {

std::string gIniFile = "QVLK.INI";
IniCapture gCapture;

class IniOut {
  public:
    explicit IniOut(FILE* f) : f_(f) {}
    void Line(std::string_view text) {
        std::fwrite(text.data(), 1, text.size(), f_);
        std::fputs("\r\n", f_);
    }
    void Section(std::string_view comment) {
        Line("");
        Line(comment);
    }
    void Int(std::string_view prefix, std::string_view key, int64_t v) {
        std::string line(prefix);
        line += key;
        line += '=';
        line += std::to_string(v);
        Line(line);
    }
    void Text(std::string_view prefix, std::string_view key, std::string_view v) {
        std::string line(prefix);
        line += key;
        line += '=';
        line += v;
        Line(line);
    }

  private:
    FILE* f_;
};

// A text value on one line: a line end inside it would end the entry early
// and make the rest a line of its own.
std::string OneLine(std::string_view v) {
    std::string out;
    for (char c : v)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

std::string FooterText(std::string_view v) {
    std::string out;
    for (char c : v) {
        if (c == '\n') continue;
        out += c == '\r' ? '\x13' : c;
    }
    return out;
}

void WriteRow(IniOut& out, Settings& s, const KeyDef& k, std::string_view prefix, int element) {
    if (k.kind == IniKind::Ignored) return;
    if (k.IsInt()) {
        int64_t v = k.getInt(s, element);
        if (k.rule == DefaultRule::ScreenX) v = s.screenWidth;
        if (k.rule == DefaultRule::ScreenY) v = s.screenHeight;
        out.Int(prefix, k.key, v);
        return;
    }
    std::string_view v = element < 0 ? std::string_view() : k.getText(s, element);
    out.Text(prefix, k.key, k.rule == DefaultRule::Footer ? FooterText(v) : OneLine(v));
}

}  // namespace

void SetIniFileName(const std::string& name) {
    gIniFile = name;
}
const std::string& IniFileName() {
    return gIniFile;
}
void SetIniCapture(IniCapture capture) {
    gCapture = std::move(capture);
}

std::string IniBackupName(const std::string& file) {
    if (file.empty()) return "$";
    std::string b = file;
    b.back() = '$';
    return b;
}

namespace {

void CannotWrite(const std::string& file) {
    Ui().MessageBox(file, ResString(kResIniCannotCreate), UiButtons::Ok, UiIcon::Error);
}

// The settings into an open file.
void WriteSettings(FILE* f, Settings& s);

}  // namespace

bool WriteIni(const std::string& file) {
    Settings& s = Cfg();
    // The new text goes to a file of its own first; the old file is moved
    // away only when the new one is complete, so a full disk or a failing
    // create never leaves the program without its settings.
    const std::string fresh = file + ".new";
    FILE* f = std::fopen(fresh.c_str(), "wb");
    if (!f) {
        CannotWrite(file);
        return false;
    }
    if (gCapture) gCapture(s);
    WriteSettings(f, s);
    const bool written = std::fflush(f) == 0 && !std::ferror(f) && fsync(fileno(f)) == 0;
    if (std::fclose(f) != 0 || !written) {
        std::remove(fresh.c_str());
        CannotWrite(file);
        return false;
    }
    const std::string backup = IniBackupName(file);
    const bool backedUp = s.BackupIni && (std::remove(backup.c_str()),
                                          std::rename(file.c_str(), backup.c_str()) == 0);
    if (std::rename(fresh.c_str(), file.c_str()) != 0) {
        if (backedUp) std::rename(backup.c_str(), file.c_str());
        std::remove(fresh.c_str());
        CannotWrite(file);
        return false;
    }
    return true;
}

namespace {

void WriteSettings(FILE* f, Settings& s) {
    IniOut out(f);
    out.Line(kIniHeader);
    out.Text("", "Version", kVersionText);

    const auto table = KeyTable();
    const int written = std::min<int>(s.ChannelAnz, kWindowSlots - 1);
    const int inEffect = SlotCount() - 1;
    const int sess = s.p7plLastSess < kWindowSlots ? s.p7plLastSess : -1;
    for (size_t i = 0; i < table.size(); ++i) {
        const KeyDef& k = table[i];
        if (k.kind == IniKind::Section) {
            if (i + 1 < table.size() && table[i + 1].scope == KeyScope::Channel) {
                // One block per channel to be written, then past the channel rows.
                size_t end = i + 1;
                while (end < table.size() && table[end].scope == KeyScope::Channel) ++end;
                for (int ch = 1; ch <= written; ++ch) {
                    char comment[32];
                    std::snprintf(comment, sizeof comment, k.key, ch);
                    out.Section(comment);
                    const char prefix[3] = {'S', ChannelDigit(ch), '\0'};
                    for (size_t r = i + 1; r < end; ++r) WriteRow(out, s, table[r], prefix, ch);
                }
                i = end - 1;
                continue;
            }
            out.Section(k.key);
            continue;
        }
        switch (k.scope) {
            case KeyScope::Global:
            case KeyScope::Mon:
                WriteRow(out, s, k, "", 0);
                break;
            case KeyScope::MyClChannel:
                for (int ch = 1; ch <= inEffect; ++ch) {
                    const char prefix[7] = {'M', 'y', 'C', 'l', 'S', ChannelDigit(ch), '\0'};
                    // The key is the prefix itself.
                    std::string v = OneLine(k.getText(s, ch));
                    out.Text(prefix, "", v);
                }
                break;
            case KeyScope::LastSess:
                if (k.IsInt()) {
                    out.Int("", k.key, sess < 0 ? 0 : k.getInt(s, sess));
                } else {
                    WriteRow(out, s, k, "", sess);
                }
                break;
            case KeyScope::Channel:
                break;  // written in the channel blocks
        }
    }
}

}  // namespace
}  // namespace qv
