// The tool bar's shown and gap flags (Tbact_<key>, Tbspc_<key>) in slot order.
#pragma once
#include "control/ControlLayout.h"

namespace qv {

ToolBarIn ToolBarFromSettings();

}  // namespace qv
