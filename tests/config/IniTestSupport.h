// Helpers of the configuration tests: a fresh environment with the German
// catalogue, and comparisons of settings by the key table.
#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include "config/Settings.h"
#include "config/SettingsTable.h"
#include "core/ChannelTable.h"
#include "core/ResString.h"
#include "support/Fakes.h"

namespace qv::test {

inline void LoadGermanCatalogue() {
    const char* src = std::getenv("QV_SOURCE_DIR");
    LoadResourceCatalogueFile(std::string(src ? src : "..") + "/resources/QV_N049.txt");
}

// The elements of a row that a file written with `written` channel blocks
// and `inEffect` channels holds.
inline std::vector<int> WrittenElements(const KeyDef& k, const Settings& s, int written,
                                        int inEffect) {
    switch (k.scope) {
        case KeyScope::Global:
        case KeyScope::Mon:
            return {0};
        case KeyScope::Channel: {
            std::vector<int> v;
            for (int ch = 1; ch <= written; ++ch) v.push_back(ch);
            return v;
        }
        case KeyScope::MyClChannel: {
            std::vector<int> v;
            for (int ch = 1; ch <= inEffect; ++ch) v.push_back(ch);
            return v;
        }
        case KeyScope::LastSess:
            return {s.p7plLastSess};
    }
    return {};
}

// Keys (with their element) whose values differ.
inline std::vector<std::string> Differences(Settings& a, Settings& b, int written, int inEffect) {
    std::vector<std::string> out;
    for (const KeyDef& k : KeyTable()) {
        if (k.kind == IniKind::Section || k.kind == IniKind::Ignored) continue;
        for (int e : WrittenElements(k, a, written, inEffect)) {
            const bool same =
                k.IsInt() ? k.getInt(a, e) == k.getInt(b, e) : k.getText(a, e) == k.getText(b, e);
            if (!same) out.push_back(std::string(k.key) + "[" + std::to_string(e) + "]");
        }
    }
    return out;
}

}  // namespace qv::test
