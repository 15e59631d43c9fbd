// Engine texts are code page 850 bytes; Qt speaks Unicode.
#pragma once
#include <QString>
#include <string>
#include <string_view>

namespace qv::gui {

QString FromCp850(std::string_view bytes);
// Received text as a terminal pane shows it: the control bytes as the PC
// graphics of code page 850 (a TAB as the ring, 0x1A as the arrow), so that
// every byte takes one cell; NUL as a blank.
QString FromCp850Glyphs(std::string_view bytes);
std::string ToCp850(const QString& text);
// A catalogue text by its id.
QString ResText(int id);

}  // namespace qv::gui
