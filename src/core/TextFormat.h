// printf-style formatting of the program's catalogue texts without trusting
// them: each conversion (%d, %s, with flags, width and precision) takes the
// next argument only when its type fits; anything else stays as written, so
// a translated text with a wrong or missing conversion can never read the
// wrong thing. "%%" is a percent sign.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace qv {

using TextArg = std::variant<long, std::string_view>;

std::string FormatText(std::string_view format, std::initializer_list<TextArg> args);

// FormatText with ResString(id).
std::string FormatRes(int id, std::initializer_list<TextArg> args);

}  // namespace qv
