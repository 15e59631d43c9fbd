/*
 * Builds numbered names from one atomic counter, which also tells the clean-up how many names to
 * try.
 */
#include "core/TempFiles.h"

#include <atomic>
#include <cstdio>

#include "core/FileOps.h"

namespace qv {
namespace {
std::atomic<int> gIssued{0};
}  // namespace

TempFile TempFileName(int number, const std::string& tempPath) {
    char bare[32];
    std::snprintf(bare, sizeof bare, "QV2_%04d.$$$", number);
    return {bare, JoinPath(tempPath, bare)};
}

TempFile NextTempFile(const std::string& tempPath) {
    // The increment is one atomic step, so two threads cannot draw the same number.
    return TempFileName(gIssued++, tempPath);
}

int TempFilesIssued() {
    return gIssued;
}

void RemoveTempFiles(const std::string& tempPath) {
    const int n = gIssued;
    // Names whose file was never created simply fail to delete.
    for (int i = 0; i < n; ++i) std::remove(TempFileName(i, tempPath).full.c_str());
}

void ResetTempFiles() {
    gIssued = 0;
}

}  // namespace qv
