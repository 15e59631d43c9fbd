// Numbered temporary files "QV2_%04d.$$$" in TempPath. The count of names
// handed out is kept so that the shutdown can delete them all.
#pragma once
#include <string>

namespace qv {

struct TempFile {
    std::string bare;  // QV2_0003.$$$
    std::string full;  // TempPath/QV2_0003.$$$
};

// The name for a given number.
TempFile TempFileName(int number, const std::string& tempPath);

// The next name: numbers run from 0 for the whole run. Any thread.
TempFile NextTempFile(const std::string& tempPath);

// How many names were handed out.
int TempFilesIssued();

// Deletes every numbered temporary file handed out during the run.
void RemoveTempFiles(const std::string& tempPath);

// Starts the count again (tests).
void ResetTempFiles();

}  // namespace qv
