// WriteIni, the backup and the file name.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "config/IniFile.h"
#include "config/SettingsTable.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/ReplaceFile.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TextFormat.h"

namespace qv {
namespace {

std::string gIniFile = "QVLK.INI";
IniCapture gCapture;

class IniOut {
  public:
    explicit IniOut(std::string& out) : out_(out) {}
    void Line(std::string_view text) {
        out_ += text;
        out_ += "\r\n";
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
    std::string& out_;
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

// The settings as the file's text.
void WriteSettings(std::string& text, Settings& s);

// A file that is there but does not read as a configuration (another
// program's, or a name mistyped on the command line) is replaced only when
// the user says so. An empty file holds nothing to lose.
bool MayReplace(const std::string& file) {
    struct stat st {};
    if (lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return true;
    if (IniReadsAsConfig(file)) return true;
    return Ui().MessageBox(file, FormatRes(kResIniNotAConfig, {file}), UiButtons::YesNo,
                           UiIcon::Warning) == UiAnswer::Yes;
}

}  // namespace

bool WriteIni(const std::string& file) {
    Settings& s = Cfg();
    if (!MayReplace(file)) return false;
    if (gCapture) gCapture(s);
    std::string text;
    WriteSettings(text, s);
    // The new text goes to "<file>.new" and is renamed over the old file in
    // one step; the backup is a link to (or copy of) the old file, so there
    // is a complete file under the name at every instant.
    const ReplaceNames names{file + ".new", s.BackupIni ? IniBackupName(file) : std::string()};
    if (ReplaceFile(file, text, names) != ReplaceResult::Ok) {
        CannotWrite(file);
        return false;
    }
    return true;
}

namespace {

void WriteSettings(std::string& text, Settings& s) {
    IniOut out(text);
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
