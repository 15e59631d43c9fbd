// Lines of a channel's text for the mail and password scanners: every line
// received unless it begins with "> " (then it was sent, without the mark).
#pragma once
#include <string>
#include <vector>

#include "services/lists/MailHeader.h"

namespace qv::test {

class MailLines final : public IMailLines {
  public:
    explicit MailLines(const std::vector<std::string>& lines) {
        for (const auto& l : lines) {
            bool sent = l.rfind("> ", 0) == 0;
            lines_.push_back({sent ? l.substr(2) : l, !sent});
        }
    }
    int LineCount() const override { return static_cast<int>(lines_.size()); }
    bool Line(int i, std::string& text, bool& received) const override {
        if (i < 0 || i >= LineCount()) return false;
        text = lines_[static_cast<size_t>(i)].first;
        received = lines_[static_cast<size_t>(i)].second;
        return true;
    }

  private:
    std::vector<std::pair<std::string, bool>> lines_;
};

}  // namespace qv::test
