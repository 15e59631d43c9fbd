/*
 * Turns the program's arguments into a CommandLine by looking for option texts anywhere in each
 * argument, whatever their case. The argc/argv form drops the program name and passes the rest to
 * the vector form, where a later argument overrides an earlier one.
 */
#include "app/CommandLine.h"

#include <cctype>

namespace qv {

namespace {
// Only arg is upper-cased, so opt must be given in capitals.
bool Contains(const std::string& arg, const char* opt) {
    std::string u;
    for (char c : arg) u.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return u.find(opt) != std::string::npos;
}

struct IniOption {
    const char* opt;
    const char* file;
};
constexpr IniOption kIniOptions[] = {
    {"/INI0", "QVLK.INI"}, {"/INI1", "QVLK1.INI"}, {"/INI2", "QVLK2.INI"}, {"/INI3", "QVLK3.INI"}};
}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    for (const std::string& a : args) {
        if (Contains(a, "/MSG")) cl.msg = true;
        if (Contains(a, "/QUIET")) cl.quiet = true;
        for (const auto& o : kIniOptions)
            if (Contains(a, o.opt)) cl.iniFile = o.file;
        // "/N049" has five characters and gives "QV_N049"; any other length clears a name set
        // earlier.
        if (Contains(a, "/N"))
            cl.moduleName = a.size() == 5 ? "QV_N" + a.substr(2, 3) : std::string();
    }
    return cl;
}

CommandLine ParseCommandLine(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseCommandLine(args);
}

}  // namespace qv
