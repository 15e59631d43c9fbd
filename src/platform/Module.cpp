#include "platform/Module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace qv {

LoadedModule LoadModule(const std::string& dir, const std::string& fileName) {
    LoadedModule m;
    std::error_code ec;
    const std::string beside = dir.empty() ? fileName : dir + "/" + fileName;
    const bool present = !dir.empty() && std::filesystem::exists(beside, ec);
    dlerror();
    m.handle = dlopen(present ? beside.c_str() : fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m.handle) {
        m.error = kModuleOk;
        return m;
    }
    const char* why = dlerror();
    m.reason = why ? why : "";
    // Only a library that is nowhere is "not found"; one that is there but
    // broken (wrong format, missing dependency) is an error to show.
    m.error = !present && m.reason.find(fileName + ": cannot open shared object file") !=
                              std::string::npos
                  ? kModuleNotFound
                  : kModuleBadFormat;
    return m;
}

void* ModuleSymbol(void* handle, const char* name) {
    return handle ? dlsym(handle, name) : nullptr;
}

std::string ExecutableDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !exe.has_parent_path()) return ".";
    return exe.parent_path().string();
}

}  // namespace qv
