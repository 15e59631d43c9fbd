// A channel's text buffer as the lines the mail and password scanners read
// (converted text; a line counts as received when its received colour,
// or a read mark, holds text).
#pragma once
#include "display/TextBuffer.h"
#include "services/lists/MailHeader.h"

namespace qv {

class BufferLines final : public IMailLines {
  public:
    explicit BufferLines(const TextBuffer& b) : b_(b) {}
    int LineCount() const override;
    bool Line(int index, std::string& text, bool& received) const override;

  private:
    const TextBuffer& b_;
};

}  // namespace qv
