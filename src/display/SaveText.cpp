/*
 * Saves text with CR LF line ends, either by replacing the target or by adding to its end.
 * SaveTextToFile decides which through the exists dialog, and both ways report into one flag that
 * brings up the error box. ExistsQuestion and FileTail only read the existing file to describe it.
 */
#include "display/SaveText.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <fstream>

#include "core/Env.h"
#include "core/FileOps.h"
#include "core/ReplaceFile.h"
#include "core/ResIds.h"
#include "core/TextFormat.h"
#include "display/TextBufferNotices.h"

namespace qv {

std::string ToCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (size_t i = 0; i < text.size(); ++i) {
        // Looks at the character before the LF in the source, so an existing CR LF is not doubled;
        // a CR without LF passes unchanged.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

std::string ExistsQuestion(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    long lines = 0;
    // A last line without a line end counts too: "a", LF, "b" is two lines.
    for (std::string l; std::getline(in, l);) ++lines;
    return FormatRes(kResExistsInfo,
                     {static_cast<long>(GetFileSize(path)), static_cast<long>(lines)});
}

std::string FileTail(const std::string& path, int lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::deque<std::string> tail;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        tail.push_back(std::move(l));
        // Dropping from the front while reading keeps at most one line more than asked for in
        // memory, whatever the file's size.
        if (static_cast<int>(tail.size()) > lines) tail.pop_front();
    }
    std::string out;
    for (const std::string& l : tail) out += l + '\n';
    return out;
}

namespace {

// Opens without creating, so a file that vanished after the question makes this fail. One write
// may take only part of the bytes, hence the loop, and the result of close counts because a write
// error can surface there.
bool AppendText(const std::string& path, const std::string& bytes) {
    // An appended file is never reached through a link.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return ::close(fd) == 0 && done == bytes.size();
}

}  // namespace

bool SaveTextToFile(std::string_view text, const std::string& path, bool noQuestion) {
    bool append = false;
    if (!noQuestion && FileExists(path)) {
        switch (Ui().ExistsDialog(path, ExistsQuestion(path))) {
            case ExistsChoice::Cancel:
                return false;
            case ExistsChoice::Append:
                append = true;
                break;
            case ExistsChoice::Overwrite:
                break;
        }
    }
    const bool ok =
        append ? AppendText(path, "\r\n" + ToCrLf(text)) : ReplaceFileContents(path, ToCrLf(text));
    if (!ok) display::FileErrorBox(path, display::kResFileCannotCreate);
    return ok;
}

}  // namespace qv
