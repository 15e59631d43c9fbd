#include "core/ResString.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "core/StatusMsg.h"
#include "platform/Cp850.h"

namespace qv {
namespace {

constexpr int kBuffers = 10;

struct Catalogue {
    std::unordered_map<int, std::string> texts;
    std::mutex busy;
};

// Each thread rotates through buffers of its own, so another thread's calls
// never overwrite a text that is still in use.
struct Buffers {
    char text[kBuffers][kResStringMax + 1] = {};
    int next = 0;
};
thread_local Buffers tBuffers;

Catalogue& Cat() {
    static Catalogue c;
    return c;
}

std::string ExecutableDir() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string path(buf, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool ParseLine(std::string_view line, int& id, std::string_view& text) {
    size_t eq = line.find('=');
    if (eq == 0 || eq == std::string_view::npos || eq > 6) return false;
    id = 0;
    for (char c : line.substr(0, eq)) {
        if (c < '0' || c > '9') return false;
        id = id * 10 + (c - '0');
    }
    text = line.substr(eq + 1);
    return true;
}

const std::string* Lookup(int id) {
    auto& texts = Cat().texts;
    auto it = texts.find(id);
    return it == texts.end() ? nullptr : &it->second;
}

}  // namespace

std::string FindResourceCatalogue(const std::string& moduleName) {
    if (moduleName.empty()) return {};
    const std::string file = moduleName + ".txt";
    for (const std::string& dir : {ExecutableDir(), std::string()}) {
        std::string path = dir + file;
        if (access(path.c_str(), R_OK) == 0) return path;
    }
    return {};
}

bool LoadResourceCatalogueFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::unordered_map<int, std::string> texts;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        int id = 0;
        std::string_view text;
        if (!ParseLine(line, id, text)) continue;
        std::string bytes = Utf8ToCp850(text);
        std::replace(bytes.begin(), bytes.end(), '|', '\r');
        texts[id] = std::move(bytes);
    }
    // A file without a single text (empty, another encoding, a binary) is
    // no catalogue: start-up ends with its message instead of running with
    // blank texts, and a catalogue loaded before stays.
    if (texts.empty()) return false;
    std::lock_guard<std::mutex> g(Cat().busy);
    Cat().texts = std::move(texts);
    return true;
}

bool LoadResourceCatalogue(const std::string& moduleName) {
    std::string path = FindResourceCatalogue(moduleName);
    return !path.empty() && LoadResourceCatalogueFile(path);
}

bool HasResString(int id) {
    std::lock_guard<std::mutex> g(Cat().busy);
    return Lookup(id) != nullptr;
}

const char* ResString(int id) {
    Catalogue& c = Cat();
    while (!c.busy.try_lock()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    char* out = tBuffers.text[tBuffers.next];
    tBuffers.next = (tBuffers.next + 1) % kBuffers;
    // An empty text yields nothing, as a missing one does.
    const std::string* text = Lookup(id);
    if (!text || text->empty()) text = Lookup(id);  // the second try of the original load
    size_t n = text ? std::min<size_t>(text->size(), kResStringMax) : 0;
    if (n) std::memcpy(out, text->data(), n);
    out[n] = '\0';
    c.busy.unlock();
    if (n == 0) StatusMsg("Err: String not found in ResDLL !", id);
    return out;
}

}  // namespace qv
