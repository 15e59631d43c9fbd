// Engine texts are code page 850 bytes; Qt speaks Unicode.
#pragma once
#include <QString>
#include <string>
#include <string_view>

namespace qv::gui {

QString FromCp850(std::string_view bytes);
std::string ToCp850(const QString& text);

}  // namespace qv::gui
