/*
 * Puts the state of a TncStatusDialog on screen and passes the operator's and the bus's input back
 * to it. A 100 ms timer, sync-step messages and Cancel each call into the logic and then Refresh,
 * which pulls lines, icon, button state and the wish to close into the widgets. The logic is held
 * by reference and must outlive the view, because the destructor still calls Close on it.
 */
#include "gui/TncStatusView.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "core/MessageIds.h"
#include "gui/ModalDialog.h"
#include "gui/Text.h"

namespace qv::gui {

namespace {
// A small turning dial as the animation (frames 260..267), a plug when done.
QPixmap Frame(int id) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (id >= 268) {
        p.setBrush(QColor(0, 160, 0));
        p.setPen(Qt::NoPen);
        p.drawEllipse(4, 4, 24, 24);
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(10, 16, 14, 21);
        p.drawLine(14, 21, 22, 10);
        return pm;
    }
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.drawEllipse(3, 3, 26, 26);
    p.translate(16, 16);
    // Eight ids make one full turn: id 262 gives 90 degrees, so the hand points right.
    p.rotate((id - 260) * 45.0);
    p.setPen(QPen(QColor(200, 0, 0), 3));
    p.drawLine(0, 0, 0, -11);
    return pm;
}
}  // namespace

TncStatusView::TncStatusView(TncStatusDialog& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
    setObjectName(QStringLiteral("TncStatus"));
    setWindowTitle(FromCp850(logic_.Title()));
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    text_->setMinimumSize(380, 160);
    // Qt's own standard button, so a German start reads "Abbrechen".
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    icon_ = new QLabel(this);
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    h->addWidget(icon_);
    h->addWidget(text_, 1);
    v->addLayout(h);
    v->addWidget(buttons);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        logic_.OnCancel();
        Refresh();
    });
    GuiBus().Register(WindowId{WinRole::TncStatus, 0}, this);
    timer_ = startTimer(100);
    if (logic_.CenterOnScreen() && QApplication::primaryScreen()) {
        QRect s = QApplication::primaryScreen()->availableGeometry();
        // A fixed offset stands in for half the dialog's size: a centre at (960, 540) puts the
        // corner at (740, 430).
        move(s.center() - QPoint(220, 110));
    }
    Refresh();
}

TncStatusView::~TncStatusView() {
    // Taken off the bus first, so that no message reaches a view being destroyed.
    GuiBus().Register(WindowId{WinRole::TncStatus, 0}, nullptr);
    logic_.Close();
}

QString TncStatusView::Text() const {
    return text_->toPlainText();
}

void TncStatusView::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!painted_) {
        painted_ = true;
        // Runs once control is back in the event loop, and only for the first show; a later show
        // finds painted_ set.
        QTimer::singleShot(0, this, [this] { logic_.OnFirstPaint(); });
    }
}

void TncStatusView::Refresh() {
    const auto& lines = logic_.Lines();
    // shown_ counts the lines already appended, so this relies on the list only growing: with
    // shown_ 3 and five lines, just the last two are added.
    for (; shown_ < lines.size(); ++shown_) text_->appendPlainText(FromCp850(lines[shown_]));
    icon_->setPixmap(Frame(logic_.IconId()));
    cancel_->setEnabled(logic_.CancelEnabled());
    // Must be accept, since reject is overridden to mean Cancel and would leave the dialog open.
    if (logic_.CloseRequested()) accept();
}

void TncStatusView::timerEvent(QTimerEvent* e) {
    if (e->timerId() != timer_) return QDialog::timerEvent(e);
    logic_.OnTimer();
    Refresh();
}

void TncStatusView::reject() {
    // Esc and the close button act as Cancel; the procedure ends the dialog.
    logic_.OnCancel();
    Refresh();
}

MParam TncStatusView::OnMessage(uint32_t msg, MParam mp1, MParam) {
    if (msg == WM_SYNC_STEP) {
        logic_.OnSyncStep(static_cast<int>(mp1));
        Refresh();
    }
    return 0;
}

void RunTncStatusView(TncStatusDialog& d) {
    ModalDialog<TncStatusView> v(d, DialogParent());
    v.Exec();
}

}  // namespace qv::gui
