// Shared libraries loaded at run time (dlopen), with the error codes of the
// module loader they stand in for.
#pragma once
#include <string>

namespace qv {

inline constexpr int kModuleOk = 0;
inline constexpr int kModuleNotFound = 2;     // no such file anywhere
inline constexpr int kModuleBadFormat = 193;  // found, but it cannot be loaded

struct LoadedModule {
    void* handle = nullptr;
    int error = kModuleNotFound;
    std::string reason;  // the loader's text on failure
};

// Loads `fileName` from `dir` when it is there, else by the library path.
// Never unloaded: the program keeps what it bound.
LoadedModule LoadModule(const std::string& dir, const std::string& fileName);

void* ModuleSymbol(void* handle, const char* name);

// The folder of the running executable ("." when it cannot be told).
std::string ExecutableDir();

}  // namespace qv
