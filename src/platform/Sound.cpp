#include "platform/Sound.h"

#include <chrono>
#include <thread>

namespace qv {
namespace {

class Silent final : public ISound {
  public:
    void Beep(int, int ms) override {
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    bool PlayWave(const std::string&) override { return false; }
};

}  // namespace

ISound& SilentSound() {
    static Silent s;
    return s;
}

}  // namespace qv
