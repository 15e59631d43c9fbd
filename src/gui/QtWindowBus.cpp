/*
 * Delivers messages to window targets kept in a map by role and channel. Post queues an event that
 * event() handles later on the bus's own thread; Send calls the target directly there and falls
 * back to Post from other threads. A message without a registered target is dropped.
 */
#include "gui/QtWindowBus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

namespace qv::gui {

namespace {

const QEvent::Type kBusEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

struct BusEvent final : QEvent {
    BusEvent(WindowId t, uint32_t m, MParam a, MParam b)
        : QEvent(kBusEvent), to(t), msg(m), mp1(a), mp2(b) {}
    WindowId to;
    uint32_t msg;
    MParam mp1, mp2;
};

QtWindowBus* gBus = nullptr;

}  // namespace

QtWindowBus::QtWindowBus() {
    gBus = this;
}
QtWindowBus::~QtWindowBus() {
    if (gBus == this) gBus = nullptr;
}

QtWindowBus& GuiBus() {
    return *gBus;
}

void QtWindowBus::Post(WindowId to, uint32_t msg, MParam mp1, MParam mp2) {
    // Qt takes ownership of the event and deletes it after delivery.
    QCoreApplication::postEvent(this, new BusEvent(to, msg, mp1, mp2));
}

MParam QtWindowBus::Send(WindowId to, uint32_t msg, MParam mp1, MParam mp2) {
    if (QThread::currentThread() != thread()) {
        // Only the GUI thread may send; anything else is delivered later.
        Post(to, msg, mp1, mp2);
        // The target's real answer is not available here.
        return 0;
    }
    auto it = targets_.find(Key(to));
    return it != targets_.end() && it->second ? it->second->OnMessage(msg, mp1, mp2) : 0;
}

void QtWindowBus::Register(WindowId id, IWindowTarget* target) {
    if (target) {
        targets_[Key(id)] = target;
    } else {
        targets_.erase(Key(id));
    }
}

bool QtWindowBus::event(QEvent* e) {
    if (e->type() != kBusEvent) return QObject::event(e);
    auto* b = static_cast<BusEvent*>(e);
    // Looked up at delivery, so a target unregistered after the post is not called.
    auto it = targets_.find(Key(b->to));
    if (it != targets_.end() && it->second) it->second->OnMessage(b->msg, b->mp1, b->mp2);
    return true;
}

}  // namespace qv::gui
