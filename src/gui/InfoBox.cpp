/*
 * Shows a notice that closes itself after a while and leaves the keyboard where it was. A
 * one-second timer drives Tick, which counts up and accepts the box; the check box stops or
 * restarts that count. Every close through done() may hand focus back.
 */
#include "gui/InfoBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QTimerEvent>
#include <QVBoxLayout>

#include "core/ResIds.h"
#include "core/ResString.h"
#include "gui/Text.h"
#include "gui/WindowPopUp.h"

namespace qv::gui {

InfoBox::InfoBox(const QString& title, const QString& text, int timeout, QWidget* parent)
    : QDialog(parent), hadFocus_(QApplication::focusWidget()), timeout_(timeout) {
    setWindowTitle(title);
    // Shown over the window the operator types in, never instead of it.
    setFocusPolicy(Qt::NoFocus);
    auto* lay = new QVBoxLayout(this);
    auto* lines = new QLabel(text, this);
    lines->setTextFormat(Qt::PlainText);
    lay->addWidget(lines);
    autoClose_ = new QCheckBox(FromCp850(ResString(kResInfoAutoClose)), this);
    // Set before the connect below, so the handler does not run during construction.
    autoClose_->setChecked(true);
    autoClose_->setFocusPolicy(Qt::NoFocus);
    connect(autoClose_, &QCheckBox::toggled, this, [this](bool on) { counter_ = on ? 0 : -1; });
    lay->addWidget(autoClose_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    for (QAbstractButton* b : buttons->buttons()) b->setFocusPolicy(Qt::NoFocus);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    lay->addWidget(buttons);
    timerId_ = startTimer(1000);
}

InfoBox* InfoBox::Show(const QString& title, const QString& text, int timeout, QWidget* parent) {
    auto* box = new InfoBox(title, text, timeout, parent);
    // The box deletes itself on closing, so the returned pointer must not be deleted or kept
    // beyond that.
    box->setAttribute(Qt::WA_DeleteOnClose);
    ShowWithoutTakingKeyboard(box);
    return box;
}

void InfoBox::Tick() {
    if (counter_ < 0) return;
    // Counting from 0 with a timeout of 5, the sixth tick closes the box.
    if (++counter_ > timeout_) accept();
}

void InfoBox::timerEvent(QTimerEvent* e) {
    if (e->timerId() == timerId_) Tick();
}

void InfoBox::done(int r) {
    // Read before QDialog::done hides the box, after which it would no longer be active.
    const bool wasActive = isActiveWindow();
    QDialog::done(r);
    // A box the operator clicked gives the keyboard back.
    if (wasActive && hadFocus_) {
        hadFocus_->activateWindow();
        hadFocus_->setFocus();
    }
}

}  // namespace qv::gui
