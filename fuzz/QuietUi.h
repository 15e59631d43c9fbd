// The user dialogue of a fuzz run: nobody answers, every box counts as OK,
// every file dialog as cancelled.
#pragma once
#include <string>

#include "core/Ui.h"

namespace qv::fuzz {

class QuietUi final : public IUi {
  public:
    UiAnswer MessageBox(const std::string&, const std::string&, UiButtons, UiIcon) override {
        return UiAnswer::Ok;
    }
    void TimedInfoBox(const std::string&, const std::string&, int) override {}
    bool FileOpenDialog(std::string&, const std::string&, const std::string&,
                        const std::string&) override {
        return false;
    }
    bool FileSaveDialog(std::string&, const std::string&, const std::string&) override {
        return false;
    }
};

}  // namespace qv::fuzz
