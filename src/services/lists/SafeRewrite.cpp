/*
 * Writes a list file as one finished text through ReplaceFile, and reads a file back as lines
 * without their ends. RewriteFile reduces the detailed result to the steps its callers tell apart.
 */
#include "services/lists/SafeRewrite.h"

#include <fstream>
#include <iterator>

#include "core/ReplaceFile.h"

namespace qv {

RewriteStep RewriteFile(const std::string& path, std::string_view content) {
    ReplaceNames names;
    names.mode = 0600;  // the box list holds passwords
    switch (ReplaceFile(path, content, names)) {
        case ReplaceResult::Ok:
            return RewriteStep::Ok;
        case ReplaceResult::Create:
            return RewriteStep::Create;
        case ReplaceResult::Rename:
            return RewriteStep::Rename;
        // Any result without a case of its own is reported as a failed write.
        default:
            return RewriteStep::Write;
    }
}

bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
    lines.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string cur;
    for (size_t i = 0; i < all.size(); ++i) {
        char c = all[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(cur));
            cur.clear();
            // Skips the LF of a CR LF pair, which would otherwise add an empty line after each
            // line.
            if (c == '\r' && i + 1 < all.size() && all[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    // Keeps a last line that has no line end; a file that does end in one gets no extra empty
    // line.
    if (!cur.empty()) lines.push_back(std::move(cur));
    return true;
}

}  // namespace qv
