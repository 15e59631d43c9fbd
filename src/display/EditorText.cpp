/*
 * Prepares what the editor shows and sends: file text with LF line ends, a column ruler that
 * follows horizontal scrolling, the title and the name of the send file. No state is kept between
 * calls.
 */
#include "display/EditorText.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/FileOps.h"
#include "core/ResIds.h"
#include "core/ResString.h"

namespace qv {

namespace {
constexpr std::string_view kRuler =
    "....:....1....:....2....:....3....:....4....:....5....:....6....:....7....:....8....:...."
    "9....:....0....:....1....:....2....:....3....:....4....:....5";
}

void StripCR(std::string& text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
}

EditorRead ReadEditorFile(const std::string& path, std::string& out) {
    if (!FileExists(path)) return EditorRead::Missing;
    std::ifstream in(path, std::ios::binary);
    if (!in) return EditorRead::Unreadable;
    std::string text;
    text.resize(kEditorTextLimit);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    const auto got = static_cast<size_t>(in.gcount());
    // A read that fills the buffer means the file has at least that many bytes, so 63499 is the
    // largest size accepted.
    if (got >= kEditorTextLimit) return EditorRead::TooLarge;
    text.resize(got);
    // A CR alone ends a line as well.
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) text[i] = '\n';
    // Must follow the loop above, or a lone CR would vanish and join two lines. "a\rb\r\nc"
    // becomes "a\nb\nc".
    StripCR(text);
    // Assigned only on success, so a refused file leaves the caller's text unchanged.
    out = std::move(text);
    return EditorRead::Ok;
}

std::string RulerText(int offset) {
    if (offset <= 0) return std::string(kRuler);
    if (static_cast<size_t>(offset) >= kRuler.size()) return {};
    return std::string(kRuler.substr(static_cast<size_t>(offset)));
}

int RulerOffset(int firstVisible, int lineStart) {
    const int d = firstVisible - lineStart;
    // A distance of 100 is still used, while 101 or a negative one shows the ruler from its start.
    return d > 100 || d < 0 ? 0 : d;
}

std::string EditorTitle(const std::string& name, bool changed) {
    if (!changed) return name;
    return name + " (" + ResString(kResEdChanged) + ")";
}

std::string EditorSendFile(int channel, const std::string& tempPath) {
    return JoinPath(tempPath, "EDTX" + std::to_string(channel) + ".$$$");
}

}  // namespace qv
