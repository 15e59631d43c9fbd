#include "services/external/ProgramArgs.h"

namespace qv {

std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

std::vector<std::string> ExpandTemplate(std::string_view paramTemplate, std::string_view file) {
    std::vector<std::string> words = SplitWords(paramTemplate);
    for (std::string& w : words) {
        std::string out;
        for (char c : w) {
            if (c == '$')
                out += file;
            else
                out += c;
        }
        w = out;
    }
    return words;
}

}  // namespace qv
