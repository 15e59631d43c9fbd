/*
 * Moves the connect-text dialog's values between the settings and a plain ConnectTextValues copy,
 * so edits reach the settings only when StoreConnectText runs. The preview works apart from both
 * and reads its file afresh on each call.
 */
#include "control/ConnectTextSettings.h"

#include <algorithm>
#include <fstream>

#include "config/Settings.h"
#include "core/ResIds.h"
#include "core/ResString.h"

namespace qv {

ConnectTextValues ConnectTextFromSettings() {
    const Settings& s = Cfg();
    ConnectTextValues v;
    v.presentFile = s.CtxFileName1.str();
    v.awayFile = s.CtxFileName2.str();
    v.timeOut = s.CtxTimeOut;
    v.autoHere = s.CtxAutoHere != 0;
    v.autoChange = s.CtxAutoChange != 0;
    v.mode = s.CtxActive;
    return v;
}

// Out-of-range values are corrected silently: a time-out of 20 is stored as 30, 1200 as 999, and a
// mode of 5 as 2.
void StoreConnectText(const ConnectTextValues& v) {
    Settings& s = Cfg();
    s.CtxFileName1 = v.presentFile.substr(0, kCtxFileNameMax);
    s.CtxFileName2 = v.awayFile.substr(0, kCtxFileNameMax);
    s.CtxTimeOut =
        static_cast<decltype(s.CtxTimeOut)>(std::clamp(v.timeOut, kCtxTimeOutMin, kCtxTimeOutMax));
    s.CtxAutoHere = v.autoHere;
    s.CtxAutoChange = v.autoChange;
    s.CtxActive = static_cast<decltype(s.CtxActive)>(std::clamp(v.mode, 0, 2));
}

std::string ConnectTextPreview(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::string text, line;
    int n = 0;
    for (; n < kCtxPreviewLines && std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        text += line + "\n";
    }
    if (n == kCtxPreviewLines && in.peek() != std::char_traits<char>::eof())
        text += ResString(kResPreviewMoreText);
    return text;
}

}  // namespace qv
