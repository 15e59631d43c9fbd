// The 7PLUS information window: the parts of the last 7PLUS capture's set,
// refreshed every second, with the decoder and picture buttons. One at a time.
#pragma once
#include <QDialog>
#include <QTimer>
#include <array>

#include "services/external/SevenPlusInfo.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace qv::gui {

class SevenPlusInfoWindow : public QDialog {
  public:
    explicit SevenPlusInfoWindow(QWidget* parent = nullptr);
    QTreeWidget* Parts() const { return parts_; }
    QPushButton* DecodeButton() const { return decode_; }
    QPushButton* PictureButton() const { return picture_; }
    QPushButton* ChooseButton() const { return choose_; }
    // Elapsed time, part, bytes and speed of the channel's capture.
    QLabel* Figure(int i) const { return figures_[static_cast<size_t>(i)]; }
    void Refresh();
    // The one-second timer's work.
    void Tick();
    // Closing: a folder other than `7plPath` may become the new one (Cancel
    // keeps the window open).
    void done(int result) override;

  private:
    void UpdateButtons();
    void ChooseFile();
    // Enter or a double click on a part: its text, at most kPartViewLines lines.
    void ShowPart(int row);

    int channel_;
    std::string dir_, base_;
    int count_ = 0;
    // The window follows the channel's capture until a file is chosen.
    bool followCapture_ = true;
    int seconds_ = 0;
    int32_t shownBytes_ = 0;
    SevenPlusSet set_;
    QLabel* heading_;
    std::array<QLabel*, 4> figures_{};
    QTreeWidget* parts_;
    QPushButton *decode_, *picture_, *choose_;
    QTimer timer_;
};

// Opens the window for the channel of the last 7PLUS capture, or brings the
// open one to the front.
void ShowSevenPlusInfo(QWidget* parent);

}  // namespace qv::gui
