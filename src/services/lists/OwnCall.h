// Whether a text names us: with MyClGlobal the monitor's own call (MyClMon),
// otherwise the own call of any channel; a case-insensitive substring test.
#pragma once
#include <string_view>

namespace qv {

bool ContainsOwnCall(std::string_view text);

}  // namespace qv
