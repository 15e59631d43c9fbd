// The fuzz targets' own path oracle: kept apart from the product's path rule
// so a fault there can't hide itself.
#pragma once
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace qv::fuzz {

[[noreturn]] inline void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

// The resolved path, or "" when it does not exist.
inline std::string Real(const std::string& p) {
    char buf[PATH_MAX];
    return ::realpath(p.c_str(), buf) ? std::string(buf) : std::string();
}

// True when path lies strictly inside folder (both resolved).
inline bool Below(const std::string& folder, const std::string& path) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

}  // namespace qv::fuzz
