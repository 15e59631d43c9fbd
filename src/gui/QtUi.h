// The user-dialogue seam on Qt: real message boxes and file dialogs on the
// GUI thread. A call from another thread is carried over to the GUI thread
// and waits for the answer there.
#pragma once
#include "core/Ui.h"

namespace qv::gui {

class QtUi final : public IUi {
  public:
    UiAnswer MessageBox(const std::string& caption, const std::string& text, UiButtons buttons,
                        UiIcon icon) override;
    void TimedInfoBox(const std::string& caption, const std::string& text, int seconds) override;
    bool FileOpenDialog(std::string& path, const std::string& title, const std::string& initialDir,
                        const std::string& mask) override;
    bool FileSaveDialog(std::string& path, const std::string& title,
                        const std::string& initialDir) override;
    ExistsChoice ExistsDialog(const std::string& path, const std::string& question) override;
};

}  // namespace qv::gui
