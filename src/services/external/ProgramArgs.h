// Parameter texts of external programs, made into argument vectors. A
// template is split into words before "$" is replaced, so a file name with
// blanks, quotes or a leading "-" stays one argument and never becomes two.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Words at blanks; a part in double quotes keeps its blanks (the quotes go).
std::vector<std::string> SplitWords(std::string_view text);

// The template's words with every "$" in each replaced by `file`.
std::vector<std::string> ExpandTemplate(std::string_view paramTemplate, std::string_view file);

}  // namespace qv
