/*
 * Loads and saves the numbered phrase files. ReadPhrase gathers bytes into a line, and flushLine
 * moves each finished piece, expanded when asked, into the text until the limit stops the read.
 * WritePhrase goes the other way and replaces the file as a whole.
 */
#include "services/send/Phrases.h"

#include <cstdio>

#include "core/Env.h"
#include "core/FileOps.h"
#include "core/ReplaceFile.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "services/send/Macros.h"

namespace qv {

namespace {
constexpr size_t kPhraseLine = 132;

bool ValidIndex(int index) {
    return index >= 0 && index < kPhraseCount;
}
}  // namespace

std::string PhraseFileName(int index, const std::string& dir) {
    std::string name = "QVLK.FL0";
    // An invalid index would name phrase 0; ReadPhrase and WritePhrase refuse it before they get
    // here.
    name.back() = static_cast<char>('0' + (ValidIndex(index) ? index : 0));
    return dir.empty() ? name : JoinPath(dir, name);
}

int PhraseOfCommand(int command) {
    return command >= kCmdPhraseFirst && command <= kCmdPhraseLast ? command - kCmdPhraseFirst
                                                                   : kPhraseNone;
}

std::string ReadPhrase(int index, int channel, bool expand, size_t limit, const std::string& dir) {
    if (!ValidIndex(index)) return {};
    const std::string name = PhraseFileName(index, dir);
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (!f) {
        FileOpenErrorBox(name);
        return {};
    }
    std::string text;
    std::string line;
    bool full = false;
    auto flushLine = [&] {
        text += expand ? ExpandMacros(line, channel, kPhraseLine) : line;
        line.clear();
        // With a limit of 100, a text of 104 is cut to 100 and then to 99; full then ends the read
        // loop, so the rest of the file stays out.
        if (text.size() >= limit) {
            text.resize(limit);
            text.pop_back();
            full = true;
        }
    };
    int prev = 0;
    for (int c; !full && (c = std::getc(f)) != EOF; prev = c) {
        if (c == '\n') {
            // CR LF as one line end, as a text-mode read gives it.
            if (prev == '\r' && !line.empty() && line.back() == '\r') line.pop_back();
            line += '\r';
            flushLine();
        } else {
            line += static_cast<char>(c);
            // A piece cut at 132 gets no CR, so a longer line goes on unbroken in the text.
            if (line.size() >= kPhraseLine) flushLine();
        }
    }
    if (!full && !line.empty()) flushLine();
    std::fclose(f);
    return text;
}

bool WritePhrase(const std::string& text, int index, const std::string& dir) {
    if (!ValidIndex(index)) return false;
    std::string plain;
    // CR LF becomes a lone LF, which ReadPhrase turns into one CR.
    for (char c : text)
        if (c != '\r') plain += c;
    const std::string name = PhraseFileName(index, dir);
    if (!ReplaceFileContents(name, plain)) {
        FileCreateErrorBox(name);
        return false;
    }
    return true;
}

}  // namespace qv
