/*
 * Walks the format once, copying plain characters and giving each directive that has a fitting
 * argument to snprintf. The directive is rebuilt first so that its length modifier agrees with the
 * type held in TextArg.
 */
#include "core/TextFormat.h"

#include <cstdio>
#include <cstring>

#include "core/ResString.h"

namespace qv {

std::string FormatText(std::string_view format, std::initializer_list<TextArg> args) {
    std::string out;
    // Moves on only when an argument is used. With the single argument "x", "%d %s" gives "%d x":
    // the %d does not fit and leaves the argument for the %s.
    auto next = args.begin();
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        size_t j = i + 1;
        while (j < format.size() && std::strchr("-+ 0#", format[j])) ++j;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9') ++j;
        if (j < format.size() && format[j] == '.') {
            ++j;
            while (j < format.size() && format[j] >= '0' && format[j] <= '9') ++j;
        }
        while (j < format.size() && (format[j] == 'l' || format[j] == 'h')) ++j;
        // A directive that is cut off by the end of the text or runs past 12 characters before its
        // conversion letter is copied as plain text.
        if (j >= format.size() || j - i > 12) {
            out += format.substr(i, j - i);
            i = j;
            continue;
        }
        const char conv = format[j];
        // The directive without its length modifiers, with our own.
        std::string directive;
        // Numbers are held as long, so "%hd" and "%d" both become "%ld"; the format's own modifier
        // must not decide how much snprintf reads.
        for (size_t k = i; k < j; ++k)
            if (format[k] != 'l' && format[k] != 'h') directive += format[k];
        char buf[512];
        bool done = false;
        if (next != args.end()) {
            if ((conv == 'd' || conv == 'i' || conv == 'u' || conv == 'x' || conv == 'X') &&
                std::holds_alternative<long>(*next)) {
                std::snprintf(buf, sizeof buf, (directive + 'l' + conv).c_str(),
                              std::get<long>(*next));
                done = true;
            } else if (conv == 's' && std::holds_alternative<std::string_view>(*next)) {
                const std::string s(std::get<std::string_view>(*next));
                int n = std::snprintf(buf, sizeof buf, (directive + 's').c_str(), s.c_str());
                // snprintf returns the length it needed, so 512 or more means the buffer holds a
                // cut result. "%600s" with "ab" therefore gives just "ab".
                if (n >= static_cast<int>(sizeof buf)) {
                    out += s;  // too long for the buffer: the text itself, unpadded
                    ++next;
                    i = j + 1;
                    continue;
                }
                done = true;
            }
        }
        if (done) {
            out += buf;
            ++next;
        } else {
            // No argument left, a type that does not fit or an unknown letter: the directive is
            // shown as written, conversion letter included.
            out += format.substr(i, j + 1 - i);
        }
        i = j + 1;
    }
    return out;
}

std::string FormatRes(int id, std::initializer_list<TextArg> args) {
    return FormatText(ResString(id), args);
}

}  // namespace qv
