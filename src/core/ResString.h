// The program's texts by number, from the national catalogue that stands in
// for the resource module: a file "<module>.txt" (QV_N049.txt by default,
// QV_N850.txt with /N850) searched beside the executable, then in the
// working directory.
//
// Catalogue format: UTF-8 text, one entry per line "id=text" with a decimal
// id; lines that are empty or start with "#" are comments. A '|' in a text
// stands for a line break and becomes CR on loading. Texts are converted to
// code page 850 bytes on loading, as the whole engine works in cp850.
#pragma once
#include <string>
#include <string_view>

namespace qv {

inline constexpr int kResStringMax = 260;

// Loads "<moduleName>.txt" over any earlier catalogue. False when the name is
// empty, no such file can be read or it holds no text at all (start-up then
// ends with its message; an earlier catalogue stays).
// Runs on the main thread before the worker threads start.
bool LoadResourceCatalogue(const std::string& moduleName);

// Loads a catalogue from a given path (tests, tools).
bool LoadResourceCatalogueFile(const std::string& path);

// The path of the catalogue file found for a module name; empty when none.
std::string FindResourceCatalogue(const std::string& moduleName);

// The text with the given id, cut at 260 characters, in one of ten rotating
// buffers of the calling thread: up to ten texts fetched one after another
// on a thread stay valid together, whatever other threads fetch.
// Callers are serialised by a busy mark (waits in steps of 100 ms). A missing
// or empty text is looked up a second time; if it still yields nothing, the
// status message "Err: String not found in ResDLL !" is written with the id
// and the text is empty.
const char* ResString(int id);

// Whether the loaded catalogue holds the id.
bool HasResString(int id);

}  // namespace qv
