// Text macros of sent texts: "%" and a letter (either case) is replaced,
// everything else is copied.
//
//   %% "%"            %B bell (7)            %C call of the connected station
//   %D dd.mm.yy       %H time since the connect, hh:mm:ss
//   %K channel        %L connect path        %N first word of the user's name line
//   %S own call       %T hh:mm:ss            %U "new user" note when not in the user list
//   %V version        %W operator present/away note (CtxActive 1 / 2)
//   %Y own call without SSID                 "%" with any other letter: nothing
//
// Each call builds its own result; any thread may expand.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

// At most `limit` characters: the expansion stops adding at the limit.
std::string ExpandMacros(std::string_view text, int channel, size_t limit);

}  // namespace qv
