// The popup menus of the channel windows as data: template 395 for a
// session window and 396 for the monitor pane. The GUI builds its menus
// from these rows; the state of each item is SessionCommands.h's.
#pragma once
#include <span>

namespace qv {

enum class MenuRow : unsigned char { Item, Check, SubMenu, EndSub, Separator };

struct PopupMenuRow {
    MenuRow kind;
    int command;  // a submenu's own id (its state), 0 none
    int text;     // resource id
};

inline constexpr int kSessionPopupMenu = 395;
inline constexpr int kMonitorPopupMenu = 396;

std::span<const PopupMenuRow> PopupMenuRows(int menu);

}  // namespace qv
