/*
 * Draws the picture belonging to a call. SetCall loads it, keeps the outcome in showing_ and the
 * pixels in picture_, and asks for a repaint; paintEvent works from those two alone and reads no
 * file. The grey background is painted in every state.
 */
#include "gui/UserPictureView.h"

#include <QPainter>

#include "config/Settings.h"

namespace qv::gui {

namespace {
const QColor kPaleGrey(0xCC, 0xCC, 0xCC);
constexpr int kFallbackSide = 48;
}  // namespace

UserPictureView::UserPictureView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(kFallbackSide, kFallbackSide);
}

void UserPictureView::SetCall(const std::string& call) {
    BitmapLoad load;
    showing_ = PreparePicture(Cfg().UserBmpPath.view(), call, load);
    // Dropped before the outcome is looked at, so an earlier call's image does not linger.
    picture_ = QImage();
    if (showing_ == PictureShow::Picture) {
        QImage img(load.width, load.height, QImage::Format_ARGB32);
        // Goes row by row: source rows are packed at load.width pixels, while scanLine gives the
        // image's own row start.
        for (int y = 0; y < load.height; ++y)
            std::copy_n(load.pixels.data() + static_cast<size_t>(y) * load.width, load.width,
                        reinterpret_cast<uint32_t*>(img.scanLine(y)));
        picture_ = std::move(img);
    }
    update();
}

void UserPictureView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kPaleGrey);
    if (showing_ == PictureShow::Picture && !picture_.isNull()) {
        const PictureRect r = FitPicture(picture_.width(), picture_.height(), width(), height());
        p.drawImage(QRect(r.x, r.y, r.width, r.height), picture_);
    } else if (showing_ == PictureShow::Fallback) {
        // A head and shoulders in its own size, centred.
        const QPoint c = rect().center();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x80, 0x80, 0x80));
        p.drawEllipse(QPoint(c.x(), c.y() - kFallbackSide / 6), kFallbackSide / 6,
                      kFallbackSide / 6);
        // Angles count in sixteenths of a degree, so this is the upper half of the ellipse.
        p.drawChord(
            QRect(c.x() - kFallbackSide / 3, c.y(), 2 * kFallbackSide / 3, kFallbackSide / 2), 0,
            180 * 16);
    }
}

}  // namespace qv::gui
