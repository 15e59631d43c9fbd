// WM_COMMAND ids of the session windows (menus, accelerators, posts).
#pragma once

namespace qv {

inline constexpr int kCmdSaveMailBlock = 177;  // from the mail manager, with the mail
inline constexpr int kCmdLookUpCall = 291;
inline constexpr int kCmdSaveBlock = 292;
inline constexpr int kCmdShowBoxInfo = 375;
inline constexpr int kCmdMailManager = 924;
inline constexpr int kCmdPasswordUser = 944;
inline constexpr int kCmdPasswordSystem = 945;

}  // namespace qv
