// The connect-text dialog's values: the two text files, the away time-out,
// the two switches and the mode, read from and stored into the settings,
// and the preview of a text file.
#pragma once
#include <string>

namespace qv {

inline constexpr int kCtxTimeOutMin = 30;
inline constexpr int kCtxTimeOutMax = 999;
inline constexpr int kCtxFileNameMax = 79;
inline constexpr int kCtxPreviewLines = 151;

struct ConnectTextValues {
    std::string presentFile, awayFile;  // CtxFileName1, CtxFileName2
    int timeOut = 120;                  // CtxTimeOut
    bool autoHere = false;              // CtxAutoHere
    bool autoChange = false;            // CtxAutoChange
    int mode = 0;                       // CtxActive: 0 off, 1 present, 2 away
};

ConnectTextValues ConnectTextFromSettings();
// Stores them (OK); the time-out is held to 30..999 and the names to 79
// characters.
void StoreConnectText(const ConnectTextValues& v);

// The first 151 lines of the file (line ends as LF), with the "more" text
// behind when the file is longer; "" for a file that cannot be read.
std::string ConnectTextPreview(const std::string& path);

}  // namespace qv
