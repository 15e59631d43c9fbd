// The station photo of the user-list dialog (window class "QV.BMPCL"): the
// call's BMP from `UserBmpPath`, scaled to fill the window, a picture of its
// own when the call has none, the grey background alone for short calls.
#pragma once
#include <QImage>
#include <QWidget>
#include <string>

#include "services/external/UserBitmap.h"

namespace qv::gui {

class UserPictureView : public QWidget {
  public:
    explicit UserPictureView(QWidget* parent = nullptr);
    // Loads the call's picture (messages for a file that does not load).
    void SetCall(const std::string& call);
    PictureShow Showing() const { return showing_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    PictureShow showing_ = PictureShow::Nothing;
    QImage picture_;
};

}  // namespace qv::gui
