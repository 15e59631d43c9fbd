/*
 * Holds the process-wide set of window bus, dialogue, clock and sound pointers, and puts a
 * harmless default behind a pointer that is null. Assigning null to a member is therefore a way
 * back to its default, applied at the next TheEnv call. The objects are not owned here, so an
 * installed fake must outlive its use.
 */
#include "core/Env.h"

#include <atomic>

namespace qv {
namespace {

class NullBus final : public IWindowBus {
  public:
    void Post(WindowId, uint32_t, MParam, MParam) override {}
    MParam Send(WindowId, uint32_t, MParam, MParam) override { return 0; }
};

class NullUi final : public IUi {
  public:
    UiAnswer MessageBox(const std::string&, const std::string&, UiButtons b, UiIcon) override {
        // An Ok-only box has just one answer; any other button set yields Cancel, so an unasked
        // question never counts as a Yes.
        return b == UiButtons::Ok ? UiAnswer::Ok : UiAnswer::Cancel;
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

NullBus gNullBus;
NullUi gNullUi;

Env MakeDefault() {
    return Env{&gNullBus, &gNullUi, &SystemClock(), &SilentSound()};
}

Env gEnv = MakeDefault();

}  // namespace

Env& TheEnv() {
    if (!gEnv.bus) gEnv.bus = &gNullBus;
    if (!gEnv.ui) gEnv.ui = &gNullUi;
    if (!gEnv.clock) gEnv.clock = &SystemClock();
    if (!gEnv.sound) gEnv.sound = &SilentSound();
    return gEnv;
}

void ResetEnv() {
    gEnv = MakeDefault();
}

namespace {
std::atomic<bool> gUnattended{false};
}  // namespace

void SetUnattended(bool on) {
    gUnattended = on;
}
bool Unattended() {
    return gUnattended;
}

}  // namespace qv
