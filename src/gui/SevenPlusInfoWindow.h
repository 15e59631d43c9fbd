// The 7PLUS information window: the parts of the last 7PLUS capture's set,
// refreshed every second, with the decoder and picture buttons. One at a time.
#pragma once
#include <QDialog>
#include <QIcon>
#include <QTimer>
#include <array>

#include "services/external/SevenPlusInfo.h"

class QLabel;
class QPushButton;
class QSplitter;
class QStandardItemModel;
class QTreeView;

namespace qv {
struct Settings;
}

namespace qv::gui {

// The container's columns; the right view shows them from the size on.
enum SevenPlusColumn { kSpColIcon, kSpColNumber, kSpColName, kSpColSize, kSpColDate, kSpColTime };
inline constexpr int kSpColCount = kSpColTime + 1;

// The drawn icon of a part in that state, size pixels square.
QIcon DrawSevenPlusPartIcon(PartState state, int size);

class SevenPlusInfoWindow : public QDialog {
  public:
    explicit SevenPlusInfoWindow(QWidget* parent = nullptr);
    QTreeView* Parts() const { return left_; }
    QTreeView* Details() const { return right_; }
    QSplitter* Split() const { return split_; }
    int RowCount() const;
    QString Cell(int row, int column) const;
    QIcon Icon(int row) const;
    // The state's text, the icon's tool tip.
    QString StateText(int row) const;
    // Enter or a double click on a part: its text, at most kPartViewLines lines.
    void ShowPart(int row);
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
    // The split bar's place into `7plCnrSplit`, once it has been placed.
    void StoreSplit(Settings& s) const;

  protected:
    void showEvent(QShowEvent*) override;

  private:
    void UpdateButtons();
    void ChooseFile();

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
    QStandardItemModel* model_;
    QSplitter* split_;
    QTreeView *left_, *right_;
    std::array<QIcon, 4> icons_;  // by PartState
    bool splitPlaced_ = false;
    QPushButton *decode_, *picture_, *choose_;
    QTimer timer_;
};

// Opens the window for the channel of the last 7PLUS capture, or brings the
// open one to the front.
void ShowSevenPlusInfo(QWidget* parent);

// At shutdown: the open window's split into the settings.
void StoreSevenPlusInfoSplit(Settings& s);

}  // namespace qv::gui
